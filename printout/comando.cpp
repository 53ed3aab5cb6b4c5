/*
 * Builds print-out commands as element lists headed by their command word, and reads elements back
 * with the language's conversions. The cmd builders fix each command's word and argument order.
 * ElementoDe bounds-checks access, and AEntero16, ABooleano and ATexto convert what it returns.
 * ATexto falls back on AgregarElemento for non-text elements.
 */
#include "printout/comando.h"

#include <charconv>
#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace printout {

namespace cmd {

Comando Cabecera(long long nHojas) { return {std::string("Cabecera"), nHojas}; }

Comando pPos(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
             long long iHoja) {
    return {std::string("pPos"), X, Y, std::move(stexto), bColo, iTama, iHoja};
}

Comando pPosVerti(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
                  long long iHoja) {
    return {std::string("pPosVerti"), X, Y, std::move(stexto), bColo, iTama, iHoja};
}

Comando pCuadro(long long x1, long long y1, long long x2, long long y2, long long iHoja) {
    return {std::string("pCuadro"), x1, y1, x2, y2, iHoja};
}

Comando pNuevaHoja() { return {std::string("pNuevaHoja")}; }

Comando Fin() { return {std::string("Fin")}; }

}  // namespace cmd

const Elemento& ElementoDe(const Comando& c, std::size_t i) {
    if (i >= c.size()) throw vb::RuntimeError(9);
    return c[i];
}

int16_t AEntero16(const Elemento& e) {
    // A number is checked against the 16-bit range before the cast, so 40000 raises error 6 rather
    // than wrapping.
    if (const auto* n = std::get_if<long long>(&e)) {
        if (*n < INT16_MIN || *n > INT16_MAX) throw vb::RuntimeError(6);
        return static_cast<int16_t>(*n);
    }
    if (const auto* b = std::get_if<bool>(&e)) return *b ? -1 : 0;
    return vb::CInt(vb::CDbl(std::get<std::string>(e)));
}

bool ABooleano(const Elemento& e) {
    if (const auto* b = std::get_if<bool>(&e)) return *b;
    if (const auto* n = std::get_if<long long>(&e)) return *n != 0;
    const std::string& s = std::get<std::string>(e);
    // Spaces and case are ignored only for matching the two words; any other text goes to CDbl as
    // it was passed, untrimmed.
    const std::string u = vb::UCase(vb::Trim(s));
    if (u == "TRUE") return true;
    if (u == "FALSE") return false;
    return vb::CDbl(s) != 0;
}

const std::string& ATexto(const Elemento& e, std::string& scratch) {
    // The reference points into the element or into scratch, so it lives only as long as that one;
    // a later call with the same scratch overwrites it.
    if (const auto* s = std::get_if<std::string>(&e)) return *s;
    scratch.clear();
    AgregarElemento(e, scratch);
    return scratch;
}

void AgregarElemento(const Elemento& e, std::string& out) {
    // The case numbers follow the variant's order: 0 long long, 1 text, 2 Boolean.
    switch (e.index()) {
        case 1: out += *std::get_if<std::string>(&e); break;
        case 0: {
            // Coordinates and sizes: a few digits, written without a library call.
            long long n = *std::get_if<long long>(&e);
            char buf[24];
            char* fin = buf + sizeof buf;
            char* p = fin;
            if (n >= 0 && n < 1000000) {
                // Digits fill the buffer backwards from its end, so 2600 ends with p at "2600".
                do {
                    *--p = static_cast<char>('0' + n % 10);
                    n /= 10;
                } while (n);
            } else {
                // Negative or large numbers go to to_chars from the buffer's start; 24 bytes hold
                // any long long with its sign.
                p = buf;
                fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
            }
            out.append(p, static_cast<std::size_t>(fin - p));
            break;
        }
        default: out += *std::get_if<bool>(&e) ? "True" : "False"; break;
    }
}

}  // namespace printout
