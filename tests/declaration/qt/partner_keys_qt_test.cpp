// A partner row filled and saved by a user who never touches the mouse: the
// scroll bar that pages the partner columns is a tab stop between the rows
// and the columns it brings in, the arrow keys turn its pages, and
// "&Grabar" stores what was typed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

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

// Document type 00 OTROS takes a number of fifteen characters: box 250,
// one line high, keeps it on one line that scrolls with the caret, never
// wrapped onto a line out of sight; "&Grabar" stores it whole.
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
    // The caret is on show, after the last digit and after Home.
    EXPECT_GE(box->cursorRect().x(), 0);
    EXPECT_LE(box->cursorRect().x(), box->viewport()->width());
    press(Qt::Key_Home);
    EXPECT_GE(box->cursorRect().x(), 0);
    EXPECT_LE(box->cursorRect().x(), box->viewport()->width());
    EXPECT_EQ(f.TxtValor.text(250), "123456789012345");
}

}  // namespace
