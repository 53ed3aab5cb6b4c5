#include "declaration/txt_valor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "declaration/box_form_context.h"
#include "declaration/box_formats.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

forms::Alignment toAlignment(BoxAlignment a) {
    return a == BoxAlignment::Center ? forms::Alignment::Center : forms::Alignment::Right;
}

// What entering or leaving a box does to it: the length typing may reach
// (0 leaves it) and the pattern its text is shown in (none leaves it).
struct FocusStep {
    int maxLength = 0;
    std::string_view pattern{};
};

void applyStep(forms::TextBox& box, const FocusStep& step) {
    if (step.maxLength != 0) box.setMaxLength(step.maxLength);
    if (!step.pattern.empty()) box.setText(vb::Format(box.text(), step.pattern));
}

// Each kind's steps; a deduction and an identity document do more besides.
// The holders of a list's choice are never shown, so never focused.
struct KindFocus {
    BoxKind kind;
    FocusStep entering;
    FocusStep leaving;
};
constexpr KindFocus kKindFocus[] = {
//   kind                    entering               leaving
    {BoxKind::Deduction,     {},                    {17, {}}},
    {BoxKind::Ruc,           {11, fmt::Ruc},        {11, fmt::Ruc}},
    {BoxKind::Registration,  {},                    {}},
    {BoxKind::Code,          {},                    {}},
    {BoxKind::RefundMark,    {1, {}},               {15, fmt::Amount}},
    {BoxKind::IdentityDoc,   {},                    {}},
    {BoxKind::Percentage,    {3, fmt::Percent},     {3, fmt::Percent}},
    {BoxKind::Tax,           {17, fmt::Plain},      {15, fmt::Amount}},
    {BoxKind::LongAmount,    {15, fmt::Plain},      {15, fmt::Amount}},
    // Every other amount.
    {BoxKind::Amount,        {0, fmt::Plain},       {15, fmt::Amount}},
};

const KindFocus& focusOf(BoxKind kind) {
    for (const KindFocus& k : kKindFocus)
        if (k.kind == kind) return k;
    return kKindFocus[std::size(kKindFocus) - 1];
}

}  // namespace

TxtValor::TxtValor(forms::Form& form, FormVariant variant, BoxFormContext& context)
    : form_(form), variant_(variant), context_(context), array_(form, "TxtValor") {
    for (int n : boxIndexes()) {
        forms::TextBox& box = array_.add(n);
        const BoxStartState st = boxStartState(n, variant);
        box.setMultiLine(true);
        box.setAlignment(toAlignment(st.alignment));
        box.setBackColor(st.backColor);
        box.setForeColor(st.foreColor);
        box.setLocked(st.locked);
        box.setEnabled(st.enabled);
        box.setVisible(st.visible);
        box.setMaxLength(st.maxLength);
        box.setHelpContextID(st.helpTopic);
    }
}

double TxtValor::value(int n) const { return BoxValue(array_[n].text()); }

void TxtValor::setStoredText(int n, const std::string& text) {
    struct Restore {
        int& box;
        int was;
        ~Restore() { box = was; }
    } restore{storing_, storing_};
    storing_ = n;
    array_[n].setText(text);
    if (keeping_ && std::find(kept_.begin(), kept_.end(), n) == kept_.end()) kept_.push_back(n);
}

bool TxtValor::holdsStored(int n) const {
    return n == storing_ || std::find(kept_.begin(), kept_.end(), n) != kept_.end();
}

void TxtValor::setIdentityDocLengths() {
    for (int box : identityDocBoxes()) {
        const std::string item = context_.docTypeText(box);
        array_[box].setMaxLength(static_cast<int>(vb::Val(vb::Mid(item, 68, 2))));
    }
}

void TxtValor::GotFocus(int n) {
    forms::TextBox& box = array_[n];
    if (box.locked()) return;
    box.setMaxLength(12);
    BoxKind kind = boxKind(n);
    // The view edits a long amount as any other.
    if (kind == BoxKind::LongAmount && variant_ == FormVariant::Frm938E) kind = BoxKind::Amount;
    applyStep(box, focusOf(kind).entering);
    if (kind == BoxKind::Deduction) {
        if (n == 128) box.setMaxLength(17);
        if (!vb::Trim(box.text()).empty()) {
            const double v = vb::Val(vb::Format(box.text(), fmt::PlainBlankZero));
            box.setText(WholeText(std::fabs(v)));
        }
    } else if (kind == BoxKind::IdentityDoc) {
        setIdentityDocLengths();
        if (box.maxLength() == 0) box.setMaxLength(8);
    }
}

void TxtValor::LostFocus(int n) {
    forms::TextBox& box = array_[n];
    if (box.locked()) return;
    if (!box.enabled()) {
        // Disabled by a computation while it had the focus (140, 141, 145).
        applyStep(box, {18, fmt::Signed});
        return;
    }
    const BoxKind kind = boxKind(n);
    applyStep(box, focusOf(kind).leaving);
    if (kind == BoxKind::Deduction) {
        if (!vb::Trim(box.text()).empty())
            box.setText(vb::Format(std::fabs(value(n)), fmt::Deduction));
    } else if (kind == BoxKind::IdentityDoc) {
        setIdentityDocLengths();
    }
}

void TxtValor::MouseDown(int /*n*/, int button, int /*shift*/, double /*x*/, double /*y*/) {
    // No context-menu paste into a box.
    if (button == forms::vbRightButton) form_.platform().clipboardClear();
}

void TxtValor::KeyDown(int /*n*/, int& keyCode, int shift) {
    // Shift+Insert pastes nothing; Ctrl+Insert (copy) is left alone.
    if (keyCode == forms::vbKeyInsert && shift == forms::vbShiftMask)
        form_.platform().clipboardClear();
}

}  // namespace declaration
