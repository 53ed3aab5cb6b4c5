// The declaration's windows driven by keys alone, offscreen: a closed
// list's page keys, its opened list's first key, closing keys, Tab and
// access keys, the undo of a text box after an edit and after a paste, and
// the clipboard of a text box and of the date box, each followed by
// "&Grabar" (the expenses register's "&Aceptar"), which stores what the
// window shows.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "annexes/frm_no_domic.h"
#include "apps/velmora-demo/demo_declaration.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/tab_control.h"
#include "platform/qt/renderer.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"

namespace {

using declaration::Frm938;

class KeysSavedQt : public declaration_qt::NewDeclarationQt {
protected:
    // A new declaration of a taxpayer without one, on the screen.
    Frm938& openNew() { return showNewForm(); }
    // The pages that hold `c` in front and `c` focused (the first tab's
    // checks, which open the other pages, are not what is tried here).
    void showAndFocus(Frm938& f, forms::Control& c) {
        for (forms::Control* k = &c; k && k->container(); k = k->container()) {
            k->setVisible(true);
            if (auto* tabs = dynamic_cast<forms::TabControl*>(k->container()))
                tabs->setTab(k->containerTab());
        }
        c.setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.activeControl(), &c);
    }
    // Keys go where the user's keyboard focus is; "Alt+Down" and the like
    // as QKeySequence spells them.
    static void press(const char* keys) {
        const QKeySequence seq(QString::fromLatin1(keys));
        ASSERT_EQ(seq.count(), 1) << keys;
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << keys;
        QTest::keyClick(w, seq[0].key(), seq[0].keyboardModifiers());
        QCoreApplication::processEvents();
    }
    // "&Grabar", and the message that says the declaration was stored.
    void save() {
        press("Alt+G");
        ASSERT_FALSE(answers->texts.empty());
        EXPECT_NE(answers->texts.back().find("ha sido grabada"), std::string::npos) << answers->texts.back();
    }
    std::string header(const char* column) {
        db::Recordset rs =
            state().gDB->query(std::string("SELECT ") + column + " FROM CAB WHERE doc_id_d = ?", {ruc});
        return rs.empty() ? std::string("-") : vb::Trim(rs[0].text());
    }
    // The demo's registered declaration in place of a new one.
    Frm938& openRegistered() {
        velmora_demo::writeDemoDeclaration(*demo);
        ruc = velmora_demo::demoDeclarationRuc();
        return showNewForm();
    }
    // Counts the list's Clicks, its own handler still run.
    static void countClicks(forms::ComboBox& list, int& clicks) {
        list.Click = [&clicks, click = list.Click] {
            ++clicks;
            if (click) click();
        };
    }
    std::string shownText(const forms::Control& c) {
        QWidget* w = platform.renderer().widgetOf(c);
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().toStdString();
        if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return multi->toPlainText().toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
        return "(no widget)";
    }

};

// Zone list 209: End, then Page Up back to the first zone; then F4, Down
// and F4 keep the highlighted second zone. Box 209 follows each choice and
// is stored so.
TEST_F(KeysSavedQt, TheZoneTheListKeysChooseIsTheOneSaved) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    forms::ComboBox& zones = f.CmbZona;
    // The demo suite's six zones, "01" to "05" and "15": End chooses the
    // sixth, from which a page up goes back past the first.
    ASSERT_EQ(zones.listCount(), 6);
    showAndFocus(f, zones);
    if (HasFatalFailure()) return;
    int clicks = 0;
    const auto click = zones.Click;
    zones.Click = [&clicks, click] {
        ++clicks;
        click();
    };

    press("End");
    EXPECT_EQ(vb::Right(zones.text(), 2), "15");
    EXPECT_EQ(f.TxtValor.text(209), "15");
    press("PgUp");
    EXPECT_EQ(zones.listIndex(), 0);
    EXPECT_EQ(vb::Right(shownText(zones), 2), "01");
    EXPECT_EQ(f.TxtValor.text(209), "01");
    EXPECT_EQ(clicks, 2);

    clicks = 0;
    press("F4");
    auto* combo = widget<QComboBox>(zones);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    press("Down");
    press("F4");
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(zones.listIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(vb::Right(shownText(zones), 2), "02");
    EXPECT_EQ(f.TxtValor.text(209), "02");

    save();
    EXPECT_EQ(stored("209"), "02");
}

