/*
 * Converts between a report number and the zero-padded digits that lead its file name, and gives
 * the SQL expression that extracts those digits from Archivo.
 */
#include "suite/report_number.h"

#include <cstdio>

namespace suite {

std::optional<ReportNumber> ReportNumber::leading(std::string_view name) {
    // Example: "00000012.PRN" gives 12, while "0000012.PRN" gives nothing because character 8 is
    // 'P', not '.'.
    if (name.size() <= kWidth || name[kWidth] != '.') return std::nullopt;
    long long value = 0;
    for (std::size_t i = 0; i < kWidth; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        value = value * 10 + (name[i] - '0');
    }
    return ReportNumber(value);
}

std::string ReportNumber::digits() const {
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", static_cast<int>(kWidth), value_);
    return text;
}

const std::string& ReportNumber::sqlExpression() {
    // substr counts from 1, so this takes the first kWidth characters.
    static const std::string expression = "substr(Archivo, 1, " + std::to_string(kWidth) + ")";
    return expression;
}

}  // namespace suite
