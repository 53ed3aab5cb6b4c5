// A paste into the declaration form's text fields enters what typing the
// same characters would: each through the field's own key filter, refused
// ones dropped, and nothing the suite's Windows-1252 files cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaration_fixture.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/types.h"
#include "platform/vb/utf8.h"
#include "platform/vb/win1252.h"
#include "tests/support/user_actions.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kRuc;

// Clipboards with what the key filters refuse: quotes, ";", "|", a tab,
// control characters, letters among digits, emoji and Chinese, more than
// the field holds.
const char* const kClipboards[] = {
    "O'BRIEN \"JR\"; A|B",
    "ab\tc\x01" "d\x7F" "e\x1B" "f",
    "01-441 2345 anexo 12",
    "JOSÉ 😀 王 ÑANDÚ €",
    "1234567890ABCDEFGHIJ1234567890ABCDEFGHIJ1234567890ABCDEFGHIJ",
    "\x16\x03\x18" "12",  // Ctrl+V, Ctrl+C and Ctrl+X as characters
};

// The characters a key of the keyboard can type: no tab, no control character.
std::string typable(const std::string& clip) {
    std::string out;
    for (char32_t c : vb::decodeUtf8(clip))
        if (c >= 32 && c != 127) out += vb::encodeUtf8(c);
    return out;
}

class PasteFilters : public DeclarationFixture {
protected:
    std::vector<std::pair<const char*, forms::TextBox*>> fields(Frm938& f) {
        return {{"028 TxtTelefono", &f.TxtTelefono},     {"210 TxtBaseLegal", &f.TxtBaseLegal},
                {"220 TxtNumOrdenF2847", &f.TxtNumOrdenF2847}, {"223 TxtActFijAmazonia", &f.TxtActFijAmazonia},
                {"280 TxtOfReg", &f.TxtOfReg},           {"815 TxtNombreA", &f.TxtNombreA},
                {"816 TxtNombreN", &f.TxtNombreN},       {"817 txtApellidoRL", &f.txtApellidoRL},
                {"818 txtNombreRL", &f.txtNombreRL},     {"TxtAccion(10)", &f.TxtAccion[10]},
                {"box 300", &f.TxtValor(300)},           {"box 226", &f.TxtValor(226)}};
    }
    // The field and the frames around it opened as the regime answers open
    // them, its tab chosen and the focus given as a click gives it.
    static bool open(forms::TextBox& box) {
        for (forms::Control* c = &box; c; c = c->container()) {
            c->setEnabled(true);
            c->setVisible(true);
            // By code: no check of the tab left behind runs.
            if (auto* tabs = dynamic_cast<forms::TabControl*>(c->container()); tabs && c->containerTab() >= 0)
                tabs->setTab(c->containerTab());
        }
        box.setLocked(false);
        forms::focus(box);
        return box.hasFocus();
    }
    // What the field holds after `enter` runs on it from empty.
    template <class Enter>
    std::string after(forms::TextBox& box, Enter&& enter) {
        box.setText("");
        forms::focus(box);
        enter();
        return box.text();
    }
};

TEST_F(PasteFilters, EveryPastePathEntersWhatTypingWould) {
    auto f = openSaved();
    for (const auto& [name, box] : fields(*f)) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(*box));
        for (const char* clip : kClipboards) {
            SCOPED_TRACE(::testing::PrintToString(std::string(clip)));
            const std::string typed = after(*box, [&] { forms::type(*box, typable(clip)); });
            platform_.clipboardSetText(clip);
            const std::string shiftInsert =
                after(*box, [&] { forms::keyDown(*box, forms::vbKeyInsert, forms::vbShiftMask); });
            // The boxes of the declaration cancel Shift+Insert themselves
            // (their KeyDown empties the clipboard): that stays so.
            EXPECT_EQ(shiftInsert, box->name() == "TxtValor" ? std::string() : typed);
            // Ctrl+V is a character: a filter that refuses it pastes nothing.
            const std::string ctrlV = after(*box, [&] { forms::pressKey(*box, forms::vbKeyCtrlV); });
            EXPECT_TRUE(ctrlV == typed || ctrlV.empty()) << ctrlV;
            for (const std::string& text : {shiftInsert, ctrlV})
                EXPECT_EQ(vb::FromWin1252(vb::ToWin1252(text)), text);
        }
    }
    f->AlgunCambio = false;
    f->unload();
}

// A paste into a name keeps its letters and blanks, one into the telephone
// its first seven digits: quotes, ";", "|", tabs, control characters, emoji
// and Chinese are dropped.
TEST_F(PasteFilters, WhatTheNameAndTelephoneFieldsKeep) {
    auto f = openSaved();
    struct Case {
        forms::TextBox Frm938::*field;
        const char* clip;
        const char* kept;
    } cases[] = {
        {&Frm938::TxtNombreN, "O'BRIEN \"JR\"; A|B", "OBRIEN JR AB"},
        {&Frm938::txtApellidoRL, "D\tIAZ\x01;|", "DIAZ"},
        {&Frm938::txtNombreRL, "ANA 😀王", "ANA "},
        {&Frm938::TxtTelefono, "01-441 2345 anexo 12", "0144123"},  // seven at most
        {&Frm938::TxtTelefono, "\t4\x7F" "4😀王1", "441"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        forms::TextBox& box = (*f).*c.field;
        ASSERT_TRUE(open(box));
        box.setText("");
        platform_.clipboardSetText(c.clip);
        forms::keyDown(box, forms::vbKeyInsert, forms::vbShiftMask);
        EXPECT_EQ(box.text(), c.kept);
    }
    f->AlgunCambio = false;
    f->unload();
}

// What a field without a key filter of its own takes from a paste is still
// what the suite's files hold: the stored rows carry no character beyond
// Windows-1252 and no control character.
TEST_F(PasteFilters, NothingTheFilesCannotHoldIsStored) {
    auto f = openSaved();
    platform_.clipboardSetText("AB\t😀王\x01;C");
    for (forms::TextBox* box : {&f->TxtAccion[10], &f->TxtNombreA, &f->TxtTelefono}) {
        ASSERT_TRUE(open(*box));
        forms::keyDown(*box, forms::vbKeyInsert, forms::vbShiftMask);
    }
    ASSERT_TRUE(f->save());
    const auto stored = savedDetail();
    ASSERT_FALSE(stored.empty());
    for (const auto& [boxNumber, value] : stored) {
        EXPECT_EQ(vb::FromWin1252(vb::ToWin1252(value)), value) << boxNumber;
        for (unsigned char c : value) EXPECT_GE(c, 32) << boxNumber;
    }
    f->AlgunCambio = false;
    f->unload();
}

}  // namespace
