// What follows from the rows of the box table.
#include "declaration/box_catalogue.h"

#include <algorithm>
#include <map>

namespace declaration {

namespace {

// The rows by element of the array, and the stored boxes by number.
struct Index {
    // Keyed by element index, for every row in the box array, panel rows included.
    std::map<int, const BoxRow*> elements;
    std::map<int, const BoxRow*> stored;      // on the declaration form
    std::map<int, const BoxRow*> viewStored;  // on the sent-declaration view
};

// Built once, on the first call, from boxRows(); a function-local static is initialised only once,
// even with concurrent first calls.
const Index& index() {
    static const Index i = [] {
        Index out;
        for (const BoxRow& row : boxRows()) {
            // emplace keeps the first row when two share a key, so a later row with a duplicate
            // element or number is ignored.
            if (row.inArray()) out.elements.emplace(row.element, &row);
            if (row.number == kNoNumber) continue;
            // viewOnly rows go only to viewStored, so the view's map holds every numbered row and
            // the form's map holds all but those.
            if (!row.viewOnly) out.stored.emplace(row.number, &row);
            out.viewStored.emplace(row.number, &row);
        }
        return out;
    }();
    return i;
}

const BoxRow* find(const std::map<int, const BoxRow*>& rows, int n) {
    const auto it = rows.find(n);
    return it == rows.end() ? nullptr : it->second;
}

// A number that is no element of the array starts as Input.
BoxStart startOf(int n) {
    const BoxRow* row = elementRow(n);
    return row ? row->start : BoxStart::Input;
}

}  // namespace

const BoxRow* elementRow(int n) { return find(index().elements, n); }

const BoxRow* storedBox(int n, FormVariant variant) {
    return find(variant == FormVariant::Frm938E ? index().viewStored : index().stored, n);
}

// Scans the rows in table order and answers the first match's number; when no row matches, for
// example partner 6, it answers 0.
int partnerBox(int partner, PartnerColumn column) {
    for (const BoxRow& row : boxRows())
        if (row.partner == partner && row.column == column) return row.number;
    return 0;
}

// The result is ascending because std::map iterates its keys in order.
const std::vector<int>& boxIndexes() {
    static const std::vector<int> v = [] {
        std::vector<int> out;
        for (const auto& [n, row] : index().elements) out.push_back(n);
        return out;
    }();
    return v;
}

bool isArrayElement(int n) { return elementRow(n) != nullptr; }

// Keeps table order rather than sorting, and leaves out rows without a number (kNoNumber).
const std::vector<int16_t>& boxList() {
    static const std::vector<int16_t> v = [] {
        std::vector<int16_t> out;
        for (const BoxRow& row : boxRows())
            if (row.inArray() && row.number != kNoNumber) out.push_back(row.number);
        return out;
    }();
    return v;
}

bool isComputedBox(int n) {
    const BoxStart start = startOf(n);
    return isArrayElement(n) &&
           (start == BoxStart::Computed || start == BoxStart::ComputedButtonText);
}

bool isAssistantBox(int n) { return isArrayElement(n) && startOf(n) == BoxStart::Assistant; }

const std::vector<int>& identityDocBoxes() {
    static const std::vector<int> v = [] {
        std::vector<int> out;
        for (int n : boxIndexes())
            if (boxKind(n) == BoxKind::IdentityDoc) out.push_back(n);
        return out;
    }();
    return v;
}

BoxKind boxKind(int n) {
    const BoxRow* row = elementRow(n);
    return row ? row->kind : BoxKind::Amount;
}

// Looks in the declaration form's map, so a view-only box falls back to WholeNumber, as does any
// unknown number.
StoredForm storedForm(int n) {
    if (const BoxRow* row = storedBox(n)) return row->stored;
    return StoredForm::WholeNumber;
}

// Pads to three digits: 2 gives "002" and 45 gives "045", while 180 or 1234 stay as they are.
std::string boxCode(int n) {
    std::string code = std::to_string(n);
    if (code.size() < 3) code.insert(0, 3 - code.size(), '0');
    return code;
}

std::string_view detailId(int n) { return n == 180 ? "05" : "01"; }

bool isAssistantRow(int n) { return n >= 520 && n <= 554; }

// Unknown elements answer 0, the container's topic.
int boxHelpTopic(int n, FormVariant variant) {
    const BoxRow* row = elementRow(n);
    if (!row) return 0;
    // The view gives the partners' documents and shares the topic of the
    // complementary data, which the declaration form leaves to their frame.
    if (variant == FormVariant::Frm938E &&
        (row->start == BoxStart::PartnerDocument || row->kind == BoxKind::Percentage))
        return 1043;
    return row->helpTopic;
}

// Starts from the white, open, right-aligned defaults of BoxStartState and changes only what the
// element's start asks for. On Frm938E, Computed boxes keep the window-text colour, and Input
// boxes turn grey and locked.
BoxStartState boxStartState(int n, FormVariant variant) {
    BoxStartState st;
    st.helpTopic = boxHelpTopic(n, variant);
    const bool view = variant == FormVariant::Frm938E;
    switch (startOf(n)) {
        case BoxStart::Hidden: st.visible = false; break;
        case BoxStart::HiddenDisabled:
            st.visible = false;
            st.enabled = false;
            break;
        case BoxStart::Assistant: st.backColor = colors::Cyan; break;
        case BoxStart::RefundMark:
            st.alignment = BoxAlignment::Center;
            st.backColor = colors::Grey;
            st.maxLength = 1;
            break;
        case BoxStart::Panel: break;
        case BoxStart::Computed:
        case BoxStart::ComputedButtonText:
            st.backColor = colors::Grey;
            st.locked = true;
            if (!view && startOf(n) == BoxStart::ComputedButtonText)
                st.foreColor = colors::ButtonText;
            break;
        case BoxStart::Investment:
            st.backColor = colors::Grey;
            // The view locks it instead.
            st.enabled = view;
            st.locked = view;
            break;
        // Falls through so a partner document gets the 11-character limit plus the Input rules.
        case BoxStart::PartnerDocument:
            st.maxLength = 11;
            [[fallthrough]];
        case BoxStart::Input:
            // The view is read-only: every input locked and grey, none disabled.
            if (view) {
                st.backColor = colors::Grey;
                st.locked = true;
            }
            break;
    }
    return st;
}

}  // namespace declaration
