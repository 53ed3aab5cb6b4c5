/*
 * Local wall-clock time as calendar fields, and one shared system clock.
 */
#include "platform/vb/clock.h"

#include <ctime>

namespace vb {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from zero.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec};
}

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace vb
