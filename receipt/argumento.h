#pragma once
#include <string>
#include <string_view>

namespace receipt {

// The six fields of the program's fixed-column argument, as cut: nothing is
// trimmed, validated or converted here.
struct ReceiptArgument {
    std::string pTipoDoc;        // columns 1-2
    std::string pNumDoc;         // columns 3-17
    std::string pFormulario;     // columns 18-21
    std::string pPeriodo;        // columns 22-27 (yyyymm)
    std::string pCaracter;       // column 28
    std::string pNroConstancia;  // columns 29-36
};

// The argument's length in characters.
inline constexpr std::size_t kArgumentLength = 36;

// Cuts the fields by character columns. A field that starts beyond the end
// of the text is empty, one that the end cuts keeps what is there, and
// characters after column 36 are ignored.
ReceiptArgument CutArgument(std::string_view argument);

// The argument as the program takes it: exactly 36 characters; document
// type, form code, period and receipt number all digits; the column-28
// character a letter, a digit or a blank, so that no argument can lead a file
// name out of its folder. The document number is not checked here. Returns
// the message, naming the argument, for the first rule it breaks; "" when it
// keeps them all.
std::string CheckArgument(std::string_view argument);

}  // namespace receipt