// The registered declaration's zone list 209, nothing chosen: opened and
// closed again without a move, by each closing key, it keeps nothing and
// raises no Click; box 209 stays empty and "&Grabar" stores no zone.
TEST_F(KeysSavedQt, AZoneListOpenedAndClosedWithoutAMoveKeepsNoZone) {
    Frm938& f = openRegistered();
    if (HasFailure()) return;
    forms::ComboBox& zones = f.CmbZona;
    ASSERT_EQ(zones.listIndex(), -1);
    const std::string box209 = f.TxtValor.text(209);
    const std::string stored209 = stored("209");
    ASSERT_NE(stored209, "01");
    showAndFocus(f, zones);
    if (HasFatalFailure()) return;
    int clicks = 0;
    countClicks(zones, clicks);
    auto* combo = widget<QComboBox>(zones);
    ASSERT_NE(combo, nullptr);

    const std::pair<const char*, const char*> openAndClose[] = {
        {"F4", "F4"}, {"Alt+Down", "Alt+Up"}, {"Alt+Down", "Return"}, {"F4", "Alt+Down"}};
    for (const auto& [open, close] : openAndClose) {
        SCOPED_TRACE(std::string(open) + ", " + close);
        press(open);
        EXPECT_TRUE(combo->view()->isVisible());
        press(close);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(zones.listIndex(), -1);
        EXPECT_EQ(shownText(zones), "");
        EXPECT_EQ(f.TxtValor.text(209), box209);
    }
    EXPECT_EQ(clicks, 0);

    save();
    EXPECT_EQ(stored("209"), stored209);
}

// The same list: the first Down in the opened list highlights the first
// zone, which F4 keeps and "&Grabar" stores.
TEST_F(KeysSavedQt, TheFirstDownInAnOpenedZoneListOfNoneChoosesTheFirstZone) {
    Frm938& f = openRegistered();
    if (HasFailure()) return;
    forms::ComboBox& zones = f.CmbZona;
    ASSERT_EQ(zones.listIndex(), -1);
    showAndFocus(f, zones);
    if (HasFatalFailure()) return;
    int clicks = 0;
    countClicks(zones, clicks);

    press("F4");
    press("Down");
    press("F4");
    EXPECT_EQ(zones.listIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(vb::Right(shownText(zones), 2), "01");
    EXPECT_EQ(f.TxtValor.text(209), "01");

    save();
    EXPECT_EQ(stored("209"), "01");
}

// The bank list of the payment by cheque, nothing chosen: F4, Down and F4
// choose the first bank, the one stored.
TEST_F(KeysSavedQt, TheFirstDownInTheOpenedBankListChoosesTheFirstBank) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    suite::FormaDePagoVXD& payment = f.FormaDePagoVXD1;
    showAndFocus(f, payment.OptCheque);
    if (HasFatalFailure()) return;
    press("Space");
    ASSERT_EQ(payment.formapago(), "C");
    ASSERT_GE(payment.CboBanco.listCount(), 2);
    ASSERT_EQ(payment.CboBanco.listIndex(), -1);
    showAndFocus(f, payment.CboBanco);
    if (HasFatalFailure()) return;
    int clicks = 0;
    countClicks(payment.CboBanco, clicks);

    press("F4");
    press("Down");
    press("F4");
    EXPECT_EQ(payment.CboBanco.listIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shownText(payment.CboBanco), payment.CboBanco.list(0));
    const std::string bank = payment.banco();
    EXPECT_FALSE(bank.empty());

    save();
    EXPECT_EQ(header("bcolibrad"), bank);
}

