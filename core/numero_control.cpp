/*
 * Computes the six-digit control number of a pending declaration row. The leading columns are
 * summed as numbers, and the remaining columns are run through a character checksum weighted by
 * position. Each half is reduced modulo 997 and printed as three digits.
 */
#include "core/numero_control.h"

#include <cmath>
#include <cstdio>

#include "platform/db/database.h"
#include "platform/db/row_writer.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"

namespace core {

namespace {

std::string threeDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return buf;
}

// Empty or non-numeric text counts 0, and so does a text that CDbl still rejects, so a bad column
// never stops the computation.
double numericValue(const std::string& textValue) {
    if (textValue.empty() || !vb::IsNumeric(textValue)) return 0.0;
    try {
        return vb::CDbl(textValue);
    } catch (const vb::RuntimeError&) {
        return 0.0;
    }
}

}  // namespace

std::string TextColumn(const db::Value& value) {
    switch (value.kind()) {
    case db::Value::Kind::Null: return {};
    case db::Value::Kind::Integer: return value.text();
    // A non-finite real reads as "". That counts 0 in the first half and adds no characters to the
    // second.
    case db::Value::Kind::Real: return std::isfinite(value.number()) ? value.text() : std::string();
    case db::Value::Kind::Text: return vb::Trim(value.text());
    }
    return {};
}

std::string NumeroControl(const std::vector<db::Value>& row, int n) {
    // The last column is cNumero itself.
    const int counted = static_cast<int>(row.size()) - 1;
    if (counted < 1) return "000000";
    if (n < 1) n = 1;
    if (n > counted) n = counted;

    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += numericValue(TextColumn(row[static_cast<std::size_t>(i)]));
    int firstPart = 0;
    // A non-finite sum, such as one of overflowing amounts, leaves the first part at 0.
    if (std::isfinite(sum)) {
        // fmod keeps the sign of its argument, so a negative remainder is shifted up: a sum of -5
        // gives -5, then 992.
        double rest = std::fmod(std::trunc(sum), 997.0);
        if (rest < 0) rest += 997.0;
        firstPart = static_cast<int>(rest);
    }

    unsigned long second = 0;
    unsigned long place = 0;
    // place runs across all these columns rather than restarting per column, and position is the
    // 1-based column number. With n=1 and column 2 "AB", the sum is 65*(1+2) + 66*(2+2) = 459.
    for (int i = n; i < counted; ++i) {
        const unsigned long position = static_cast<unsigned long>(i) + 1;
        for (unsigned char codigo : vb::ToWin1252(TextColumn(row[static_cast<std::size_t>(i)]))) {
            ++place;
            // Reducing at every step keeps second below 997, so it cannot overflow however long
            // the texts are.
            second = (second + codigo * ((place + position) % 997)) % 997;
        }
    }
    return threeDigits(firstPart) + threeDigits(static_cast<int>(second));
}

std::string NumeroControl(const db::RowWriter& pending, int n) {
    return NumeroControl(pending.pendingRow(), n);
}

}  // namespace core
