#include "core/fecha_aaaammdd.h"

#include <string>

#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

// The digits of one part of the date; -1 when the part is empty or holds
// anything but digits.
int Digitos(const std::string& parte) {
    if (parte.empty()) return -1;
    int n = 0;
    for (char c : parte) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DiasDelMes(int mes, int anio) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && EsBisiesto(anio) ? 29 : dias[mes - 1];
}

// A part of the date with leading zeros to `ancho` digits.
std::string Ceros(int n, std::size_t ancho) {
    const std::string digitos = std::to_string(n);
    return std::string(ancho > digitos.size() ? ancho - digitos.size() : 0, '0') + digitos;
}

}  // namespace

std::string FechaDesdeAAAAMMDD(std::string_view texto) {
    if (texto.empty()) return std::string(texto);
    const int dia = Digitos(vb::Mid(texto, 7, 2));
    const int mes = Digitos(vb::Mid(texto, 5, 2));
    const int anio = Digitos(vb::Left(texto, 4));
    // The language's dates run from the year 100 to 9999.
    if (anio < 100 || mes < 1 || mes > 12 || dia < 1 || dia > DiasDelMes(mes, anio))
        throw vb::RuntimeError(13);
    return Ceros(dia, 2) + "/" + Ceros(mes, 2) + "/" + Ceros(anio, 4);
}

}  // namespace core
