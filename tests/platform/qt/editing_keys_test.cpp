// The keys a user types, into real widgets of every control kind: keys in,
// and the model's text, caret, selection, focus and events out. The widget
// must show what the model holds after every case.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/row_source.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

class ThreeRows : public forms::RowSource {
public:
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        return {{"Ruc", "Razon"},
                {{"20100000001", "Alfa S.A."}, {"20100000002", "Beta S.R.L."}, {"20100000003", "Gama"}}};
    }
};

// One control of each kind, in tab order, their events logged.
class KeysForm : public forms::Form {
public:
    explicit KeysForm(forms::Platform& p) : Form(p, "KeysForm") {
        move(0, 0, 12000, 7500);
        lblNombre.move(120, 120, 1000, 255);
        lblNombre.setCaption("&Nombre");
        TxtNombre.move(1200, 120, 3000, 315);
        // Enter moves on, as the forms' key handlers make it do.
        TxtNombre.KeyPress = [this](int& k) {
            if (k == forms::vbKeyReturn) {
                platform().postFocusNext();
                k = 0;
            }
        };
        TxtNotas.setMultiLine(true);
        TxtNotas.move(1200, 540, 3000, 1200);
        MkeFecha.move(1200, 1860, 1500, 315);
        MkeFecha.setMask("##/##/####");
        CboCombo.move(1200, 2280, 2000, 315);
        CboSimple.setStyle(forms::vbComboSimple);
        CboSimple.move(1200, 2700, 2000, 315);
        CboLista.setStyle(forms::vbComboDropdownList);
        CboLista.move(1200, 3120, 2000, 315);
        CboFijo.setStyle(forms::vbComboDropdownList);
        CboFijo.move(1200, 3540, 2000, 315);
        for (forms::ComboBox* c : {&CboCombo, &CboSimple, &CboLista, &CboFijo})
            for (const char* item : {"ALFA", "BETA", "BRAVO"}) c->addItem(item);
        CboFijo.setLocked(true);
        fraOpciones.move(4500, 120, 2500, 1000);
        OptA.move(120, 240, 2000, 255);
        OptA.setCaption("Opción A");
        OptB.move(120, 600, 2000, 255);
        OptB.setCaption("Opción B");
        OptA.setValue(true);
        VScroll1.move(7200, 120, 255, 2000);
        VScroll1.setMax(100);
        VScroll1.setSmallChange(5);
        VScroll1.setLargeChange(20);
        dtaLista.setRowSource(&rows);
        dtaLista.setRecordSource("SELECT Ruc, Razon FROM CONT");
        grdLista.move(4500, 2280, 5000, 1500);
        grdLista.setDataSource(&dtaLista);
        grdLista.setColumns({forms::GridColumn("RUC", "Ruc", 1500),
                             forms::GridColumn("Razón social", "Razon", 3000)});
        SSTab1.move(4500, 3900, 5000, 1500);
        SSTab1.setTabCaption(0, "&Uno");
        SSTab1.setTabCaption(1, "&Dos");
        SSTab1.setTabCaption(2, "&Tres");
        CmdAceptar.move(1200, 6000, 1200, 375);
        CmdAceptar.setCaption("&Aceptar");

        for (forms::Control* c : controls()) {
            const std::string name = c->name();
            c->Click = [this, c, name] {
                if (c->kind() != forms::ControlKind::ScrollBar) log.push_back("Click " + name);
            };
            c->Change = [this, c, name] { log.push_back("Change " + name + " " + stateOf(*c)); };
        }
        grdLista.RowColChange = [this](int, int) {
            log.push_back("RowColChange grdLista " + std::to_string(grdLista.row()));
        };
    }

    // What a control holds, as the cases read it.
    std::string stateOf(const forms::Control& c) const {
        using K = forms::ControlKind;
        switch (c.kind()) {
            case K::TextBox: return static_cast<const forms::TextBox&>(c).text();
            case K::MaskedEdit: return static_cast<const forms::MaskedEdit&>(c).text();
            case K::ComboBox: return static_cast<const forms::ComboBox&>(c).text();
            case K::ScrollBar: return std::to_string(static_cast<const forms::ScrollBar&>(c).value());
            case K::DataGrid: return std::to_string(static_cast<const forms::DataGrid&>(c).row());
            case K::TabControl: return std::to_string(static_cast<const forms::TabControl&>(c).tab());
            case K::OptionButton: return OptA.value() ? "OptA" : OptB.value() ? "OptB" : "";
            default: return "";
        }
    }

    forms::Control* find(const std::string& name) {
        for (forms::Control* c : controls())
            if (c->name() == name) return c;
        return nullptr;
    }

    ThreeRows rows;
    std::vector<std::string> log;
    forms::Label lblNombre{*this, "lblNombre"};
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::TextBox TxtNotas{*this, "TxtNotas"};
    forms::MaskedEdit MkeFecha{*this, "MkeFecha"};
    forms::ComboBox CboCombo{*this, "CboCombo"};
    forms::ComboBox CboSimple{*this, "CboSimple"};
    forms::ComboBox CboLista{*this, "CboLista"};
    forms::ComboBox CboFijo{*this, "CboFijo"};
    forms::Frame fraOpciones{*this, "fraOpciones"};
    forms::OptionButton OptA{fraOpciones, "OptA"};
    forms::OptionButton OptB{fraOpciones, "OptB"};
    forms::ScrollBar VScroll1{*this, "VScroll1", forms::Orientation::Vertical};
    forms::DataControl dtaLista{*this, "dtaLista"};
    forms::DataGrid grdLista{*this, "grdLista"};
    forms::TabControl SSTab1{*this, "SSTab1", 3};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
};

constexpr int kAny = -1;
constexpr const char* kNone = "none";

