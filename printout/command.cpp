/*
 * Turns the pages' drawing requests into commands, each a list whose first element names the
 * command, and converts elements back as the interpreter would. The cmd builders set each
 * command's word and argument order; elementAt guards reads by index, and toInt16, toBoolean and
 * toText convert the element read, with toText using appendElement for numbers and Booleans.
 */
#include "printout/command.h"

#include <charconv>
#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace printout {

namespace cmd {

Command Cabecera(long long pageCount) { return {std::string("Cabecera"), pageCount}; }

Command pPos(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
             long long iHoja) {
    return {std::string("pPos"), X, Y, std::move(stexto), bColo, iTama, iHoja};
}

Command pPosVerti(long long X, long long Y, std::string stexto, bool bColo, long long iTama,
                  long long iHoja) {
    return {std::string("pPosVerti"), X, Y, std::move(stexto), bColo, iTama, iHoja};
}

Command pCuadro(long long x1, long long y1, long long x2, long long y2, long long iHoja) {
    return {std::string("pCuadro"), x1, y1, x2, y2, iHoja};
}

Command pNuevaHoja() { return {std::string("pNuevaHoja")}; }

Command Fin() { return {std::string("Fin")}; }

}  // namespace cmd

const Element& elementAt(const Command& c, std::size_t i) {
    if (i >= c.size()) throw vb::RuntimeError(9);
    return c[i];
}

int16_t toInt16(const Element& e) {
    if (const auto* n = std::get_if<long long>(&e)) {
        // The range check comes before the narrowing cast, so a value such as -40000 raises error
        // 6 instead of wrapping.
        if (*n < INT16_MIN || *n > INT16_MAX) throw vb::RuntimeError(6);
        return static_cast<int16_t>(*n);
    }
    if (const auto* b = std::get_if<bool>(&e)) return *b ? -1 : 0;
    // Only a text reaches this line; it is read as a Double, then CInt narrows it.
    return vb::CInt(vb::CDbl(std::get<std::string>(e)));
}

bool toBoolean(const Element& e) {
    if (const auto* b = std::get_if<bool>(&e)) return *b;
    if (const auto* n = std::get_if<long long>(&e)) return *n != 0;
    const std::string& s = std::get<std::string>(e);
    // Trimming and upper-casing serve only the word match; the number fallback gets the original
    // text.
    const std::string u = vb::UCase(vb::Trim(s));
    if (u == "TRUE") return true;
    if (u == "FALSE") return false;
    return vb::CDbl(s) != 0;
}

const std::string& toText(const Element& e, std::string& scratch) {
    // A text element is returned by reference without copying; any other kind is written into
    // scratch, which a later call with the same scratch overwrites.
    if (const auto* s = std::get_if<std::string>(&e)) return *s;
    scratch.clear();
    appendElement(e, scratch);
    return scratch;
}

void appendElement(const Element& e, std::string& out) {
    switch (e.index()) {
        case 1: out += *std::get_if<std::string>(&e); break;
        case 0: {
            // Coordinates and sizes: a few digits, written without a library call.
            long long n = *std::get_if<long long>(&e);
            char buf[24];
            char* end = buf + sizeof buf;
            char* p = end;
            // Values 0 to 999999 are written digit by digit from the end: 150 puts '0', '5', '1'
            // leftwards, leaving "150".
            if (n >= 0 && n < 1000000) {
                do {
                    *--p = static_cast<char>('0' + n % 10);
                    n /= 10;
                } while (n);
            } else {
                p = buf;
                // Everything else, negatives included, goes through to_chars, writing from the
                // buffer's start.
                end = std::to_chars(buf, buf + sizeof buf, n).ptr;
            }
            out.append(p, static_cast<std::size_t>(end - p));
            break;
        }
        default: out += *std::get_if<bool>(&e) ? "True" : "False"; break;
    }
}

}  // namespace printout
