#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace db {

// One column value as the engine holds it. Null is distinct from "".
class Value {
public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Null reads as ""; numbers as their plain decimal text.
    std::string text() const;
    // Null reads as 0; a text as the language's Val.
    double number() const;
    int64_t integer() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

}  // namespace db