// Keys are QKeySequence texts ("Shift+Left", "Backtab", "Alt+N"); a step
// in double quotes is typed character by character.
struct KeyCase {
    const char* name;
    const char* control;  // focused at the start
    const char* start;    // its text at the start, the caret at its end (nullptr: as made)
    std::vector<const char*> keys;
    const char* state;    // what the control holds afterwards (nullptr: not checked)
    int selStart = kAny, selLength = kAny;
    const char* focus = nullptr;  // the active control afterwards (nullptr: the same, "*": any)
    std::vector<std::string> events = {};  // checked when given; {kNone}: none at all
    int popup = kAny;     // 1: the combo's list is open afterwards, 0: shut
    const char* left = nullptr;  // what the starting control holds and shows afterwards (nullptr: not checked)
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const std::vector<KeyCase> kCases = {
    // A single-line text box holding "abc", the caret at its end.
    {"TextShiftLeftTwiceSelectsTwo", "TxtNombre", "abc", {"Shift+Left", "Shift+Left"}, "abc", 1, 2, nullptr, {kNone}},
    {"TextShiftRightGivesOneBack", "TxtNombre", "abc", {"Shift+Left", "Shift+Left", "Shift+Right"}, "abc", 2, 1, nullptr, {kNone}},
    {"TextShiftHomeSelectsToTheStart", "TxtNombre", "abc", {"Shift+Home"}, "abc", 0, 3, nullptr, {kNone}},
    {"TextShiftEndSelectsToTheEnd", "TxtNombre", "abc", {"Home", "Shift+End"}, "abc", 0, 3, nullptr, {kNone}},
    {"TextSpaceIsTyped", "TxtNombre", "abc", {"\" d\""}, "abc d", 5, 0, nullptr,
     {"Change TxtNombre abc ", "Change TxtNombre abc d"}},
    {"TextBackspaceTakesTheSelection", "TxtNombre", "abc", {"Shift+Left", "Shift+Left", "Backspace"}, "a", 1, 0,
     nullptr, {"Change TxtNombre a"}},
    {"TextDeleteTakesTheSelection", "TxtNombre", "abc", {"Home", "Shift+Right", "Del"}, "bc", 0, 0, nullptr,
     {"Change TxtNombre bc"}},
    {"TextTypingReplacesTheSelection", "TxtNombre", "abc", {"Shift+Home", "\"z\""}, "z", 1, 0, nullptr,
     {"Change TxtNombre z"}},
    {"TextTypingAfterLeft", "TxtNombre", "abc", {"Left", "\"x\""}, "abxc", 3, 0, nullptr, {"Change TxtNombre abxc"}},
    {"TextEnterMovesOnWhereTheFormSaysSo", "TxtNombre", "abc", {"Return"}, nullptr, kAny, kAny, "TxtNotas", {kNone}},
    {"TextTabMovesOn", "TxtNombre", "abc", {"Tab"}, nullptr, kAny, kAny, "TxtNotas"},
    {"TextAltLetterOfTheLabelGoesToItsBox", "MkeFecha", nullptr, {"Alt+N"}, nullptr, kAny, kAny, "TxtNombre"},
    {"TextAltLetterOfTheButtonClicksIt", "TxtNombre", "abc", {"Alt+A"}, nullptr, kAny, kAny, "*",
     {"Click CmdAceptar"}},
    // Backwards, however the system names the key.
    {"ShiftTabMovesBack", "TxtNotas", nullptr, {"Shift+Tab"}, nullptr, kAny, kAny, "TxtNombre"},
    {"BacktabMovesBack", "TxtNotas", nullptr, {"Backtab"}, nullptr, kAny, kAny, "TxtNombre"},
    {"ShiftBacktabMovesBack", "TxtNotas", nullptr, {"Shift+Backtab"}, nullptr, kAny, kAny, "TxtNombre"},

    // Ctrl+Z and Alt+Backspace undo the last run of edits through the model
    // (Change and all), the text undone selected; a second undo takes it back.
    {"TextUndoTakesBackTheTypedRun", "TxtNombre", "", {"\"abc\"", "Ctrl+Z"}, "", 0, 0, nullptr,
     {"Change TxtNombre a", "Change TxtNombre ab", "Change TxtNombre abc", "Change TxtNombre "}},
    {"TextSecondUndoRestoresTheRun", "TxtNombre", "", {"\"abc\"", "Ctrl+Z", "Ctrl+Z"}, "abc", 0, 3, nullptr,
     {"Change TxtNombre a", "Change TxtNombre ab", "Change TxtNombre abc", "Change TxtNombre ",
      "Change TxtNombre abc"}},
    {"TextUndoPutsBackTheSelectionTypedOver", "TxtNombre", "CH 12", {"Shift+Home", "\"X\"", "Ctrl+Z"}, "CH 12", 0,
     5, nullptr, {"Change TxtNombre X", "Change TxtNombre CH 12"}},
    {"TextSecondUndoTypesOverItAgain", "TxtNombre", "CH 12", {"Shift+Home", "\"X\"", "Ctrl+Z", "Ctrl+Z"}, "X", 0,
     1, nullptr, {"Change TxtNombre X", "Change TxtNombre CH 12", "Change TxtNombre X"}},
    {"TextAltBackspaceUndoes", "TxtNombre", "CH 12", {"Shift+Home", "\"X\"", "Alt+Backspace"}, "CH 12", 0, 5,
     nullptr, {"Change TxtNombre X", "Change TxtNombre CH 12"}},
    {"TextUndoPutsBackTheCharactersDeletedInARow", "TxtNombre", "abcd", {"Backspace", "Backspace", "Ctrl+Z"},
     "abcd", 2, 2, nullptr, {"Change TxtNombre abc", "Change TxtNombre ab", "Change TxtNombre abcd"}},
    {"TextCodesTextIsNotUndone", "TxtNombre", "abc", {"Ctrl+Z", "Alt+Backspace"}, "abc", 3, 0, nullptr, {kNone}},
    // The edit after an undo is a step of its own: the next undo takes back
    // that edit alone, and one more swaps the last two texts again.
    {"TextBackspaceAfterAnUndoIsUndoneAlone", "TxtNombre", "abc", {"Left", "\"X\"", "Ctrl+Z", "Backspace", "Ctrl+Z"},
     "abc", 1, 1, nullptr,
     {"Change TxtNombre abXc", "Change TxtNombre abc", "Change TxtNombre ac", "Change TxtNombre abc"}},
    {"TextSecondUndoAfterAnUndoneBackspaceDeletesAgain", "TxtNombre", "abc",
     {"Left", "\"X\"", "Ctrl+Z", "Backspace", "Ctrl+Z", "Ctrl+Z"}, "ac", 1, 0},
    {"TextBackspaceAfterUndoingTypingAtTheEnd", "TxtNombre", "abc", {"\"XY\"", "Ctrl+Z", "Backspace", "Ctrl+Z"},
     "abc", 2, 1},
    {"TextDeleteAfterAnUndo", "TxtNombre", "abcd", {"Left", "Left", "\"XY\"", "Ctrl+Z", "Del", "Ctrl+Z"}, "abcd", 2,
     1},
    {"TextTypingAtTheEndOfARestoredRunIsAStepOfItsOwn", "TxtNombre", "ab",
     {"\"XY\"", "Ctrl+Z", "Ctrl+Z", "End", "\"Z\"", "Ctrl+Z"}, "abXY", 4, 0},
    // A paste is a step of its own, whatever it follows; the edit after it another.
    {"TextPasteAfterTypingIsUndoneAlone", "TxtNombre", "", {"\"ab\"", "Home", "Ctrl+V", "Ctrl+Z"}, "ab", 0, 0,
     nullptr, {"Change TxtNombre a", "Change TxtNombre ab", "Change TxtNombre 1ab", "Change TxtNombre 12ab",
               "Change TxtNombre ab"}},
    {"TextShiftInsertPasteIsUndoneAloneByAltBackspace", "TxtNombre", "", {"\"ab\"", "Home", "Shift+Ins",
     "Alt+Backspace"}, "ab", 0, 0},
    {"TextSecondUndoPastesAgain", "TxtNombre", "", {"\"ab\"", "Home", "Ctrl+V", "Ctrl+Z", "Ctrl+Z"}, "12ab", 0, 2},
    {"TextTypingAfterAPasteIsUndoneAlone", "TxtNombre", "", {"Ctrl+V", "\"x\"", "Ctrl+Z"}, "12", 2, 0},
    {"MultiUndoTakesBackTheLineBreakTypedWithTheText", "TxtNotas", "ab\r\ncd", {"Return", "\"e\"", "Ctrl+Z"},
     "ab\r\ncd", 6, 0, nullptr, {}},

    // A multi-line box holding two lines, the caret at the end.
    {"MultiUpGoesToTheLineAbove", "TxtNotas", "ab\r\ncd", {"Up", "\"x\""}, "abx\r\ncd", 3, 0},
    {"MultiTypesAfterTheLineEnd", "TxtNotas", "ab\r\ncd", {"Up", "End", "Right", "\"x\""}, "ab\r\nxcd", 5, 0},
    {"MultiShiftUpSelectsAcrossTheLineEnd", "TxtNotas", "ab\r\ncd", {"Shift+Up"}, "ab\r\ncd", 2, 4, nullptr, {kNone}},
    {"MultiShiftHomeSelectsTheLine", "TxtNotas", "ab\r\ncd", {"Shift+Home"}, "ab\r\ncd", 4, 2, nullptr, {kNone}},
    {"MultiPageUpGoesToTheFirstLine", "TxtNotas", "ab\r\ncd", {"PgUp", "\"x\""}, "abx\r\ncd", 3, 0},
    {"MultiDownGoesToTheLineBelow", "TxtNotas", "ab\r\ncd", {"Up", "Home", "Down", "\"x\""}, "ab\r\nxcd", 5, 0},
    {"MultiEnterStartsALine", "TxtNotas", "ab\r\ncd", {"Return", "\"e\""}, "ab\r\ncd\r\ne", 9, 0},
    {"MultiBackspaceJoinsTheLines", "TxtNotas", "ab\r\ncd", {"Up", "End", "Right", "Backspace"}, "abcd", 2, 0},
    {"MultiDeleteJoinsTheLines", "TxtNotas", "ab\r\ncd", {"Up", "End", "Del"}, "abcd", 2, 0},
    {"MultiTabMovesOn", "TxtNotas", "ab\r\ncd", {"Tab"}, nullptr, kAny, kAny, "MkeFecha"},

    // A date under a mask, empty.
    {"MaskTypesPastTheLiterals", "MkeFecha", nullptr, {"\"15032000\""}, "15/03/2000"},
    {"MaskShiftLeftSelects", "MkeFecha", nullptr, {"\"150320\"", "Shift+Left", "Shift+Left"}, "15/03/20__", 6, 2},
    {"MaskBackspaceClearsTheSelection", "MkeFecha", nullptr, {"\"1503\"", "Shift+Home", "Backspace"}, "__/__/____",
     0, 0},
    {"MaskShiftHomeSelectsAll", "MkeFecha", nullptr, {"\"15032000\"", "Shift+Home"}, "15/03/2000", 0, 10},

    // The drop-down combo and the simple combo: typed through the model.
    {"ComboTypesWithSpaces", "CboCombo", "", {"\"a b\""}, "a b", kAny, kAny, nullptr,
     {"Change CboCombo a", "Change CboCombo a ", "Change CboCombo a b"}},
    {"ComboTypesAtTheCaret", "CboCombo", "ac", {"Left", "\"b\""}, "abc", kAny, kAny, nullptr, {"Change CboCombo abc"}},
    {"ComboBackspaceTakesTheSelection", "CboCombo", "abc", {"Shift+Left", "Shift+Left", "Backspace"}, "a", kAny,
     kAny, nullptr, {"Change CboCombo a"}},
    {"ComboPasteGoesThroughTheModel", "CboCombo", "ab", {"Ctrl+V"}, "ab12", kAny, kAny, nullptr,
     {"Change CboCombo ab12"}},
    {"ComboF4Opens", "CboCombo", "", {"F4"}, "", kAny, kAny, nullptr, {}, 1},
    {"SimpleComboTypes", "CboSimple", "", {"\"x y\""}, "x y", kAny, kAny, nullptr,
     {"Change CboSimple x", "Change CboSimple x ", "Change CboSimple x y"}},
    {"SimpleComboPaste", "CboSimple", "", {"Shift+Ins"}, "12", kAny, kAny, nullptr, {"Change CboSimple 12"}},

    // The drop-down list: letters and arrows choose, F4 and Alt+Down open.
    // A letter's Click waits for the end of its search (ListSearch below).
    {"ListLetterChooses", "CboLista", nullptr, {"\"b\""}, "BETA", kAny, kAny, nullptr, {kNone}},
    {"ListSameLetterGoesOn", "CboLista", nullptr, {"\"b\"", "\"b\""}, "BRAVO", kAny, kAny, nullptr, {kNone}},
    {"ListDownChoosesTheNext", "CboLista", nullptr, {"Down", "Down"}, "BETA", kAny, kAny, nullptr,
     {"Click CboLista", "Click CboLista"}},
    {"ListF4Opens", "CboLista", nullptr, {"F4"}, "", kAny, kAny, nullptr, {}, 1},
    // The opened list: F4, Alt+Down and Alt+Up close it keeping the
    // highlighted item (one Click when it changed); Escape cancels.
    {"OpenListF4KeepsTheHighlight", "CboLista", "ALFA", {"F4", "Down", "F4"}, "BETA", kAny, kAny, nullptr,
     {"Click CboLista"}, 0},
    {"OpenListAltDownKeepsTheHighlight", "CboLista", "ALFA", {"Alt+Down", "Down", "Alt+Down"}, "BETA", kAny, kAny,
     nullptr, {"Click CboLista"}, 0},
    {"OpenListAltUpKeepsTheHighlight", "CboLista", "ALFA", {"Alt+Up", "Down", "Down", "Alt+Up"}, "BRAVO", kAny,
     kAny, nullptr, {"Click CboLista"}, 0},
    {"OpenListF4OnTheChoiceClicksNothing", "CboLista", "BETA", {"F4", "Down", "Up", "F4"}, "BETA", kAny, kAny,
     nullptr, {kNone}, 0},
    {"OpenListEscapeCancels", "CboLista", "ALFA", {"F4", "Down", "Escape"}, "ALFA", kAny, kAny, nullptr, {kNone},
     0},
    // Opened with nothing chosen no item is highlighted: closed again without
    // a move it keeps nothing, and the first Down highlights the first item.
    {"OpenListOfNoneF4KeepsNone", "CboLista", nullptr, {"F4", "F4"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"OpenListOfNoneAltUpKeepsNone", "CboLista", nullptr, {"Alt+Down", "Alt+Up"}, "", kAny, kAny, nullptr, {kNone},
     0},
    {"OpenListOfNoneAltDownKeepsNone", "CboLista", nullptr, {"F4", "Alt+Down"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"OpenListOfNoneEnterKeepsNone", "CboLista", nullptr, {"Alt+Down", "Return"}, "", kAny, kAny, nullptr, {kNone},
     0},
    {"OpenListOfNoneDownHighlightsTheFirst", "CboLista", nullptr, {"F4", "Down", "F4"}, "ALFA", kAny, kAny, nullptr,
     {"Click CboLista"}, 0},
    {"OpenListOfNoneDownThenEnterKeepsTheFirst", "CboLista", nullptr, {"Alt+Down", "Down", "Return"}, "ALFA", kAny,
     kAny, nullptr, {"Click CboLista"}, 0},
    // Only a highlighted item is kept: Ctrl+Space takes the highlight away.
    {"OpenListKeepsNoItemItDoesNotHighlight", "CboLista", nullptr, {"F4", "Down", "Ctrl+Space", "F4"}, "", kAny, kAny,
     nullptr, {kNone}, 0},
    {"OpenComboOfNoneF4KeepsNone", "CboCombo", "", {"F4", "F4"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"OpenComboOfNoneDownHighlightsTheFirst", "CboCombo", "", {"F4", "Down", "F4"}, "ALFA", kAny, kAny, nullptr,
     {"Change CboCombo ALFA", "Click CboCombo"}, 0},
    // With none highlighted, End goes to the last item as in the closed list, Up to none.
    {"OpenListOfNoneEndHighlightsTheLast", "CboLista", nullptr, {"F4", "End", "F4"}, "BRAVO", kAny, kAny, nullptr,
     {"Click CboLista"}, 0},
    {"OpenListOfNoneUpHighlightsNone", "CboLista", nullptr, {"F4", "Up", "Return"}, "", kAny, kAny, nullptr, {kNone},
     0},
    {"OpenComboOfNoneEndHighlightsTheLast", "CboCombo", "", {"F4", "End", "F4"}, "BRAVO", kAny, kAny, nullptr,
     {"Change CboCombo BRAVO", "Click CboCombo"}, 0},
    // Tab, Shift+Tab and an access key close the opened list keeping the
    // highlighted item (one Click when it changed), then do what they do
    // from the closed list.
    {"OpenListTabKeepsTheHighlightAndMovesOn", "CboLista", nullptr, {"F4", "Down", "Tab"}, nullptr, kAny, kAny,
     "CboFijo", {"Click CboLista"}, kAny, "ALFA"},
    {"OpenListShiftTabKeepsTheHighlightAndMovesBack", "CboLista", nullptr, {"F4", "Down", "Down", "Shift+Tab"},
     nullptr, kAny, kAny, "CboSimple", {"Click CboLista"}, kAny, "BETA"},
    {"OpenListBacktabKeepsTheHighlightAndMovesBack", "CboLista", "ALFA", {"Alt+Down", "Down", "Backtab"}, nullptr,
     kAny, kAny, "CboSimple", {"Click CboLista"}, kAny, "BETA"},
    {"OpenListTabOnTheChoiceClicksNothing", "CboLista", "BETA", {"F4", "Tab"}, nullptr, kAny, kAny, "CboFijo",
     {kNone}, kAny, "BETA"},
    {"OpenListOfNoneTabKeepsNone", "CboLista", nullptr, {"F4", "Tab"}, nullptr, kAny, kAny, "CboFijo", {kNone},
     kAny, ""},
    {"OpenComboTabKeepsTheHighlightAndMovesOn", "CboCombo", "", {"F4", "Down", "Tab"}, nullptr, kAny, kAny,
     "CboSimple", {"Change CboCombo ALFA", "Click CboCombo"}, kAny, "ALFA"},
    {"OpenListAccessKeyKeepsTheHighlightThenClicks", "CboLista", nullptr, {"F4", "Down", "Alt+A"}, nullptr, kAny,
     kAny, "*", {"Click CboLista", "Click CmdAceptar"}, kAny, "ALFA"},
    {"OpenListLabelsAccessKeyKeepsTheHighlightThenMoves", "CboLista", nullptr, {"F4", "Down", "Alt+N"}, nullptr,
     kAny, kAny, "TxtNombre", {"Click CboLista"}, kAny, "ALFA"},
    // An Alt letter that no control carries leaves the list open, its
    // highlight unchosen.
    {"OpenListAltLetterNoControlCarriesKeepsItOpen", "CboLista", nullptr, {"F4", "Down", "Alt+Z"}, "", kAny,
     kAny, nullptr, {kNone}, 1},
    {"ListAltDownOpens", "CboLista", nullptr, {"Alt+Down"}, "", kAny, kAny, nullptr, {}, 1},
    {"LockedListF4StaysShut", "CboFijo", nullptr, {"F4"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"LockedListAltDownStaysShut", "CboFijo", nullptr, {"Alt+Down"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"LockedListRefusesLettersAndArrows", "CboFijo", nullptr, {"\"b\"", "Down"}, "", kAny, kAny, nullptr, {kNone}, 0},
    {"LockedListRefusesEndsAndPages", "CboFijo", nullptr, {"End", "PgDown", "Right", "Home"}, "", kAny, kAny, nullptr,
     {kNone}, 0},

    // The option group: one stop, the arrows choose.
    {"OptionGroupIsEnteredAtItsChoice", "CboFijo", nullptr, {"Tab"}, "OptA", kAny, kAny, "OptA"},
    {"OptionDownChoosesTheNext", "OptA", nullptr, {"Down"}, "OptB", kAny, kAny, "OptB", {"Click OptB"}},
    {"OptionGroupIsOneStop", "OptA", nullptr, {"Tab"}, nullptr, kAny, kAny, "VScroll1"},

    // The scroll bar: a stop of its own, moved by the keys as by its arrows and track.
    {"BarDownIsTheLowerArrow", "VScroll1", nullptr, {"Down"}, "5", kAny, kAny, nullptr, {"Change VScroll1 5"}},
    {"BarRightIsTheLowerArrow", "VScroll1", nullptr, {"Right", "Right"}, "10", kAny, kAny, nullptr,
     {"Change VScroll1 5", "Change VScroll1 10"}},
    {"BarUpStopsAtMin", "VScroll1", nullptr, {"Up", "Left"}, "0", kAny, kAny, nullptr, {kNone}},
    {"BarPageKeysAreTheTrack", "VScroll1", nullptr, {"PgDown", "PgDown", "PgUp"}, "20", kAny, kAny, nullptr,
     {"Change VScroll1 20", "Change VScroll1 40", "Change VScroll1 20"}},
    {"BarEndAndHome", "VScroll1", nullptr, {"End", "Home"}, "0", kAny, kAny, nullptr,
     {"Change VScroll1 100", "Change VScroll1 0"}},
    {"BarTabMovesOn", "VScroll1", nullptr, {"Tab"}, nullptr, kAny, kAny, "grdLista"},
    {"BarShiftTabMovesBack", "VScroll1", nullptr, {"Shift+Tab"}, nullptr, kAny, kAny, "OptA"},

    // The grid walks its rows.
    {"GridDownMovesTheRow", "grdLista", nullptr, {"Down"}, "1", kAny, kAny, nullptr, {"RowColChange grdLista 1"}},
    {"GridEndGoesToTheLastRow", "grdLista", nullptr, {"End"}, "2", kAny, kAny, nullptr, {"RowColChange grdLista 2"}},
    {"GridTabMovesOn", "grdLista", nullptr, {"Tab"}, nullptr, kAny, kAny, "SSTab1"},

    // The tab control: Ctrl+Tab and the access keys turn it.
    {"TabsCtrlTabTurns", "SSTab1", nullptr, {"Ctrl+Tab"}, "1", kAny, kAny, nullptr, {"Click SSTab1"}},
    {"TabsCtrlShiftTabTurnsBack", "SSTab1", nullptr, {"Ctrl+Shift+Tab"}, "2", kAny, kAny, nullptr, {"Click SSTab1"}},
    {"TabsAltLetterChooses", "TxtNombre", "abc", {"Alt+T"}, nullptr, kAny, kAny, "*", {"Click SSTab1"}},

    // The command button.
    {"ButtonSpaceClicks", "CmdAceptar", nullptr, {"Space"}, nullptr, kAny, kAny, nullptr, {"Click CmdAceptar"}},
    {"ButtonEnterClicks", "CmdAceptar", nullptr, {"Return"}, nullptr, kAny, kAny, nullptr, {"Click CmdAceptar"}},
    {"ButtonTabWrapsToTheFirst", "CmdAceptar", nullptr, {"Tab"}, nullptr, kAny, kAny, "TxtNombre"},
};
// clang-format on

// The form shown and active, and the keys a user gives it.
class KeysWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<KeysForm>(platform);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
        f->dtaLista.refresh();
    }
    void TearDown() override {
        if (f) f->unload();
    }

    // The widget the user's keys reach: the one that holds the focus.
    static QWidget* focused() { return QApplication::focusWidget(); }

    // The window's list, holding "01" to "20" and nothing else.
    forms::ComboBox& listOfTwenty() {
        forms::ComboBox& list = f->CboLista;
        list.clear();
        for (int n = 1; n <= 20; ++n) list.addItem((n < 10 ? "0" : "") + std::to_string(n));
        return list;
    }

    void press(const char* step) {
        QWidget* w = focused();
        ASSERT_NE(w, nullptr) << step;
        std::string s = step;
        if (s.size() >= 2 && s.front() == '"') {
            QTest::keyClicks(w, QString::fromStdString(s.substr(1, s.size() - 2)));
        } else {
            const QKeySequence seq(QString::fromStdString(s));
            ASSERT_EQ(seq.count(), 1) << step;
            ASSERT_NE(seq[0].key(), Qt::Key_unknown) << step;
            click(w, seq[0].key(), seq[0].keyboardModifiers());
        }
        QCoreApplication::processEvents();
    }

    // A key as a keyboard gives it: each modifier goes down on its own
    // first (the model sees those presses too), then the key.
    static void click(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods) {
        const std::pair<Qt::KeyboardModifier, Qt::Key> modifiers[] = {
            {Qt::ShiftModifier, Qt::Key_Shift},
            {Qt::ControlModifier, Qt::Key_Control},
            {Qt::AltModifier, Qt::Key_Alt}};
        Qt::KeyboardModifiers down;
        for (auto [m, k] : modifiers)
            if (mods & m) {
                down |= m;
                QTest::sendKeyEvent(QTest::Press, w, k, QString(), down);
            }
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QTest::sendKeyEvent(QTest::Press, w, key, text, mods);
        QTest::sendKeyEvent(QTest::Release, w, key, text, mods);
        for (auto [m, k] : modifiers)
            if (mods & m) {
                down &= ~m;
                QTest::sendKeyEvent(QTest::Release, w, k, QString(), down);
            }
    }

    // What the widget of a text-bearing control shows.
    std::string shownText(const forms::Control& c) {
        QWidget* w = platform.renderer().widgetOf(c);
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().toStdString();
        if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
            return multi->toPlainText().replace("\n", "\r\n").toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
        return f->stateOf(c);
    }

    qtui::QtPlatform platform;
    std::unique_ptr<KeysForm> f;
    QWidget* window = nullptr;
};

class EditingKeys : public KeysWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditingKeys, ModelAndScreenFollowTheKeys) {
    const KeyCase& c = GetParam();
    forms::Control* start = f->find(c.control);
    ASSERT_NE(start, nullptr);
    if (c.start) {
        if (auto* box = dynamic_cast<forms::TextBox*>(start)) box->setText(c.start);
        if (auto* combo = dynamic_cast<forms::ComboBox*>(start)) combo->setText(c.start);
    }
    QGuiApplication::clipboard()->setText("12");
    start->setFocus();
    if (auto* box = dynamic_cast<forms::TextBox*>(start)) box->setSelStart(box->length());
    QCoreApplication::processEvents();
    f->log.clear();

    for (const char* step : c.keys) {
        press(step);
        if (HasFatalFailure()) return;
    }

    forms::Control* checked = f->activeControl();
    ASSERT_NE(checked, nullptr);
    if (!c.focus || std::string(c.focus) != "*") {
        EXPECT_EQ(checked->name(), c.focus ? c.focus : start->name());
        // The screen's focus is where the model's is (an open list holds it meanwhile).
        qtui::FormView* view = platform.renderer().viewOf(*f);
        ASSERT_NE(view, nullptr);
        view->widgetOf(*checked);
        ASSERT_NE(view->viewOf(*checked), nullptr);
        if (c.popup != 1) {
            EXPECT_EQ(focused(), view->viewOf(*checked)->focusWidget());
        }
    }
    if (c.state && !c.focus) checked = start;
    if (c.state) {
        EXPECT_EQ(f->stateOf(*checked), c.state);
        EXPECT_EQ(shownText(*checked), f->stateOf(*checked));
    }
    if (c.selStart != kAny) {
        if (auto* box = dynamic_cast<forms::TextBox*>(checked)) {
            EXPECT_EQ(box->selStart(), c.selStart);
            EXPECT_EQ(box->selLength(), c.selLength);
        } else if (auto* mask = dynamic_cast<forms::MaskedEdit*>(checked)) {
            EXPECT_EQ(mask->selStart(), c.selStart);
            EXPECT_EQ(mask->selLength(), c.selLength);
        }
        // The widget shows the selection the model holds.
        if (auto* line = qobject_cast<QLineEdit*>(platform.renderer().widgetOf(*checked))) {
            const int shownStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            EXPECT_EQ(shownStart, c.selStart);
            EXPECT_EQ(line->selectionLength(), c.selLength);
        }
    }
    if (c.events == std::vector<std::string>{kNone}) {
        EXPECT_EQ(f->log, std::vector<std::string>{});
    } else if (!c.events.empty()) {
        EXPECT_EQ(f->log, c.events);
    }
    if (c.left) {
        EXPECT_EQ(f->stateOf(*start), c.left);
        EXPECT_EQ(shownText(*start), c.left);
        if (auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(*start))) {
            EXPECT_FALSE(combo->view()->isVisible());
        }
    }
    if (c.popup != kAny) {
        auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(*checked));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->view()->isVisible(), c.popup == 1);
        combo->hidePopup();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditingKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text the program writes after the user's typing leaves nothing to undo.
class TextByTheProgram : public KeysWindow {};

TEST_F(TextByTheProgram, LeavesNothingToUndo) {
    f->TxtNombre.setFocus();
    QCoreApplication::processEvents();
    press("\"ab\"");
    f->TxtNombre.setText("xyz");
    QCoreApplication::processEvents();
    f->log.clear();
    press("Ctrl+Z");
    EXPECT_EQ(f->TxtNombre.text(), "xyz");
    EXPECT_EQ(shownText(f->TxtNombre), "xyz");
    EXPECT_EQ(f->log, std::vector<std::string>{});
}

// The opened list of a pick-only list with nothing chosen.
class OpenedList : public KeysWindow {
protected:
    QAbstractItemView* openWithNoneChosen() {
        f->CboLista.setFocus();
        QCoreApplication::processEvents();
        press("F4");
        auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(f->CboLista));
        if (!combo || !combo->view()->isVisible()) return nullptr;
        return combo->view();
    }
};

// No row is current nor highlighted until the first Down, which takes the first.
TEST_F(OpenedList, OfNoneHighlightsNoRowUntilTheFirstDown) {
    QAbstractItemView* list = openWithNoneChosen();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    press("Down");
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    EXPECT_EQ(f->CboLista.listIndex(), -1);
    press("Escape");
}

// The list's window left and come back to while open: the view takes the
// focus again, and still no row is highlighted nor kept.
TEST_F(OpenedList, OfNoneTakingTheFocusAgainHighlightsNoRow) {
    QAbstractItemView* list = openWithNoneChosen();
    ASSERT_NE(list, nullptr);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &in);
    EXPECT_FALSE(list->currentIndex().isValid());
    press("Down");
    EXPECT_EQ(list->currentIndex().row(), 0);
    press("F4");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f->CboLista.text(), "ALFA");
}