// The cheque number: an undo, then Backspace, then another undo gives the
// text the first undo left, not the character it took back; that is stored.
TEST_F(KeysSavedQt, TheEditAfterAnUndoIsUndoneAloneAndTheTextIsSaved) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    suite::FormaDePagoVXD& payment = f.FormaDePagoVXD1;
    showAndFocus(f, payment.OptCheque);
    if (HasFatalFailure()) return;
    press("Space");
    showAndFocus(f, payment.CboBanco);
    if (HasFatalFailure()) return;
    press("Down");
    showAndFocus(f, payment.TxtNumCheque);
    if (HasFatalFailure()) return;
    type("abc");
    press("Left");
    type("X");
    press("Ctrl+Z");
    ASSERT_EQ(payment.TxtNumCheque.text(), "abc");
    press("Backspace");
    ASSERT_EQ(payment.TxtNumCheque.text(), "ac");
    press("Ctrl+Z");
    EXPECT_EQ(payment.TxtNumCheque.text(), "abc");
    EXPECT_EQ(shownText(payment.TxtNumCheque), "abc");
    EXPECT_EQ(payment.numcheque(), "abc");

    save();
    EXPECT_EQ(header("nrocheque"), "abc");
}

// Shift+Delete with nothing selected in an amount box deletes the figure
// after the caret as Delete does; the clipboard keeps its text.
TEST_F(KeysSavedQt, ShiftDeleteWithoutASelectionDeletesAndLeavesTheClipboard) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    forms::TextBox& amount = f.TxtValor(300);
    showAndFocus(f, amount);
    if (HasFatalFailure()) return;
    QGuiApplication::clipboard()->setText("HELLO");
    type("179");
    press("Home");
    press("Shift+Del");
    EXPECT_EQ(amount.text(), "79");
    EXPECT_EQ(shownText(amount), "79");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "HELLO");

    save();
    EXPECT_EQ(stored("300"), "79");
}

// The cheque number: "123" typed, all of it typed over with "9", Ctrl+Z
// gives "123" back through the box (its Change keeps the number); an
// amount box's filter drops Ctrl+Z, so its figures stay. Both are stored
// as shown.
TEST_F(KeysSavedQt, TheTextAnUndoGivesBackIsTheOneSaved) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    suite::FormaDePagoVXD& payment = f.FormaDePagoVXD1;
    showAndFocus(f, payment.OptCheque);
    if (HasFatalFailure()) return;
    press("Space");
    ASSERT_EQ(payment.formapago(), "C");
    showAndFocus(f, payment.CboBanco);
    if (HasFatalFailure()) return;
    press("Down");
    ASSERT_FALSE(payment.banco().empty());
    showAndFocus(f, payment.TxtNumCheque);
    if (HasFatalFailure()) return;
    type("123");
    press("Shift+Home");
    type("9");
    ASSERT_EQ(payment.numcheque(), "9");
    press("Ctrl+Z");
    EXPECT_EQ(payment.TxtNumCheque.text(), "123");
    EXPECT_EQ(shownText(payment.TxtNumCheque), "123");
    EXPECT_EQ(payment.numcheque(), "123");

    forms::TextBox& amount = f.TxtValor(300);
    showAndFocus(f, amount);
    if (HasFatalFailure()) return;
    type("12345");
    press("Ctrl+Z");
    EXPECT_EQ(amount.text(), "12345");
    EXPECT_EQ(shownText(amount), "12345");

    save();
    EXPECT_EQ(header("nrocheque"), "123");
    EXPECT_EQ(stored("300"), "12345");
}

