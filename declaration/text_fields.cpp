// Text fields and code lists of the identification and complementary data.
#include "declaration/text_fields.h"

#include <vector>

#include "core/app_state.h"
#include "core/enter_como_tab.h"
#include "declaration/box_catalogue.h"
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

// How each typing of the box table takes keys, and whether the view binds it.
// An order number empties the clipboard on a right click: a paste would pass
// by the number filter. The legal basis marks as its neighbours do, so that
// leaving asks to save it.
struct Typing {
    BoxTyping typing;
    KeyKind keys;
    char extra;
    bool enter;
    bool clearsClipboard;
    bool onView;
};
constexpr Typing kTypings[] = {
//   typing                    keys           extra  enter  clears  onView
    {BoxTyping::Telephone,     K::Number,     0,     true,  true,   false},
    {BoxTyping::LegalBasis,    K::Capitals,   '-',   true,  false,  true},
    {BoxTyping::OrderNumber,   K::Number,     0,     false, true,   false},
    {BoxTyping::Digits,        K::Digits,     0,     true,  true,   true},
    {BoxTyping::Registry,      K::TextFilter, '-',   true,  true,   true},
    {BoxTyping::PersonName,    K::TextFilter, ' ',   true,  true,   true},
};

// TxtNumRuc stores no box; TxtNumOrden's handlers do nothing.
constexpr TextFieldRule kTaxpayerRuc{&C::TxtNumRuc, 0, K::None, 0, false, true, false};

// The fields a form binds: the taxpayer's RUC, then every box of the table
// that has a typing, on the view only those it binds. Every key of a box
// marks the declaration changed.
std::vector<TextFieldRule> fieldsOf(FormVariant variant) {
    std::vector<TextFieldRule> out{kTaxpayerRuc};
    for (const BoxRow& row : boxRows())
        for (const Typing& t : kTypings)
            if (row.typing == t.typing && (variant == FormVariant::Frm938 || t.onView))
                out.push_back({row.textBox, row.number, t.keys, t.extra, t.enter,
                               t.clearsClipboard, true});
    return out;
}

std::span<const TextFieldRule> rulesOf(FormVariant variant) {
    static const std::vector<TextFieldRule> declarationFields = fieldsOf(FormVariant::Frm938);
    static const std::vector<TextFieldRule> viewFields = fieldsOf(FormVariant::Frm938E);
    return variant == FormVariant::Frm938 ? declarationFields : viewFields;
}

bool letterOrDigit(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

}  // namespace

TextFields::TextFields(Frm938Controls& form)
    : f_(form), rules_(rulesOf(form.variant())) {}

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
        forms::TextBox& box = this->*r.field;
        if (r.keys != KeyKind::None)
            box.KeyPress = [this, &r](int& key) { textFields.KeyPress(r, key); };
        if (r.clearsClipboard)
            box.MouseDown = [this, &r](int button, int, double, double) {
                textFields.MouseDown(r, button);
            };
    }
    CmbZona.Click = [this] { textFields.CmbZona_Click(); };
    CmbZona.KeyPress = [this](int& key) { textFields.CmbZona_KeyPress(key); };
    cboTipDocRepLegal.Click = [this] { textFields.cboTipDocRepLegal_Click(); };
}

}  // namespace declaration
