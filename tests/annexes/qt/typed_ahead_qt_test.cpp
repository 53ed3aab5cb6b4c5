// Keys typed ahead of a box's assistant: the digit that opens it is
// followed by more, which wait in the queue while the assistant opens. They
// reach the assistant's focused field, in order, none dropped and none given
// to the box beneath.
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QKeySequence>

#include "annexes/annex_forms.h"
#include "core/mdi_frm.h"
#include "platform/db/database.h"
#include "apps/velmora-demo/demo_declaration.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/textbox.h"
#include "platform/vb/strings.h"
#include "suite/demo_data.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/salir_questions.h"

namespace {

// Keys posted to a widget: they wait in the queue as keys typed ahead do.
void typeAhead(QWidget* at, const QString& text) {
    for (QChar c : text) {
        const int key = c.toUpper().unicode();  // a letter's key is its capital
        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
}

class TypedAheadQt : public declaration_qt::DemoSuiteQt {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        velmora_demo::writeDemoDeclaration(*demo);
        annexes::RegisterAnnexForms(state());
    }
};

// Each assistant box, clicked on its tab, then the key that opens its
// assistant and more typed at once: the rest waits in the queue while the
// assistant opens and is in its first field once it is on the screen.
struct AheadCase {
    int box;
    Qt::Key tab;     // Alt+ this key shows the box's tab
    Qt::Key opener;  // the key that opens the assistant
    const char* ahead;
    const char* field;  // the first field once the assistant is up
};

class TypedAheadOfAssistant : public TypedAheadQt, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(TypedAheadOfAssistant, KeysTypedAheadReachItsFirstField) {
    const AheadCase c = GetParam();
    declaration::Frm938 f(platform, state());
    openAsModified(f);
    QPointer<QWidget> window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    QTest::keyClick(QApplication::focusWidget(), c.tab, Qt::AltModifier);
    QCoreApplication::processEvents();
    QWidget* box = widget<QWidget>(f.TxtValor(c.box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(f.TxtValor(c.box).hasFocus());
    const std::string before = f.TxtValor.text(c.box);

    // Once the assistant is up and active and the keys held for it are in,
    // what its focused field holds; then "&Cancelar". The keys go in a
    // moment after the window is active, which a slow run may see apart: the
    // field is read once it held still for a tick after it changed, or
    // after half a second unchanged (in already, or lost).
    std::string field = "(no assistant)";
    bool seen = false;
    std::string first, last;
    int ticks = 0;
    QTimer assistantUp;
    QObject::connect(&assistantUp, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || qobject_cast<QMessageBox*>(modal) || !modal->isActiveWindow()) return;
        // The first one's field; any other is left too.
        if (!seen) {
            const auto& open = platform.openForms();
            forms::Form* assistant = open.empty() ? nullptr : open.back();
            auto* active = assistant ? dynamic_cast<forms::TextBox*>(assistant->activeControl()) : nullptr;
            const std::string now = active ? active->text() : "(no field)";
            if (ticks++ == 0) first = now;
            const bool settled = now == last && (now != first || ticks > 10);
            last = now;
            if (!settled && ticks < 40) return;
            seen = true;
            field = now;
        }
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_C, Qt::AltModifier);
    });
    assistantUp.start(50);
    typeAhead(box, QString::fromLatin1(c.ahead));
    QTest::keyClick(box, c.opener);
    QCoreApplication::processEvents();
    assistantUp.stop();

    EXPECT_TRUE(seen) << "the assistant opened";
    EXPECT_EQ(vb::Trim(field), c.field);
    EXPECT_EQ(f.TxtValor.text(c.box), before) << "no key went to the box beneath";
    if (f.isLoaded()) f.unload();
}

// 128 is on the credits tab (Alt+C), the others on the tax tab (Alt+R); 103 and
// 105 open on Enter only, 128 and 150 on a digit too. The demo's 103 holds
// 18500 in its first field, selected as the assistant opens: the keys typed
// ahead replace it, as typed slowly.
INSTANTIATE_TEST_SUITE_P(Boxes, TypedAheadOfAssistant,
                         ::testing::Values(AheadCase{128, Qt::Key_C, Qt::Key_1, "500", "500"},
                                           AheadCase{103, Qt::Key_R, Qt::Key_Return, "500", "500"},
                                           AheadCase{105, Qt::Key_R, Qt::Key_Return, "500", "500"},
                                           AheadCase{150, Qt::Key_R, Qt::Key_7, "123", "123"}),
                         [](const ::testing::TestParamInfo<AheadCase>& i) {
                             return "Box" + std::to_string(i.param.box);
                         });

