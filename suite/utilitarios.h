#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// The suite's utility component: key filters, fixed-width text and the
// document, RUC and order-number checks. One instance lives in
// core::AppState::gUtil from start-up to "Salir". The operations are
// virtual so that tests can watch how the system calls them.
//
// Texts are UTF-8; widths and lengths count characters. Key codes are
// Windows-1252 character codes (8 Backspace, 13 Enter, 241 "ñ").
class cUtilitarios {
public:
    virtual ~cUtilitarios() = default;

    // True for a RUC of exactly 11 digits whose first two digits are a
    // taxpayer-kind prefix in use (10, 15, 17 or 20) and whose last digit is
    // the modulo-11 check digit of the first ten.
    virtual bool ValidaRuc(std::string_view ruc);

    // The text followed by blanks to exactly `width` characters; a text
    // longer than the width comes back whole and unchanged.
    virtual std::string AlineaIzquierda(std::string_view text, int16_t width);
    // Blanks followed by the text, exactly `width` characters; a longer text
    // comes back whole and unchanged.
    virtual std::string AlineaDerecha(std::string_view text, int16_t width);

    // A document number of digits only. Blanks around the number are not
    // part of it (the length rule of the caller ignores them too); an empty
    // number is invalid. The two integers are unused (callers pass 0).
    virtual bool ValidaDocumento(std::string_view docNumber, int a = 0, int b = 0);
    // As ValidaDocumento, for numbers of letters (A-Z, a-z) and digits.
    virtual bool ValidaDocumentoExt(std::string_view docNumber, int a = 0, int b = 0, int c = 0);

    // Amount and number fields: digits and Backspace pass, every other key
    // (Enter included) becomes 0. The three integers are unused.
    virtual int FiltraTeclaNumero(int keyAscii, int a = 0, int b = 0, int c = 0);
    // Name and address fields: letters (accented Spanish letters and ñ
    // included), digits, blank, Backspace and ordinary punctuation pass, so
    // that each caller can still keep its own extra character; control keys
    // (Ctrl+V is 22) and quote characters become 0.
    virtual int FiltraTeclaTexto(int keyAscii);

    // Checks the form of an order number typed for a sent declaration: the
    // order number (trimmed) is all digits and not zero, and the second part
    // (trimmed) is empty or all digits. The control number of the sending is
    // accepted as given: the pairing of order and control numbers is known
    // only to the administration, so this stand-in cannot check it.
    virtual bool ValidaNumeroOrden(std::string_view control, std::string_view orderNumber,
                                   std::string_view second);
};

}  // namespace suite
