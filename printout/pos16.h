#pragma once
#include <concepts>
#include <cstdint>

#include "platform/vb/runtime_error.h"

namespace printout {

// A running position of a page procedure (text line, frame top, page
// index): a 16-bit signed integer of twips whose arithmetic fails as the
// language's did, with overflow (6) past -32768..32767, never wrapping.
class Pos16 {
public:
    constexpr Pos16() = default;
    // 6 when the value does not fit.
    constexpr Pos16(long long v) : v_(check(v)) {}

    constexpr operator int16_t() const { return v_; }
    constexpr int16_t value() const { return v_; }

    // Any whole number: an exact match, so that no built-in arithmetic
    // (which would wrap) is ever chosen instead.
    template <std::integral T>
    constexpr Pos16 operator+(T d) const { return Pos16(static_cast<long long>(v_) + d); }
    template <std::integral T>
    constexpr Pos16 operator-(T d) const { return Pos16(static_cast<long long>(v_) - d); }
    constexpr Pos16 operator+(Pos16 d) const { return Pos16(v_ + d.v_); }
    constexpr Pos16 operator-(Pos16 d) const { return Pos16(v_ - d.v_); }
    template <class T>
    constexpr Pos16& operator+=(T d) { return *this = *this + d; }
    template <class T>
    constexpr Pos16& operator-=(T d) { return *this = *this - d; }

private:
    static constexpr int16_t check(long long v) {
        if (v < INT16_MIN || v > INT16_MAX) throw vb::RuntimeError(6);
        return static_cast<int16_t>(v);
    }
    int16_t v_ = 0;
};

}  // namespace printout
