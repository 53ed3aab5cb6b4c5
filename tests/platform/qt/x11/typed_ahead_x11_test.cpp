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
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/salir_questions.h"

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


// The declaration's assistant boxes in small: Return or 1 in a box opens its
// assistant (the amount and "&Aceptar"); after it the box lets events through,
// takes the focus back and moves on with a Tab of its own, as the program's
// boxes do. 2 opens a window that closes itself as it opens. "&Salir" asks,
// and on "Sí" lets events through (as saving does) and says two things.
struct AmountForm : forms::Form {
    explicit AmountForm(forms::Platform& p) : Form(p, "AmountForm") {
        move(0, 0, 4800, 2400);
        TxtImporte.move(300, 300, 2000, 315);
        TxtImporte.setTabIndex(0);
        CmdAceptar.move(300, 900, 1500, 400);
        CmdAceptar.setCaption("&Aceptar");
        CmdAceptar.setTabIndex(1);
        CmdAceptar.Click = [this] {
            amounts.push_back(TxtImporte.text());
            unload();
        };
    }
    forms::TextBox TxtImporte{*this, "TxtImporte"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
    std::vector<std::string> amounts;
};

struct ClosingForm : forms::Form {
    explicit ClosingForm(forms::Platform& p) : Form(p, "ClosingForm") {
        move(0, 0, 3000, 1500);
        Activate = [this] { hide(); };
    }
};

struct BoxesForm : forms::Form {
    BoxesForm(forms::Platform& p, AmountForm& assistant, ClosingForm& closing) : Form(p, "BoxesForm") {
        move(0, 0, 6000, 3000);
        for (forms::TextBox* box : {&TxtCasilla, &TxtSiguiente}) {
            box->move(300, box == &TxtCasilla ? 300 : 800, 2000, 315);
            box->setTabIndex(box == &TxtCasilla ? 0 : 1);
            box->KeyPress = [this, box, &assistant, &closing](int& k) {
                if (k == '2' && box == &TxtCasilla) {
                    k = 0;
                    closing.showModal();
                    return;
                }
                if (k != '1' && k != forms::vbKeyReturn) return;
                k = 0;
                assistant.showModal();
                platform().doEvents();
                box->setFocus();
                platform().doEvents();
                platform().postFocusNext();
            };
        }
        CmdSalir.move(300, 1500, 1500, 400);
        CmdSalir.setCaption("&Salir");
        CmdSalir.setTabIndex(2);
        CmdSalir.Click = [this] { test_support::AskToSaveThenSayTwoThings(platform(), answer, said); };
    }
    forms::TextBox TxtCasilla{*this, "TxtCasilla"};
    forms::TextBox TxtSiguiente{*this, "TxtSiguiente"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
    int answer = 0;
    bool said = false;
};

// How the keys come: all while the program is busy, or with no pause from
// another program while it waits for them.
enum class Pace { Busy, NoPause };

struct FastCase {
    const char* name;
    const char* keys;
    std::vector<std::string> amounts;  // what the assistants took, in turn
    const char* casilla;
    const char* siguiente;
    int answer;
};

const FastCase kFast[] = {
    // The keys after "&Aceptar" go on to the next box, where the Tab went.
    {"AfterTheAssistant", "1 5 0 0 alt+a 7 7", {"500"}, "", "77", 0},
    // The second Return is the next box's: its own assistant takes 200.
    {"TwoAssistants", "Return 1 5 0 0 alt+a Return 2 0 0 alt+a", {"1500", "200"}, "", "", 0},
    // "No", then the Tab from the button goes round to the first box.
    {"NoThenTheBox", "alt+s n Tab x y", {}, "xy", "", forms::vbNo},
    // "Sí", and each Return answers the message up after the one before.
    {"YesThenTwoMessages", "alt+s s Return Return", {}, "", "", forms::vbYes},
    // A window that closes as it opens: the keys after its key come once.
    {"AWindowClosedAtOnce", "2 5 0 0", {}, "500", "", 0},
};

class FastKeysX11 : public ::testing::TestWithParam<std::tuple<int, Pace>> {
protected:
    void SetUp() override {
        qttest::app();
        assistant = std::make_unique<AmountForm>(platform);
        closing = std::make_unique<ClosingForm>(platform);
        f = std::make_unique<BoxesForm>(platform, *assistant, *closing);
        ASSERT_NE(qttest::showActive(platform.renderer(), *f), nullptr);
        f->TxtCasilla.setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        for (forms::Form* form : {static_cast<forms::Form*>(assistant.get()), static_cast<forms::Form*>(closing.get()),
                                  static_cast<forms::Form*>(f.get())})
            if (form && form->isLoaded()) form->unload();
    }
    // Waits for the keys to be handled, and for what they leave up to go.
    void settle(const std::function<bool()>& typed) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return typed() && !QApplication::activeModalWidget(); }, 10000));
        QTest::qWait(300);
    }
    qtui::QtPlatform platform;
    std::unique_ptr<AmountForm> assistant;
    std::unique_ptr<ClosingForm> closing;
    std::unique_ptr<BoxesForm> f;
};

