// The declaration forms driven as a user does, offscreen: the form's own
// click, the access keys and the keys that turn the tabs.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_background.h"
#include "tests/support/qt_test_app.h"

namespace {

class Frm938InputQt : public declaration_qt::DemoSuiteQt {
protected:
    // The Qt widget that holds the keyboard focus for the model's focused control.
    QWidget* focused(forms::Form& f) {
        forms::Control* c = f.activeControl();
        if (!c) return nullptr;
        qtui::FormView* view = platform.renderer().viewOf(f);
        if (!view) return nullptr;
        view->widgetOf(*c);
        qtui::ControlView* v = view->viewOf(*c);
        return v ? v->focusWidget() : nullptr;
    }
    // Shows the form with its window the active one, as on a desktop.
    void showActive(forms::Form& f) {
        QWidget* topWindow = qttest::showActive(platform.renderer(), f);
        ASSERT_NE(topWindow, nullptr);
    }
    // Presses a key where the user's keyboard focus is.
    void press(forms::Form& f, Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* w = focused(f);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }
};

// A click on the background of a new declaration blanks the taxpayer in
// the main window's status bar.
TEST_F(Frm938InputQt, ClickOnTheBackgroundOfANewDeclarationBlanksTheStatusBar) {
    state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
    {
        declaration::Frm938 f(platform, state());
        f.show();
        core::ActualizaBarraEstado("20100070970", "EMPRESA UNO S.A.", "2000", "0938");
        qtui::FormView* view = platform.renderer().viewOf(f);
        ASSERT_NE(view, nullptr);
        const QPoint background = qttest::bareBackground(*view->client());
        ASSERT_GE(background.x(), 0);
        QTest::mouseClick(view->client(), Qt::LeftButton, {}, background);
        EXPECT_EQ(state().mdiFrm->BarradeEstadoVXD1.numdoc(), "");
        EXPECT_EQ(state().mdiFrm->BarradeEstadoVXD1.razonsocial(), "");
        f.unload();
    }
    state().mdiFrm.reset();
}

// In the sent-declaration view the access keys choose the main and the
// inner tabs as the user's click does (their entry handling runs), and
// Ctrl+Tab turns the inner tab control that holds the focus.
TEST_F(Frm938InputQt, AccessKeysAndCtrlTabTurnTheViewsTabs) {
    declaration::Frm938E f(platform, state());
    showActive(f);
    f.SSTab1.setFocus();
    ASSERT_EQ(f.SSTab1.tab(), 0);

    press(f, Qt::Key_F, Qt::AltModifier);  // "  Estados  &Financieros"
    EXPECT_EQ(f.SSTab1.tab(), 1);
    press(f, Qt::Key_P, Qt::AltModifier);  // "&Pasivo y Patrimonio"
    EXPECT_EQ(f.SSTab3.tab(), 1);
    EXPECT_EQ(f.iTabActual, 1);  // the inner tab's entry ran
    ASSERT_NE(f.activeControl(), nullptr);

    press(f, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.SSTab3.tab(), 2);
    EXPECT_EQ(f.iTabActual, 2);
    EXPECT_TRUE(f.TxtValor(461).hasFocus());
    EXPECT_EQ(f.SSTab1.tab(), 1);
    press(f, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.SSTab3.tab(), 1);
    press(f, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.SSTab3.tab(), 0);

    press(f, Qt::Key_T, Qt::AltModifier);  // "Deuda &Tributaria"
    EXPECT_EQ(f.SSTab1.tab(), 4);
    f.unload();
}

// On a new declaration without a taxpayer, the access key of a tab meets
// the same check as a click on its header: a message, and the first tab stays.
TEST_F(Frm938InputQt, AccessKeyOfATabMeetsTheFirstTabsCheck) {
    declaration::Frm938 f(platform, state());
    showActive(f);
    ASSERT_NE(f.activeControl(), nullptr);
    QString message;
    qttest::MessagesAnsweredByTheTest answersTheTest;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                message = box->text();
                box->buttons().front()->click();
                return;
            }
    });
    watchdog.start(20);
    press(f, Qt::Key_F, Qt::AltModifier);
    watchdog.stop();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(f.SSTab1.tab(), 0);
    f.unload();
}

}  // namespace
