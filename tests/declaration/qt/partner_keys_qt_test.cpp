// A partner row filled and saved by a user who never touches the mouse: the
// scroll bar that pages the partner columns is a tab stop between the rows
// and the columns it brings in, the arrow keys turn its pages, and
// "&Grabar" stores what was typed. The wheel over a list the user is not in
// changes nothing stored.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QScrollBar>
#include <QTest>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/qt/renderer.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"

namespace {

using declaration::Frm938;

constexpr const char* kPartnerRow = "Debe consignar toda la información de los principales socios.";

class PartnerKeysQt : public declaration_qt::NewDeclarationQt {
protected:
    // Keys go where the user's keyboard focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }
    // One notch of the wheel (up when `notches` > 0) with the pointer over
    // the middle of `c`, delivered as the window system delivers it: to the
    // widget under the pointer, on to its parents while none takes it.
    void wheel(const forms::Control& c, int notches) {
        QWidget* w = platform.renderer().widgetOf(c);
        ASSERT_NE(w, nullptr);
        wheel(*w, notches);
    }
    static void wheel(QWidget& w, int notches) {
        QWidget* top = w.window();
        const QPoint inTop = w.mapTo(top, w.rect().center());
        QWidget* under = top->childAt(inTop);
        ASSERT_NE(under, nullptr);
        const QPoint at = under->mapFrom(top, inTop);
        QWheelEvent e(QPointF(at), QPointF(under->mapToGlobal(at)), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(under, &e);
        QCoreApplication::processEvents();
    }
    static std::string nameOf(const forms::Control* c) {
        if (!c) return "(none)";
        return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
    }
    // Tab until `target` holds the focus, `backwards` with Shift; false when
    // the whole cycle went round without it.
    bool tabTo(Frm938& f, const forms::Control& target, bool backwards = false) {
        for (int i = 0; i < 200 && f.activeControl() != &target; ++i) {
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return f.activeControl() == &target &&
               QApplication::focusWidget() == platform.renderer().widgetOf(target);
    }
    // The taxpayer's declaration opened on the screen with the partners'
    // page in front (the first tab's checks, which this declaration does not
    // pass yet, are not what is tried here).
    Frm938& openPartnersPage() {
        Frm938& f = showNewForm();
        if (HasFailure()) return f;
        f.frame1[5].setVisible(true);
        f.SSTab1.setTab(5);
        f.SSTab4.setTab(1);
        f.cboTipoSocio(0).setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.cboTipoSocio(0).isShown());
        return f;
    }
    // Partner 1 a person with a DNI: type 01, document 01, its number, the
    // name, 40 % and the birth and partner dates.
    void fillDniRow(Frm938& f) {
        const auto choose = [](forms::ComboBox& list, const std::string& code) {
            for (int i = 0; i < list.listCount(); ++i)
                if (list.list(i).rfind(code, 0) == 0) list.setListIndex(i);
        };
        choose(f.cboTipoSocio(0), "01");
        choose(f.CmbTipDoc(0), "01");
        ASSERT_EQ(f.TxtValor.text(245), "01");
        f.TxtValor.setText(250, "12345678");
        f.TxtAccion[10].setText("JUAN PEREZ");
        f.TxtValor.setText(265, "40");
        f.MaskEdBox(1).setText("15/06/1970");
        f.MaskEdBox(6).setText("01/03/2000");
    }

    // Partner 1 of type `typeCode` filled by keys: the name, the bar turned
    // to the page of the countries, the first country, 40 % and the date
    // 01/03/2000. Returns the country's code.
    std::string fillRowWithKeys(Frm938& f, const std::string& typeCode) {
        for (int i = 0; i < 6 && f.TxtValor.text(240) != typeCode; ++i) press(Qt::Key_Down);
        EXPECT_EQ(f.TxtValor.text(240), typeCode);
        press(Qt::Key_Tab);
        EXPECT_EQ(f.activeControl(), &f.TxtAccion[10]);
        type("ANDES HOLDING");
        EXPECT_TRUE(tabTo(f, f.HScrollSocios));
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        EXPECT_EQ(f.HScrollSocios.value(), 3);
        EXPECT_TRUE(f.fraSoc03.visible());
        EXPECT_TRUE(f.fraSoc05.visible());
        press(Qt::Key_Tab);
        EXPECT_EQ(f.activeControl(), &f.cboPais(0));
        press(Qt::Key_Down);  // the blank item
        press(Qt::Key_Down);  // the first country
        const std::string country = f.TxtValor.text(260);
        EXPECT_EQ(country.size(), 4u);
        EXPECT_NE(f.txtPais[0].text(), "");
        press(Qt::Key_Tab);
        EXPECT_EQ(f.activeControl(), &f.TxtValor(265));
        type("40");
        press(Qt::Key_Tab);
        EXPECT_EQ(f.activeControl(), &f.MaskEdBox(6));
        type("01032000");
        EXPECT_EQ(f.MaskEdBox(6).text(), "01/03/2000");
        return country;
    }
};

// The bar stands after the last partner row and before the columns it
// pages in: Tab reaches it from the row, Shift+Tab goes back to the row, and
// it shows that it holds the focus.
TEST_F(PartnerKeysQt, TheScrollBarStandsBetweenTheRowsAndTheColumnsItPages) {
    Frm938& f = openPartnersPage();
    if (HasFailure()) return;
    ASSERT_TRUE(tabTo(f, f.HScrollSocios));
    auto* widget = qobject_cast<QScrollBar*>(platform.renderer().widgetOf(f.HScrollSocios));
    ASSERT_NE(widget, nullptr);
    const QImage focusedLook = widget->grab().toImage();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(f.activeControl()), "TxtValor(4)");
    EXPECT_NE(widget->grab().toImage(), focusedLook);
    press(Qt::Key_Tab);
    EXPECT_EQ(nameOf(f.activeControl()), "HScrollSocios");
    EXPECT_EQ(QApplication::focusWidget(), widget);
    EXPECT_TRUE(answers->texts.empty());
}

// Type and name typed, Tab on to the bar, Right twice to the page of the
// countries, percentages and dates, Tab to the country, and Alt+G: the
// row is whole and stored.
TEST_F(PartnerKeysQt, APartnerRowIsFilledAndSavedWithKeysAlone) {
    Frm938& f = openPartnersPage();
    if (HasFailure()) return;
    // Type "04", a foreign company.
    const std::string country = fillRowWithKeys(f, "04");
    if (HasFailure()) return;
    // Whole as the checks read a row: the fields of a foreign company are
    // filled and the rest is closed to it.
    EXPECT_FALSE(f.CmbTipDoc(0).enabled());
    EXPECT_FALSE(f.TxtValor(250).enabled());
    EXPECT_FALSE(f.MaskEdBox(1).enabled());

    press(Qt::Key_G, Qt::AltModifier);  // "&Grabar"
    EXPECT_FALSE(f.AlgunCambio);
    ASSERT_FALSE(answers->texts.empty());
    EXPECT_NE(answers->texts.back().find("ha sido grabada"), std::string::npos);
    EXPECT_EQ(std::count(answers->texts.begin(), answers->texts.end(), kPartnerRow), 0);
    EXPECT_EQ(stored("240"), "04");
    EXPECT_EQ(stored("260"), country);
    EXPECT_EQ(stored("265"), "40");
    EXPECT_EQ(stored("270"), "20000301");
}

// A partner of type 03 with a country, its type changed to 04 in the
// opened type list: the refilled country list shows the country box 260
// holds, and "&Grabar" stores that country.
TEST_F(PartnerKeysQt, ATypeChangeShowsTheCountryTheRowStores) {
    Frm938& f = openPartnersPage();
    if (HasFailure()) return;
    const std::string country = fillRowWithKeys(f, "03");
    if (HasFailure()) return;
    const std::string item = f.cboPais(0).text();

    f.cboTipoSocio(0).setFocus();
    QCoreApplication::processEvents();
    press(Qt::Key_F4);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(f.TxtValor.text(240), "04");
    EXPECT_EQ(f.TxtValor.text(260), country);
    EXPECT_EQ(f.cboPais(0).text(), item);
    auto* countries = qobject_cast<QComboBox*>(platform.renderer().widgetOf(f.cboPais(0)));
    ASSERT_NE(countries, nullptr);
    EXPECT_EQ(countries->currentText().toStdString(), item);
    EXPECT_NE(f.txtPais[0].text(), "");

    press(Qt::Key_G, Qt::AltModifier);  // "&Grabar"
    ASSERT_FALSE(answers->texts.empty());
    EXPECT_NE(answers->texts.back().find("ha sido grabada"), std::string::npos) << answers->texts.back();
    EXPECT_EQ(stored("240"), "04");
    EXPECT_EQ(stored("260"), country);
}

// A wheel notch over a closed list moves it only when the user is in it:
// over partner 1's document type and over the partners' types while the
// focus is in partner 1's name, nothing changes and "&Grabar" stores the
// row as it was; in the document type, the notch chooses the next item.
TEST_F(PartnerKeysQt, AWheelChangesOnlyTheListTheUserIsIn) {
    Frm938& f = openPartnersPage();
    if (HasFailure()) return;
    fillDniRow(f);
    if (HasFailure()) return;
    f.HScrollSocios.setValue(1);  // the page of the documents
    press(Qt::Key_G, Qt::AltModifier);  // "&Grabar"
    ASSERT_FALSE(answers->texts.empty());
    ASSERT_NE(answers->texts.back().find("ha sido grabada"), std::string::npos) << answers->texts.back();
    const auto storedRow = [this] {
        std::vector<std::string> row;
        for (const char* box : {"240", "241", "245", "246", "250", "255"}) row.push_back(stored(box));
        return row;
    };
    const std::vector<std::string> saved = storedRow();
    ASSERT_EQ(saved, (std::vector<std::string>{"01", "-", "01", "-", "12345678", "19700615"}));

    f.TxtAccion[10].setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), platform.renderer().widgetOf(f.TxtAccion[10]));
    const int tab = f.SSTab1.tab();
    wheel(f.CmbTipDoc(0), -1);
    wheel(f.cboTipoSocio(0), 1);
    wheel(f.cboTipoSocio(1), -1);
    wheel(f.CmbTipDoc(1), -1);
    auto* headers = platform.renderer().widgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(headers, nullptr);
    const int header = headers->currentIndex();
    wheel(*headers, -1);
    EXPECT_EQ(headers->currentIndex(), header);
    EXPECT_EQ(f.TxtValor.text(240), "01");
    EXPECT_EQ(f.TxtValor.text(245), "01");
    EXPECT_EQ(f.cboTipoSocio(1).listIndex(), -1);
    EXPECT_EQ(f.CmbTipDoc(1).listIndex(), -1);
    EXPECT_EQ(f.MaskEdBox(1).text(), "15/06/1970");
    EXPECT_EQ(f.SSTab1.tab(), tab);
    EXPECT_EQ(f.activeControl(), &f.TxtAccion[10]);
    answers->texts.clear();
    press(Qt::Key_G, Qt::AltModifier);  // "&Grabar"
    ASSERT_FALSE(answers->texts.empty());
    EXPECT_NE(answers->texts.back().find("ha sido grabada"), std::string::npos) << answers->texts.back();
    EXPECT_EQ(storedRow(), saved);

    forms::ComboBox& docType = f.CmbTipDoc(0);
    docType.setFocus();
    QCoreApplication::processEvents();
    const int before = docType.listIndex();
    ASSERT_LT(before + 1, docType.listCount());
    wheel(docType, -1);
    EXPECT_EQ(docType.listIndex(), before + 1);
}