// The opened list is no control of ours: the release of a key the list
// moves by reaches its view (which leaves it unaccepted) instead of ending
// in the control's filter.
TEST_F(OpenedList, KeyReleasesReachTheListsOwnView) {
    QAbstractItemView* list = openWithNoneChosen();
    ASSERT_NE(list, nullptr);
    press("Down");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    EXPECT_FALSE(release.isAccepted());
    EXPECT_TRUE(list->isVisible());
    press("Escape");
}

}  // namespace

namespace {

// A key from a given place in a box: its text and caret before; the caret
// and selection after (and the text, where the keys change it).
struct CaretCase {
    const char* name;
    const char* control;
    const char* text;
    int caret;
    std::vector<const char*> keys;
    int selStart, selLength;
    const char* after = nullptr;      // the text afterwards (nullptr: as before)
    int maxLength = 0;
    const char* clipboard = nullptr;  // what the clipboard holds (nullptr: "12")
    const char* passwordChar = "";
    const char* clipboardAfter = nullptr;  // what it holds afterwards (nullptr: as before)
};

void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }

// Words are parted by blanks only: "AV." and "S.A.C." are one word each.
// clang-format off
const std::vector<CaretCase> kCaretCases = {
    // Ctrl+Left and Ctrl+Right go by words, in a one-word box too.
    {"CtrlLeftGoesToTheWordStart", "TxtNombre", "AV. LOS PINOS 123", 10, {"Ctrl+Left"}, 8, 0},
    {"CtrlLeftFromAWordStartGoesToTheOneBefore", "TxtNombre", "AV. LOS PINOS 123", 8, {"Ctrl+Left"}, 4, 0},
    {"CtrlLeftTwiceFromTheEnd", "TxtNombre", "AV. LOS PINOS 123", 17, {"Ctrl+Left", "Ctrl+Left"}, 8, 0},
    {"CtrlLeftSkipsTheBlanksBefore", "TxtNombre", "AB   CD", 4, {"Ctrl+Left"}, 0, 0},
    {"CtrlLeftTakesPointsAsLetters", "TxtNombre", "S.A.C. LIMA", 7, {"Ctrl+Left"}, 0, 0},
    {"CtrlLeftAtTheStartStays", "TxtNombre", "AV. LOS", 0, {"Ctrl+Left"}, 0, 0},
    {"CtrlRightGoesPastTheBlanksAfterTheWord", "TxtNombre", "AV. LOS PINOS 123", 5, {"Ctrl+Right"}, 8, 0},
    {"CtrlRightFromBlanksGoesToTheNextWord", "TxtNombre", "AB   CD", 3, {"Ctrl+Right"}, 5, 0},
    {"CtrlRightInTheLastWordGoesToTheEnd", "TxtNombre", "AV. LOS PINOS 123", 15, {"Ctrl+Right"}, 17, 0},
    {"CtrlRightTakesPointsAsLetters", "TxtNombre", "S.A.C. LIMA", 1, {"Ctrl+Right"}, 7, 0},
    {"CtrlLeftInATelephone", "TxtNombre", "4417730", 3, {"Ctrl+Left"}, 0, 0},
    {"CtrlRightInATelephone", "TxtNombre", "4417730", 3, {"Ctrl+Right"}, 7, 0},
    {"CtrlLeftInAnAmount", "TxtNotas", "432", 2, {"Ctrl+Left"}, 0, 0},
    {"CtrlRightInAnAmount", "TxtNotas", "432", 1, {"Ctrl+Right"}, 3, 0},
    {"TypingAfterCtrlLeft", "TxtNombre", "AV. LOS", 7, {"Ctrl+Left", "\"X\""}, 5, 0, "AV. XLOS"},
    // Ctrl+Shift selects by the same rule, from where the selection started.
    {"CtrlShiftLeftSelectsTheWordBefore", "TxtNombre", "AV. LOS PINOS 123", 17, {"Ctrl+Shift+Left"}, 14, 3},
    {"CtrlShiftLeftTwice", "TxtNombre", "AV. LOS PINOS 123", 17, {"Ctrl+Shift+Left", "Ctrl+Shift+Left"}, 8, 9},
    {"CtrlShiftLeftTakesPointsAsLetters", "TxtNombre", "S.A.C. LIMA", 7, {"Ctrl+Shift+Left"}, 0, 7},
    {"CtrlShiftRightSelectsTheWordAndItsBlank", "TxtNombre", "AV. LOS PINOS 123", 0, {"Ctrl+Shift+Right"}, 0, 4},
    {"CtrlShiftRightGoesPastWhereItStarted", "TxtNombre", "AV. LOS PINOS 123", 10,
     {"Ctrl+Shift+Left", "Ctrl+Shift+Right"}, 10, 4},
    {"CtrlShiftRightThenBackspace", "TxtNombre", "AV. LOS PINOS 123", 0, {"Ctrl+Shift+Right", "Backspace"}, 0, 0,
     "LOS PINOS 123"},
    // In a box of several lines a line end is a stop of its own.
    {"MultiCtrlRightStopsAtTheLineEnd", "TxtNotas", "AB CD\r\nEF", 4, {"Ctrl+Right"}, 5, 0},
    {"MultiCtrlRightGoesOnToTheNextLine", "TxtNotas", "AB CD\r\nEF", 5, {"Ctrl+Right"}, 7, 0},
    {"MultiCtrlLeftGoesBackToTheLineEndAbove", "TxtNotas", "AB CD\r\nEF", 7, {"Ctrl+Left"}, 5, 0},
    {"MultiCtrlLeftFromTheLineEnd", "TxtNotas", "AB CD\r\nEF", 5, {"Ctrl+Left"}, 3, 0},
    {"MultiCtrlShiftLeftSelectsTheLineEnd", "TxtNotas", "AB CD\r\nEF", 7, {"Ctrl+Shift+Left"}, 5, 2},
    {"MultiCtrlShiftRightSelectsToTheLineEnd", "TxtNotas", "AB CD\r\nEF", 3, {"Ctrl+Shift+Right"}, 3, 2},
    {"MultiCtrlShiftLeftTakesPointsAsLetters", "TxtNotas", "EF\r\nS.A.C. LIMA", 11, {"Ctrl+Shift+Left"}, 4, 7},
    // A password box shows no blanks: its text is one word.
    {"PasswordCtrlLeftGoesToTheStart", "TxtNombre", "MI CLAVE", 8, {"Ctrl+Left"}, 0, 0, nullptr, 0, nullptr, "*"},
    {"PasswordCtrlRightGoesToTheEnd", "TxtNombre", "MI CLAVE", 0, {"Ctrl+Right"}, 8, 0, nullptr, 0, nullptr, "*"},
    {"PasswordCtrlShiftLeftSelectsAll", "TxtNombre", "MI CLAVE", 8, {"Ctrl+Shift+Left"}, 0, 8, nullptr, 0, nullptr,
     "*"},
    // The edit field of a combo.
    {"ComboCtrlLeft", "CboCombo", "AV. LOS PINOS", 10, {"Ctrl+Left"}, 8, 0},
    {"ComboCtrlRight", "CboCombo", "AV. LOS PINOS", 5, {"Ctrl+Right"}, 8, 0},
    {"ComboCtrlShiftLeft", "CboCombo", "S.A.C. LIMA", 7, {"Ctrl+Shift+Left"}, 0, 7},
    {"ComboCtrlShiftRightThenLeft", "CboCombo", "AV. LOS PINOS", 5, {"Ctrl+Shift+Right", "Ctrl+Shift+Left"}, 4, 1},
    {"SimpleComboCtrlRight", "CboSimple", "AV. LOS PINOS", 0, {"Ctrl+Right", "Ctrl+Right"}, 8, 0},

    // A word step starts from the caret, wherever the selection's other end
    // is, and drops the selection.
    {"CtrlLeftFromTheCaretAtTheSelectionsEnd", "TxtNombre", "perez sac del  ", 0,
     {"Home", "Shift+End", "Ctrl+Left"}, 10, 0},
    {"CtrlRightFromTheCaretAtTheSelectionsStart", "TxtNombre", "perez sac del  ", 0,
     {"End", "Shift+Home", "Ctrl+Right"}, 6, 0},
    {"CtrlRightFromACaretDrawnLeftwards", "TxtNombre", "AV. LOS PINOS 123", 9,
     {"Shift+Left", "Shift+Left", "Ctrl+Right"}, 8, 0},
    {"MultiCtrlLeftFromTheCaretAtTheSelectionsEnd", "TxtNotas", "perez sac del  ", 0,
     {"Shift+End", "Ctrl+Left"}, 10, 0},
    {"MultiCtrlRightFromTheCaretAtTheSelectionsStart", "TxtNotas", "AB CD\r\nEF", 9,
     {"Shift+Up", "Ctrl+Right"}, 3, 0},
    {"ComboCtrlLeftFromTheCaretAtTheSelectionsEnd", "CboCombo", "perez sac del  ", 0,
     {"Home", "Shift+End", "Ctrl+Left"}, 10, 0},
    {"ComboCtrlRightFromTheCaretAtTheSelectionsStart", "CboCombo", "perez sac del  ", 0,
     {"End", "Shift+Home", "Ctrl+Right"}, 6, 0},

    // A date box: Ctrl with an arrow moves a character, and Ctrl+Shift with
    // it selects one, never a group of figures.
    {"DateCtrlLeftMovesACharacter", "MkeFecha", "15/06/2000", 0, {"End", "Ctrl+Left"}, 9, 0},
    {"DateCtrlShiftLeftSelectsACharacter", "MkeFecha", "15/06/2000", 0, {"End", "Ctrl+Shift+Left"}, 9, 1},
    {"DateCtrlShiftRightSelectsACharacter", "MkeFecha", "15/06/2000", 10, {"Home", "Ctrl+Shift+Right"}, 0, 1},
    {"DateCtrlShiftLeftTwiceSelectsTwo", "MkeFecha", "15/06/2000", 10, {"Ctrl+Shift+Left", "Ctrl+Shift+Left"}, 8, 2},
    {"DateCtrlShiftRightGivesOneBack", "MkeFecha", "15/06/2000", 10,
     {"Ctrl+Shift+Left", "Ctrl+Shift+Left", "Ctrl+Shift+Right"}, 9, 1},

    // With a selection Ctrl with an arrow steps from the caret, not from the selection's edge.
    {"DateCtrlRightFromTheCaretAtTheSelectionsStart", "MkeFecha", "15/06/2000", 0,
     {"End", "Shift+Left", "Shift+Left", "Shift+Left", "Ctrl+Right"}, 8, 0},
    {"DateCtrlLeftFromTheCaretAtTheSelectionsStart", "MkeFecha", "15/06/2000", 0,
     {"End", "Shift+Left", "Shift+Left", "Shift+Left", "Ctrl+Left"}, 6, 0},
    {"DateCtrlLeftFromTheCaretAtTheSelectionsEnd", "MkeFecha", "15/06/2000", 0,
     {"Home", "Shift+Right", "Shift+Right", "Shift+Right", "Ctrl+Left"}, 2, 0},
    {"DateCtrlRightFromTheCaretAtTheSelectionsEnd", "MkeFecha", "15/06/2000", 0,
     {"Home", "Shift+Right", "Shift+Right", "Shift+Right", "Ctrl+Right"}, 4, 0},

    // Ctrl+Home and Ctrl+End go to the ends of the text, Home and End to those of the line.
    {"MultiCtrlHomeGoesToTheTextStart", "TxtNotas", "ab\r\ncd", 5, {"Ctrl+Home"}, 0, 0},
    {"MultiHomeGoesToTheLineStart", "TxtNotas", "ab\r\ncd", 5, {"Home"}, 4, 0},
    {"MultiCtrlEndGoesToTheTextEnd", "TxtNotas", "ab\r\ncd", 1, {"Ctrl+End"}, 6, 0},
    {"MultiEndGoesToTheLineEnd", "TxtNotas", "ab\r\ncd", 1, {"End"}, 2, 0},

    // A full box takes a character in place of a selection, and refuses one without.
    {"FullBoxTypesOverTheSelection", "TxtNombre", "432", 3, {"Shift+Left", "\"9\""}, 3, 0, "439", 3},
    {"FullBoxTypesOverAllOfIt", "TxtNotas", "432", 3, {"Shift+Home", "\"7\""}, 1, 0, "7", 3},
    {"FullBoxRefusesAnotherCharacter", "TxtNotas", "432", 1, {"\"7\""}, 1, 0, "432", 3},

    // A pasted line break is one Enter, however it is written.
    {"PastedCrLfIsOneLineBreak", "TxtNotas", "", 0, {"Ctrl+V"}, 4, 0, "a\r\nb", 0, "a\r\nb"},
    {"PastedLfIsOneLineBreak", "TxtNotas", "", 0, {"Ctrl+V"}, 4, 0, "a\r\nb", 0, "a\nb"},
    {"PastedCrIsOneLineBreak", "TxtNotas", "", 0, {"Shift+Ins"}, 4, 0, "a\r\nb", 0, "a\rb"},
    {"PastedEmptyLineIsTwoLineBreaks", "TxtNotas", "", 0, {"Ctrl+V"}, 6, 0, "a\r\n\r\nb", 0, "a\r\n\r\nb"},
    {"PastedLinesInOneLineKeepTheFirst", "TxtNombre", "", 0, {"Ctrl+V"}, 1, 0, "a", 0, "a\r\nb"},

    // Shift+Delete cuts a selection; without one it deletes as Delete does
    // and the clipboard keeps what it held.
    {"ShiftDeleteWithoutASelectionOnlyDeletes", "TxtNombre", "179", 0, {"Shift+Del"}, 0, 0, "79", 0, "HELLO", "",
     "HELLO"},
    {"MultiShiftDeleteWithoutASelectionOnlyDeletes", "TxtNotas", "179", 0, {"Shift+Del"}, 0, 0, "79", 0, "HELLO",
     "", "HELLO"},
    {"ShiftDeleteCutsTheSelection", "TxtNombre", "179", 0, {"Shift+Right", "Shift+Del"}, 0, 0, "79", 0, "HELLO", "",
     "1"},

    // Page Up and Page Down in a box that shows every line: to its first or
    // last line, as far across.
    {"PageDownOnTheOnlyLineStays", "TxtNotas", "4417730", 3, {"PgDown"}, 3, 0},
    {"PageUpOnTheOnlyLineStays", "TxtNotas", "4417730", 3, {"PgUp"}, 3, 0},
    {"PageDownGoesToTheLastLine", "TxtNotas", "ab\r\ncd\r\nef", 0, {"PgDown"}, 8, 0},
};
// clang-format on

