#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace forms {

// A pasted text written as a number, as a clerk copies an amount: blanks
// around, a sign ("-", "+" or the accountants' parentheses), digits grouped
// by three with commas or not grouped, a point and decimals.
struct PastedNumber {
    bool negative = false;
    std::string whole;     // the digits before the point
    std::string decimals;  // the digits after it ("" when none)
    // Whether the decimals hold anything but zeros.
    bool hasFraction() const { return decimals.find_first_not_of('0') != std::string::npos; }
};

// The number `text` writes; none when it is no number of that form
// ("1.234,50", "12a", "1,23"), or when its point is followed by exactly
// three digits ("1.000", "1,000.000"): a thousands group or decimals, which
// one cannot be told.
std::optional<PastedNumber> readPastedNumber(std::string_view text);

// The amount a clerk pasted into an amount box, read from its whole text:
// blanks, non-breaking spaces and line ends around it, the sol's sign ("S/", "S/.",
// "PEN") before or after it, a sign before ("-", "+", the typographic minus
// and dashes) or after ("500-"), or the accountants' parentheses, around a
// number of readPastedNumber's form. None for anything else: another
// currency, a percent, an exponent, a letter, a second line, nothing.
std::optional<PastedNumber> readPastedAmount(std::string_view text);

// Whether `text` is made of a number's characters alone (digits, blanks,
// signs, parentheses, commas and points) and holds a digit and at least
// one of the others but blanks: the paste a digits-only box could read
// as another number if it dropped them one by one.
bool looksLikeANumber(std::string_view text);

}  // namespace forms