// Document type 00 OTROS takes a number of fifteen characters: box 250,
// one line high and right-aligned, keeps it on one line that scrolls with
// the caret both ways (Home shows its start), never wrapped onto a line out
// of sight.
TEST_F(PartnerKeysQt, ALongDocumentNumberStaysOnTheLineOnShow) {
    Frm938& f = openPartnersPage();
    if (HasFailure()) return;
    for (int i = 0; i < 6 && f.TxtValor.text(240) != "03"; ++i) press(Qt::Key_Down);
    ASSERT_EQ(f.TxtValor.text(240), "03");
    forms::ComboBox& docType = f.CmbTipDoc(0);
    int others = -1;
    for (int i = 0; i < docType.listCount(); ++i)
        if (docType.list(i).rfind("00", 0) == 0) others = i;
    ASSERT_GE(others, 0);
    docType.setFocus();
    QCoreApplication::processEvents();
    while (docType.listIndex() != others && docType.listIndex() < docType.listCount() - 1)
        press(Qt::Key_Down);
    ASSERT_EQ(docType.listIndex(), others);
    f.TxtValor(250).setFocus();
    QCoreApplication::processEvents();
    type("123456789012345");
    ASSERT_EQ(f.TxtValor.text(250), "123456789012345");

    auto* box = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(f.TxtValor(250)));
    ASSERT_NE(box, nullptr);
    QTextLayout* layout = box->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->lineCount(), 1);
    // The box is narrower than the number: its end is on show after the
    // last digit, and Home brings its start into sight, the caret with it.
    const auto onShow = [box](int position) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QRect r = box->cursorRect(at);
        return r.left() >= 0 && r.right() <= box->viewport()->width();
    };
    EXPECT_FALSE(onShow(0));
    EXPECT_TRUE(onShow(15));
    press(Qt::Key_Home);
    EXPECT_TRUE(onShow(0));
    EXPECT_TRUE(onShow(1));
    EXPECT_FALSE(onShow(15));
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect()));
    press(Qt::Key_End);
    EXPECT_TRUE(onShow(15));
    EXPECT_EQ(f.TxtValor.text(250), "123456789012345");
}

