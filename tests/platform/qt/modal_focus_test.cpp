// The window beneath a modal one (a message box, a modal form) takes the
// activation and its control the focus back when the modal window closes,
// whether or not a window manager would hand them back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

class TwoBoxes : public forms::Form {
public:
    TwoBoxes(forms::Platform& p, const std::string& name, int left) : Form(p, name) {
        move(left, 0, 6000, 3000);
        TxtPrimero.move(300, 300, 3000, 315);
        TxtPrimero.setTabIndex(0);
        TxtSegundo.move(300, 750, 3000, 315);
        TxtSegundo.setTabIndex(1);
        CmdAceptar.move(300, 1500, 1200, 375);
        CmdAceptar.setCaption("&Aceptar");
        CmdAceptar.setTabIndex(2);
    }
    forms::TextBox TxtPrimero{*this, "TxtPrimero"};
    forms::TextBox TxtSegundo{*this, "TxtSegundo"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
};

class ModalFocus : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<TwoBoxes>(platform, "Principal", 0);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
        // The user is in the second box, away from where a form starts.
        f->TxtSegundo.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget(f->TxtSegundo));
    }
    void TearDown() override {
        if (f && f->isLoaded()) f->unload();
    }
    QWidget* widget(const forms::Control& c) { return platform.renderer().widgetOf(c); }

    // Presses Return on the message box as soon as it shows.
    static void answerWithReturn() {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                timer->stop();
                timer->deleteLater();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        timer->start(10);
    }

    // The window that holds the activation once the window system has
    // answered, and the widget with the focus.
    void expectBackIn(QWidget* expectedWindow, QWidget* expectedFocus) {
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == expectedWindow; }, 1000);
        EXPECT_EQ(QApplication::activeWindow(), expectedWindow);
        EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
        ASSERT_NE(expectedFocus, nullptr);
        EXPECT_TRUE(expectedFocus->hasFocus());
    }

    qtui::QtPlatform platform;
    std::unique_ptr<TwoBoxes> f;
    QWidget* window = nullptr;
};

TEST_F(ModalFocus, AfterAMessageTheFormAndItsControlHaveTheFocusAgain) {
    qttest::MessagesAnsweredByTheTest answered;
    answerWithReturn();
    platform.msgBox("Grabado", forms::vbInformation, "Aviso");
    expectBackIn(window, widget(f->TxtSegundo));
    EXPECT_EQ(f->activeControl(), &f->TxtSegundo);
    // The keys reach that control again.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "ok");
    EXPECT_EQ(f->TxtSegundo.text(), "ok");
}

TEST_F(ModalFocus, AfterAModalFormTheFormBeneathHasTheFocusAgain) {
    TwoBoxes dialog(platform, "Dialogo", 1500);
    dialog.CmdAceptar.Click = [&] { dialog.unload(); };
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == platform.renderer().windowOf(dialog); },
                        1000);
        dialog.TxtSegundo.setFocus();
        QTest::keyClick(widget(dialog.CmdAceptar), Qt::Key_Space);
    });
    dialog.showModal();
    EXPECT_FALSE(dialog.isLoaded());
    expectBackIn(window, widget(f->TxtSegundo));
}

// A message over a modal form goes back to the modal form, then the modal
// form's end back to the form beneath it.
TEST_F(ModalFocus, NestedModalsEachGiveTheFocusBackToTheirOwnWindow) {
    TwoBoxes dialog(platform, "Dialogo", 1500);
    QWidget* dialogWindow = nullptr;
    QWidget* dialogButton = nullptr;
    QWidget* focusAfterMessage = nullptr;
    QWidget* activeAfterMessage = nullptr;
    qttest::MessagesAnsweredByTheTest answered;
    dialog.CmdAceptar.Click = [&] {
        answerWithReturn();
        platform.msgBox("Faltan datos", forms::vbExclamation, "Aviso");
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == dialogWindow; }, 1000);
        activeAfterMessage = QApplication::activeWindow();
        focusAfterMessage = QApplication::focusWidget();
        dialog.unload();
    };
    QTimer::singleShot(0, [&] {
        dialogWindow = platform.renderer().windowOf(dialog);
        dialogButton = widget(dialog.CmdAceptar);
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == dialogWindow; }, 1000);
        dialog.TxtPrimero.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    });
    dialog.showModal();
    EXPECT_EQ(activeAfterMessage, dialogWindow);
    ASSERT_NE(dialogButton, nullptr);
    EXPECT_EQ(focusAfterMessage, dialogButton);
    expectBackIn(window, widget(f->TxtSegundo));
}

}  // namespace