// Box 200, the date of the agrarian regime: a date typed is cut with its
// literals, leaving the prompts; another date typed in its place is then
// pasted over, character by character, with a Change for each. The date
// pasted is the date stored.
TEST_F(KeysSavedQt, TheDatePastedIntoBox200IsTheOneSaved) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    f.OptAgraria[1].userClick();
    ASSERT_TRUE(f.MkePeriodo.enabled());
    showAndFocus(f, f.MkePeriodo);
    if (HasFatalFailure()) return;
    QGuiApplication::clipboard()->setText("old");
    type("15062000");
    ASSERT_EQ(f.MkePeriodo.text(), "15/06/2000");

    press("Home");
    press("Shift+End");
    press("Ctrl+X");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "15/06/2000");
    EXPECT_EQ(f.MkePeriodo.text(), "__/__/____");
    EXPECT_EQ(shownText(f.MkePeriodo), "__/__/____");
    type("01062000");
    ASSERT_EQ(f.MkePeriodo.text(), "01/06/2000");
    std::vector<std::string> changes;
    f.MkePeriodo.Change = [&changes, &f, change = f.MkePeriodo.Change] {
        changes.push_back(f.MkePeriodo.text());
        change();
    };
    press("Home");
    press("Shift+End");
    press("Ctrl+V");
    EXPECT_EQ(f.MkePeriodo.text(), "15/06/2000");
    EXPECT_EQ(shownText(f.MkePeriodo), "15/06/2000");
    EXPECT_EQ(changes, (std::vector<std::string>{"1_/__/____", "15/__/____", "15/0_/____", "15/06/____",
                                                 "15/06/2___", "15/06/20__", "15/06/200_", "15/06/2000"}));
    EXPECT_TRUE(answers->texts.empty());

    save();
    EXPECT_EQ(stored("200"), "20000615");
}

// A date pasted whole meets the box's own check as one typed does.
TEST_F(KeysSavedQt, AnImpossibleDatePastedIntoBox200IsRefusedAsTyped) {
    Frm938& f = openNew();
    if (HasFailure()) return;
    f.OptAgraria[1].userClick();
    showAndFocus(f, f.MkePeriodo);
    if (HasFatalFailure()) return;
    QGuiApplication::clipboard()->setText("31/02/2000");
    press("Shift+Ins");
    EXPECT_EQ(f.MkePeriodo.text(), "31/02/2000");
    EXPECT_EQ(answers->texts, std::vector<std::string>{"La Fecha no es Válida."});
    EXPECT_EQ(f.activeControl(), &f.MkePeriodo);
}

// The drop-down lists of the declaration's windows, each with nothing
// chosen: the first key in the opened list highlights the item that the
// same key chooses in the closed list from none, Enter keeps it (one
// Click), and the window's own button stores it.
enum class ListOfNone { Zone, Bank, Taxpayer, Country };

struct FirstKeyCase {
    const char* name;
    ListOfNone list;
    const char* key;
    // The item highlighted: 'L' the last, 'P' a page on from the first
    // (the eighth, or the last of a shorter list), 'N' none.
    char item;
};