// A search typed into a partner's list and "&Grabar": what is stored is
// what choosing the search's last item with the arrows stores. The closed
// list chooses that item once the search ends (the next key, or the pause),
// not each item on its way: on the way to "04" lies "01", whose choice
// empties the country and the birth date; "00" is the item "00", not the
// second of the items "0" starts.
enum class PartnerList { Type, DocType };

struct PartnerSearchCase {
    const char* name;
    const char* rowType;  // the row as typed first: "04" with a country, "01" a DNI and birth date
    PartnerList list;
    bool opened;          // F4 first, Enter after
    const char* typed;
    const char* number;   // typed into box 250 afterwards, or nullptr
    bool whole;           // the row is whole then, and "&Grabar" stores the declaration
};

void PrintTo(const PartnerSearchCase& c, std::ostream* os) { *os << c.name; }

const PartnerSearchCase kPartnerSearchCases[] = {
    {"SameTypeRetypedKeepsTheCountry", "04", PartnerList::Type, false, "04", nullptr, true},
    {"AnotherTypeKeepsTheCountry", "04", PartnerList::Type, false, "03", nullptr, false},
    {"SameTypeRetypedKeepsTheBirthDate", "01", PartnerList::Type, false, "01", nullptr, true},
    {"OthersInTheOpenedDocumentList", "03", PartnerList::DocType, true, "00", "X12345", true},
    {"OthersInTheClosedDocumentList", "03", PartnerList::DocType, false, "00", "X12345", true},
};