// A question typed ahead: the button that asks it is pressed and "n"
// follows at once, waiting in the queue while the question opens. It
// answers "&No".
struct AskingForm : forms::Form {
    explicit AskingForm(forms::Platform& p) : Form(p, "AskingForm") {
        move(0, 0, 4800, 2400);
        CmdSalir.move(300, 300, 1500, 400);
        CmdSalir.setCaption("&Salir");
        CmdSalir.Click = [this] {
            answer = platform().msgBox("¿Desea salir?", forms::vbYesNo + forms::vbQuestion, "Salir");
        };
    }
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
    int answer = 0;
};

TEST_F(TypedAheadQt, AKeyTypedAheadOfAQuestionAnswersIt) {
    AskingForm f(platform);
    ASSERT_NE(qttest::showActive(platform.renderer(), f), nullptr);
    QWidget* button = widget<QWidget>(f.CmdSalir);
    ASSERT_NE(button, nullptr);
    qttest::YesIfStillUp stillUp(1500);
    qttest::MessagesAnsweredByTheTest byKeys;
    typeAhead(button, "n");
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    stillUp.stop();
    EXPECT_EQ(f.answer, forms::vbNo);
    f.unload();
}


// How fast the keys come. Busy: the program is busy while they are typed,
// so all of them wait in the queue, the key that opens a window too; no
// pause: that key is handled at once, the rest wait; slowly: each key comes
// once the one before it is over, to the window that has the keyboard then.
enum class Pace { Busy, NoPause, Slowly };

std::ostream& operator<<(std::ostream& o, Pace p) {
    return o << (p == Pace::Busy ? "busy" : p == Pace::NoPause ? "no pause" : "slowly");
}

std::string paceName(Pace p) { return p == Pace::Busy ? "Busy" : p == Pace::NoPause ? "NoPause" : "Slowly"; }

// One key as the keyboard gives it: "1", "Return", "Alt+A", as QKeySequence
// spells them.
struct TypedKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

std::vector<TypedKey> keysOf(const std::string& keys) {
    std::vector<TypedKey> out;
    for (const QString& name : QString::fromStdString(keys).split(' ', Qt::SkipEmptyParts)) {
        const QKeySequence seq(name);
        const int key = seq[0].key();
        const Qt::KeyboardModifiers mods = seq[0].keyboardModifiers();
        QString text;
        if (key == Qt::Key_Return) text = QStringLiteral("\r");
        else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
        else if (!(mods & (Qt::AltModifier | Qt::ControlModifier)) && name.size() == 1) text = name.toLower();
        out.push_back({key, mods, text});
    }
    return out;
}

// A key typed into the window that has the keyboard: the window system gives
// it to the window, which hands it to its focused control when its turn comes.
// Posted, never sent: a key sent from the typing timer runs its handler there,
// every window it opens included, and Qt fires no timer again inside its own
// slot, so the keys after it would wait until those windows were gone.
void typeInto(QWidget* window, const TypedKey& k) {
    QWindow* w = window->windowHandle();
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k.key, k.modifiers, k.text));
}

QWidget* windowWithTheKeyboard() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isActiveWindow()) return modal;
    return QApplication::activeWindow();
}

// Types `keys` at `pace` from the window now active, and waits until they
// are all handled and nothing is left open.
void typeAt(Pace pace, const std::string& keys) {
    const std::vector<TypedKey> all = keysOf(keys);
    QWidget* window = windowWithTheKeyboard();
    ASSERT_NE(window, nullptr);
    std::size_t next = 0;
    QTimer slowly;
    if (pace == Pace::Slowly) {
        QObject::connect(&slowly, &QTimer::timeout, [&] {
            // A slow typist types into a window he sees: between one window's
            // close and the next one's the key waits for the next tick.
            QWidget* up = windowWithTheKeyboard();
            if (up && next < all.size()) typeInto(up, all[next++]);
        });
        slowly.start(150);
    } else {
        if (pace == Pace::NoPause) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            for (next = 1; next < all.size(); ++next) typeInto(window, all[next]);
            QTest::keyClick(focused, static_cast<Qt::Key>(all[0].key), all[0].modifiers);
        } else {
            for (; next < all.size(); ++next) typeInto(window, all[next]);
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return next == all.size() && !QApplication::activeModalWidget(); }, 15000));
    // What was held behind a handler goes on once it ends.
    QTest::qWait(150);
}