void PrintTo(const FirstKeyCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const FirstKeyCase kFirstKeyCases[] = {
    {"ZoneEnd",          ListOfNone::Zone,     "End",    'L'},
    {"ZonePageDown",     ListOfNone::Zone,     "PgDown", 'P'},
    {"ZoneUp",           ListOfNone::Zone,     "Up",     'N'},
    {"BankEnd",          ListOfNone::Bank,     "End",    'L'},
    {"BankPageDown",     ListOfNone::Bank,     "PgDown", 'P'},
    {"BankUp",           ListOfNone::Bank,     "Up",     'N'},
    {"TaxpayerEnd",      ListOfNone::Taxpayer, "End",    'L'},
    {"TaxpayerPageDown", ListOfNone::Taxpayer, "PgDown", 'P'},
    {"TaxpayerUp",       ListOfNone::Taxpayer, "Up",     'N'},
    {"CountryEnd",       ListOfNone::Country,  "End",    'L'},
    {"CountryPageDown",  ListOfNone::Country,  "PgDown", 'P'},
    {"CountryUp",        ListOfNone::Country,  "Up",     'N'},
};
// clang-format on

class ListsOfNoneQt : public KeysSavedQt {
protected:
    void TearDown() override {
        if (expenses && expenses->isLoaded()) expenses->unload();
        expenses.reset();
        KeysSavedQt::TearDown();
    }

    // The list's window on the screen, the list focused and nothing chosen.
    forms::ComboBox* open(ListOfNone list) {
        switch (list) {
            case ListOfNone::Zone: {
                Frm938& f = openRegistered();
                showAndFocus(f, f.CmbZona);
                return &f.CmbZona;
            }
            case ListOfNone::Bank: {
                Frm938& f = openNew();
                showAndFocus(f, f.FormaDePagoVXD1.OptCheque);
                if (HasFatalFailure()) return nullptr;
                press("Space");
                showAndFocus(f, f.FormaDePagoVXD1.CboBanco);
                return &f.FormaDePagoVXD1.CboBanco;
            }
            case ListOfNone::Taxpayer: {
                // The new declaration whose taxpayer is still to be chosen.
                form = std::make_unique<Frm938>(platform, state());
                form->iAccion = 0;
                EXPECT_NE(qttest::showActive(platform.renderer(), *form), nullptr);
                QCoreApplication::processEvents();
                EXPECT_EQ(form->activeControl(), &form->CmbRuc);
                return &form->CmbRuc;
            }
            case ListOfNone::Country: {
                state().gRucReg = ruc;
                state().gModoReg = "0";
                expenses = std::make_unique<annexes::FrmNoDomic>(platform, state());
                EXPECT_NE(qttest::showActive(platform.renderer(), *expenses), nullptr);
                type("ACME");
                press("Tab");
                return &expenses->cboPais;
            }
        }
        return nullptr;
    }

    // "&Grabar" (the register's "&Aceptar", its other boxes typed first),
    // and what was stored of the list's choice, `item`.
    void saveAndCheck(ListOfNone list, const std::string& item) {
        switch (list) {
            case ListOfNone::Zone:
                save();
                EXPECT_EQ(stored("209"), vb::Right(item, 2));
                return;
            case ListOfNone::Bank: {
                const std::string bank = form->FormaDePagoVXD1.banco();
                EXPECT_FALSE(bank.empty());
                save();
                EXPECT_EQ(header("bcolibrad"), bank);
                return;
            }
            case ListOfNone::Taxpayer:
                // The chosen taxpayer's declaration is the one made and stored.
                ruc = vb::Trim(vb::Left(item, 11));
                EXPECT_EQ(form->sRuc, ruc);
                save();
                EXPECT_NE(header("doc_id_d"), "-");
                return;
            case ListOfNone::Country:
                press("Tab");
                type("CALLE");
                acceptExpense(item);
                return;
        }
    }

    // The register's other boxes typed after the address, "&Aceptar", and
    // the row it stored: the country of `item`, the address "CALLE".
    void acceptExpense(const std::string& item) {
        for (const char* text : {"PAS", "X1", "100", "200", "30"}) {
            press("Tab");
            type(text);
        }
        press("Alt+A");
        EXPECT_FALSE(expenses->isLoaded());
        db::Recordset rs =
            state().gDB->query("SELECT cod_pais, direccion FROM F938NODOMIC WHERE doc_id_d = ?", {ruc});
        ASSERT_FALSE(rs.empty());
        EXPECT_EQ(rs[0].text(), vb::Left(item, 4));
        EXPECT_EQ(vb::Trim(rs[1].text()), "CALLE");
    }

    std::unique_ptr<annexes::FrmNoDomic> expenses;
};

// "No Sujeto a Retención": an amount with decimals, a negative one and one
// whose point may group thousands ("1.000") pasted with Shift+Insert are
// refused whole; one with grouping commas goes
// in as its number, which "&Aceptar" stores.
TEST_F(ListsOfNoneQt, AnAmountPastedIntoTheRegisterIsTheNumberStored) {
    forms::ComboBox* countries = open(ListOfNone::Country);
    if (HasFatalFailure()) return;
    ASSERT_NE(countries, nullptr);
    press("Down");
    const std::string country = countries->text();
    press("Tab");
    type("CALLE");
    for (const char* text : {"PAS", "X1"}) {
        press("Tab");
        type(text);
    }
    press("Tab");
    ASSERT_EQ(expenses->activeControl(), &expenses->txtSinRetencion);
    for (const char* refused : {"1,234.50", "-500", "1.234,50", "1.000"}) {
        SCOPED_TRACE(refused);
        QGuiApplication::clipboard()->setText(refused);
        press("Shift+Ins");
        EXPECT_EQ(expenses->txtSinRetencion.text(), "");
        EXPECT_EQ(shownText(expenses->txtSinRetencion), "");
    }
    QGuiApplication::clipboard()->setText("12,345");
    press("Shift+Ins");
    EXPECT_EQ(expenses->txtSinRetencion.text(), "12345");
    EXPECT_EQ(shownText(expenses->txtSinRetencion), "12345");
    for (const char* text : {"200", "30"}) {
        press("Tab");
        type(text);
    }
    press("Alt+A");
    EXPECT_FALSE(expenses->isLoaded());
    db::Recordset rs = state().gDB->query(
        "SELECT No_retencion, cod_pais FROM F938NODOMIC WHERE doc_id_d = ?", {ruc});
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(vb::Val(rs[0].text()), 12345);
    EXPECT_EQ(rs[1].text(), vb::Left(country, 4));
}

class OpenedListOfNoneSaved : public ListsOfNoneQt, public ::testing::WithParamInterface<FirstKeyCase> {};

TEST_P(OpenedListOfNoneSaved, TheFirstKeyHighlightsAsTheClosedListChoosesAndEnterKeepsIt) {
    const FirstKeyCase& c = GetParam();
    forms::ComboBox* list = open(c.list);
    if (HasFatalFailure()) return;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->listIndex(), -1);
    ASSERT_GE(list->listCount(), 2);
    int clicks = 0;
    countClicks(*list, clicks);
    auto* combo = widget<QComboBox>(*list);
    ASSERT_NE(combo, nullptr);

    press("F4");
    ASSERT_TRUE(combo->view()->isVisible());
    press(c.key);
    press("Return");
    EXPECT_FALSE(combo->view()->isVisible());
    const int last = list->listCount() - 1;
    const int expected = c.item == 'L' ? last : c.item == 'P' ? std::min(forms::ComboBox::kListRows - 1, last) : -1;
    EXPECT_EQ(list->listIndex(), expected);
    EXPECT_EQ(clicks, expected >= 0 ? 1 : 0);
    const std::string item = expected >= 0 ? list->list(expected) : std::string();
    EXPECT_EQ(shownText(*list), item);
    if (expected >= 0 && !HasFailure()) saveAndCheck(c.list, item);
}

