#pragma once
#include <string>
#include <string_view>

namespace vb {

struct DateTime;

// Format with the language's numeric patterns: "#" optional digit, "0" forced
// digit, "," in the integer part groups by three, "." starts decimals, a second
// section after ";" is used for negatives (then shown without a minus), other
// characters are literals. Halves round away from zero. With no forced digit a
// zero gives "".
std::string Format(double value, std::string_view pattern);

// A text is read as a number first (blanks, grouping commas, a leading minus,
// parentheses meaning negative); a text that is no number comes back
// unchanged and an empty text stays empty.
std::string Format(std::string_view text, std::string_view pattern);

// Date and time patterns: "dd/mm/yyyy", "hh:mm:ss", "yyyymmdd", "dd", "mm", "yyyy".
std::string Format(const DateTime& when, std::string_view pattern);

}  // namespace vb
