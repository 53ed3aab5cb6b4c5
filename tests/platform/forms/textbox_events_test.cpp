/*
 * Pins down which events text boxes and the other controls fire, and in what order. Every handler
 * appends a line to one log on LogForm, and the whole log is compared. One table of rules runs an
 * optional setUp, clears the log and then acts. A second table runs edits followed by one Ctrl+Z
 * and checks the text and selection. Separate tests cover Alt+Backspace, masked paste, nested
 * Change, LostFocus that takes the focus back, clipboard keys, word steps, KeyPreview and command
 * buttons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// A form with two boxes and a log of every event, in order.
struct LogForm : Form {
    explicit LogForm(Platform& p) : Form(p, "LogForm") {
        load();
        // Change reads the box's text when it fires, so each log line shows the text after that
        // edit, such as Txt1.Change(12).
        for (TextBox* b : {&Txt1, &Txt2}) {
            std::string n = b->name();
            b->Change = [this, n, b] { log.push_back(n + ".Change(" + b->text() + ")"); };
            b->GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
            b->LostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
            b->KeyDown = [this, n](int& k, int) { log.push_back(n + ".KeyDown " + std::to_string(k)); };
            b->KeyUp = [this, n](int& k, int) { log.push_back(n + ".KeyUp " + std::to_string(k)); };
        }
        // Option buttons, the combo and the tab control log Click and GotFocus into the same log,
        // so their rules fit the same table.
        for (Control* c : std::vector<Control*>{&OptSi, &OptNo, &Cmb, &Tabs}) {
            std::string n = c->name();
            c->Click = [this, n] { log.push_back(n + ".Click"); };
            c->GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
        }
        Cmb.setStyle(vbComboDropdownList);
        Cmb.addItem("01");
        Cmb.addItem("02");
        Mke.setMask("##/##/####");
        Mke.Change = [this] { log.push_back("Mke.Change(" + Mke.text() + ")"); };
        // The key is logged as received, before onKey may change it or zero it. A dropped key
        // therefore still shows its KeyPress line.
        Txt1.KeyPress = [this](int& k) {
            log.push_back("Txt1.KeyPress " + std::to_string(k));
            if (onKey) onKey(k);
        };
    }
    TextBox Txt1{*this, "Txt1"};
    TextBox Txt2{*this, "Txt2"};
    Frame Fra{*this, "Fra"};
    OptionButton OptSi{Fra, "OptSi"};
    OptionButton OptNo{Fra, "OptNo"};
    ComboBox Cmb{*this, "Cmb"};
    TabControl Tabs{*this, "Tabs", 3};
    MaskedEdit Mke{*this, "Mke"};
    std::function<void(int&)> onKey;
    std::vector<std::string> log;
};

struct EventRule {
    const char* name;
    std::function<void(LogForm&)> setUp;
    std::function<void(LogForm&)> act;
    std::string text;                   // Txt1's text afterwards
    std::vector<std::string> log;       // events after setUp, in order
};

class TextBoxRules : public ::testing::TestWithParam<EventRule> {};

// Clearing the log after setUp keeps only the events of act. The text is checked on Txt1 even for
// rules about other controls, where it stays "".
TEST_P(TextBoxRules, FiresExactlyTheseEvents) {
    TestPlatform platform;
    LogForm f(platform);
    const EventRule& rule = GetParam();
    if (rule.setUp) rule.setUp(f);
    f.log.clear();
    rule.act(f);
    EXPECT_EQ(f.Txt1.text(), rule.text);
    EXPECT_EQ(f.log, rule.log);
}

// Assigning Text fires Change only when the text differs, and MaxLength limits typing but not
// assignment. A key refused by MaxLength, a locked box or a single-line Enter still fires KeyDown,
// KeyPress and KeyUp, just without Change. KeyDown and KeyUp carry the key code while KeyPress
// carries the character: x gives 88 and 120. A KeyPress that sets the key to 0 drops it; one that
// changes it inserts the new character. A disabled or invisible box takes no focus and logs
// nothing.
const EventRule kRules[] = {
    {"AssignFiresChangeOnce", nullptr, [](LogForm& f) { f.Txt1.setText("12"); }, "12",
     {"Txt1.Change(12)"}},
    {"AssignSameTextFiresNothing", [](LogForm& f) { f.Txt1.setText("12"); },
     [](LogForm& f) { f.Txt1.setText("12"); }, "12", {}},
    {"AssignEmptyFiresChange", [](LogForm& f) { f.Txt1.setText("12"); },
     [](LogForm& f) { f.Txt1.setText(""); }, "", {"Txt1.Change()"}},
    {"ChangeRunsInsideTheWriter", nullptr,
     [](LogForm& f) {
         f.Txt1.setText("a");
         // This line comes after Change(a), which shows that Change ran inside setText, before
         // setText returned.
         f.log.push_back("after");
     },
     "a", {"Txt1.Change(a)", "after"}},
    {"AssignLongerThanMaxLengthIsKept", [](LogForm& f) { f.Txt1.setMaxLength(3); },
     [](LogForm& f) { f.Txt1.setText("123456"); }, "123456", {"Txt1.Change(123456)"}},
    {"TypingTakesFocusThenKeyEvents", nullptr, [](LogForm& f) { type(f.Txt1, "5"); }, "5",
     {"Txt1.GotFocus", "Txt1.KeyDown 53", "Txt1.KeyPress 53", "Txt1.Change(5)", "Txt1.KeyUp 53"}},
    {"TypingStopsAtMaxLength", [](LogForm& f) { f.Txt1.setMaxLength(3); f.Txt1.setFocus(); },
     [](LogForm& f) {
         type(f.Txt1, "1234");
         // Only the Change lines are kept; the fourth key, past MaxLength 3, adds none.
         f.log.erase(std::remove_if(f.log.begin(), f.log.end(),
                                    [](const std::string& s) { return s.find("Change") == std::string::npos; }),
                     f.log.end());
     },
     "123", {"Txt1.Change(1)", "Txt1.Change(12)", "Txt1.Change(123)"}},
    {"TypingIntoTooLongAssignedTextIsRefused",
     [](LogForm& f) { f.Txt1.setMaxLength(2); f.Txt1.setText("12345"); f.Txt1.setFocus(); },
     [](LogForm& f) { pressKey(f.Txt1, '9'); }, "12345",
     {"Txt1.KeyDown 57", "Txt1.KeyPress 57", "Txt1.KeyUp 57"}},
    {"KeyPressDropsKey", [](LogForm& f) { f.Txt1.setFocus(); f.onKey = [](int& k) { k = 0; }; },
     [](LogForm& f) { pressKey(f.Txt1, 'x'); }, "", {"Txt1.KeyDown 88", "Txt1.KeyPress 120", "Txt1.KeyUp 88"}},
    {"KeyPressReplacesKey",
     [](LogForm& f) { f.Txt1.setFocus(); f.onKey = [](int& k) { if (k >= 'a' && k <= 'z') k -= 32; }; },
     [](LogForm& f) { type(f.Txt1, "ab"); }, "AB",
     {"Txt1.KeyDown 65", "Txt1.KeyPress 97", "Txt1.Change(A)", "Txt1.KeyUp 65", "Txt1.KeyDown 66",
      "Txt1.KeyPress 98", "Txt1.Change(AB)", "Txt1.KeyUp 66"}},
    {"LockedBoxTakesFocusButRefusesTyping", [](LogForm& f) { f.Txt1.setLocked(true); },
     [](LogForm& f) { type(f.Txt1, "7"); }, "",
     {"Txt1.GotFocus", "Txt1.KeyDown 55", "Txt1.KeyPress 55", "Txt1.KeyUp 55"}},
    {"BackspaceDeletesBeforeCaret",
     [](LogForm& f) { f.Txt1.setFocus(); type(f.Txt1, "123"); f.Txt1.setSelStart(2); },
     [](LogForm& f) { pressKey(f.Txt1, 8); }, "13",
     {"Txt1.KeyDown 8", "Txt1.KeyPress 8", "Txt1.Change(13)", "Txt1.KeyUp 8"}},
    {"BackspaceAtStartChangesNothing",
     [](LogForm& f) { f.Txt1.setText("12"); f.Txt1.setFocus(); f.Txt1.setSelStart(0); },
     [](LogForm& f) { pressKey(f.Txt1, 8); }, "12", {"Txt1.KeyDown 8", "Txt1.KeyPress 8", "Txt1.KeyUp 8"}},
    {"TypedKeyReplacesSelection",
     [](LogForm& f) { f.Txt1.setText("1000"); f.Txt1.setFocus(); f.Txt1.setSelStart(0); f.Txt1.setSelLength(4); },
     [](LogForm& f) { pressKey(f.Txt1, '7'); }, "7",
     {"Txt1.KeyDown 55", "Txt1.KeyPress 55", "Txt1.Change(7)", "Txt1.KeyUp 55"}},
    {"EnterInSingleLineBoxInsertsNothing", [](LogForm& f) { f.Txt1.setFocus(); },
     [](LogForm& f) { pressKey(f.Txt1, 13); }, "", {"Txt1.KeyDown 13", "Txt1.KeyPress 13", "Txt1.KeyUp 13"}},
    {"FocusMoveFiresLostThenGot", [](LogForm& f) { f.Txt1.setFocus(); },
     [](LogForm& f) { f.Txt2.setFocus(); }, "", {"Txt1.LostFocus", "Txt2.GotFocus"}},
    {"SetFocusOnFocusedBoxFiresNothing", [](LogForm& f) { f.Txt1.setFocus(); },
     [](LogForm& f) { f.Txt1.setFocus(); }, "", {}},
    {"DisabledBoxCannotTakeFocus", [](LogForm& f) { f.Txt1.setFocus(); f.Txt2.setEnabled(false); },
     [](LogForm& f) { f.Txt2.setFocus(); }, "", {}},
    {"InvisibleBoxCannotTakeFocus", [](LogForm& f) { f.Txt1.setFocus(); f.Txt2.setVisible(false); },
     [](LogForm& f) { f.Txt2.setFocus(); }, "", {}},
    {"TypingIntoDisabledBoxDoesNothing", [](LogForm& f) { f.Txt1.setEnabled(false); },
     [](LogForm& f) { type(f.Txt1, "12"); }, "", {}},
    {"UnicodeCharactersCountAsOne", [](LogForm& f) { f.Txt1.setMaxLength(2); f.Txt1.setFocus(); },
     [](LogForm& f) {
         // Under MaxLength 2, ñ and é count as one character each, so the 1 is refused.
         type(f.Txt1, "ñé1");
         f.log.clear();
     },
     "ñé", {}},
    // The other controls' rules, on the same log.
    {"OptionSetByCodeClicks", nullptr, [](LogForm& f) { f.OptSi.setValue(true); }, "", {"OptSi.Click"}},
    {"OptionClearedByCodeIsSilent", [](LogForm& f) { f.OptSi.setValue(true); },
     [](LogForm& f) { f.OptSi.setValue(false); }, "", {}},
    {"OptionSetClearsItsPartnerSilently", [](LogForm& f) { f.OptSi.setValue(true); },
     [](LogForm& f) {
         f.OptNo.setValue(true);
         // OptSi is cleared without a Click of its own; only OptNo's Click is logged.
         f.log.push_back(f.OptSi.value() ? "Si kept" : "Si cleared");
     },
     "", {"OptNo.Click", "Si cleared"}},
    {"ComboListIndexByCodeClicks", nullptr, [](LogForm& f) { f.Cmb.setListIndex(1); }, "", {"Cmb.Click"}},
    {"TabByCodeClicksWithoutGotFocus", nullptr, [](LogForm& f) { f.Tabs.setTab(2); }, "", {"Tabs.Click"}},
    {"MaskedTextIncludesPrompts", nullptr,
     [](LogForm& f) {
         // Before any assignment, the masked text already holds the mask's prompts. One assignment
         // fires one Change with the whole date.
         f.log.push_back(f.Mke.text());
         f.Mke.setText("15/01/2000");
     },
     "", {"__/__/____", "Mke.Change(15/01/2000)"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, TextBoxRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// One undo step, as the classic edit box keeps it: the edits of one run,
// taken back whole with Ctrl+Z (or Alt+Backspace), the text undone selected.
struct UndoCase {
    const char* name;
    std::function<void(LogForm&, TestPlatform&)> edits;  // then Ctrl+Z
    std::string text;
    // The selection after the undo: the text the undo restores comes back selected, while undoing
    // an insertion leaves only a caret.
    int selStart, selLength;
};

// Lets googletest print a case by its name, since the struct holds a std::function it cannot
// print.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const UndoCase kUndoCases[] = {
    {"DeletesInARowAreOneStep",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abcde");
         f.Txt1.setSelStart(1);
         keyDown(f.Txt1, vbKeyDelete);
         // Two Deletes at position 1 remove b and then c as one run, so the undo restores "bc"
         // selected at 1 with length 2.
         keyDown(f.Txt1, vbKeyDelete);
     },
     "abcde", 1, 2},
    {"APasteIsOneStep",
     [](LogForm& f, TestPlatform& p) {
         f.Txt1.setText("ab");
         f.Txt1.setSelStart(2);
         p.clipboardSetText("xyz");
         // Nothing was selected for the paste to replace, so undoing it leaves only a caret at 2.
         pressKey(f.Txt1, vbKeyCtrlV);
     },
     "ab", 2, 0},
    // A paste is a step of its own: it joins neither the typing before it
    // nor the typing after it.
    {"APasteAfterTypingIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform& p) {
         type(f.Txt1, "ab");
         f.Txt1.setSelStart(0);
         p.clipboardSetText("OLD");
         // The paste of OLD at 0 is taken back alone, and the "ab" typed before it stays.
         pressKey(f.Txt1, vbKeyCtrlV);
     },
     "ab", 0, 0},
    {"TypingAfterAPasteIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform& p) {
         p.clipboardSetText("OLD");
         // Shift+Insert pastes as Ctrl+V does. The x typed after the paste is its own run, so the
         // undo removes only the x, leaving OLD with the caret at 3.
         keyDown(f.Txt1, vbKeyInsert, vbShiftMask);
         type(f.Txt1, "x");
     },
     "OLD", 3, 0},
    // Only what the paste changed is undone, the selection it replaced
    // selected again; the Delete before it, at the same place, stays done.
    {"APasteOverASelectionGivesTheSelectionBack",
     [](LogForm& f, TestPlatform& p) {
         f.Txt1.setText("abcde");
         f.Txt1.setSelStart(1);
         keyDown(f.Txt1, vbKeyDelete);
         f.Txt1.setSelStart(1);
         f.Txt1.setSelLength(2);
         p.clipboardSetText("cX");
         // After the Delete the text is "acde"; pasting "cX" over the selected "cd" gives "acXe".
         // The undo restores "acde" with "cd" selected again, and the earlier Delete stays done.
         pressKey(f.Txt1, vbKeyCtrlV);
     },
     "acde", 1, 2},
    // A paste among the same characters takes back only itself.
    {"APasteAmongItsOwnCharactersTakesBackOnlyItself",
     [](LogForm& f, TestPlatform& p) {
         f.Txt1.setText("aa");
         f.Txt1.setSelStart(1);
         p.clipboardSetText("a");
         // The paste makes "aaa". The undo removes only the pasted a, at 1, rather than treating
         // the run of equal letters as one.
         pressKey(f.Txt1, vbKeyCtrlV);
     },
     "aa", 1, 0},
    // A paste that KeyPress drops whole changes nothing and leaves the
    // typing before it to undo.
    {"APasteThatChangesNothingKeepsTheStepBefore",
     [](LogForm& f, TestPlatform& p) {
         type(f.Txt1, "12");
         f.onKey = [](int& k) {
             if (k >= 'a' && k <= 'z') k = 0;
         };
         p.clipboardSetText("xyz");
         // The pasted letters go through KeyPress and are all dropped, so the paste changes
         // nothing. The undo then takes back the typed "12", leaving "".
         pressKey(f.Txt1, vbKeyCtrlV);
     },
     "", 0, 0},
    // A paste whose Enter moves the focus (a jump to another box) ends
    // there, and is still a step of its own: the undo takes back "34" only.
    {"APasteEndedByAFocusChangeIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform& p) {
         // MultiLine lets the pasted Enter reach KeyPress, where onKey moves the focus to Txt2 and
         // drops the key, so the paste stops after "34".
         f.Txt1.setMultiLine(true);
         type(f.Txt1, "12");
         f.onKey = [&f](int& k) {
             if (k == vbKeyReturn) {
                 f.Txt2.setFocus();
                 k = 0;
             }
         };
         p.clipboardSetText("34\r\n");
         pressKey(f.Txt1, vbKeyCtrlV);
         EXPECT_EQ(f.Txt1.text(), "1234");
         EXPECT_TRUE(f.Txt2.hasFocus());
         f.onKey = nullptr;
         // The focus goes back to Txt1 so that the closing Ctrl+Z reaches it.
         f.Txt1.setFocus();
     },
     "12", 2, 0},
    {"ACutIsOneStep",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abcd");
         f.Txt1.setSelStart(1);
         f.Txt1.setSelLength(2);
         // The cut removes "bc", and the undo puts it back selected at 1 with length 2.
         pressKey(f.Txt1, vbKeyCtrlX);
     },
     "abcd", 1, 2},
    {"TypingElsewhereStartsAStep",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "ab");
         f.Txt1.setSelStart(1);
         // Typing at another place starts a new run, so only the x is taken back, leaving the
         // caret at 1.
         type(f.Txt1, "x");
     },
     "ab", 1, 0},
    {"BackspaceAfterTypingStartsAStep",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "abc");
         // The Backspace removed c; its undo restores c selected at 2 with length 1, and the
         // typing stays.
         pressKey(f.Txt1, vbKeyBack);
     },
     "abc", 2, 1},
    // The edit after an undo is a step of its own, however it meets the
    // text the undo left.
    {"BackspaceAfterAnUndoIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abc");
         f.Txt1.setSelStart(2);
         type(f.Txt1, "X");
         pressKey(f.Txt1, vbKeyCtrlZ);
         // The undo leaves "abc" with the caret at 2, where Backspace removes b. The closing undo
         // restores only b, selected at 1.
         pressKey(f.Txt1, vbKeyBack);
     },
     "abc", 1, 1},
    {"BackspaceAfterUndoingTheEndIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abc");
         f.Txt1.setSelStart(3);
         type(f.Txt1, "XY");
         pressKey(f.Txt1, vbKeyCtrlZ);
         // The undo leaves "abc" with the caret at 3, where Backspace removes c. The closing undo
         // restores c alone, selected at 2.
         pressKey(f.Txt1, vbKeyBack);
     },
     "abc", 2, 1},
    {"DeleteAfterAnUndoIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abcd");
         f.Txt1.setSelStart(2);
         type(f.Txt1, "XY");
         pressKey(f.Txt1, vbKeyCtrlZ);
         // The undo leaves "abcd" with the caret at 2, where Delete removes c. The closing undo
         // restores c, selected at 2.
         keyDown(f.Txt1, vbKeyDelete);
     },
     "abcd", 2, 1},
    {"TypingAfterARestoredRunIsAStepOfItsOwn",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("ab");
         f.Txt1.setSelStart(2);
         type(f.Txt1, "XY");
         pressKey(f.Txt1, vbKeyCtrlZ);
         // The second Ctrl+Z takes the first one back, so the text is "abXY" again.
         pressKey(f.Txt1, vbKeyCtrlZ);
         f.Txt1.setSelStart(4);
         // The Z typed after the restored XY is its own run, so the closing undo leaves "abXY"
         // with the caret at 4.
         type(f.Txt1, "Z");
     },
     "abXY", 4, 0},
    {"ASecondUndoAfterAnEditSwapsTheLastTwoTexts",
     [](LogForm& f, TestPlatform&) {
         f.Txt1.setText("abc");
         f.Txt1.setSelStart(2);
         type(f.Txt1, "X");
         pressKey(f.Txt1, vbKeyCtrlZ);
         pressKey(f.Txt1, vbKeyBack);
         // Only one step is kept, so the closing Ctrl+Z from the test undoes this undo and returns
         // to "ac" with the caret at 1.
         pressKey(f.Txt1, vbKeyCtrlZ);
         // The undo took back the Backspace alone, not the typing before.
         EXPECT_EQ(f.Txt1.text(), "abc");
     },
     "ac", 1, 0},
    {"CodesTextLeavesNothingToUndo",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "ab");
         // Assigning Text by code leaves nothing to undo and puts the caret at 0.
         f.Txt1.setText("xyz");
     },
     "xyz", 0, 0},
    {"CodesSelTextLeavesNothingToUndo",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "ab");
         // setSelText inserts Z at the caret, 2, and leaves the caret after it, at 3; the undo
         // finds nothing to take back.
         f.Txt1.setSelText("Z");
     },
     "abZ", 3, 0},
    {"ALockedBoxUndoesNothing",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "ab");
         // With the box locked, Ctrl+Z changes neither the text nor the caret.
         f.Txt1.setLocked(true);
     },
     "ab", 2, 0},
    {"AKeyPressThatDropsCtrlZKeepsTheText",
     [](LogForm& f, TestPlatform&) {
         type(f.Txt1, "ab");
         f.onKey = [](int& k) {
             // Ctrl+Z reaches KeyPress as a character, so dropping it there stops the undo.
             if (k == vbKeyCtrlZ) k = 0;
         };
     },
     "ab", 2, 0},
};

class TextBoxUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(TextBoxUndo, CtrlZTakesBackTheLastRun) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setFocus();
    GetParam().edits(f, platform);
    // The undo key goes through pressKey, so it passes KeyPress and onKey like a typed character.
    pressKey(f.Txt1, vbKeyCtrlZ);
    EXPECT_EQ(f.Txt1.text(), GetParam().text);
    EXPECT_EQ(f.Txt1.selStart(), GetParam().selStart);
    EXPECT_EQ(f.Txt1.selLength(), GetParam().selLength);
}

INSTANTIATE_TEST_SUITE_P(Runs, TextBoxUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt+Backspace is a key, not a character: KeyDown sees it, KeyPress does
// not, and it undoes as Ctrl+Z does, a second time taking the first back.
TEST(TextBox, AltBackspaceUndoesThroughKeyDownAndASecondUndoRedoes) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setText("CH 12");
    f.Txt1.setFocus();
    f.Txt1.setSelStart(0);
    f.Txt1.setSelLength(5);
    type(f.Txt1, "X");
    f.log.clear();
    // Alt+Backspace logs KeyDown, Change and KeyUp but no KeyPress, and it restores "CH 12".
    keyDown(f.Txt1, vbKeyBack, vbAltMask);
    EXPECT_EQ(f.Txt1.text(), "CH 12");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Txt1.KeyDown 8", "Txt1.Change(CH 12)", "Txt1.KeyUp 8"}));
    // The second Alt+Backspace takes the first back: X returns, selected at 0 with length 1.
    keyDown(f.Txt1, vbKeyBack, vbAltMask);
    EXPECT_EQ(f.Txt1.text(), "X");
    EXPECT_EQ(f.Txt1.selStart(), 0);
    EXPECT_EQ(f.Txt1.selLength(), 1);
}

// A date box's paste types each character through KeyPress, which may drop
// it, and the mask, which takes only what fits.
TEST(MaskedEdit, PasteTypesEachCharacterThroughKeyPressAndTheMask) {
    // KeyPress sees Ctrl+V first, then each pasted character. The / steps over the mask's literal
    // and the 0 is dropped. Only 1, 5 and 6 are placed, and each of them fires one Change.
    TestPlatform platform;
    LogForm f(platform);
    std::vector<int> seen;
    f.Mke.KeyPress = [&seen](int& k) {
        seen.push_back(k);
        if (k == '0') k = 0;
    };
    f.Mke.setFocus();
    platform.clipboardSetText("15/06");
    f.log.clear();
    pressKey(f.Mke, vbKeyCtrlV);
    EXPECT_EQ(seen, (std::vector<int>{vbKeyCtrlV, '1', '5', '/', '0', '6'}));
    EXPECT_EQ(f.Mke.text(), "15/6_/____");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Mke.Change(1_/__/____)", "Mke.Change(15/__/____)",
                                               "Mke.Change(15/6_/____)"}));
}

// The nested setText("") fires a second Change inside the first. That second Change sees "" and
// assigns nothing, so the chain ends there.
TEST(TextBox, ChangeHandlerMayAssignAgainAndEachAssignmentFires) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.Change = [&] {
        f.log.push_back("Change(" + f.Txt1.text() + ")");
        if (f.Txt1.text() == "0") f.Txt1.setText("");  // nested write inside the writer
    };
    f.Txt1.setText("0");
    EXPECT_EQ(f.Txt1.text(), "");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change(0)", "Change()"}));
}

// Txt1's LostFocus takes the focus back, so Txt2 logs no GotFocus and Txt1 logs GotFocus again.
TEST(TextBox, LostFocusThatTakesTheFocusBackKeepsIt) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setFocus();
    f.Txt1.LostFocus = [&] {
        f.log.push_back("Txt1.LostFocus");
        f.Txt1.setFocus();
    };
    f.log.clear();
    focus(f.Txt2);
    EXPECT_EQ(f.activeControl(), &f.Txt1);
    // Txt2 never announced the focus, so it has nothing to lose.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Txt1.LostFocus", "Txt1.GotFocus"}));
}

// By the time LostFocus runs, activeControl already points at the control that is receiving the
// focus.
TEST(TextBox, ActiveControlDuringLostFocusIsTheNewOne) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setFocus();
    Control* seen = nullptr;
    f.Txt1.LostFocus = [&] { seen = f.activeControl(); };
    f.Txt2.setFocus();
    EXPECT_EQ(seen, &f.Txt2);
}

// With MaxLength 4 and "12" in the box, the pasted "3456" is cut to "34". Shift+Insert into the
// locked Txt2 pastes nothing.
TEST(TextBox, PasteIsCutToMaxLengthAndRefusedWhenLocked) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setMaxLength(4);
    f.Txt1.setText("12");
    f.Txt1.setFocus();
    f.Txt1.setSelStart(2);
    platform.clipboardSetText("3456");
    keyDown(f.Txt1, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(f.Txt1.text(), "1234");
    f.Txt2.setLocked(true);
    keyDown(f.Txt2, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(f.Txt2.text(), "");
}

// KeyDown runs before the paste reads the clipboard, so clearing the clipboard there leaves
// nothing to paste.
TEST(TextBox, KeyDownHandlerCanEmptyTheClipboardBeforeThePaste) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.KeyDown = [&](int& k, int shift) {
        if (k == vbKeyInsert && shift == vbShiftMask) platform.clipboardClear();
    };
    platform.clipboardSetText("999");
    keyDown(f.Txt1, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(f.Txt1.text(), "");
}

// Code's SelLength leaves the caret at the selection's end; the window says
// when the user drew it the other way. A word step goes from the caret.
TEST(TextBox, CtrlArrowsStepByWordsFromTheCaretOfASelection) {
    // The text has 15 characters. Left from the caret at 15 lands at 10, the start of "del". Right
    // from 15 stays at 15. Left from 0 stays at 0, and Right from 0 lands at 6, the start of
    // "sac". Each step collapses the selection to the new caret.
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setText("perez sac del  ");
    f.Txt1.setFocus();
    const struct {
        const char* name;
        bool caretAtStart;
        int keyCode;
        int caret;
    } cases[] = {
        {"LeftFromTheEnd", false, vbKeyLeft, 10},
        {"RightFromTheEnd", false, vbKeyRight, 15},
        {"LeftFromTheStart", true, vbKeyLeft, 0},
        {"RightFromTheStart", true, vbKeyRight, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.Txt1.setSelStart(0);
        f.Txt1.setSelLength(15);
        f.Txt1.setCaretAtStart(c.caretAtStart);
        keyDown(f.Txt1, c.keyCode, vbCtrlMask);
        EXPECT_EQ(f.Txt1.selStart(), c.caret);
        EXPECT_EQ(f.Txt1.selLength(), 0);
        EXPECT_EQ(f.Txt1.caret(), c.caret);
    }
}

// Delete removes the character after the caret at 1, which is the "2".
TEST(TextBox, DeleteKeyRemovesAfterCaret) {
    TestPlatform platform;
    LogForm f(platform);
    f.Txt1.setText("123");
    f.Txt1.setFocus();
    f.Txt1.setSelStart(1);
    keyDown(f.Txt1, vbKeyDelete);
    EXPECT_EQ(f.Txt1.text(), "13");
}

// With KeyPreview on, the form's KeyPress runs before the box's. The dropped minus never reaches
// Txt1.KeyPress, so log[1] is the form's line and log[2] is Txt1's KeyUp, which carries the key
// code.
TEST(TextBox, KeyPreviewLetsTheFormSeeAndDropKeysFirst) {
    TestPlatform platform;
    LogForm f(platform);
    f.setKeyPreview(true);
    f.KeyPress = [&](int& k) {
        f.log.push_back("Form.KeyPress " + std::to_string(k));
        if (k == '-') k = 0;
    };
    f.Txt1.setFocus();
    f.log.clear();
    type(f.Txt1, "-1");
    EXPECT_EQ(f.Txt1.text(), "1");
    EXPECT_EQ(f.log[1], "Form.KeyPress 45");
    EXPECT_EQ(f.log[2], "Txt1.KeyUp 189");  // the control never saw the dropped key
}

// With a default button on the form, Enter clicks it and Txt1 logs nothing, not even KeyDown,
// while the focus stays on Txt1. Once the default is cleared, Enter no longer clicks.
TEST(CommandButton, EnterClicksTheDefaultButtonInsteadOfReachingTheBox) {
    TestPlatform platform;
    LogForm f(platform);
    CommandButton ok(f, "CmdAceptar");
    int clicks = 0;
    ok.Click = [&] { ++clicks; };
    ok.setDefault(true);
    f.Txt1.setFocus();
    f.log.clear();
    pressKey(f.Txt1, 13);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.activeControl(), &f.Txt1);
    ok.setDefault(false);
    pressKey(f.Txt1, 13);
    EXPECT_EQ(clicks, 1);
}

// Making b the default clears a's Default.
TEST(CommandButton, OnlyOneDefaultPerForm) {
    TestPlatform platform;
    LogForm f(platform);
    CommandButton a(f, "A"), b(f, "B");
    a.setDefault(true);
    b.setDefault(true);
    EXPECT_FALSE(a.isDefault());
    EXPECT_EQ(f.defaultButton(), &b);
}

// Clicking the button takes the focus from Txt1 before Click runs. Clicking the disabled button
// adds nothing to the log.
TEST(CommandButton, ClickMovesFocusBeforeClick) {
    TestPlatform platform;
    LogForm f(platform);
    CommandButton b(f, "CmdGrabar");
    b.Click = [&] { f.log.push_back("Click"); };
    f.Txt1.setFocus();
    f.log.clear();
    click(b);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Txt1.LostFocus", "Click"}));
    b.setEnabled(false);
    click(b);
    EXPECT_EQ(f.log.size(), 2u);
}

}  // namespace
}  // namespace forms
