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

bool IsLeap(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DaysInMonth(int mes, int anio) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && IsLeap(anio) ? 29 : days[mes - 1];
}

// A part of the date with leading zeros to `widthValue` digits.
std::string Zeros(int n, std::size_t widthValue) {
    const std::string digits = std::to_string(n);
    return std::string(widthValue > digits.size() ? widthValue - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string FechaDesdeAAAAMMDD(std::string_view textValue) {
    if (textValue.empty()) return std::string(textValue);
    const int dia = Digits(vb::Mid(textValue, 7, 2));
    const int mes = Digits(vb::Mid(textValue, 5, 2));
    const int anio = Digits(vb::Left(textValue, 4));
    // The language's dates run from the year 100 to 9999.
    if (anio < 100 || mes < 1 || mes > 12 || dia < 1 || dia > DaysInMonth(mes, anio))
        throw vb::RuntimeError(13);
    return Zeros(dia, 2) + "/" + Zeros(mes, 2) + "/" + Zeros(anio, 4);
}

}  // namespace core
