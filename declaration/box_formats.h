#pragma once
#include <string>
#include <string_view>

namespace declaration {

// Display and edit patterns of the boxes.
namespace fmt {
inline constexpr std::string_view Amount = "###,###,###,##0";           // never negative
inline constexpr std::string_view Signed = "###,###,###,##0;(###,###,###,##0)";
inline constexpr std::string_view Deduction = "(###,###,###,##0)";      // absolute value
inline constexpr std::string_view ZeroLoss = "(#########0)";
inline constexpr std::string_view Plain = "###########0";               // edit form, reading
inline constexpr std::string_view Plain10 = "#########0";
inline constexpr std::string_view PlainBlankZero = "############";
inline constexpr std::string_view Ruc = "########";
inline constexpr std::string_view Percent = "###";
inline constexpr std::string_view Investment = "(###,####,##0)";
}  // namespace fmt

// The reading rule shared by every computation: the text formatted with
// "###########0" and read as a leading number. "" reads 0, "1,234" 1234,
// "(1,234)" -1234, a text without leading digits 0.
double BoxValue(std::string_view text);

// Plain decimal text of a whole number, without grouping: 5000, 0, -12.
std::string WholeText(double value);

// Box 138, the balance in the taxpayer's favour: its amount without sign in
// parentheses, but no balance as "0", never "(0)", whether computed or loaded.
std::string TaxpayerBalanceText(double balance);

}  // namespace declaration
