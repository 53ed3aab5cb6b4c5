// Keys typed with no pause while a modal window opens, on a real X server.
// The program is busy while they are typed, as a clerk's slow machine is:
// Qt then takes them from X all at once, the key that opens the window
// first, and would drop the rest at the window the new one blocks. They
// reach the new window's focused control, in order; none lands beneath it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"
#include "tests/support/qt_test_app.h"

namespace {

// An assistant: one amount field, focused when it opens.
struct AssistantForm : forms::Form {
    explicit AssistantForm(forms::Platform& p) : Form(p, "AssistantForm") {
        move(0, 0, 4800, 2400);
        TxtImporte.move(300, 300, 2000, 315);
    }
    forms::TextBox TxtImporte{*this, "TxtImporte"};
};

// A box whose digit 1 opens the assistant, and a button that asks a question.
struct BoxForm : forms::Form {
    BoxForm(forms::Platform& p, AssistantForm& assistant) : Form(p, "BoxForm") {
        move(0, 0, 6000, 3000);
        TxtCasilla.move(300, 300, 2000, 315);
        TxtCasilla.KeyPress = [this, &assistant](int& k) {
            if (k != '1') return;
            k = 0;
            assistant.showModal();
        };
        CmdSalir.move(300, 900, 1500, 400);
        CmdSalir.setCaption("&Salir");
        CmdSalir.Click = [this] {
            answer = platform().msgBox("¿Desea salir?", forms::vbYesNo + forms::vbQuestion, "Salir");
        };
    }
    forms::TextBox TxtCasilla{*this, "TxtCasilla"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
    int answer = 0;
};

class TypedAheadX11 : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        assistant = std::make_unique<AssistantForm>(platform);
        f = std::make_unique<BoxForm>(platform, *assistant);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
        f->TxtCasilla.setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (assistant && assistant->isLoaded()) assistant->unload();
        if (f && f->isLoaded()) f->unload();
    }
    // The keys are typed while the program is busy: all of them wait at X
    // before Qt takes the first.
    static void typeWhileBusy(const std::string& keys) {
        QTimer::singleShot(0, [keys] {
            const std::string command = "xdotool key --delay 0 " + keys;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        });
    }
    qtui::QtPlatform platform;
    std::unique_ptr<AssistantForm> assistant;
    std::unique_ptr<BoxForm> f;
    QWidget* window = nullptr;
};

TEST_F(TypedAheadX11, KeysTypedAtOnceReachTheAssistantTheFirstOneOpens) {
    // Once the assistant is up and holds three digits, or after a while,
    // what its field holds; then it closes.
    std::string field = "(no assistant)";
    QTimer looked;
    QElapsedTimer since;
    QObject::connect(&looked, &QTimer::timeout, [&] {
        QWidget* up = platform.renderer().windowOf(*assistant);
        if (!up || !up->isActiveWindow()) return;
        field = assistant->TxtImporte.text();
        if (field.size() < 3 && since.elapsed() < 3000) return;
        looked.stop();
        assistant->unload();
    });
    since.start();
    looked.start(20);
    typeWhileBusy("1 5 0 0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !looked.isActive(); }, 10000));
    EXPECT_EQ(field, "500");
    EXPECT_EQ(f->TxtCasilla.text(), "") << "no key went to the box beneath";
}

TEST_F(TypedAheadX11, AKeyTypedAtOnceAfterAnAccessKeyAnswersItsQuestion) {
    qttest::YesIfStillUp stillUp(3000);
    qttest::MessagesAnsweredByTheTest byKeys;
    typeWhileBusy("alt+s n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->answer != 0; }, 10000));
    stillUp.stop();
    EXPECT_EQ(f->answer, forms::vbNo);
    EXPECT_EQ(f->TxtCasilla.text(), "") << "no key went to the box beneath";
}

}  // namespace
