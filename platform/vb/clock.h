#pragma once
#include <compare>

namespace vb {

struct DateTime {
    int year = 1900, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const DateTime&) const = default;
};

// "Today" and "now", behind an interface so that tests fix them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
public:
    DateTime now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime when) : when_(when) {}
    DateTime now() const override { return when_; }
    void set(DateTime when) { when_ = when; }
private:
    DateTime when_;
};

// A process-wide system clock for code that has no clock handed to it.
const Clock& systemClock();

}  // namespace vb