class CaretKeys : public KeysWindow, public ::testing::WithParamInterface<CaretCase> {
protected:
    // The selection the widget shows, in the model's characters.
    std::pair<int, int> shownSelection(const forms::Control& c) {
        QWidget* w = platform.renderer().widgetOf(c);
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->hasSelectedText()) return {line->cursorPosition(), 0};
            return {line->selectionStart(), line->selectionLength()};
        }
        auto* multi = qobject_cast<QPlainTextEdit*>(w);
        if (!multi) return {kAny, kAny};
        const QTextCursor cur = multi->textCursor();
        // Each line end the widget holds as one character is two in the model.
        const auto model = [multi](int at) {
            return at + static_cast<int>(multi->toPlainText().left(at).count(QLatin1Char('\n')));
        };
        const int start = model(cur.selectionStart());
        return {start, model(cur.selectionEnd()) - start};
    }
};

TEST_P(CaretKeys, ModelAndScreenFollowTheKeys) {
    const CaretCase& c = GetParam();
    forms::Control* control = f->find(c.control);
    ASSERT_NE(control, nullptr);
    auto* box = dynamic_cast<forms::TextBox*>(control);
    auto* combo = dynamic_cast<forms::ComboBox*>(control);
    auto* mask = dynamic_cast<forms::MaskedEdit*>(control);
    ASSERT_TRUE(box || combo || mask);
    if (box) {
        box->setText(c.text);
        box->setMaxLength(c.maxLength);
        box->setPasswordChar(c.passwordChar);
    } else if (combo) {
        combo->setText(c.text);
    } else {
        mask->setText(c.text);
    }
    QGuiApplication::clipboard()->setText(c.clipboard ? c.clipboard : "12");
    control->setFocus();
    if (box) box->setSelStart(c.caret);
    else if (combo) combo->setSelStart(c.caret);
    else mask->setSelStart(c.caret);
    QCoreApplication::processEvents();

    for (const char* step : c.keys) {
        press(step);
        if (HasFatalFailure()) return;
    }

    const std::string text = box ? box->text() : combo ? combo->text() : mask->text();
    EXPECT_EQ(text, c.after ? c.after : c.text);
    EXPECT_EQ(shownText(*control), text);
    EXPECT_EQ(box ? box->selStart() : combo ? combo->selStart() : mask->selStart(), c.selStart);
    EXPECT_EQ(box ? box->selLength() : combo ? combo->selLength() : mask->selLength(), c.selLength);
    EXPECT_EQ(shownSelection(*control), std::make_pair(c.selStart, c.selLength));
    const char* clipboard = c.clipboardAfter ? c.clipboardAfter : c.clipboard ? c.clipboard : "12";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), clipboard);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CaretKeys, ::testing::ValuesIn(kCaretCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Page Up and Page Down in a box of more lines than it shows: a page is the
// lines on show, whole lines of the text or lines its width wraps.
class PageKeys : public KeysWindow {
protected:
    QPlainTextEdit* notes() {
        return qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(f->TxtNotas));
    }

    // The line on screen that holds the caret, counted from the text's first.
    int caretLine() {
        const QTextCursor cur = notes()->textCursor();
        int line = 0;
        for (QTextBlock b = notes()->document()->begin(); b != cur.block(); b = b.next())
            line += b.layout()->lineCount();
        return line + cur.block().layout()->lineForTextPosition(cur.positionInBlock()).lineNumber();
    }

    // How many lines the box shows whole, its text scrolled to the top.
    int linesOnShow() {
        QPlainTextEdit* box = notes();
        QTextCursor cur(box->document());
        int lines = 0;
        int top = -1;
        while (true) {
            const QRect r = box->cursorRect(cur);
            if (r.top() != top) {
                if (r.top() < 0 || r.bottom() >= box->viewport()->height()) break;
                top = r.top();
                ++lines;
            }
            if (!cur.movePosition(QTextCursor::NextCharacter)) break;
        }
        return lines;
    }

    void start(const std::string& text) {
        f->TxtNotas.setText(text);
        f->TxtNotas.setFocus();
        f->TxtNotas.setSelStart(0);
        QCoreApplication::processEvents();
    }
};

