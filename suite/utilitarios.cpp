/*
 * Implements the suite's input checks: RUC validation, padding of text to a width, document and
 * order number checks, and key filters for typed characters. The checks trim their input before
 * testing it, and the key filters return 0 for a rejected key and the key code itself for an
 * accepted one.
 */
#include "suite/utilitarios.h"

#include <algorithm>
#include <array>

#include "platform/vb/strings.h"
#include "suite/ruc.h"

namespace suite {

namespace {

constexpr int kBackspace = 8;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool allDigits(std::string_view s) {
    // An empty string is not all digits, so each check built on it rejects empty input.
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// Prefixes of the taxpayer kinds that receive a RUC (persons, their
// special regimes, and companies); any other start is a typing slip.
constexpr std::array<std::string_view, 4> kRucPrefixes = {"10", "15", "17", "20"};

// Quote characters of Windows-1252: straight, grave, typographic and angled.
// Names and addresses never need them.
constexpr std::array<int, 11> kQuotes = {34, 39, 96, 130, 132, 145, 146, 147, 148, 171, 187};

}  // namespace

bool cUtilitarios::ValidaRuc(std::string_view ruc) {
    // Form first: only a string of exactly 11 digits reaches the prefix and check-digit tests.
    if (ruc.size() != 11 || !allDigits(ruc)) return false;
    if (std::find(kRucPrefixes.begin(), kRucPrefixes.end(), ruc.substr(0, 2)) == kRucPrefixes.end())
        return false;
    // ruc[10] - '0' turns the last character into its digit value, which is compared with the
    // digit computed from the first ten.
    return RucCheckDigit(ruc.substr(0, 10)) == ruc[10] - '0';
}

std::string cUtilitarios::AlineaIzquierda(std::string_view text, int16_t width) {
    const std::size_t len = vb::Len(text);
    std::string out(text);
    // Widths count characters as vb::Len measures them: "abc" at width 5 gains two blanks; a width
    // of zero or less pads nothing.
    if (width > 0 && len < static_cast<std::size_t>(width)) out.append(width - len, ' ');
    return out;
}

std::string cUtilitarios::AlineaDerecha(std::string_view text, int16_t width) {
    const std::size_t len = vb::Len(text);
    if (width <= 0 || len >= static_cast<std::size_t>(width)) return std::string(text);
    return std::string(width - len, ' ') + std::string(text);
}

bool cUtilitarios::ValidaDocumento(std::string_view docNumber, int, int) {
    return allDigits(vb::Trim(docNumber));
}

bool cUtilitarios::ValidaDocumentoExt(std::string_view docNumber, int, int, int) {
    const std::string n = vb::Trim(docNumber);
    return !n.empty() &&
           std::all_of(n.begin(), n.end(), [](char c) { return isDigit(c) || isAsciiLetter(c); });
}

int cUtilitarios::FiltraTeclaNumero(int keyAscii, int, int, int) {
    // Backspace passes so the user can still correct a field.
    if (keyAscii == kBackspace) return keyAscii;
    if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
    return 0;
}

int cUtilitarios::FiltraTeclaTexto(int keyAscii) {
    if (keyAscii == kBackspace) return keyAscii;
    // Codes below 32 are control keys, 127 is Delete, and anything above 255 lies outside
    // Windows-1252.
    if (keyAscii < 32 || keyAscii == 127 || keyAscii > 255) return 0;
    if (std::find(kQuotes.begin(), kQuotes.end(), keyAscii) != kQuotes.end()) return 0;
    return keyAscii;
}

bool cUtilitarios::ValidaNumeroOrden(std::string_view, std::string_view orderNumber,
                                     std::string_view second) {
    const std::string o = vb::Trim(orderNumber);
    if (!allDigits(o)) return false;
    // A number made only of zeros, such as "000", is rejected.
    if (o.find_first_not_of('0') == std::string::npos) return false;
    const std::string s = vb::Trim(second);
    // The first parameter, the control number, is never read.
    return s.empty() || allDigits(s);
}

}  // namespace suite
