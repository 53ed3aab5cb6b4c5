#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// The leading number of a text: blanks are skipped, "1,234" reads 1,
// "06" reads 6, "abc" reads 0, "&H" prefixes are not needed here.
double Val(std::string_view text);

// Number as text with a leading blank for non-negative values: Str(5) = " 5".
std::string Str(double value);

// Number as text the way a number turns into a text by itself (no leading
// blank, a zero before the point): CStr(0.5) = "0.5", CStr(1e20) = "1E+20".
std::string CStr(double value);

// 16-bit integer, halves to even; outside -32768..32767 is RuntimeError 6.
int16_t CInt(double value);
// 32-bit integer, halves to even; overflow is RuntimeError 6.
int32_t CLng(double value);

// Reads a whole text as a number (blanks, grouping commas, parentheses,
// leading sign); a text that is no number is RuntimeError 13.
double CDbl(std::string_view text);

// True when the whole text reads as a number (as CDbl accepts it).
bool IsNumeric(std::string_view text);

// True for "dd/mm/yyyy" naming a real calendar day.
bool IsDate(std::string_view text);

// Shortest decimal text of a number without exponent ("1234", "-0.5", "1.0455").
std::string NumberText(double value);

}  // namespace vb
