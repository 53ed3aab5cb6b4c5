/*
 * Maps computed box numbers to their two help lines. The table is built on the first call into a
 * function-local static, and BoxFormula looks box numbers up in it. GeneralInstruction gives fixed
 * text chosen by form and main tab. Pairs of boxes such as 106/107 share one formula and differ
 * only in which sign zeroes them.
 */
#include "declaration/frm938_help_lines.h"

#include <map>

namespace declaration {

namespace {

// ‘0’ with the typographic quotes; seven blanks before the condition of
// 138 and 139; 505 ends with a blank.
#define IF_NEGATIVE "(Si es negativo \u20180\u2019)"
// Both macros are used only in the table below and are undefined right after it, so they do not
// reach other code.
#define IF_POSITIVE "(Si es positivo \u20180\u2019)"

// The static map is initialised once, on first use. The long sums for 330 and 430 continue their
// formula into the second line instead of a condition.
const std::map<int, HelpLines>& formulas() {
    static const std::map<int, HelpLines> t = {
        {100, {"c100 = c487", ""}},
        {101, {"c101 = c489", ""}},
        {106, {"c106 = c100 - c101 + c103 - c105", IF_NEGATIVE}},
        {107, {"c107 = c100 - c101 + c103 - c105", IF_POSITIVE}},
        {110, {"c110 = c106 - c108 - c150", IF_NEGATIVE}},
        {111, {"c111 = c106 - c107 - c108 - c150", IF_POSITIVE}},
        {113, {"c113 = c110 x TASA%", ""}},
        {116, {"c116 = c500 - c115", IF_POSITIVE}},
        {138, {"c138 = c504 - c127 - c128 - c129       " IF_POSITIVE, nullptr}},
        {139, {"c139 = c504 - c127 - c128 - c129       " IF_NEGATIVE, nullptr}},
        {146, {"c146 = c505 - c141 - c144 + c145", ""}},
        {330, {"c330=c300+c301+c302+c304+c305+c306+c307+c308+c310+c311+c313+",
               "c314+c315+c316+c318+c319+c321+c322+c323+c324+c325+c327-c328+c329"}},
        {342, {"c342 = c331 + c332 + c333 + c335 + c336 + c337 + c338 + c339 + c340 + c341", ""}},
        {356, {"c356 = c344 + c345 + c346 + c347 + c349 + c350 + c352 - c353 + c354 - c355", ""}},
        {358, {"c358 = c342 + c356", ""}},
        {430, {"c430=c400+c401+c402+c404+c405+c406+c407+c408+c410+c411+c413+",
               "c414+c415+c416+c418+c419+c421+c422+c423+c424+c425+c427-c428+c429"}},
        {442, {"c442 = c431 + c432 + c433 + c435 + c436 + c437 + c438 + c439 + c440 + c441", ""}},
        {456, {"c456 = c444 + c445 + c446 + c447 + c449 + c450 + c452 - c453 + c454 - c455", ""}},
        {458, {"c458 = c442 + c456", ""}},
        {463, {"c463 = c461 - c462", ""}},
        {466, {"c466 = c463 - c464", IF_NEGATIVE}},
        {467, {"c467 = c463 - c464", IF_POSITIVE}},
        {470, {"c470 = c466 - c467 - c468 - c469", IF_NEGATIVE}},
        {471, {"c471 = c466 - c467 - c468 - c469", IF_POSITIVE}},
        {484, {"c484 = c470-c471-c472+c473+c475+c476+c477-c478-c480+c481-c483", IF_NEGATIVE}},
        {485, {"c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480+c481-c483", IF_POSITIVE}},
        {487, {"c487 = c484 - c485 - c486", IF_NEGATIVE}},
        {489, {"c489 = c484 - c485 - c486", IF_POSITIVE}},
        {492, {"c492 = c487 - c489 - c490", IF_NEGATIVE}},
        {493, {"c493 = c487 - c489 - c490", IF_POSITIVE}},
        {500, {"c500 = c113 - c114", IF_NEGATIVE}},
        {501, {"c501 = c500 - c115", IF_NEGATIVE}},
        {504, {"c504 = c501 - c123 - c124 - c136 - c125", IF_NEGATIVE}},
        {505, {"c505 = c139 + c140 ", nullptr}},
    };
    return t;
}

#undef IF_NEGATIVE
#undef IF_POSITIVE

}  // namespace

// A box without an entry, such as 300, gives nullopt. Box 330 gives its two formula lines.
std::optional<HelpLines> BoxFormula(int n) {
    const auto& t = formulas();
    auto it = t.find(n);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

// Only the declaration form on main tab 5 gets the obligatory-information text. For example,
// (false, 5) still gets the amounts line, with an empty second line rather than nullptr.
HelpLines GeneralInstruction(bool declarationForm, int mainTab) {
    if (declarationForm && mainTab == 5)
        return {"El registro de esta información es de caracter obligatorio",
                "en los conceptos que le correspondan."};
    return {"Anotar los importes en nuevos soles sin considerar centimos.", ""};
}

}  // namespace declaration