// A message still up a while after the keys meant to answer it: its key was
// lost. It is noted and answered, so that the test goes on to say so.
class MessagesLeftUp {
public:
    MessagesLeftUp() {

        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer_.start(3000);
    }
    std::vector<std::string> texts;

private:
    qttest::MessagesAnsweredByTheTest answeredHere_;
    QTimer timer_;

};

class TypedAheadStored : public TypedAheadQt {
protected:
    void SetUp() override {
        TypedAheadQt::SetUp();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        form = std::make_unique<declaration::Frm938>(platform, state());
        openAsModified(*form);
        window = qttest::showActive(platform.renderer(), *form);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (form && form->isLoaded()) form->unload();
        form.reset();
        state().mdiFrm.reset();
        TypedAheadQt::TearDown();
    }
    // Box `n` clicked on the tab Alt+`tab` shows.
    void clickBox(Qt::Key tab, int n) {
        QTest::keyClick(QApplication::focusWidget(), tab, Qt::AltModifier);
        QCoreApplication::processEvents();
        QWidget* box = widget<QWidget>(form->TxtValor(n));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(form->TxtValor(n).hasFocus());
    }
    // Box `n` as stored for the declaration; "-" when it has no row.
    std::string stored(int n) {
        db::Recordset rs = state().gDB->query("SELECT i_valor FROM DET WHERE doc_id_d = ? AND Casilla = ?",
                                              {velmora_demo::demoDeclarationRuc(), std::to_string(n)});
        return rs.empty() ? std::string("-") : vb::Trim(rs[0].text());
    }
    void save() {
        qttest::MessageAnswers answers;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<declaration::Frm938> form;
    QPointer<QWidget> window;
};

// Keys through an assistant box: the key that opens the assistant, its
// amount, the access key that closes it, and what follows, which goes on to
// the box the form moves to. What is stored is the same at every pace.
struct ThroughCase {
    const char* name;
    Qt::Key tab;
    int box;
    const char* keys;
    std::vector<std::pair<int, const char*>> stored;
};

const ThroughCase kThrough[] = {
    // 128's assistant takes 1500 for month 1 (the box shows what its months
    // add up to); the 77 goes on to 129, which the form moves to after it.
    {"Box128ThenBox129", Qt::Key_C, 128, "1 1 5 0 0 Alt+A 7 7", {{128, "-119100"}, {129, "-77"}}},
    // 103's first field holds 18500, selected when the assistant opens: the
    // keys replace it. The Return after the assistant is 105's, where the
    // form moves to: 200 is 105's, never 103's again.
    {"Box103ThenBox105", Qt::Key_R, 103, "Return 1 5 0 0 Alt+A Return 2 0 0 Alt+A",
     {{520, "1500"}, {546, "200"}}},
};

class KeysThroughAnAssistant : public TypedAheadStored,
                               public ::testing::WithParamInterface<std::tuple<int, Pace>> {};

TEST_P(KeysThroughAnAssistant, StoreWhatSlowTypingStores) {
    const ThroughCase& c = kThrough[std::get<0>(GetParam())];
    clickBox(c.tab, c.box);
    if (HasFatalFailure()) return;
    MessagesLeftUp leftUp;
    typeAt(std::get<1>(GetParam()), c.keys);
    EXPECT_EQ(leftUp.texts, std::vector<std::string>{});
    save();
    for (const auto& [n, amount] : c.stored) EXPECT_EQ(stored(n), amount) << "box " << n;
}

INSTANTIATE_TEST_SUITE_P(Paces, KeysThroughAnAssistant,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Pace::Busy, Pace::NoPause, Pace::Slowly)),
                         [](const auto& i) {
                             return std::string(kThrough[std::get<0>(i.param)].name) + paceName(std::get<1>(i.param));
                         });

