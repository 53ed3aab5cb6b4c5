// Text fields and code lists of the identification and complementary data.
#include "declaration/text_fields.h"

#include <vector>

#include "core/app_state.h"
#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace declaration {

namespace {

using C = Frm938Controls;
using K = KeyKind;

// The declaration form's fields. TxtNumOrdenF2847 empties the clipboard as
// its twin does: a paste would pass by the number filter. TxtBaseLegal
// marks as its neighbours do, so that leaving asks to save it.
constexpr TextFieldRule kFrm938Fields[] = {
    {&C::TxtTelefono, 28, K::Number, 0, true, true, true},
    {&C::TxtNumRuc, 0, K::None, 0, false, true, false},
    {&C::TxtBaseLegal, 210, K::Capitals, '-', true, false, true},
    {&C::TxtNumOrdenF2847, 220, K::Number, 0, false, true, true},
    {&C::TxtNumOrdenF2561, 224, K::Number, 0, false, true, true},
    {&C::TxtActFijAmazonia, 223, K::Digits, 0, true, true, true},
    {&C::TxtOfReg, 280, K::TextFilter, '-', true, true, true},
    {&C::TxtFicha, 281, K::TextFilter, '-', true, true, true},
    {&C::TxtFolio, 282, K::TextFilter, '-', true, true, true},
    {&C::TxtAsiento, 283, K::TextFilter, '-', true, true, true},
    {&C::TxtNombreA, 815, K::TextFilter, ' ', true, true, true},
    {&C::TxtNombreN, 816, K::TextFilter, ' ', true, true, true},
    {&C::txtApellidoRL, 817, K::TextFilter, ' ', true, true, true},
    {&C::txtNombreRL, 818, K::TextFilter, ' ', true, true, true},
    // TxtNumOrden: its handlers do nothing.
};

// The view's difference: the same rules (marking its own flag) without the
// telephone and the order-number fields.
constexpr forms::TextBox C::*kFieldsNotOnView[] = {
    &C::TxtTelefono, &C::TxtNumOrdenF2847, &C::TxtNumOrdenF2561};

bool onView(const TextFieldRule& rule) {
    for (forms::TextBox C::*field : kFieldsNotOnView)
        if (rule.field == field) return false;
    return true;
}

std::span<const TextFieldRule> viewFields() {
    static const std::vector<TextFieldRule> rules = [] {
        std::vector<TextFieldRule> out;
        for (const TextFieldRule& rule : kFrm938Fields)
            if (onView(rule)) out.push_back(rule);
        return out;
    }();
    return rules;
}

bool letterOrDigit(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

}  // namespace

TextFields::TextFields(Frm938Controls& form)
    : f_(form),
      rules_(form.variant() == FormVariant::Frm938 ? std::span<const TextFieldRule>(kFrm938Fields)
                                                   : viewFields()) {}

void TextFields::KeyPress(const TextFieldRule& rule, int& keyAscii) {
    if (rule.keys == K::None) return;
    if (rule.enter && keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
    switch (rule.keys) {
        case K::TextFilter:
        case K::Capitals:
            if (rule.keys == K::TextFilter)
                keyAscii = f_.state().gUtil->FiltraTeclaTexto(keyAscii);
            else if (keyAscii >= 'a' && keyAscii <= 'z')
                keyAscii -= 'a' - 'A';
            if (!letterOrDigit(keyAscii) && keyAscii != forms::vbKeyBack && keyAscii != rule.extra)
                keyAscii = 0;
            break;
        case K::Digits:
            if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != forms::vbKeyBack) keyAscii = 0;
            break;
        case K::Number: keyAscii = f_.state().gUtil->FiltraTeclaNumero(keyAscii, 0, 0, 0); break;
        case K::None: break;
    }
    if (rule.marks) f_.setChanged();
}

void TextFields::MouseDown(const TextFieldRule& rule, int button) {
    if (rule.clearsClipboard && button == forms::vbRightButton) f_.platform().clipboardSetText("");
}

void TextFields::CmbZona_Click() {
    f_.TxtValor.setText(209, vb::Right(f_.CmbZona.text(), 2));
    f_.setChanged();
}

void TextFields::CmbZona_KeyPress(int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
}

void TextFields::cboTipDocRepLegal_Click() {
    const std::string item = f_.cboTipDocRepLegal.text();
    f_.TxtValor.setText(225, vb::Left(item, 2));
    // The length never cuts a number already typed.
    f_.TxtValor(226).setMaxLength(static_cast<int>(vb::Val(vb::Mid(item, 68, 2))));
    f_.setChanged();
}

void Frm938Controls::wireTextFields() {
    for (const TextFieldRule& r : textFields.rules()) {
        forms::TextBox& fieldName = this->*r.field;
        if (r.keys != KeyKind::None)
            fieldName.KeyPress = [this, &r](int& key) { textFields.KeyPress(r, key); };
        if (r.clearsClipboard)
            fieldName.MouseDown = [this, &r](int button, int, double, double) {
                textFields.MouseDown(r, button);
            };
    }
    CmbZona.Click = [this] { textFields.CmbZona_Click(); };
    CmbZona.KeyPress = [this](int& key) { textFields.CmbZona_KeyPress(key); };
    cboTipDocRepLegal.Click = [this] { textFields.cboTipDocRepLegal_Click(); };
}

}  // namespace declaration
