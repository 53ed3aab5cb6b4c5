// A partner row filled by a user who never touches the mouse: the scroll
// bar that pages the partner columns is a tab stop, the arrow keys turn its
// pages, and the columns it brings in are typed into.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "declaration/frm938.h"
#include "platform/qt/renderer.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_app_fixture.h"

namespace {

// Every message is answered OK and kept for the test to read.
class RecordingPlatform : public test_support::QtTestPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int, const std::string&) override {
        messages.push_back(prompt);
        return forms::vbOK;
    }
    std::vector<std::string> messages;
};

constexpr const char* kPartnerRow = "Debe consignar toda la información de los principales socios.";

class PartnerKeysQt : public test_support::AppFixture<RecordingPlatform> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useDemoSuite();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
    }

    void showActive(forms::Form& f) {
        f.show();
        QWidget* window = platform.renderer().windowOf(f);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Keys go where the user's keyboard focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }
    static void type(const char* text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, QString::fromUtf8(text));
        QCoreApplication::processEvents();
    }
    static std::string nameOf(const forms::Control* c) {
        if (!c) return "(none)";
        return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
    }
    // Tab until `target` holds the focus, `backwards` with Shift; false when
    // the whole cycle went round without it.
    bool tabTo(declaration::Frm938& f, const forms::Control& target, bool backwards = false) {
        for (int i = 0; i < 200 && f.activeControl() != &target; ++i) {
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return f.activeControl() == &target &&
               QApplication::focusWidget() == platform.renderer().widgetOf(target);
    }
    // The partners' page in front (the first tab's checks, which a new
    // declaration does not pass yet, are not what is tried here).
    static void openPartnersPage(declaration::Frm938& f) {
        f.frame1[5].setVisible(true);
        f.SSTab1.setTab(5);
        f.SSTab4.setTab(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.cboTipoSocio(0).isShown());
    }
};

// Tab reaches the scroll bar in its place, between the page's headers and
// the first partner row; the cycle on the first page holds it once.
TEST_F(PartnerKeysQt, TheScrollBarIsAStopOfThePartnerPage) {
    declaration::Frm938 f(platform, state());
    showActive(f);
    f.CmbRuc.userChoose(0);
    openPartnersPage(f);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tabTo(f, f.cboTipoSocio(0)));
    // The bar stands just before the first row (its white box, then its
    // type), as the design orders them.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(f.activeControl()), "TxtValor(0)");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(nameOf(f.activeControl()), "HScrollSocios");
    EXPECT_EQ(QApplication::focusWidget(), platform.renderer().widgetOf(f.HScrollSocios));
    auto* widget = qobject_cast<QScrollBar*>(platform.renderer().widgetOf(f.HScrollSocios));
    ASSERT_NE(widget, nullptr);
    const QImage focusedLook = widget->grab().toImage();
    press(Qt::Key_Tab);
    EXPECT_NE(widget->grab().toImage(), focusedLook);
    f.unload();
}

// Type, name, then Tab back to the bar, Right twice to the page of the
// countries, percentages and dates, Tab to the country: the row is whole
// and the checks no longer stop on it.
TEST_F(PartnerKeysQt, APartnerRowIsFilledWithKeysAlone) {
    declaration::Frm938 f(platform, state());
    showActive(f);
    f.CmbRuc.userChoose(0);
    openPartnersPage(f);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tabTo(f, f.cboTipoSocio(0)));
    // Down to the type "04", a foreign company.
    for (int i = 0; i < 6 && f.TxtValor.text(240) != "04"; ++i) press(Qt::Key_Down);
    ASSERT_EQ(f.TxtValor.text(240), "04");
    press(Qt::Key_Tab);
    ASSERT_EQ(f.activeControl(), &f.TxtAccion[10]);
    type("ANDES HOLDING");
    ASSERT_TRUE(tabTo(f, f.HScrollSocios, true));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(f.HScrollSocios.value(), 3);
    EXPECT_TRUE(f.fraSoc03.visible());
    EXPECT_TRUE(f.fraSoc05.visible());
    ASSERT_TRUE(tabTo(f, f.cboPais(0)));
    press(Qt::Key_Down);  // the blank item
    press(Qt::Key_Down);  // the first country
    EXPECT_NE(f.TxtValor.text(260), "");
    press(Qt::Key_Tab);
    ASSERT_EQ(f.activeControl(), &f.TxtValor(265));
    type("40");
    press(Qt::Key_Tab);
    ASSERT_EQ(f.activeControl(), &f.MaskEdBox(6));
    type("01032000");
    EXPECT_EQ(f.MaskEdBox(6).text(), "01/03/2000");
    EXPECT_EQ(f.TxtValor.text(265), "40");

    // Whole as the checks read a row: the fields of a foreign company are
    // filled and the rest is closed to it.
    EXPECT_NE(f.TxtAccion[10].text(), "");
    EXPECT_FALSE(f.CmbTipDoc(0).enabled());
    EXPECT_FALSE(f.TxtValor(250).enabled());
    EXPECT_FALSE(f.MaskEdBox(1).enabled());
    for (const std::string& m : platform.messages) EXPECT_NE(m, kPartnerRow);
    f.unload();
}

}  // namespace
