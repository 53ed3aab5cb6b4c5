/*
 * Checks the helpers that split a MsgBox style into buttons, icon and default button, and the
 * answers and records that TestPlatform keeps. It also checks how a Form runs Load, Activate,
 * QueryUnload and Unload, both shown modally and closed by code or by the user. A modal form here
 * runs the script registered with onModal under its name while showModal is in progress, and then
 * returns. Further cases cover focus moves posted inside a modal form, and F1 falling back from a
 * control's help id to its form's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// A style is a sum of flag values, and each helper picks out one part of it. The default answer is
// the answer of the button chosen by vbDefaultButtonN. YesNoCancel with DefaultButton2 gives No,
// and AbortRetryIgnore with DefaultButton3 gives Ignore. When the set has fewer buttons than N,
// the first button's answer is used, as OKOnly with DefaultButton2 shows.
TEST(MsgBoxStyle, PartsOfAStyle) {
    int style = vbYesNoCancel + vbQuestion + vbDefaultButton2;
    EXPECT_EQ(msgBoxButtons(style), vbYesNoCancel);
    EXPECT_EQ(msgBoxIcon(style), vbQuestion);
    EXPECT_EQ(msgBoxDefaultButton(style), 2);
    EXPECT_EQ(msgBoxDefaultAnswer(style), vbNo);
    EXPECT_EQ(msgBoxDefaultAnswer(vbAbortRetryIgnore + vbDefaultButton3), vbIgnore);
    EXPECT_EQ(msgBoxDefaultAnswer(vbOKOnly + vbDefaultButton2), vbOK);  // no second button
    EXPECT_EQ(msgBoxAnswers(vbRetryCancel), (std::vector<MsgBoxResult>{vbRetry, vbCancel}));
    // The original's numbers, which callers compare against.
    EXPECT_EQ(vbOK + vbCancel + vbAbort + vbRetry + vbIgnore + vbYes + vbNo, 28);
    EXPECT_EQ(vbExclamation, 48);
    EXPECT_EQ(vbInformation, 64);
}

// The first call matches the answerWhen rule on its prompt, so it does not use up the queued
// answers. The next two calls take No and then Cancel in queue order. The fourth finds the queue
// empty and gets No, the default of DefaultButton2. The last call has no style and gets OK.
TEST(TestPlatformMessages, AnswersInOrderThenByPromptThenDefault) {
    TestPlatform p;
    p.answerNext(vbNo);
    p.answerNext(vbCancel);
    p.answerWhen("¿Está seguro", vbYes);
    EXPECT_EQ(p.msgBox("¿Está seguro de ajustar?", vbYesNo + vbQuestion, "Titulo"), vbYes);
    EXPECT_EQ(p.msgBox("Primera", vbYesNo), vbNo);
    EXPECT_EQ(p.msgBox("Segunda", vbOKCancel), vbCancel);
    EXPECT_EQ(p.msgBox("Tercera", vbYesNo + vbDefaultButton2), vbNo);  // unscripted: its default
    EXPECT_EQ(p.msgBox("Aviso"), vbOK);
    // Every call is recorded, answered by script or not, and the record splits the style into its
    // parts. The first record has no default flag, so it reports button 1.
    ASSERT_EQ(p.messages().size(), 5u);
    const MessageRecord& first = p.messages()[0];
    EXPECT_EQ(first.title, "Titulo");
    EXPECT_EQ(first.buttons(), vbYesNo);
    EXPECT_EQ(first.icon(), vbQuestion);
    EXPECT_EQ(first.defaultButton(), 1);
    EXPECT_EQ(p.lastMessage().prompt, "Aviso");
}

// The pointer history keeps every setting in order. showHelpContents is recorded as context 0.
// clipboardClear leaves an empty string. printer() works until failPrinter is called; after that,
// each printer() call throws a RuntimeError carrying the given number.
TEST(TestPlatformRecords, PointerHelpClipboardAndPrinterFailures) {
    TestPlatform p;
    p.setMousePointer(vbHourglass);
    p.setMousePointer(vbDefault);
    EXPECT_EQ(p.pointerHistory(), (std::vector<int>{vbHourglass, vbDefault}));
    p.showHelpTopic("ayuda.hlp", 1041);
    p.showHelpContents("ayuda.hlp");
    EXPECT_EQ(p.helpRequests(), (std::vector<HelpRequest>{{"ayuda.hlp", 1041}, {"ayuda.hlp", 0}}));
    p.clipboardSetText("123");
    p.clipboardClear();
    EXPECT_EQ(p.clipboardGetText(), "");
    p.printer().drawText(0, 0, "x");
    p.failPrinter(482);
    try {
        p.printer();
        FAIL() << "no error";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 482);
    }
}

// QueryUnload logs the unload mode it receives and cancels only while refuse is set. The accept
// button copies the box's text into dTotal before unloading, so the value can still be read after
// the form is gone.
struct Dialog : Form {
    explicit Dialog(Platform& p) : Form(p, "FrmDialogo") {
        Load = [this] { events.push_back("Load"); };
        Activate = [this] { events.push_back("Activate"); };
        QueryUnload = [this](int& cancel, int mode) {
            events.push_back("QueryUnload " + std::to_string(mode));
            if (refuse) cancel = 1;
        };
        Unload = [this](int&) { events.push_back("Unload"); };
        CmdAceptar.Click = [this] {
            dTotal = Txt.text();
            unload();
        };
        Txt.GotFocus = [this] { events.push_back("Txt.GotFocus"); };
    }
    TextBox Txt{*this, "Txt"};
    CommandButton CmdAceptar{*this, "CmdAceptar"};
    std::string dTotal;
    bool refuse = false;
    std::vector<std::string> events;
};

// Running the script inside showModal produces Load, Activate and GotFocus on the first text box
// before the typing and the click. Unloading by code reports QueryUnload mode 1. The form is no
// longer loaded when showModal returns, and the platform lists it among the modal forms shown.
TEST(Forms, ModalFormRunsItsScriptAndReturnsItsValue) {
    TestPlatform p;
    p.onModal("FrmDialogo", [](Form& f) {
        auto& d = static_cast<Dialog&>(f);
        type(d.Txt, "150");
        click(d.CmdAceptar);
    });
    Dialog d(p);
    d.showModal();
    EXPECT_EQ(d.dTotal, "150");
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(p.modalForms(), std::vector<std::string>{"FrmDialogo"});
    EXPECT_EQ(d.events, (std::vector<std::string>{"Load", "Activate", "Txt.GotFocus", "QueryUnload 1",
                                                  "Unload"}));
}

// userClose reports QueryUnload mode 0. It returns false and leaves the form loaded when the
// handler sets cancel; a later unload by code succeeds once refuse is cleared.
TEST(Forms, QueryUnloadCancelKeepsTheFormAndCloseBoxSaysSo) {
    TestPlatform p;
    Dialog d(p);
    d.load();
    d.refuse = true;
    EXPECT_FALSE(d.userClose());
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.events.back(), "QueryUnload 0");
    d.refuse = false;
    EXPECT_TRUE(d.unload());
    EXPECT_FALSE(d.isLoaded());
}

// The log is cleared after show, so only the Activate that follows the modal child's return is
// counted. The owner is the active form again afterwards.
TEST(Forms, OwnerIsActivatedAgainWhenAModalFormCloses) {
    TestPlatform p;
    Dialog owner(p);
    owner.show();
    Form child(p, "FrmHijo");
    owner.Txt.KeyPress = [&](int& k) {
        child.showModal();
        k = 0;
    };
    owner.events.clear();
    pressKey(owner.Txt, '1');
    EXPECT_EQ(owner.events, std::vector<std::string>{"Activate"});
    EXPECT_EQ(p.activeForm(), &owner);
}

// Both dialogs share the name "FrmDialogo", so the onModal script runs for inner. The Enter posted
// as postFocusNext moves inner's focus from Txt to CmdAceptar, not the owner's. The owner keeps
// Txt as its active control after the modal closes.
TEST(Forms, PostedTabInsideAModalGoesToTheModalForm) {
    TestPlatform p;
    Dialog owner(p);
    owner.load();
    TextBox second(owner, "Second");
    Dialog inner(p);
    TextBox innerSecond(inner, "InnerSecond");
    p.onModal("FrmDialogo", [&](Form&) {
        inner.Txt.KeyPress = [&](int& k) {
            p.postFocusNext();
            k = 0;
        };
        pressKey(inner.Txt, 13);
        EXPECT_EQ(inner.activeControl(), &inner.CmdAceptar);
        inner.unload();
    });
    owner.Txt.KeyPress = [&](int&) { inner.showModal(); };
    pressKey(owner.Txt, 'x');
    EXPECT_EQ(owner.activeControl(), &owner.Txt);
}

// F1 on a box with no help id of its own opens the form's context, 1000. Once the box has its own
// id, F1 opens that id instead. Both requests use the file given to setHelpFile.
TEST(Forms, F1OpensTheNearestHelpTopic) {
    TestPlatform p;
    Dialog d(p);
    d.load();
    p.setHelpFile("/ayuda/decl.hlp");
    d.setHelpContextID(1000);
    keyDown(d.Txt, vbKeyF1);
    d.Txt.setHelpContextID(1041);
    keyDown(d.Txt, vbKeyF1);
    EXPECT_EQ(p.helpRequests(),
              (std::vector<HelpRequest>{{"/ayuda/decl.hlp", 1000}, {"/ayuda/decl.hlp", 1041}}));
}

}  // namespace
}  // namespace forms
