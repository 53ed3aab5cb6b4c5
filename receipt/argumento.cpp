#include "receipt/argumento.h"

#include "platform/vb/strings.h"

namespace receipt {

ReceiptArgument CutArgument(std::string_view argument) {
    ReceiptArgument fields;
    fields.pTipoDoc = vb::Left(argument, 2);
    fields.pNumDoc = vb::Mid(argument, 3, 15);
    fields.pFormulario = vb::Mid(argument, 18, 4);
    fields.pPeriodo = vb::Mid(argument, 22, 6);
    fields.pCaracter = vb::Mid(argument, 28, 1);
    fields.pNroConstancia = vb::Mid(argument, 29, 8);
    return fields;
}

namespace {

bool OnlyLettersDigitsBlanks(std::string_view textValue) {
    for (char c : textValue) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == ' ';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

std::string CheckArgument(const ReceiptArgument& fields) {
    struct Field {
        const std::string& value;
        const char* description;
    };
    const Field checkedFields[] = {
        {fields.pFormulario, "el formulario (columnas 18 a 21)"},
        {fields.pPeriodo, "el periodo (columnas 22 a 27)"},
        {fields.pCaracter, "el carácter de la columna 28"},
        {fields.pNroConstancia, "el número de constancia (columnas 29 a 36)"},
    };
    for (const Field& field : checkedFields) {
        if (!OnlyLettersDigitsBlanks(field.value)) {
            return std::string("Argumento no válido: ") + field.description +
                   " solo admite letras, dígitos y blancos.";
        }
    }
    return "";
}

}  // namespace receipt
