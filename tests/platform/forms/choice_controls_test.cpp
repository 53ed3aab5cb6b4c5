#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/textbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// Two yes/no questions on two frames, as the declaration form has them.
struct Questions : Form {
    explicit Questions(Platform& p) : Form(p, "Questions") {
        load();
        for (int i : {0, 1}) {
            OptAgraria.add(i, FraAgraria);
            OptRectifica.add(i, FraRectifica);
        }
        OptAgraria.Click = [this](int i) { log.push_back("Agraria(" + std::to_string(i) + ")"); };
        OptRectifica.Click = [this](int i) { log.push_back("Rectifica(" + std::to_string(i) + ")"); };
    }
    Frame FraAgraria{*this, "FraAgraria"};
    Frame FraRectifica{*this, "FraRectifica"};
    ControlArray<OptionButton> OptAgraria{*this, "OptAgraria"};
    ControlArray<OptionButton> OptRectifica{*this, "OptRectifica"};
    std::vector<std::string> log;
};

TEST(OptionButton, SetByCodeClicksClearedByCodeIsSilentAndGroupsFollowContainers) {
    TestPlatform p;
    Questions f(p);
    f.OptAgraria[1].setValue(true);
    f.OptRectifica[0].setValue(true);  // another frame: Agraria keeps its answer
    EXPECT_TRUE(f.OptAgraria[1].value());
    f.OptAgraria[0].setValue(true);  // clears index 1 without an event for it
    EXPECT_FALSE(f.OptAgraria[1].value());
    f.OptAgraria[0].setValue(true);  // already chosen: nothing
    f.OptAgraria[0].setValue(false);  // both unset, silently
    EXPECT_FALSE(f.OptAgraria[0].value() || f.OptAgraria[1].value());
    EXPECT_EQ(f.log, (std::vector<std::string>{"Agraria(1)", "Rectifica(0)", "Agraria(0)"}));
}

TEST(OptionButton, UserClickSelectsAndFocuses) {
    TestPlatform p;
    Questions f(p);
    click(f.OptRectifica[1]);
    EXPECT_TRUE(f.OptRectifica[1].value());
    EXPECT_EQ(f.activeControl(), &f.OptRectifica[1]);
    f.FraRectifica.setEnabled(false);
    click(f.OptRectifica[0]);
    EXPECT_TRUE(f.OptRectifica[1].value());
    EXPECT_EQ(f.log, std::vector<std::string>{"Rectifica(1)"});
}

// Tab order: a box, the Agraria pair, the Rectifica pair, a box. Each pair
// is one stop, entered at its chosen button (else its first); the arrows
// move and choose inside the pair and never leave it.
struct TabbedQuestions : Questions {
    explicit TabbedQuestions(Platform& p) : Questions(p) {
        int tab = 0;
        for (Control* c : std::vector<Control*>{&TxtAntes, &OptAgraria[0], &OptAgraria[1],
                                                &OptRectifica[0], &OptRectifica[1], &TxtDespues})
            c->setTabIndex(tab++);
        for (Control* c : std::vector<Control*>{&FraAgraria, &FraRectifica}) c->setTabStop(false);
    }
    TextBox TxtAntes{*this, "TxtAntes"};
    TextBox TxtDespues{*this, "TxtDespues"};
};

