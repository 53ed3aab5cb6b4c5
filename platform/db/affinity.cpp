/*
 * Converts a value to what the database engine would store in a column of a given declared type,
 * so a pending row can be read back as it will be stored. Null passes through. Declared types
 * beginning with "CURRENCY" come first and become exact decimal text. Others follow the engine's
 * affinity rules: numeric-looking text becomes a number, a whole real becomes an integer, and text
 * columns take text.
 */
#include "platform/db/affinity.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/runtime_error.h"

namespace db {

namespace {

enum class Affinity { Integer, Text, Blob, Real, Numeric };

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The order of the tests decides ties: "FLOATING" contains "INT" and so is Integer. An empty type
// is Blob, and an unknown one such as "DECIMAL" is Numeric.
Affinity affinityOf(std::string_view declared) {
    std::string t = upper(declared);
    auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (t.empty() || has("BLOB")) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

// A text that the engine would read as a number: decimal digits with an
// optional sign, point and exponent, blanks around allowed.
std::optional<double> numericText(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    std::string core = s.substr(b, e - b);
    // The character filter keeps out hex and words such as "inf"; strtod must then use every
    // character, so "1-2" fails.
    for (char c : core) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
              c == 'e' || c == 'E'))
            return std::nullopt;
    }
    char* end = nullptr;
    double d = std::strtod(core.c_str(), &end);
    // An overflowing text such as "1e400" reads as infinite and is left as text.
    if (end != core.c_str() + core.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

Value numberValue(double d, bool preferInteger) {
    // Only whole values within the 64-bit range become integers: 3.0 gives 3, while 2.5 stays
    // real; the upper bound 2^63 itself is excluded.
    if (preferInteger && std::floor(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
        return Value(static_cast<int64_t>(d));
    return Value(d);
}

}  // namespace

Value applyAffinity(const Value& value, std::string_view declaredType) {
    if (value.isNull()) return value;
    // The CURRENCY prefix is matched whatever its case.
    if (upper(declaredType).rfind("CURRENCY", 0) == 0) {
        try {
            if (value.kind() == Value::Kind::Text) {
                // Text that does not read as a number stays as it is.
                if (!numericText(value.text())) return value;
                return Value(vb::Currency::fromText(value.text()).toText());
            }
            return Value(vb::Currency::fromDouble(value.number()).toText());
        } catch (const vb::RuntimeError&) {
            return value;  // out of range: stored as given
        }
    }
    switch (affinityOf(declaredType)) {
    case Affinity::Text:
        // Numbers put into a text column are stored as their text.
        return value.kind() == Value::Kind::Text ? value : Value(value.text());
    case Affinity::Integer:
    case Affinity::Numeric:
        if (value.kind() == Value::Kind::Text) {
            auto d = numericText(value.text());
            // Text "12" is stored as integer 12 and "12.5" as real 12.5; non-numeric text is kept.
            return d ? numberValue(*d, true) : value;
        }
        if (value.kind() == Value::Kind::Real) return numberValue(value.number(), true);
        return value;
    case Affinity::Real:
        if (value.kind() == Value::Kind::Text) {
            auto d = numericText(value.text());
            return d ? Value(*d) : value;
        }
        // An integer in a real column becomes a real of the same value.
        if (value.kind() == Value::Kind::Integer) return Value(value.number());
        return value;
    case Affinity::Blob:
        return value;
    }
    return value;
}

}  // namespace db
