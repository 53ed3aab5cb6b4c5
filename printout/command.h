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
using Element = std::variant<long long, std::string, bool>;

// A print-out command: element 0 the command word, then its arguments.
using Command = std::vector<Element>;

// The commands the pages send, built with their words spelled right.
namespace cmd {
Command Cabecera(long long pageCount);
Command pPos(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
             long long iHoja);
Command pPosVerti(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
                  long long iHoja);
Command pCuadro(long long x1, long long y1, long long x2, long long y2, long long iHoja);
Command pNuevaHoja();
Command Fin();
}  // namespace cmd

// Element i of a command; run-time error 9 when the command is shorter.
const Element& elementAt(const Command& c, std::size_t i);

// The language's conversions of an element, as the interpreter makes them:
// a 16-bit integer (a text is read as a number: 13 when it is none; 6
// outside -32768..32767; True is -1), a Boolean (a number is True unless 0;
// a text "True"/"False" in any case or a number; 13 otherwise) and a text
// (the element's own, or `scratch` filled with the number or "True"/"False").
int16_t toInt16(const Element& e);
bool toBoolean(const Element& e);
const std::string& toText(const Element& e, std::string& scratch);

// Appends the element as it was passed (a number in decimal) to `out`.
void appendElement(const Element& e, std::string& out);

}  // namespace printout
