/*
 * Cuts the fixed-column receipt argument into its six fields and checks it. The length is checked
 * first, then each checked field's characters against its own rule, and the message for the first
 * failure is returned.
 */
#include "receipt/argumento.h"

#include "platform/vb/strings.h"

namespace receipt {

ReceiptArgument CutArgument(std::string_view argument) {
    ReceiptArgument fields;
    // Columns are 1-based: Mid(argument, 3, 15) takes columns 3 to 17.
    fields.pTipoDoc = vb::Left(argument, 2);
    fields.pNumDoc = vb::Mid(argument, 3, 15);
    fields.pFormulario = vb::Mid(argument, 18, 4);
    fields.pPeriodo = vb::Mid(argument, 22, 6);
    fields.pCaracter = vb::Mid(argument, 28, 1);
    fields.pNroConstancia = vb::Mid(argument, 29, 8);
    return fields;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only unaccented ASCII letters pass, so an accented letter in column 28 is refused.
bool IsLetterDigitOrBlank(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == ' ';
}

// The rule of each checked field, in column order.
struct FieldRule {
    std::string ReceiptArgument::*field;
    bool (*allowed)(char);
    const char* description;
};

// The order of this table decides which message comes back when several fields break their rules.
// pNumDoc has no entry and is never checked.
const FieldRule kFieldRules[] = {
    {&ReceiptArgument::pTipoDoc, IsDigit, "el tipo de documento (columnas 1 y 2) solo admite dígitos"},
    {&ReceiptArgument::pFormulario, IsDigit, "el formulario (columnas 18 a 21) solo admite dígitos"},
    {&ReceiptArgument::pPeriodo, IsDigit, "el periodo (columnas 22 a 27) solo admite dígitos"},
    {&ReceiptArgument::pCaracter, IsLetterDigitOrBlank,
     "el carácter de la columna 28 solo admite letras, dígitos y blancos"},
    {&ReceiptArgument::pNroConstancia, IsDigit, "el número de constancia (columnas 29 a 36) solo admite dígitos"},
};

}  // namespace

std::string CheckArgument(std::string_view argument) {
    const std::string named = "Argumento no válido \"" + std::string(argument) + "\": ";
    // For example, a 35-character argument returns "…tiene 35 caracteres y debe tener 36."
    if (const std::size_t length = vb::Len(argument); length != kArgumentLength) {
        return named + "tiene " + std::to_string(length) + (length == 1 ? " carácter" : " caracteres") +
               " y debe tener " + std::to_string(kArgumentLength) + ".";
    }
    const ReceiptArgument fields = CutArgument(argument);
    for (const FieldRule& rule : kFieldRules) {
        // Because the length is already exactly 36, every field here is full length.
        for (char c : fields.*rule.field) {
            if (!rule.allowed(c)) return named + rule.description + ".";
        }
    }
    return "";
}

}  // namespace receipt
