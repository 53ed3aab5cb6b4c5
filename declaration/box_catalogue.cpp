#include "declaration/box_catalogue.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>

namespace declaration {

namespace {

constexpr int kMaxBox = 600;
using BoxSet = std::bitset<kMaxBox>;

struct Range {
    int first;
    int last;
};

BoxSet setOf(std::initializer_list<Range> ranges) {
    BoxSet s;
    for (const Range& r : ranges)
        for (int n = r.first; n <= r.last; ++n) s.set(static_cast<std::size_t>(n));
    return s;
}

bool in(const BoxSet& s, int n) { return n >= 0 && n < kMaxBox && s.test(static_cast<std::size_t>(n)); }

// Every element of the array.
const BoxSet& elements() {
    static const BoxSet s = setOf({
        {0, 4}, {100, 101}, {103, 103}, {105, 108}, {110, 111}, {113, 116}, {123, 125},
        {127, 129}, {136, 141}, {144, 146}, {150, 150}, {180, 180}, {201, 201}, {203, 206},
        {208, 209}, {211, 212}, {215, 215}, {225, 226}, {230, 232}, {234, 235}, {240, 254},
        {260, 269}, {300, 302}, {304, 308}, {310, 311}, {313, 316}, {318, 319}, {321, 325},
        {327, 333}, {335, 342}, {344, 347}, {349, 350}, {352, 356}, {358, 358}, {400, 402},
        {404, 408}, {410, 411}, {413, 416}, {418, 419}, {421, 425}, {427, 433}, {435, 442},
        {444, 447}, {449, 450}, {452, 456}, {458, 458}, {461, 464}, {466, 473}, {475, 478},
        {480, 481}, {483, 487}, {489, 490}, {492, 493}, {500, 501}, {504, 505},
    });
    return s;
}

const BoxSet& computed() {
    static const BoxSet s = setOf({
        {100, 101}, {106, 107}, {110, 111}, {116, 116}, {138, 139}, {146, 146}, {330, 330},
        {342, 342}, {356, 356}, {358, 358}, {430, 430}, {442, 442}, {456, 456}, {458, 458},
        {463, 463}, {466, 467}, {470, 471}, {484, 485}, {487, 487}, {489, 489}, {492, 493},
        {500, 501}, {504, 505},
    });
    return s;
}

const BoxSet& assistant() {
    static const BoxSet s = setOf({{103, 103}, {105, 105}, {128, 128}, {150, 150}});
    return s;
}

const BoxSet& investment() {
    static const BoxSet s = [] {
        BoxSet out;
        for (int n : kAgrarianInvestmentBoxes) out.set(static_cast<std::size_t>(n));
        for (int n : kAmazonInvestmentBoxes) out.set(static_cast<std::size_t>(n));
        return out;
    }();
    return s;
}

const BoxSet& hiddenHolders() {
    static const BoxSet s = setOf({{209, 209}, {225, 225}, {240, 249}, {260, 264}});
    return s;
}

// Hidden holders of a list's choice: the zone (209), the representative's
// document type (225), the partners' document types and countries.
const BoxSet& codeHolders() { return hiddenHolders(); }

// Totals whose negative shows in parentheses once loaded.
const BoxSet& signedTotals() {
    static const BoxSet s = setOf({{342, 342}, {358, 358}, {430, 430}, {442, 442}, {458, 458},
                                   {505, 505}});
    return s;
}

const BoxSet& partnerDocuments() {
    static const BoxSet s = setOf({{250, 254}});
    return s;
}

const BoxSet& partnersPanel() {
    static const BoxSet s = setOf({{0, 4}});
    return s;
}

// Format classes, in the order they are tested.
const std::array<std::pair<BoxClass, BoxSet>, 8>& classes() {
    static const std::array<std::pair<BoxClass, BoxSet>, 8> t = {{
        {BoxClass::Deduction,
         setOf({{101, 101}, {105, 105}, {107, 108}, {111, 111}, {114, 115}, {123, 125},
                {127, 129}, {136, 136}, {138, 138}, {141, 141}, {144, 144}, {150, 150},
                {328, 328}, {353, 353}, {355, 355}, {428, 428}, {453, 453}, {455, 455},
                {462, 462}, {464, 464}, {467, 469}, {471, 472}, {478, 478}, {480, 480},
                {483, 483}, {485, 486}, {489, 490}, {493, 493}})},
        {BoxClass::Ruc, setOf({{203, 204}, {208, 208}, {231, 232}})},
        {BoxClass::Registration, setOf({{211, 212}, {225, 225}})},
        {BoxClass::IdentityDoc, setOf({{226, 226}, {250, 254}})},
        {BoxClass::Percentage, setOf({{265, 269}})},
        {BoxClass::Box113, setOf({{113, 113}})},
        {BoxClass::Box103, setOf({{103, 103}})},
        {BoxClass::Box137, setOf({{137, 137}})},
    }};
    return t;
}

// Help topics of the declaration form; the view adds 1043 for 250-254 and 265-269.
const std::array<std::pair<int, BoxSet>, 6>& helpTopics() {
    static const std::array<std::pair<int, BoxSet>, 6> t = {{
        {1042, setOf({{100, 101}, {103, 103}, {105, 108}, {110, 111}, {113, 113}, {150, 150}})},
        {1036, setOf({{114, 116}, {123, 125}, {127, 129}, {136, 136}, {500, 501}, {504, 504}})},
        {1037, setOf({{137, 141}, {144, 146}, {180, 180}, {505, 505}})},
        {1043, setOf({{201, 201}, {203, 206}, {208, 209}, {211, 212}, {215, 215}, {225, 226},
                      {230, 232}, {234, 235}})},
        {1039, setOf({{300, 302}, {304, 308}, {310, 311}, {313, 316}, {318, 319},
                      {321, 325}, {327, 330}, {400, 402}, {404, 408}, {410, 411}, {413, 416},
                      {418, 419}, {421, 425}, {427, 430}})},
        {1092, setOf({{0, 4}})},
    }};
    return t;
}

const BoxSet& viewExtraHelp() {
    static const BoxSet s = setOf({{250, 254}, {265, 269}});
    return s;
}

}  // namespace

const std::vector<int>& boxIndexes() {
    static const std::vector<int> v = [] {
        std::vector<int> out;
        for (int n = 0; n < kMaxBox; ++n)
            if (in(elements(), n)) out.push_back(n);
        return out;
    }();
    return v;
}

bool isBox(int n) { return in(elements(), n); }
bool isComputedBox(int n) { return in(computed(), n); }
bool isAssistantBox(int n) { return in(assistant(), n); }

BoxClass boxClass(int n) {
    for (const auto& [cls, set] : classes())
        if (in(set, n)) return cls;
    return BoxClass::Ordinary;
}

BoxKind boxKind(int n) {
    if (in(codeHolders(), n)) return BoxKind::Code;
    // The stored tax and its update stay as the declaration kept them.
    if (n == 113 || n == 140) return BoxKind::KeptAmount;
    if (in(signedTotals(), n)) return BoxKind::Signed;
    // The final balance shows as an amount but loads as a deduction.
    if (n == 146) return BoxKind::Deduction;
    switch (boxClass(n)) {
        case BoxClass::Deduction: return BoxKind::Deduction;
        case BoxClass::Ruc: return BoxKind::Ruc;
        case BoxClass::Registration:
        case BoxClass::IdentityDoc: return BoxKind::Text;
        default: return BoxKind::Amount;
    }
}

std::string boxCode(int n) {
    std::string code = std::to_string(n);
    if (code.size() < 3) code.insert(0, 3 - code.size(), '0');
    return code;
}

std::string_view detailId(int n) { return n == 180 ? "05" : "01"; }

bool isAssistantRow(int n) { return n >= 520 && n <= 554; }

int boxHelpTopic(int n, FormVariant variant) {
    for (const auto& [topic, set] : helpTopics())
        if (in(set, n)) return topic;
    if (variant == FormVariant::Frm938E && in(viewExtraHelp(), n)) return 1043;
    return 0;
}

BoxStartState boxStartState(int n, FormVariant variant) {
    BoxStartState st;
    st.helpTopic = boxHelpTopic(n, variant);
    if (n == 137) st.alignment = BoxAlignment::Center;

    if (in(hiddenHolders(), n)) {
        st.visible = false;
        st.enabled = n != 209;
        return st;
    }
    if (in(assistant(), n)) {
        st.backColor = colors::Cyan;
        return st;
    }
    if (n == 137) {
        st.backColor = colors::Grey;
        st.maxLength = 1;
        return st;
    }
    if (in(partnersPanel(), n)) return st;

    if (variant == FormVariant::Frm938E) {
        // The view is read-only: every other element locked and grey, none disabled.
        st.backColor = colors::Grey;
        st.locked = true;
        if (in(partnerDocuments(), n)) st.maxLength = 11;
        return st;
    }

    if (in(computed(), n)) {
        st.backColor = colors::Grey;
        st.locked = true;
        if (n == 500) st.foreColor = colors::ButtonText;
    } else if (in(investment(), n)) {
        st.backColor = colors::Grey;
        st.enabled = false;
    } else if (in(partnerDocuments(), n)) {
        st.maxLength = 11;
    }
    return st;
}

}  // namespace declaration