TEST(OptionButton, AGroupIsOneTabStopEnteredAtItsChoice) {
    struct Case {
        int agrarian, rectifica;          // the chosen index, -1 none
        bool rectificaFirstDisabled;
        std::vector<std::string> stops;  // Tab from TxtAntes round to it
    };
    const Case cases[] = {
        {-1, -1, false, {"OptAgraria0", "OptRectifica0", "TxtDespues", "TxtAntes"}},
        {1, 1, false, {"OptAgraria1", "OptRectifica1", "TxtDespues", "TxtAntes"}},
        {1, 0, true, {"OptAgraria1", "OptRectifica1", "TxtDespues", "TxtAntes"}},
    };
    for (const Case& c : cases) {
        TestPlatform p;
        TabbedQuestions f(p);
        if (c.agrarian >= 0) f.OptAgraria[c.agrarian].setValue(true);
        if (c.rectifica >= 0) f.OptRectifica[c.rectifica].setValue(true);
        f.OptRectifica[0].setEnabled(!c.rectificaFirstDisabled);
        focus(f.TxtAntes);
        std::vector<std::string> stops;
        for (std::size_t i = 0; i < c.stops.size(); ++i) {
            tabNext(f);
            const Control* a = f.activeControl();
            stops.push_back(a->name() + (a->index() >= 0 ? std::to_string(a->index()) : ""));
        }
        EXPECT_EQ(stops, c.stops);
        // Backwards from the box after the groups: the Rectifica stop.
        focus(f.TxtDespues);
        tabPrevious(f);
        EXPECT_EQ(f.activeControl()->name(), "OptRectifica");
    }
}

TEST(OptionButton, ArrowKeysMoveAndChooseInsideTheGroup) {
    TestPlatform p;
    TabbedQuestions f(p);
    focus(f.OptAgraria[0]);
    f.log.clear();
    keyDown(f.OptAgraria[0], vbKeyDown);
    EXPECT_EQ(f.activeControl(), &f.OptAgraria[1]);
    EXPECT_TRUE(f.OptAgraria[1].value());
    keyDown(f.OptAgraria[1], vbKeyRight);  // wraps inside the group
    EXPECT_EQ(f.activeControl(), &f.OptAgraria[0]);
    keyDown(f.OptAgraria[0], vbKeyUp);
    EXPECT_EQ(f.activeControl(), &f.OptAgraria[1]);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Agraria(1)", "Agraria(0)", "Agraria(1)"}));
    // A KeyDown handler that drops the key keeps the button where it is.
    f.OptAgraria[1].KeyDown = [](int& key, int) { key = 0; };
    keyDown(f.OptAgraria[1], vbKeyDown);
    EXPECT_EQ(f.activeControl(), &f.OptAgraria[1]);
    EXPECT_FALSE(f.OptRectifica[0].value() || f.OptRectifica[1].value());
}

TEST(CheckBox, ValuesAndClicks) {
    TestPlatform p;
    Form f(p, "F");
    f.load();
    CheckBox chk(f, "ChkAnexo");
    int clicks = 0;
    chk.Click = [&] { ++clicks; };
    chk.setValue(vbGrayed);
    chk.setValue(vbGrayed);
    click(chk);
    EXPECT_EQ(chk.value(), vbChecked);
    click(chk);
    EXPECT_EQ(chk.value(), vbUnchecked);
    EXPECT_EQ(clicks, 3);
    EXPECT_THROW(chk.setValue(3), vb::RuntimeError);
}

struct MaskCase {
    const char* name;
    const char* mask;
    const char* typed;       // keys typed into the empty field ("\b" Backspace)
    const char* text;        // the field's text afterwards
    int changes;
};

class MaskedTyping : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedTyping, ShowsPromptsAndKeepsTheMaskLayout) {
    TestPlatform p;
    Form f(p, "F");
    f.load();
    MaskedEdit mke(f, "MkePeriodo");
    mke.setMask(GetParam().mask);
    int changes = 0;
    mke.Change = [&] { ++changes; };
    type(mke, GetParam().typed);
    EXPECT_EQ(mke.text(), GetParam().text);
    EXPECT_EQ(changes, GetParam().changes);
}