TEST_F(PageKeys, PageDownAndUpGoAPageOfLines) {
    std::string text;
    for (int i = 10; i < 40; ++i) text += "L" + std::to_string(i) + "\r\n";
    start(text);
    const int page = linesOnShow();
    ASSERT_GE(page, 3);

    press("PgDown");
    EXPECT_EQ(caretLine(), page);
    EXPECT_EQ(f->TxtNotas.selStart(), page * 5);  // "Lnn" and its CR LF
    press("PgDown");
    EXPECT_EQ(caretLine(), 2 * page);
    EXPECT_EQ(f->TxtNotas.selStart(), 2 * page * 5);
    press("PgUp");
    EXPECT_EQ(caretLine(), page);
    EXPECT_EQ(f->TxtNotas.selStart(), page * 5);
}

TEST_F(PageKeys, PageDownGoesAPageOfWrappedLines) {
    // One paragraph the box's width wraps into many lines.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "palabra ";
    start(text);
    const int page = linesOnShow();
    ASSERT_GE(page, 3);
    ASSERT_GT(notes()->document()->firstBlock().layout()->lineCount(), 2 * page);

    press("PgDown");
    EXPECT_EQ(caretLine(), page);
    // The model holds the caret the widget shows.
    EXPECT_EQ(f->TxtNotas.selStart(), notes()->textCursor().position());
    press("PgUp");
    EXPECT_EQ(caretLine(), 0);
    EXPECT_EQ(f->TxtNotas.selStart(), 0);
}

}  // namespace