// "&Salir" after a change in box 127, typed ahead: "S" answers the question
// to save "Sí", and each Return the message that comes up after the one
// before ("El importe a pagar es mayor...", then the save's own). The
// declaration is stored and the form gone, with nothing left on the screen.
class KeysThroughLeaving : public TypedAheadStored, public ::testing::WithParamInterface<Pace> {};

// The texts of the message boxes shown while it lives, in order.
class MessagesShown : public QObject {
public:
    MessagesShown() { QCoreApplication::instance()->installEventFilter(this); }
    std::vector<std::string> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) texts.push_back(box->text().toStdString());
        return false;
    }
};

TEST_P(KeysThroughLeaving, SaveAndAnswerTheMessagesThatFollow) {
    clickBox(Qt::Key_C, 127);
    if (HasFatalFailure()) return;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->AlgunCambio);
    MessagesShown shown;
    MessagesLeftUp leftUp;
    typeAt(GetParam(), "Alt+S S Return Return");
    EXPECT_EQ(leftUp.texts, std::vector<std::string>{});
    ASSERT_EQ(shown.texts.size(), 3u);
    EXPECT_EQ(shown.texts[0], "¿La declaración ha sido modificada, desea guardar los cambios?");
    EXPECT_EQ(shown.texts[1].rfind("El importe a pagar es mayor", 0), 0u) << shown.texts[1];
    EXPECT_NE(shown.texts[2].find("inconsistencias"), std::string::npos) << shown.texts[2];
    EXPECT_FALSE(form->isLoaded()) << "the form left";
    // A deduction is stored with its sign.
    EXPECT_EQ(stored(127), "-5000");
}

INSTANTIATE_TEST_SUITE_P(Paces, KeysThroughLeaving, ::testing::Values(Pace::Busy, Pace::NoPause, Pace::Slowly),
                         [](const auto& i) { return paceName(i.param); });

// A button that asks, and on "Sí" lets events through (as saving does) and
// says two things; a box beside it.
struct ThreeMessagesForm : forms::Form {
    explicit ThreeMessagesForm(forms::Platform& p) : Form(p, "ThreeMessagesForm") {
        move(0, 0, 4800, 2400);
        TxtNombre.move(300, 300, 2000, 315);
        TxtNombre.setTabIndex(0);
        CmdSalir.move(300, 900, 1500, 400);
        CmdSalir.setCaption("&Salir");
        CmdSalir.setTabIndex(1);
        CmdSalir.Click = [this] { test_support::AskToSaveThenSayTwoThings(platform(), answer, said); };
    }
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
    int answer = 0;
    bool said = false;
};

// The key typed ahead answers the question, and the keys after it go on, in
// turn, to what comes up next or has the focus then; none stays behind.
struct QuestionCase {
    const char* name;
    const char* keys;
    int answer;
    bool said;
    const char* box;  // TxtNombre afterwards
};

const QuestionCase kQuestions[] = {
    // Each Return answers the message that comes up after the one before.
    {"YesThenTwoMessages", "Alt+S S Return Return", forms::vbYes, true, ""},
    // "No": the Tab goes from the button to the box, which takes the rest.
    {"NoThenTheBox", "Alt+S N Tab X Y", forms::vbNo, false, "xy"},
};

class KeysThroughQuestions : public TypedAheadQt,
                             public ::testing::WithParamInterface<std::tuple<int, Pace>> {};

TEST_P(KeysThroughQuestions, GoOnInTurn) {
    const QuestionCase& c = kQuestions[std::get<0>(GetParam())];
    ThreeMessagesForm f(platform);
    ASSERT_NE(qttest::showActive(platform.renderer(), f), nullptr);
    f.TxtNombre.setFocus();
    QCoreApplication::processEvents();
    MessagesLeftUp leftUp;
    typeAt(std::get<1>(GetParam()), c.keys);
    EXPECT_EQ(leftUp.texts, std::vector<std::string>{});
    EXPECT_EQ(f.answer, c.answer);
    EXPECT_EQ(f.said, c.said);
    EXPECT_EQ(f.TxtNombre.text(), c.box);
    f.unload();
}

INSTANTIATE_TEST_SUITE_P(Paces, KeysThroughQuestions,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Pace::Busy, Pace::NoPause, Pace::Slowly)),
                         [](const auto& i) {
                             return std::string(kQuestions[std::get<0>(i.param)].name) + paceName(std::get<1>(i.param));
                         });

}  // namespace
