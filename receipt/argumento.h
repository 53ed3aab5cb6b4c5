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

// Cuts the fields by character columns. A field that starts beyond the end
// of the text is empty, one that the end cuts keeps what is there, and
// characters after column 36 are ignored.
ReceiptArgument CutArgument(std::string_view argument);

// The fields that name files (form code, period, column-28 character and
// receipt number) may hold only letters, digits and blanks, so that no
// argument can lead a file name out of its folder. Returns the message for
// the first field that breaks the rule, "" when all are acceptable.
std::string CheckArgument(const ReceiptArgument& fields);

}  // namespace receipt
