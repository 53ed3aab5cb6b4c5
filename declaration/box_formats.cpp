/*
 * Reads and writes box texts. BoxValue first tries a fast parse of the usual shapes, and otherwise
 * formats the text and reads its leading number. The two writers give whole numbers without
 * grouping and box 138's balance.
 */
#include "declaration/box_formats.h"

#include <cmath>
#include <optional>

#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace declaration {

namespace {

// The texts the boxes hold almost always: "", plain digits, digits grouped
// by three, either with a leading minus or in parentheses. Read directly;
// anything else takes the general road.
std::optional<double> readCommonForm(std::string_view t) {
    if (t.empty()) return 0.0;
    bool negative = false;
    // Parentheses need something inside: "()" is left whole and fails at its '('.
    if (t.front() == '(' && t.size() > 2 && t.back() == ')') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    } else if (t.front() == '-' && t.size() > 1) {
        negative = true;
        t = t.substr(1);
    }
    // At most 15 characters, so the digits fit a long long and convert to double exactly.
    if (t.size() > 15) return std::nullopt;
    const bool grouped = t.find(',') != std::string_view::npos;
    long long v = 0;
    int digitsInGroup = 0;
    bool firstGroup = true;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            ++digitsInGroup;
        } else if (c == ',' && digitsInGroup > 0 && (firstGroup ? digitsInGroup <= 3 : digitsInGroup == 3)) {
            firstGroup = false;
            digitsInGroup = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digitsInGroup == 0 || (grouped && digitsInGroup != 3)) return std::nullopt;
    const double d = static_cast<double>(v);
    return negative && v != 0 ? -d : d;
}

}  // namespace

double BoxValue(std::string_view text) {
    if (const auto v = readCommonForm(text)) return *v;
    return vb::Val(vb::Format(text, fmt::Plain));
}

std::string WholeText(double value) {
    if (value == 0) value = 0;  // no "-0"
    return vb::NumberText(std::round(value));
}

std::string TaxpayerBalanceText(double balance) {
    return balance == 0 ? "0" : vb::Format(std::fabs(balance), fmt::Deduction);
}

}  // namespace declaration
