#include "core/fecha_aaaammdd.h"

#include <string>

#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

// The digits of one part of the date; -1 when the part is empty or holds
// anything but digits.
int Digits(const std::string& part) {
    if (part.empty()) return -1;
    int n = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// A part of the date with leading zeros to `width` digits.
std::string Zeros(int n, std::size_t width) {
    const std::string digits = std::to_string(n);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string FechaDesdeAAAAMMDD(std::string_view yyyymmdd) {
    if (yyyymmdd.empty()) return std::string(yyyymmdd);
    const int day = Digits(vb::Mid(yyyymmdd, 7, 2));
    const int month = Digits(vb::Mid(yyyymmdd, 5, 2));
    const int year = Digits(vb::Left(yyyymmdd, 4));
    // The language's dates run from the year 100 to 9999.
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        throw vb::RuntimeError(13);
    return Zeros(day, 2) + "/" + Zeros(month, 2) + "/" + Zeros(year, 4);
}

}  // namespace core
