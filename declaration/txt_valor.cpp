#include "declaration/txt_valor.h"

#include <algorithm>
#include <cmath>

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

void TxtValor::reformat(int n, std::string_view pattern) {
    forms::TextBox& box = array_[n];
    box.setText(vb::Format(box.text(), pattern));
}

void TxtValor::setIdentityDocLengths() {
    for (int box : kIdentityDocBoxes) {
        const std::string item = context_.docTypeText(box);
        array_[box].setMaxLength(static_cast<int>(vb::Val(vb::Mid(item, 68, 2))));
    }
}

void TxtValor::GotFocus(int n) {
    forms::TextBox& box = array_[n];
    if (box.locked()) return;
    box.setMaxLength(12);
    BoxClass cls = boxClass(n);
    // The view edits box 103 as an ordinary amount.
    if (cls == BoxClass::Box103 && variant_ == FormVariant::Frm938E) cls = BoxClass::Ordinary;
    switch (cls) {
    case BoxClass::Deduction:
        if (n == 128) box.setMaxLength(17);
        if (!vb::Trim(box.text()).empty()) {
            const double v = vb::Val(vb::Format(box.text(), fmt::PlainBlankZero));
            box.setText(WholeText(std::fabs(v)));
        }
        break;
    case BoxClass::Ruc:
        box.setMaxLength(11);
        reformat(n, fmt::Ruc);
        break;
    case BoxClass::Registration:
    case BoxClass::Box137:
        if (cls == BoxClass::Box137) box.setMaxLength(1);
        break;
    case BoxClass::IdentityDoc:
        setIdentityDocLengths();
        if (box.maxLength() == 0) box.setMaxLength(8);
        break;
    case BoxClass::Percentage:
        box.setMaxLength(3);
        reformat(n, fmt::Percent);
        break;
    case BoxClass::Box113:
        box.setMaxLength(17);
        reformat(n, fmt::Plain);
        break;
    case BoxClass::Box103:
        box.setMaxLength(15);
        reformat(n, fmt::Plain);
        break;
    case BoxClass::Ordinary:
        reformat(n, fmt::Plain);
        break;
    }
}

void TxtValor::LostFocus(int n) {
    forms::TextBox& box = array_[n];
    if (box.locked()) return;
    if (!box.enabled()) {
        // Disabled by a computation while it had the focus (140, 141, 145).
        box.setMaxLength(18);
        reformat(n, fmt::Signed);
        return;
    }
    switch (boxClass(n)) {
    case BoxClass::Deduction:
        box.setMaxLength(17);
        if (!vb::Trim(box.text()).empty())
            box.setText(vb::Format(std::fabs(value(n)), fmt::Deduction));
        break;
    case BoxClass::Ruc:
        box.setMaxLength(11);
        reformat(n, fmt::Ruc);
        break;
    case BoxClass::Registration:
        break;
    case BoxClass::IdentityDoc:
        setIdentityDocLengths();
        break;
    case BoxClass::Percentage:
        box.setMaxLength(3);
        reformat(n, fmt::Percent);
        break;
    case BoxClass::Ordinary:
    case BoxClass::Box103:
    case BoxClass::Box113:
    case BoxClass::Box137:
        box.setMaxLength(15);
        reformat(n, fmt::Amount);
        break;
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