namespace {

// The keys of a closed pick-only list of 20 items ("01" to "20"), its
// opened list 8 rows high: the item each key chooses from a starting one,
// and whether it raised Click (one for each change, none at the ends).
struct ListKeyCase {
    const char* name;
    const char* start;  // the item chosen at the start (nullptr: none)
    std::vector<const char*> keys;
    const char* chosen;  // "" for none
    int clicks;
};

void PrintTo(const ListKeyCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const std::vector<ListKeyCase> kListKeyCases = {
    {"HomeGoesToTheFirst", "05", {"Home"}, "01", 1},
    {"HomeOnTheFirstStays", "01", {"Home"}, "01", 0},
    {"HomeWithNoneChosenChoosesTheFirst", nullptr, {"Home"}, "01", 1},
    {"EndGoesToTheLast", "02", {"End"}, "20", 1},
    {"EndOnTheLastStays", "20", {"End"}, "20", 0},
    {"EndWithNoneChosenChoosesTheLast", nullptr, {"End"}, "20", 1},
    {"LeftIsUp", "05", {"Left"}, "04", 1},
    {"LeftOnTheFirstStays", "01", {"Left"}, "01", 0},
    {"RightIsDown", "01", {"Right"}, "02", 1},
    {"RightOnTheLastStays", "20", {"Right"}, "20", 0},
    {"RightTwiceClicksTwice", "01", {"Right", "Right"}, "03", 2},
    {"UpOnTheFirstStays", "01", {"Up"}, "01", 0},
    // With nothing chosen there is no item before.
    {"UpWithNoneChosenStays", nullptr, {"Up"}, "", 0},
    {"LeftWithNoneChosenStays", nullptr, {"Left"}, "", 0},
    {"DownOnTheLastStays", "20", {"Down"}, "20", 0},
    // A page goes to the far row of the eight on show from the choice.
    {"PageDownGoesToTheEndOfThePage", "01", {"PgDown"}, "08", 1},
    {"PageDownTwice", "01", {"PgDown", "PgDown"}, "15", 2},
    {"PageDownStopsAtTheLast", "15", {"PgDown"}, "20", 1},
    {"PageDownOnTheLastStays", "20", {"PgDown"}, "20", 0},
    {"PageDownWithNoneChosen", nullptr, {"PgDown"}, "08", 1},
    {"PageUpGoesToTheStartOfThePage", "20", {"PgUp"}, "13", 1},
    {"PageUpStopsAtTheFirst", "05", {"PgUp"}, "01", 1},
    {"PageUpOnTheFirstStays", "01", {"PgUp"}, "01", 0},
    {"PageUpFromTheSixthGoesToTheFirst", "06", {"PgUp"}, "01", 1},
    {"EndThenPageUpToTheFirst", nullptr, {"End", "PgUp", "PgUp", "PgUp"}, "01", 4},
};
// clang-format on

class ClosedListKeys : public KeysWindow, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ClosedListKeys, ChooseAsTheClassicListAndClickForEachChange) {
    const ListKeyCase& c = GetParam();
    forms::ComboBox& list = listOfTwenty();
    if (c.start) list.setText(c.start);
    list.setFocus();
    QCoreApplication::processEvents();
    f->log.clear();

