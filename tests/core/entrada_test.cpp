/*
 * Tests two entry helpers on forms built over a test platform. AnchoPromedioCaracter and
 * AnchoListaCombo size a combo's drop-down list from the average letter width the platform
 * reports. EnterComoTab moves focus to the next field on key 13. PlataformaMedida returns one
 * fixed width for any text and logs each text it was asked to measure.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ancho_lista_combo.h"
#include "core/enter_como_tab.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/textbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace {

// Measures texts as a renderer would and remembers what it was asked.
class PlataformaMedida : public forms::TestPlatform {
public:
    // Returns ancho whatever the text, so the test sets the average letter width directly.
    int systemTextWidth(const std::string& text) const override {
        medidos.push_back(text);
        return ancho;
    }
    int ancho = 0;
    mutable std::vector<std::string> medidos;
};

class FormaCombo : public forms::Form {
public:
    explicit FormaCombo(forms::Platform& p) : Form(p, "FrmCombo") {}
    forms::ComboBox CmbRuc{*this, "CmbRuc"};
};

// 363 over the 52 letters is 6.98, truncated to 6, after a single measurement of both alphabets.
TEST(AnchoPromedioCaracter, MeasuresTheFiftyTwoLettersAndTruncates) {
    PlataformaMedida p;
    FormaCombo f(p);
    p.ancho = 363;  // 6.98 a letter
    EXPECT_EQ(core::AnchoPromedioCaracter(f), 6);
    ASSERT_EQ(p.medidos.size(), 1u);
    EXPECT_EQ(p.medidos.front(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

// A measured 364 gives 7 a letter, so n = 45 opens (45 − 2) × 7 = 301 pixels; 40 gives 266, 15
// gives 91 and 2 gives 0.
TEST(AnchoListaCombo, OpensTheListNMinusTwoAverageCharactersWide) {
    PlataformaMedida p;
    p.ancho = 52 * 7;
    FormaCombo f(p);
    const int anchoCombo = f.CmbRuc.width();
    const std::pair<int, int> casos[] = {{45, 301}, {40, 266}, {15, 91}, {2, 0}};
    for (const auto& [n, pixeles] : casos) {
        core::AnchoListaCombo(f, f.CmbRuc, n);
        EXPECT_EQ(f.CmbRuc.dropDownWidth(), pixeles) << n;
    }
    EXPECT_EQ(f.CmbRuc.width(), anchoCombo);  // the closed combo keeps its width
}

// 5000 would need (5000 − 2) × 7 = 34986 pixels; the call must throw a vb::RuntimeError numbered 6
// instead of setting a width.
TEST(AnchoListaCombo, AWidthBeyondTheIntegerRangeIsOverflow) {
    PlataformaMedida p;
    p.ancho = 52 * 7;
    FormaCombo f(p);
    try {
        core::AnchoListaCombo(f, f.CmbRuc, 5000);
        FAIL() << "no overflow";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

class FormaCampos : public forms::Form {
public:
    explicit FormaCampos(forms::Platform& p) : Form(p, "FrmCampos") {
        TxtUno.setTabIndex(0);
        TxtDos.setTabIndex(1);
        // On key 13 the handler calls EnterComoTab with the form's word, then records whether
        // TxtUno still has focus right after that call.
        TxtUno.KeyPress = [this](int& k) {
            if (k != 13) return;
            core::EnterComoTab(palabra, platform());
            focoDuranteTecla = TxtUno.hasFocus();
        };
    }
    forms::TextBox TxtUno{*this, "TxtUno"};
    forms::TextBox TxtDos{*this, "TxtDos"};
    std::string palabra;
    bool focoDuranteTecla = false;
};

// Only "TAB" exactly moves focus to TxtDos, next by tab index; a change of case, a trailing space
// or an empty word leaves focus on TxtUno.
TEST(EnterComoTab, OnlyTheExactWordMovesTheFocusAfterTheHandler) {
    const std::pair<const char*, bool> casos[] = {
        {"TAB", true}, {"tab", false}, {"Tab", false}, {"TAB ", false}, {"", false},
    };
    for (const auto& [palabra, mueve] : casos) {
        SCOPED_TRACE(palabra);
        forms::TestPlatform p;
        FormaCampos f(p);
        f.palabra = palabra;
        f.show();
        forms::focus(f.TxtUno);
        forms::pressKey(f.TxtUno, 13);
        EXPECT_TRUE(f.focoDuranteTecla);  // the move waits for the handler's end
        EXPECT_EQ(f.TxtDos.hasFocus(), mueve);
        EXPECT_EQ(f.TxtUno.hasFocus(), !mueve);
    }
}

}  // namespace