// A message still up a while after the keys meant to answer it: its key was
// lost. Noted, and answered so that the test goes on.
class LeftUp {
public:
    LeftUp() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->done(0);
            }
        });
        timer_.start(3000);
    }
    std::vector<std::string> texts;

private:
    qttest::MessagesAnsweredByTheTest answeredHere_;
    QTimer timer_;
};

TEST_P(FastKeysX11, StoreWhatSlowTypingStores) {
    const FastCase& c = kFast[std::get<0>(GetParam())];
    LeftUp leftUp;
    const std::string command = std::string("xdotool key --delay 0 ") + c.keys;
    bool typed = false;
    if (std::get<1>(GetParam()) == Pace::Busy) {
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
            typed = true;
        });
    } else {
        // Typed by another program while this one waits for keys.
        ASSERT_EQ(std::system((command + " &").c_str()), 0);
        QTimer::singleShot(1500, [&] { typed = true; });
    }
    settle([&] { return typed; });
    EXPECT_EQ(leftUp.texts, std::vector<std::string>{});
    EXPECT_EQ(assistant->amounts, c.amounts);
    EXPECT_EQ(f->TxtCasilla.text(), c.casilla);
    EXPECT_EQ(f->TxtSiguiente.text(), c.siguiente);
    EXPECT_EQ(f->answer, c.answer);
    EXPECT_EQ(f->said, c.answer == forms::vbYes);
}

INSTANTIATE_TEST_SUITE_P(Paces, FastKeysX11,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kFast))),
                                            ::testing::Values(Pace::Busy, Pace::NoPause)),
                         [](const auto& i) {
                             return std::string(kFast[std::get<0>(i.param)].name) +
                                    (std::get<1>(i.param) == Pace::Busy ? "Busy" : "NoPause");
                         });

// Keys that reach X once the assistant's window is on the screen but before
// it has the keyboard: X gives them to the window beneath, which the
// assistant blocks. They are the assistant's all the same.
TEST_F(FastKeysX11, KeysTypedAsTheAssistantComesUpAreItsOwn) {
    struct TypeOnShow : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->objectName() == QLatin1String("AmountFormWindow") && !done) {
                done = true;
                // Its window is mapped; the keyboard moves to it only later.
                EXPECT_EQ(std::system("xdotool key --delay 0 5 0 0"), 0);
            }
            return false;
        }
        bool done = false;
    } typeOnShow;
    qApp->installEventFilter(&typeOnShow);
    std::string field = "(no assistant)";
    QTimer looked;
    QElapsedTimer since;
    QObject::connect(&looked, &QTimer::timeout, [&] {
        QWidget* up = platform.renderer().windowOf(*assistant);
        if (!up || !up->isActiveWindow()) return;
        // Once it holds three digits, or after a while: then it closes.
        if (assistant->TxtImporte.text().size() < 3 && since.elapsed() < 3000) return;
        looked.stop();
        field = assistant->TxtImporte.text();
        assistant->unload();
    });
    since.start();
    looked.start(20);
    ASSERT_EQ(std::system("xdotool key 1"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !looked.isActive(); }, 5000));
    looked.stop();
    qApp->removeEventFilter(&typeOnShow);
    EXPECT_TRUE(typeOnShow.done);
    EXPECT_EQ(field, "500");
    if (assistant->isLoaded()) assistant->unload();
}

}  // namespace