    for (const char* step : c.keys) {
        press(step);
        if (HasFatalFailure()) return;
    }

    EXPECT_EQ(list.text(), c.chosen);
    EXPECT_EQ(f->log, std::vector<std::string>(static_cast<std::size_t>(c.clicks), "Click CboLista"));
    auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(list));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText().toStdString(), c.chosen);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->maxVisibleItems(), forms::ComboBox::kListRows);
    EXPECT_EQ(focused(), combo);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosedListKeys, ::testing::ValuesIn(kListKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same keys in the opened list move its highlight as they move the
// closed list's choice; Enter then keeps it, with one Click for a change.
class OpenedListKeys : public KeysWindow, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(OpenedListKeys, HighlightAsTheClosedListChooses) {
    const ListKeyCase& c = GetParam();
    forms::ComboBox& list = listOfTwenty();
    if (c.start) list.setText(c.start);
    list.setFocus();
    QCoreApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(list));
    ASSERT_NE(combo, nullptr);
    f->log.clear();

    press("F4");
    ASSERT_TRUE(combo->view()->isVisible());
    for (const char* step : c.keys) {
        press(step);
        if (HasFatalFailure()) return;
    }
    press("Return");

    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(list.text(), c.chosen);
    const bool changed = std::string(c.chosen) != (c.start ? c.start : "");
    EXPECT_EQ(f->log, std::vector<std::string>(changed ? 1 : 0, "Click CboLista"));
    EXPECT_EQ(focused(), combo);
}

