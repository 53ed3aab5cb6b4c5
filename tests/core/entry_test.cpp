/*
 * Exercises the combo-width and Enter-as-Tab helpers on forms over a test platform.
 * MeasuredPlatform answers every width request with widthValue and keeps the texts it measured, so
 * the tests can fix the average letter width and see what was measured. FieldsForm wires TxtUno's
 * key handler to EnterComoTab and records where focus stands when the handler returns.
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
class MeasuredPlatform : public forms::TestPlatform {
public:
    // Hands back widthValue for any text and keeps each text it was asked about.
    int systemTextWidth(const std::string& text) const override {
        measured.push_back(text);
        return widthValue;
    }
    int widthValue = 0;
    mutable std::vector<std::string> measured;
};

class ComboForm : public forms::Form {
public:
    explicit ComboForm(forms::Platform& p) : Form(p, "FrmCombo") {}
    forms::ComboBox CmbRuc{*this, "CmbRuc"};
};

// 363 / 52 = 6.98 is cut down to 6, and the two alphabets are measured exactly once.
TEST(AnchoPromedioCaracter, MeasuresTheFiftyTwoLettersAndTruncates) {
    MeasuredPlatform p;
    ComboForm f(p);
    p.widthValue = 363;  // 6.98 a letter
    EXPECT_EQ(core::AnchoPromedioCaracter(f), 6);
    ASSERT_EQ(p.measured.size(), 1u);
    EXPECT_EQ(p.measured.front(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

// 364 / 52 = 7 a letter, and the list width is (n − 2) × 7: 45 gives 301, 40 gives 266, 15 gives
// 91 and 2 gives 0.
TEST(AnchoListaCombo, OpensTheListNMinusTwoAverageCharactersWide) {
    MeasuredPlatform p;
    p.widthValue = 52 * 7;
    ComboForm f(p);
    const int comboWidth = f.CmbRuc.width();
    const std::pair<int, int> testCases[] = {{45, 301}, {40, 266}, {15, 91}, {2, 0}};
    for (const auto& [n, pixels] : testCases) {
        core::AnchoListaCombo(f, f.CmbRuc, n);
        EXPECT_EQ(f.CmbRuc.dropDownWidth(), pixels) << n;
    }
    EXPECT_EQ(f.CmbRuc.width(), comboWidth);  // the closed combo keeps its width
}

// (5000 − 2) × 7 = 34986 is past the range the test name calls integer, so AnchoListaCombo must
// throw vb::RuntimeError number 6.
TEST(AnchoListaCombo, AWidthBeyondTheIntegerRangeIsOverflow) {
    MeasuredPlatform p;
    p.widthValue = 52 * 7;
    ComboForm f(p);
    try {
        core::AnchoListaCombo(f, f.CmbRuc, 5000);
        FAIL() << "no overflow";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

class FieldsForm : public forms::Form {
public:
    // TxtUno comes before TxtDos in tab order; on key 13 its handler runs EnterComoTab and then
    // notes whether TxtUno still holds focus.
    explicit FieldsForm(forms::Platform& p) : Form(p, "FrmCampos") {
        TxtUno.setTabIndex(0);
        TxtDos.setTabIndex(1);
        TxtUno.KeyPress = [this](int& k) {
            if (k != 13) return;
            core::EnterComoTab(word, platform());
            focusDuringKey = TxtUno.hasFocus();
        };
    }
    forms::TextBox TxtUno{*this, "TxtUno"};
    forms::TextBox TxtDos{*this, "TxtDos"};
    std::string word;
    bool focusDuringKey = false;
};

// The word must equal "TAB" exactly; lower or mixed case, a trailing blank or an empty string
// leaves focus where it is.
TEST(EnterComoTab, OnlyTheExactWordMovesTheFocusAfterTheHandler) {
    const std::pair<const char*, bool> testCases[] = {
        {"TAB", true}, {"tab", false}, {"Tab", false}, {"TAB ", false}, {"", false},
    };
    for (const auto& [word, moves] : testCases) {
        SCOPED_TRACE(word);
        forms::TestPlatform p;
        FieldsForm f(p);
        f.word = word;
        f.show();
        forms::focus(f.TxtUno);
        forms::pressKey(f.TxtUno, 13);
        EXPECT_TRUE(f.focusDuringKey);  // the move waits for the handler's end
        EXPECT_EQ(f.TxtDos.hasFocus(), moves);
        EXPECT_EQ(f.TxtUno.hasFocus(), !moves);
    }
}

}  // namespace
