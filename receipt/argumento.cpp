#include "receipt/argumento.h"

#include "platform/vb/strings.h"

namespace receipt {

ArgumentoRecibo CortarArgumento(std::string_view argumento) {
    ArgumentoRecibo campos;
    campos.pTipoDoc = vb::Left(argumento, 2);
    campos.pNumDoc = vb::Mid(argumento, 3, 15);
    campos.pFormulario = vb::Mid(argumento, 18, 4);
    campos.pPeriodo = vb::Mid(argumento, 22, 6);
    campos.pCaracter = vb::Mid(argumento, 28, 1);
    campos.pNroConstancia = vb::Mid(argumento, 29, 8);
    return campos;
}

namespace {

bool SoloLetrasDigitosBlancos(std::string_view texto) {
    for (char c : texto) {
        bool permitido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == ' ';
        if (!permitido) return false;
    }
    return true;
}

}  // namespace

std::string RevisarArgumento(const ArgumentoRecibo& campos) {
    struct Campo {
        const std::string& valor;
        const char* descripcion;
    };
    const Campo archivo[] = {
        {campos.pFormulario, "el formulario (columnas 18 a 21)"},
        {campos.pPeriodo, "el periodo (columnas 22 a 27)"},
        {campos.pCaracter, "el carácter de la columna 28"},
        {campos.pNroConstancia, "el número de constancia (columnas 29 a 36)"},
    };
    for (const Campo& campo : archivo) {
        if (!SoloLetrasDigitosBlancos(campo.valor)) {
            return std::string("Argumento no válido: ") + campo.descripcion +
                   " solo admite letras, dígitos y blancos.";
        }
    }
    return "";
}

}  // namespace receipt
