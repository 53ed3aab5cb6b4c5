#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace printout {

// One element of a print-out command: a whole number, a text or a Boolean.
// A page hands a running position or iTamaLetra over by its value at the
// moment it builds the command, which it runs at once.
using Elemento = std::variant<long long, std::string, bool>;

// A print-out command: element 0 the command word, then its arguments.
using Comando = std::vector<Elemento>;

// The commands the pages send, built with their words spelled right.
namespace cmd {
Comando Cabecera(long long nHojas);
Comando pPos(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
             long long iHoja);
Comando pPosVerti(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
                  long long iHoja);
Comando pCuadro(long long x1, long long y1, long long x2, long long y2, long long iHoja);
Comando pNuevaHoja();
Comando Fin();
}  // namespace cmd

// Element i of a command; run-time error 9 when the command is shorter.
const Elemento& ElementoDe(const Comando& c, std::size_t i);

// The language's conversions of an element, as the interpreter makes them:
// a 16-bit integer (a text is read as a number: 13 when it is none; 6
// outside -32768..32767; True is -1), a Boolean (a number is True unless 0;
// a text "True"/"False" in any case or a number; 13 otherwise) and a text
// (the element's own, or `scratch` filled with the number or "True"/"False").
int16_t AEntero16(const Elemento& e);
bool ABooleano(const Elemento& e);
const std::string& ATexto(const Elemento& e, std::string& scratch);

// Appends the element as it was passed (a number in decimal) to `out`.
void AgregarElemento(const Elemento& e, std::string& out);

}  // namespace printout