INSTANTIATE_TEST_SUITE_P(Lists, OpenedListOfNoneSaved, ::testing::ValuesIn(kFirstKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The expenses register: the beneficiary, Tab, the country list opened
// and its first country highlighted, Tab: the list closes keeping it and
// the address takes what is typed next; "&Aceptar" stores both.
TEST_F(ListsOfNoneQt, TabInTheOpenedCountryListKeepsTheCountryAndMovesToTheAddress) {
    forms::ComboBox* countries = open(ListOfNone::Country);
    if (HasFatalFailure()) return;
    ASSERT_NE(countries, nullptr);
    ASSERT_EQ(countries->listIndex(), -1);
    auto* combo = widget<QComboBox>(*countries);
    ASSERT_NE(combo, nullptr);
    press("F4");
    press("Down");
    press("Tab");
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(countries->listIndex(), 0);
    EXPECT_EQ(expenses->activeControl(), &expenses->txtDireccion);
    type("CALLE");
    EXPECT_EQ(expenses->txtDireccion.text(), "CALLE");
    const std::string first = countries->list(0);
    EXPECT_EQ(expenses->lblPais.caption(), vb::Trim(vb::Mid(first, 5)));
    acceptExpense(first);
}

// The zone list open with its first zone highlighted: Tab, Shift+Tab or
// "&Grabar"'s access key close it keeping that zone (one Click) and then do
// what they do from the closed list; "&Grabar" stores the zone.
struct LeavingKeyCase {
    const char* name;
    std::vector<const char*> keys;  // after F4 and Down
    bool focusMoves;
};

void PrintTo(const LeavingKeyCase& c, std::ostream* os) { *os << c.name; }

const LeavingKeyCase kLeavingKeyCases[] = {
    {"Tab", {"Tab"}, true},
    {"ShiftTab", {"Shift+Tab"}, true},
    {"AccessKey", {}, false},
};

class ZoneListLeftOpen : public KeysSavedQt, public ::testing::WithParamInterface<LeavingKeyCase> {};

TEST_P(ZoneListLeftOpen, ClosesKeepingTheHighlightedZoneWhichGrabarStores) {
    const LeavingKeyCase& c = GetParam();
    Frm938& f = openRegistered();
    if (HasFailure()) return;
    forms::ComboBox& zones = f.CmbZona;
    ASSERT_EQ(zones.listIndex(), -1);
    showAndFocus(f, zones);
    if (HasFatalFailure()) return;
    int clicks = 0;
    countClicks(zones, clicks);
    auto* combo = widget<QComboBox>(zones);
    ASSERT_NE(combo, nullptr);

    press("F4");
    press("Down");
    for (const char* key : c.keys) press(key);
    if (c.focusMoves) {
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_NE(f.activeControl(), &zones);
        EXPECT_NE(QApplication::focusWidget(), combo);
    }
    save();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(zones.listIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(vb::Right(shownText(zones), 2), "01");
    EXPECT_EQ(f.TxtValor.text(209), "01");
    EXPECT_EQ(stored("209"), "01");
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoneListLeftOpen, ::testing::ValuesIn(kLeavingKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste is a step of its own: "ab" typed, Home, the clipboard pasted
// before it, and the undo gives "ab" back whole, the text stored.
struct PasteUndoCase {
    const char* name;
    const char* paste;
    const char* undo;
    bool cheque;  // the cheque number, else the name box 815
};

void PrintTo(const PasteUndoCase& c, std::ostream* os) { *os << c.name; }

const PasteUndoCase kPasteUndoCases[] = {
    {"ChequeCtrlVThenCtrlZ", "Ctrl+V", "Ctrl+Z", true},
    {"ChequeShiftInsertThenAltBackspace", "Shift+Ins", "Alt+Backspace", true},
    // The name box's filter drops Ctrl+V and Ctrl+Z; its keys paste and undo.
    {"Name815ShiftInsertThenAltBackspace", "Shift+Ins", "Alt+Backspace", false},
};

class PasteUndone : public KeysSavedQt, public ::testing::WithParamInterface<PasteUndoCase> {};

TEST_P(PasteUndone, TheUndoGivesBackTheTextBeforeThePasteWhichIsSaved) {
    const PasteUndoCase& c = GetParam();
    Frm938& f = openNew();
    if (HasFailure()) return;
    suite::FormaDePagoVXD& payment = f.FormaDePagoVXD1;
    forms::TextBox* box = &f.TxtNombreA;
    if (c.cheque) {
        showAndFocus(f, payment.OptCheque);
        if (HasFatalFailure()) return;
        press("Space");
        showAndFocus(f, payment.CboBanco);
        if (HasFatalFailure()) return;
        press("Down");
        box = &payment.TxtNumCheque;
    }
    showAndFocus(f, *box);
    if (HasFatalFailure()) return;
    QGuiApplication::clipboard()->setText("OLD");
    type("ab");
    const std::string typed = box->text();
    ASSERT_EQ(vb::UCase(typed), "AB");
    press("Home");
    press(c.paste);
    ASSERT_EQ(vb::UCase(box->text()), "OLDAB");
    press(c.undo);
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(shownText(*box), typed);

    save();
    if (c.cheque) EXPECT_EQ(header("nrocheque"), typed);
    else EXPECT_EQ(stored("815"), typed);
}

INSTANTIATE_TEST_SUITE_P(Boxes, PasteUndone, ::testing::ValuesIn(kPasteUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