const MaskCase kMaskCases[] = {
    {"Untouched", "##/##/####", "", "__/__/____", 0},
    {"DigitsSkipTheSlashes", "##/##/####", "15012000", "15/01/2000", 8},
    {"Partial", "##/##/####", "150", "15/0_/____", 3},
    {"LettersAreRefused", "##/##/####", "1a5", "15/__/____", 2},
    {"TypedSlashStepsOver", "##/##/####", "1/", "1_/__/____", 1},
    {"BackspaceRestoresThePrompt", "##/##/####", "150\b\b", "1_/__/____", 5},
    {"BackspaceOverTheSlash", "##/##/####", "15\b", "1_/__/____", 3},
    {"FullFieldTakesNoMore", "####", "200012", "2000", 4},
    {"Year", "####", "19", "19__", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, MaskedTyping, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaskedEdit, TextByCodeFitsTheMaskOrFails) {
    TestPlatform p;
    Form f(p, "F");
    MaskedEdit mke(f, "MaskEdBox1");
    mke.setMask("##/##/####");
    std::vector<std::string> seen;
    mke.Change = [&] { seen.push_back(mke.text()); };
    mke.setText("01/12/1999");
    mke.setText("01/12/1999");
    mke.setText("__/__/____");
    mke.setText("01/12/1999");
    mke.setText("");  // empties to the prompts
    EXPECT_EQ(seen, (std::vector<std::string>{"01/12/1999", "__/__/____", "01/12/1999", "__/__/____"}));
    for (const char* bad : {"1/12/1999", "aa/12/1999", "01-12-1999"}) {
        try {
            mke.setText(bad);
            ADD_FAILURE() << bad;
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
    EXPECT_EQ(mke.text(), "__/__/____");
    mke.setText("0_/1_/2___");  // a partly typed date is a valid display
    EXPECT_EQ(mke.clipText(), "012");
}

struct Combos : Form {
    explicit Combos(Platform& p) : Form(p, "Combos") {
        load();
        CmbTipDoc.setStyle(vbComboDropdownList);
        for (const char* item : {"01 DNI", "04 CARNET EXT", "06 RUC", "07 PASAPORTE"}) CmbTipDoc.addItem(item);
        CmbTipDoc.Click = [this] { log.push_back("Click " + CmbTipDoc.text()); };
        CmbTipDoc.Change = [this] { log.push_back("Change"); };
    }
    ComboBox CmbTipDoc{*this, "CmbTipDoc"};
    std::vector<std::string> log;
};

TEST(ComboBox, ListIndexByCodeClicksOnlyWhenTheChoiceChanges) {
    TestPlatform p;
    Combos f(p);
    EXPECT_EQ(f.CmbTipDoc.text(), "");
    f.CmbTipDoc.setListIndex(2);
    f.CmbTipDoc.setListIndex(2);
    f.CmbTipDoc.setText("01 DNI");  // a drop-down list chooses the item of that text
    f.CmbTipDoc.setListIndex(-1);   // no choice: no Click
    EXPECT_EQ(f.CmbTipDoc.text(), "");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 06 RUC", "Click 01 DNI"}));
    EXPECT_THROW(f.CmbTipDoc.setText("99 OTRO"), vb::RuntimeError);
    EXPECT_THROW(f.CmbTipDoc.setListIndex(4), vb::RuntimeError);
    EXPECT_THROW(f.CmbTipDoc.list(4), vb::RuntimeError);
}

TEST(ComboBox, UserChoiceAndTypedInitialAndLocked) {
    TestPlatform p;
    Combos f(p);
    choose(f.CmbTipDoc, 3);
    EXPECT_EQ(f.activeControl(), &f.CmbTipDoc);
    pressKey(f.CmbTipDoc, 'c');  // next item starting with "c"... none: digits lead
    pressKey(f.CmbTipDoc, '0');  // the next item after 3 starting with "0" wraps to 0
    EXPECT_EQ(f.CmbTipDoc.listIndex(), 0);
    keyDown(f.CmbTipDoc, vbKeyDown);
    EXPECT_EQ(f.CmbTipDoc.listIndex(), 1);
    f.CmbTipDoc.setLocked(true);
    choose(f.CmbTipDoc, 2);
    keyDown(f.CmbTipDoc, vbKeyDown);
    EXPECT_EQ(f.CmbTipDoc.listIndex(), 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 07 PASAPORTE", "Click 01 DNI", "Click 04 CARNET EXT"}));
}

// Characters typed in a row into the closed list show each item found, and
// the list clicks once, for the last, when the next event starts; where the
// search ends on the item it started from nothing clicks. Code choosing an
// item meanwhile drops the search's Click.
TEST(ComboBox, ATypedSearchClicksOnceForItsLastItemWhenTheNextEventStarts) {
    TestPlatform p;
    Combos f(p);
    constexpr int kShift = 16;  // a key that moves nothing: only its event starts
    const auto search = [&f](const char* typed) {
        for (const char* k = typed; *k; ++k) {
            f.CmbTipDoc.setKeyFollowsQuickly(k != typed);
            pressKey(f.CmbTipDoc, *k);
        }
    };
    choose(f.CmbTipDoc, 1);  // 04
    f.log.clear();
    search("04");  // by way of 06, 07 and 01
    EXPECT_EQ(f.CmbTipDoc.text(), "04 CARNET EXT");
    keyDown(f.CmbTipDoc, kShift);
    EXPECT_EQ(f.log, std::vector<std::string>{});
    search("01");  // by way of 06
    EXPECT_EQ(f.CmbTipDoc.text(), "01 DNI");
    EXPECT_EQ(f.log, std::vector<std::string>{});
    EXPECT_TRUE(f.CmbTipDoc.searching());
    keyDown(f.CmbTipDoc, vbKeyDown);  // the search's Click first, then the arrow's
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 01 DNI", "Click 04 CARNET EXT"}));
    f.log.clear();
    search("07");
    f.CmbTipDoc.setListIndex(2);
    keyDown(f.CmbTipDoc, kShift);
    EXPECT_EQ(f.log, std::vector<std::string>{"Click 06 RUC"});
}

TEST(ComboBox, ItemsInsertRemoveClearKeepTheChoiceInStep) {
    TestPlatform p;
    Combos f(p);
    f.CmbTipDoc.setListIndex(1);
    f.CmbTipDoc.addItem(std::string(75, ' '), 0);  // a blank first item
    EXPECT_EQ(f.CmbTipDoc.newIndex(), 0);
    EXPECT_EQ(f.CmbTipDoc.listIndex(), 2);
    f.CmbTipDoc.setItemData(2, 4);
    EXPECT_EQ(f.CmbTipDoc.itemData(2), 4);
    f.CmbTipDoc.removeItem(2);
    EXPECT_EQ(f.CmbTipDoc.listIndex(), -1);
    EXPECT_EQ(f.CmbTipDoc.text(), "");
    f.CmbTipDoc.setListIndex(1);
    f.log.clear();
    f.CmbTipDoc.clear();
    EXPECT_EQ(f.CmbTipDoc.listCount(), 0);
    EXPECT_EQ(f.CmbTipDoc.listIndex(), -1);
    EXPECT_TRUE(f.log.empty());
}

TEST(ComboBox, DropDownComboTextIsFreeAndFiresChange) {
    TestPlatform p;
    Form f(p, "F");
    f.load();
    ComboBox cmb(f, "CmbRuc");
    cmb.addItem("20100000001");
    std::vector<std::string> log;
    cmb.Change = [&] { log.push_back("Change " + cmb.text()); };
    cmb.Click = [&] { log.push_back("Click"); };
    type(cmb, "2x");
    cmb.setText("20100000001");
    EXPECT_EQ(cmb.listIndex(), 0);  // the text names an item
    cmb.setListIndex(-1);
    EXPECT_EQ(cmb.text(), "20100000001");  // a free text survives losing the choice
    EXPECT_EQ(log, (std::vector<std::string>{"Change 2", "Change 2x", "Change 20100000001"}));
}

}  // namespace
}  // namespace forms