// What a run left in partner 1's boxes and stored of them, and the
// messages "&Grabar" gave.
struct PartnerOutcome {
    std::vector<std::string> boxes;
    std::vector<std::string> stored;
    std::vector<std::string> messages;
    bool operator==(const PartnerOutcome&) const = default;
};

void PrintTo(const PartnerOutcome& o, std::ostream* os) {
    *os << "boxes";
    for (const std::string& s : o.boxes) *os << " [" << s << "]";
    *os << " stored";
    for (const std::string& s : o.stored) *os << " [" << s << "]";
    *os << " messages";
    for (const std::string& s : o.messages) *os << " [" << s << "]";
}

class PartnerListSearchQt : public PartnerKeysQt, public ::testing::WithParamInterface<PartnerSearchCase> {
protected:
    PartnerOutcome run(const PartnerSearchCase& c, bool byArrows) {
        state().gDB->execute("DELETE FROM DET WHERE doc_id_d = ?", {ruc});
        state().gDB->execute("DELETE FROM CAB WHERE doc_id_d = ?", {ruc});
        if (form && form->isLoaded()) form->unload();
        form.reset();
        answers->texts.clear();
        Frm938& f = openPartnersPage();
        if (HasFailure()) return {};
        if (std::string(c.rowType) == "01") fillDniRow(f);
        else fillRowWithKeys(f, c.rowType);
        if (HasFailure()) return {};
        forms::ComboBox& list = c.list == PartnerList::Type ? f.cboTipoSocio(0) : f.CmbTipDoc(0);
        f.HScrollSocios.setValue(1);  // the page of the documents
        list.setFocus();
        QCoreApplication::processEvents();
        // The search before has ended.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        if (c.opened) press(Qt::Key_F4);
        if (byArrows) {
            int target = -1;
            for (int i = 0; i < list.listCount(); ++i)
                if (target < 0 && list.list(i).rfind(c.typed, 0) == 0) target = i;
            EXPECT_GE(target, 0);
            auto* combo = widget<QComboBox>(list);
            const auto at = [&] { return c.opened ? combo->view()->currentIndex().row() : list.listIndex(); };
            for (int i = 0; i < 40 && at() != target; ++i) press(at() < target ? Qt::Key_Down : Qt::Key_Up);
        } else {
            type(c.typed);
        }
        if (c.opened) press(Qt::Key_Return);
        EXPECT_EQ(list.text().substr(0, 2), c.typed);
        if (c.number) {
            f.TxtValor(250).setFocus();
            QCoreApplication::processEvents();
            type(c.number);
        }
        press(Qt::Key_G, Qt::AltModifier);  // "&Grabar"
        PartnerOutcome out;
        for (const char* box : {"240", "245", "250", "255", "260"}) out.stored.push_back(stored(box));
        for (int box : {240, 245, 250, 260}) out.boxes.push_back(f.TxtValor.text(box));
        out.boxes.push_back(f.MaskEdBox(1).text());
        out.messages = answers->texts;
        return out;
    }
};

