// Keys typed ahead of a box's assistant: the digit that opens it is
// followed by more, which wait in the queue while the assistant opens. They
// reach the assistant's focused field, in order, none dropped and none given
// to the box beneath.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "annexes/annex_forms.h"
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

    // Once the assistant is up and active, what its focused field holds;
    // then "&Cancelar".
    std::string field = "(no assistant)";
    bool seen = false;
    QTimer assistantUp;
    QObject::connect(&assistantUp, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || qobject_cast<QMessageBox*>(modal) || !modal->isActiveWindow()) return;
        // The first one's field; any other is left too.
        if (!seen) {
            seen = true;
            const auto& open = platform.openForms();
            forms::Form* assistant = open.empty() ? nullptr : open.back();
            auto* active = assistant ? dynamic_cast<forms::TextBox*>(assistant->activeControl()) : nullptr;
            field = active ? active->text() : "(no field)";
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
// 18500 in its first field; keys go in at the caret, its start, as typed slowly.
INSTANTIATE_TEST_SUITE_P(Boxes, TypedAheadOfAssistant,
                         ::testing::Values(AheadCase{128, Qt::Key_C, Qt::Key_1, "500", "500"},
                                           AheadCase{103, Qt::Key_R, Qt::Key_Return, "500", "50018500"},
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

}  // namespace