INSTANTIATE_TEST_SUITE_P(Keys, OpenedListKeys, ::testing::ValuesIn(kListKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters typed in quick succession search the list by the prefix they
// form, closed or opened alike; one character repeated steps through the
// items it starts; after a pause a character starts a new search. "|" is
// the pause. The closed list clicks once for each search, when it ends on
// another item than it started from, never for the items on its way.
struct ListSearchCase {
    const char* name;
    const char* start;  // nullptr: none chosen
    const char* typed;
    const char* chosen;
    int closedClicks;  // the closed list clicks at the end of each search that changed it
};

void PrintTo(const ListSearchCase& c, std::ostream* os) { *os << c.name; }

const ListSearchCase kListSearchCases[] = {
    {"TwoKeysFormACode", "02", "01", "01", 1},
    {"TwoKeysFromNone", nullptr, "15", "15", 1},
    {"ARepeatedKeyStepsThroughItsItems", nullptr, "00", "02", 1},
    {"ARepeatedKeyStepsFromTheChoice", "05", "000", "08", 1},
    {"ARepeatedKeyFindsTheItemItSpellsFirst", "12", "11", "11", 1},
    {"TheSecondKeyGoesOnFromTheItemTheFirstFound", "03", "19", "19", 1},
    {"APrefixNoItemStartsWithKeepsTheChoice", nullptr, "21", "20", 1},
    {"APauseStartsANewSearch", nullptr, "1|5", "10", 1},
    {"APauseThenTheNextOfTheLetter", "10", "1|1", "12", 2},
};

class ListSearch : public KeysWindow, public ::testing::WithParamInterface<ListSearchCase> {
protected:
    void typeSearch(const char* typed) {
        for (const char* k = typed; *k; ++k) {
            if (*k == '|') {
                QTest::qWait(QApplication::keyboardInputInterval() + 150);
                continue;
            }
            QTest::keyClick(focused(), *k);
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(ListSearch, ClosedAndOpenedListsFindTheSameItem) {
    const ListSearchCase& c = GetParam();
    forms::ComboBox& list = listOfTwenty();
    auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(list));
    ASSERT_NE(combo, nullptr);
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "closed");
        list.setListIndex(-1);
        if (c.start) list.setText(c.start);
        list.setFocus();
        QCoreApplication::processEvents();
        // The search before has ended.
        QTest::qWait(QApplication::keyboardInputInterval() + 150);
        f->log.clear();
        if (opened) {
            press("F4");
            ASSERT_TRUE(combo->view()->isVisible());
        }
        typeSearch(c.typed);
        if (opened) press("Return");
        else QTest::qWait(QApplication::keyboardInputInterval() + 150);  // the search ends
        EXPECT_EQ(list.text(), c.chosen);
        const int clicks = opened ? (std::string(c.chosen) != (c.start ? c.start : "") ? 1 : 0)
                                  : c.closedClicks;
        EXPECT_EQ(f->log, std::vector<std::string>(static_cast<std::size_t>(clicks), "Click CboLista"));
        EXPECT_FALSE(combo->view()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ListSearch, ::testing::ValuesIn(kListSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One key from every starting item of the 20: the item it chooses from
// none chosen, then from "01" to "20" ("--": none).
struct ListKeyRow {
    const char* name;
    const char* key;
    const char* chosen;
};

void PrintTo(const ListKeyRow& r, std::ostream* os) { *os << r.name; }

// clang-format off
const ListKeyRow kListKeyRows[] = {
    //                        none  01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20
    {"Home",     "Home",     "01 |  01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01"},
    {"End",      "End",      "20 |  20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
    {"Left",     "Left",     "-- |  01 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19"},
    {"Up",       "Up",       "-- |  01 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19"},
    {"Right",    "Right",    "01 |  02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 20"},
    {"Down",     "Down",     "01 |  02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 20"},
    {"PageUp",   "PgUp",     "01 |  01 01 01 01 01 01 01 01 02 03 04 05 06 07 08 09 10 11 12 13"},
    {"PageDown", "PgDown",   "08 |  08 09 10 11 12 13 14 15 16 17 18 19 20 20 20 20 20 20 20 20"},
};
// clang-format on

class ClosedListKeyFromEveryItem : public KeysWindow, public ::testing::WithParamInterface<ListKeyRow> {};

TEST_P(ClosedListKeyFromEveryItem, ChoosesTheItemOfTheTableAndClicksOnlyOnAChange) {
    const ListKeyRow& r = GetParam();
    std::vector<std::string> expected;
    std::istringstream in(r.chosen);
    for (std::string item; in >> item;)
        if (item != "|") expected.push_back(item == "--" ? "" : item);
    ASSERT_EQ(expected.size(), 21u);
    forms::ComboBox& list = listOfTwenty();
    list.setFocus();
    auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(list));
    ASSERT_NE(combo, nullptr);

    for (int start = -1; start < 20; ++start) {
        const std::string from = start < 0 ? "none" : list.list(start);
        SCOPED_TRACE(std::string(r.key) + " from " + from);
        list.setListIndex(start);
        QCoreApplication::processEvents();
        f->log.clear();
        press(r.key);
        if (HasFatalFailure()) return;
        const std::string& chosen = expected[static_cast<std::size_t>(start + 1)];
        EXPECT_EQ(list.text(), chosen);
        const bool changed = chosen != (start < 0 ? "" : list.list(start));
        EXPECT_EQ(f->log, std::vector<std::string>(changed ? 1 : 0, "Click CboLista"));
        EXPECT_EQ(combo->currentText().toStdString(), chosen);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(focused(), combo);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosedListKeyFromEveryItem, ::testing::ValuesIn(kListKeyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The opened list with nothing highlighted: the first key highlights the
// item that the same key chooses in the closed list from none chosen (the
// table's "none" column), which F4 and Enter then keep.
class OpenedListFirstKey : public KeysWindow, public ::testing::WithParamInterface<ListKeyRow> {};

TEST_P(OpenedListFirstKey, HighlightsWhereTheClosedListsKeyChoosesFromNone) {
    const ListKeyRow& r = GetParam();
    std::istringstream in(r.chosen);
    std::string fromNone;
    in >> fromNone;
    if (fromNone == "--") fromNone.clear();
    forms::ComboBox& list = listOfTwenty();
    list.setFocus();
    auto* combo = qobject_cast<QComboBox*>(platform.renderer().widgetOf(list));
    ASSERT_NE(combo, nullptr);

    for (const char* close : {"F4", "Return"}) {
        SCOPED_TRACE(std::string("F4, ") + r.key + ", " + close);
        list.setListIndex(-1);
        QCoreApplication::processEvents();
        f->log.clear();
        press("F4");
        ASSERT_TRUE(combo->view()->isVisible());
        press(r.key);
        const QModelIndex current = combo->view()->currentIndex();
        const bool highlighted = current.isValid() && combo->view()->selectionModel()->isSelected(current);
        EXPECT_EQ(highlighted ? combo->itemText(current.row()).toStdString() : std::string(), fromNone);
        EXPECT_EQ(list.listIndex(), -1);
        press(close);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(list.text(), fromNone);
        EXPECT_EQ(combo->currentText().toStdString(), fromNone);
        EXPECT_EQ(f->log, std::vector<std::string>(fromNone.empty() ? 0 : 1, "Click CboLista"));
        EXPECT_EQ(focused(), combo);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OpenedListFirstKey, ::testing::ValuesIn(kListKeyRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The clipboard keys of a date box: a copy holds the selection as shown,
// literals and all; a cut leaves the prompts; a paste types the clipboard
// character by character, so only what fits the mask enters, with a Change
// for each change.
struct DateClipboardCase {
    const char* name;
    const char* start;      // the date box's text ("": its prompts)
    const char* clipboard;  // on the clipboard before the keys
    std::vector<const char*> keys;
    const char* shown;
    int selStart, selLength;
    const char* clipboardAfter;
    std::vector<std::string> changes;  // the text at each Change
};

void PrintTo(const DateClipboardCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const std::vector<DateClipboardCase> kDateClipboardCases = {
    {"CtrlCCopiesWithTheLiterals", "15/06/2000", "old", {"Home", "Shift+End", "Ctrl+C"}, "15/06/2000", 0, 10,
     "15/06/2000", {}},
    {"CtrlInsertCopies", "15/06/2000", "old",
     {"End", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Left", "Ctrl+Ins"}, "15/06/2000", 5, 5,
     "/2000", {}},
    {"CtrlXCutsLeavingThePrompts", "15/06/2000", "old",
     {"Home", "Shift+Right", "Shift+Right", "Shift+Right", "Shift+Right", "Shift+Right", "Ctrl+X"}, "__/__/2000", 0,
     0, "15/06", {"__/__/2000"}},
    {"ShiftDeleteCuts", "15/06/2000", "old", {"End", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Del"},
     "15/06/____", 6, 0, "2000", {"15/06/____"}},
    {"CtrlVTypesTheClipboard", "", "15/06/2000", {"Ctrl+V"}, "15/06/2000", 10, 0, "15/06/2000",
     {"1_/__/____", "15/__/____", "15/0_/____", "15/06/____", "15/06/2___", "15/06/20__", "15/06/200_",
      "15/06/2000"}},
    {"ShiftInsertPastesOnlyWhatFits", "", "1a5-06x", {"Shift+Ins"}, "15/06/____", 6, 0, "1a5-06x",
     {"1_/__/____", "15/__/____", "15/0_/____", "15/06/____"}},
    {"CtrlVTypesOverTheSelection", "15/06/2000", "31", {"Home", "Shift+Right", "Shift+Right", "Ctrl+V"},
     "31/06/2000", 3, 0, "31", {"3_/06/2000", "31/06/2000"}},
    // A paste takes the clipboard's first line only.
    {"PasteTakesTheFirstLine", "", "12\n34", {"Ctrl+V"}, "12/__/____", 3, 0, "12\n34", {"1_/__/____", "12/__/____"}},
    {"ShiftDeleteWithoutASelectionOnlyDeletes", "15/06/2000", "old", {"Home", "Shift+Del"}, "_5/06/2000", 0, 0,
     "old", {"_5/06/2000"}},
    {"CutThenPasteGivesTheDateBack", "15/06/2000", "old", {"Home", "Shift+End", "Ctrl+X", "Ctrl+V"}, "15/06/2000",
     10, 0, "15/06/2000",
     {"__/__/____", "1_/__/____", "15/__/____", "15/0_/____", "15/06/____", "15/06/2___", "15/06/20__",
      "15/06/200_", "15/06/2000"}},
};
// clang-format on

class DateClipboardKeys : public KeysWindow, public ::testing::WithParamInterface<DateClipboardCase> {};

TEST_P(DateClipboardKeys, CopyCutAndPasteAsTheMaskAllows) {
    const DateClipboardCase& c = GetParam();
    forms::MaskedEdit& date = f->MkeFecha;
    date.setText(c.start);
    QGuiApplication::clipboard()->setText(c.clipboard);
    date.setFocus();
    QCoreApplication::processEvents();
    f->log.clear();

    for (const char* step : c.keys) {
        press(step);
        if (HasFatalFailure()) return;
    }

    EXPECT_EQ(date.text(), c.shown);
    EXPECT_EQ(shownText(date), c.shown);
    EXPECT_EQ(date.selStart(), c.selStart);
    EXPECT_EQ(date.selLength(), c.selLength);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboardAfter);
    std::vector<std::string> changes;
    for (const std::string& e : c.changes) changes.push_back("Change MkeFecha " + e);
    EXPECT_EQ(f->log, changes);
}

INSTANTIATE_TEST_SUITE_P(Date, DateClipboardKeys, ::testing::ValuesIn(kDateClipboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