TEST_P(PartnerListSearchQt, StoresWhatTheArrowsToItsLastItemStore) {
    const PartnerSearchCase& c = GetParam();
    const PartnerOutcome byArrows = run(c, true);
    if (HasFailure()) return;
    const PartnerOutcome typed = run(c, false);
    if (HasFailure()) return;
    EXPECT_EQ(typed, byArrows);
    EXPECT_EQ(typed.boxes[c.list == PartnerList::Type ? 0 : 1], c.typed);
    const std::string row = c.rowType;
    if (row == "01") {
        EXPECT_EQ(typed.boxes[4], "15/06/1970");
    } else if (row == "04") {
        EXPECT_EQ(typed.boxes[3].size(), 4u);
    }
    if (!c.whole) return;
    ASSERT_FALSE(typed.messages.empty());
    EXPECT_NE(typed.messages.back().find("ha sido grabada"), std::string::npos) << typed.messages.back();
    EXPECT_EQ(typed.stored[c.list == PartnerList::Type ? 0 : 1], c.typed);
    if (row == "01") {
        EXPECT_EQ(typed.stored[3], "19700615");
    } else if (row == "04") {
        EXPECT_EQ(typed.stored[4], typed.boxes[3]);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PartnerListSearchQt, ::testing::ValuesIn(kPartnerSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
