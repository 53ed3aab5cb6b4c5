/*
 * Turns a stored value into the text, number or whole number that a reader asks for.
 */
#include "platform/db/value.h"

#include <cmath>
#include <limits>

#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"

namespace db {

std::string Value::text() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(std::get<int64_t>(v_));
    case Kind::Real: {
        double d = std::get<double>(v_);
        // Infinity and NaN read as an empty text.
        return std::isfinite(d) ? vb::NumberText(d) : std::string();
    }
    case Kind::Text: return std::get<std::string>(v_);
    }
    return {};
}

double Value::number() const {
    switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Real: return std::get<double>(v_);
    case Kind::Text: return vb::Val(std::get<std::string>(v_));
    }
    return 0.0;
}

int64_t Value::integer() const {
    // An integer is returned as it is, so values beyond a double's 53-bit precision stay exact.
    if (kind() == Kind::Integer) return std::get<int64_t>(v_);
    double d = number();
    if (!std::isfinite(d)) return 0;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    d = vb::RoundHalfEven(d);
    // Saturate rather than overflow: a stored value never crashes a reader.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace db
