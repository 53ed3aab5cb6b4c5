#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// A report's number in the register SPOOL: the eight digits that lead its
// file name (`Archivo`, "00000012.PRN") and name every file of the report.
// Both programs number over the whole register.
class ReportNumber {
public:
    static constexpr std::size_t kWidth = 8;
    static constexpr long long kLargest = 99999999;
    // The report file's extension, after the number.
    static constexpr std::string_view kExtension = ".PRN";

    // 1 to kLargest.
    explicit ReportNumber(long long value) : value_(value) {}

    // The number a file's name begins with: kWidth digits and a dot after
    // them; nothing for any other name.
    static std::optional<ReportNumber> leading(std::string_view name);

    long long value() const { return value_; }
    // "00000012".
    std::string digits() const;
    // "00000012.PRN": the report file's name, as `Archivo` holds it.
    std::string fileName() const { return digits() + std::string(kExtension); }

    // The SQL expression of a SPOOL row's number (its `Archivo`'s digits),
    // on which the register's index is made: a query that reads numbers
    // through it is served by the index.
    static const std::string& sqlExpression();

    friend bool operator==(const ReportNumber&, const ReportNumber&) = default;

private:
    long long value_;
};

}  // namespace suite
