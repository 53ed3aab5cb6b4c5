/*
 * Drives the Qt renderer through real widgets and checks that the forms model and the widgets stay
 * in step. Geometry and colours follow model properties, and clicks, keys, focus changes, tab
 * headers and the close box go through the model's events before the widgets show the result. Each
 * test builds its form on the fixture's QtPlatform and shows it, usually as the active window. It
 * finds the widget behind a control through the renderer, then compares the widget's state with
 * the model's state and with the form's event log.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"
#include "tests/platform/qt/sample_form.h"

namespace {

using qttest::SampleForm;

// Each test gets a fresh fixture and so a fresh QtPlatform, whose renderer maps forms and controls
// to their windows and widgets.
class RendererTest : public ::testing::Test {
protected:
    // Creates the single QApplication on first use; later calls return the same one, so every form
    // built in a test body has an application.
    void SetUp() override { qttest::app(); }

    // Shows the form and makes its window the active one, so that focus
    // and keys behave as on a desktop.
    QWidget* showActive(forms::Form& f) {
        f.show();
        QWidget* w = platform.renderer().windowOf(f);
        EXPECT_NE(w, nullptr);
        // EXPECT_NE records the failure but the helper returns nullptr instead of aborting,
        // because gtest's ASSERT macros can only be used in functions returning void.
        if (!w) return nullptr;
        w->activateWindow();
        // Activation is asynchronous, so this waits until the window system reports the window
        // active, or until the wait times out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    template <class W>
    W* widget(const forms::Control& c) {
        // dynamic_cast gives nullptr when the control has no widget or its widget is of another
        // class, so callers can assert on the result.
        return dynamic_cast<W*>(platform.renderer().widgetOf(c));
    }

    qtui::QtPlatform platform;
};

TEST_F(RendererTest, ControlsTakeTheirGeometryInPixelsAndTheirColours) {
    SampleForm f(platform);
    f.show();
    auto* box = widget<QLineEdit>(f.TxtValor);
    auto* label = widget<QLabel>(f.lblNombre);
    auto* button = widget<QPushButton>(f.CmdAceptar);
    ASSERT_TRUE(box && label && button);
    // Model geometry is in twips and widget geometry in pixels, converted by the renderer's scale.
    EXPECT_EQ(box->geometry(), QRect(100, 20, 200, 21));
    EXPECT_EQ(button->geometry(), QRect(400, 20, 81, 25));
    EXPECT_EQ(label->text(), "Nombre:");
    // The ampersand in the widget text makes Qt treat the next letter as the button's access key.
    EXPECT_EQ(button->text(), "&Aceptar");
    EXPECT_EQ(platform.renderer().windowOf(f)->windowTitle(), "Muestra");

    // BGR values: 0x00FFFF is yellow, 0x0000FF red, 0xFF0000 blue.
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Grabbing rendered pixels checks that the palette is actually painted, not only set; samples
    // are taken near the edges, away from where text is drawn.
    QImage shot = box->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() / 2), QColor(255, 255, 0));
    QImage labelShot = label->grab().toImage();
    EXPECT_EQ(labelShot.pixelColor(labelShot.width() - 2, labelShot.height() - 2), QColor(255, 0, 0));

    // The model moves a control: the widget follows.
    f.TxtValor.move(3000, 1500, 1500, 300);
    // The model's 3000, 1500, 1500, 300 twips become 200, 100, 100, 20 pixels, so the scale here
    // is 15 twips to a pixel; the widget follows at once, with no event loop pass between.
    EXPECT_EQ(box->geometry(), QRect(200, 100, 100, 20));
    f.TxtValor.setVisible(false);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(RendererTest, ControlOnATabSitsInThatTabsPage) {
    SampleForm f(platform);
    f.show();
    auto* onTab = widget<QLineEdit>(f.TxtTab1);
    ASSERT_NE(onTab, nullptr);
    // Coordinates are relative to the tab control, headers included.
    EXPECT_EQ(onTab->mapTo(widget<QWidget>(f.SSTab1), QPoint(0, 0)), QPoint(20, 40));
    // The control's page is not the current tab yet, so its widget starts hidden.
    EXPECT_FALSE(onTab->isVisible());
    f.SSTab1.setTab(1);
    EXPECT_TRUE(onTab->isVisible());
    // findChild returns the first QTabBar below the tab control's widget, or nullptr.
    auto* bar = widget<QWidget>(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(bar->tabText(1), "Pagos");
}

TEST_F(RendererTest, ClickOnATabHeaderGoesThroughTheModel) {
    SampleForm f(platform);
    showActive(f);
    auto* bar = widget<QWidget>(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The click lands in the centre of the second header. The model's tab, the bar's index and the
    // page's visibility must all change, and the log must hold the Click entry with the tab
    // number.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.SSTab1.tab(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_TRUE(widget<QLineEdit>(f.TxtTab1)->isVisible());
    EXPECT_NE(std::find(f.log.begin(), f.log.end(), "Click SSTab1 1"), f.log.end());

    // A hidden tab's header cannot be chosen.
    f.SSTab1.setTab(0);
    f.SSTab1.setTabEnabled(1, false);
    // The same click on a disabled header must leave both the model and the bar on tab 0.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.SSTab1.tab(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(RendererTest, ArrowKeysOnTheHeadersSkipTabsThatCannotBeChosen) {
    SampleForm f(platform);
    // Three tabs, the middle one disabled: Right from 0 skips 1 and lands on 2, Right again stays
    // on the last tab, and Left from 2 skips back to 0.
    f.SSTab1.setTabs(3);
    f.SSTab1.setTabEnabled(1, false);
    showActive(f);
    f.SSTab1.setFocus();
    auto* bar = widget<QWidget>(f.SSTab1)->findChild<QTabBar*>();
    // Focus was set through the model; this checks that it reached the bar itself, since the keys
    // are sent to the bar.
    ASSERT_TRUE(bar && bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(f.SSTab1.tab(), 2);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(f.SSTab1.tab(), 2);
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(f.SSTab1.tab(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(RendererTest, TypedKeysPassThroughKeyPressAndTheModelOwnsTheText) {
    SampleForm f(platform);
    showActive(f);
    auto* box = widget<QLineEdit>(f.TxtValor);
    f.TxtValor.setFocus();
    EXPECT_TRUE(box->hasFocus());
    f.log.clear();
    QTest::keyClicks(box, "1a2");
    EXPECT_EQ(f.TxtValor.text(), "12");
    EXPECT_EQ(box->text(), "12");
    // Each key reaches KeyPress as its character code (49 for '1', 97 for 'a', 50 for '2'), but
    // only the digits produce a Change, so the letter is refused before the text changes.
    std::vector<std::string> expected = {"KeyPress 49", "Change 1", "KeyPress 97", "KeyPress 50",
                                         "Change 12"};
    EXPECT_EQ(f.log, expected);

    // Editing keys also change the model's text, which the widget then mirrors.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(f.TxtValor.text(), "1");
    EXPECT_EQ(box->text(), "1");
}

TEST_F(RendererTest, MaxLengthStopsTypingButNeverCutsAssignedText) {
    SampleForm f(platform);
    showActive(f);
    auto* box = widget<QLineEdit>(f.TxtOtro);
    // MaxLength limits what the user types, not what code assigns: six characters set by setText
    // stay whole, while typing five into an empty box keeps the first three.
    f.TxtOtro.setMaxLength(3);
    f.TxtOtro.setText("123456");
    EXPECT_EQ(box->text(), "123456");
    f.TxtOtro.setText("");
    f.TxtOtro.setFocus();
    QTest::keyClicks(box, "abcde");
    EXPECT_EQ(f.TxtOtro.text(), "abc");
    EXPECT_EQ(box->text(), "abc");
}

TEST_F(RendererTest, ModelChangesShowInTheWidgetWithTheSelection) {
    SampleForm f(platform);
    showActive(f);
    auto* box = widget<QLineEdit>(f.TxtOtro);
    f.TxtOtro.setText("Pérdida");
    // The widget text is compared with a UTF-8 decoded QString, so the accented letter must arrive
    // intact.
    EXPECT_EQ(box->text(), QString::fromUtf8("Pérdida"));
    // The selection shows while the box has the focus, and only then.
    f.TxtOtro.setFocus();
    // Focus changes go through the event loop, so pending events are processed before hasFocus is
    // checked.
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    f.TxtOtro.setSelStart(0);
    f.TxtOtro.setSelLength(7);
    EXPECT_EQ(box->selectedText(), QString::fromUtf8("Pérdida"));
    f.TxtValor.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), "");
    // The model keeps its selection length after the box loses focus, although the widget no
    // longer shows it.
    EXPECT_EQ(f.TxtOtro.selLength(), 7);
    f.TxtOtro.setLocked(true);
    EXPECT_TRUE(box->isReadOnly());
    f.TxtOtro.setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(RendererTest, CaretPlacedByTheUserIsWhereTypingGoes) {
    SampleForm f(platform);
    showActive(f);
    auto* box = widget<QLineEdit>(f.TxtOtro);
    f.TxtOtro.setText("ac");
    f.TxtOtro.setFocus();
    // The caret is moved in the widget only, so typing must use the widget's caret: 'b' goes
    // between 'a' and 'c', then Home and Delete remove the first letter.
    box->setCursorPosition(1);  // as a mouse click between the letters would
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(f.TxtOtro.text(), "abc");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(f.TxtOtro.text(), "bc");
}

TEST_F(RendererTest, FocusFollowsTheModelAndTheUsersClicks) {
    SampleForm f(platform);
    showActive(f);
    auto* valueText = widget<QLineEdit>(f.TxtValor);
    auto* other = widget<QLineEdit>(f.TxtOtro);
    f.TxtOtro.setFocus();
    EXPECT_TRUE(other->hasFocus());
    f.log.clear();
    QTest::mouseClick(valueText, Qt::LeftButton);
    EXPECT_EQ(f.activeControl(), &f.TxtValor);
    EXPECT_TRUE(valueText->hasFocus());
    // The click must leave exactly one log entry, GotFocus for the clicked box.
    EXPECT_EQ(f.log, std::vector<std::string>{"GotFocus TxtValor"});

    // Tab moves through the model's tab order.
    f.log.clear();
    QTest::keyClick(valueText, Qt::Key_Tab);
    EXPECT_EQ(f.activeControl(), &f.TxtOtro);
    EXPECT_TRUE(other->hasFocus());
    // LostFocus of the old control is logged before GotFocus of the new one.
    EXPECT_EQ(f.log, (std::vector<std::string>{"LostFocus TxtValor", "GotFocus TxtOtro"}));

    // A disabled control refuses the focus; the widget focus stays in step.
    f.TxtValor.setEnabled(false);
    // setFocus on a disabled control is refused: the model's active control and the widget focus
    // both stay on TxtOtro.
    f.TxtValor.setFocus();
    EXPECT_EQ(f.activeControl(), &f.TxtOtro);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(RendererTest, LostFocusThatKeepsTheFocusRunsOnceForAClick) {
    SampleForm f(platform);
    showActive(f);
    f.TxtValor.setFocus();
    int lost = 0;
    // The handler sends the focus back, and it must still run only once for one click, not again
    // for the focus bouncing between widgets.
    f.TxtValor.LostFocus = [&] {
        ++lost;
        f.TxtValor.setFocus();  // "the value is required": stay here
    };
    QTest::mouseClick(widget<QLineEdit>(f.TxtOtro), Qt::LeftButton);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(f.activeControl(), &f.TxtValor);
    EXPECT_TRUE(widget<QLineEdit>(f.TxtValor)->hasFocus());
}

TEST_F(RendererTest, ButtonClickedWhileLostFocusKeepsTheFocusStillClicksOnce) {
    SampleForm f(platform);
    showActive(f);
    f.TxtValor.setFocus();
    f.TxtValor.LostFocus = [&] {
        f.log.push_back("LostFocus TxtValor");
        f.TxtValor.setFocus();
    };
    f.CmdAceptar.Click = [&] { f.log.push_back("Click CmdAceptar"); };
    f.log.clear();
    QTest::mouseClick(widget<QPushButton>(f.CmdAceptar), Qt::LeftButton);
    // Counting entries rather than comparing the whole log, since only how often each handler ran
    // matters here.
    auto count = [&](const std::string& entry) { return std::count(f.log.begin(), f.log.end(), entry); };
    EXPECT_EQ(count("LostFocus TxtValor"), 1);
    EXPECT_EQ(count("Click CmdAceptar"), 1);
    EXPECT_EQ(f.activeControl(), &f.TxtValor);

    // An access key moves the focus to the button and clicks it.
    f.TxtValor.LostFocus = nullptr;
    f.log.clear();
    // animateClick releases the button after a short delay, so the test waits for the click to
    // arrive; afterwards the button holds the model's focus.
    widget<QPushButton>(f.CmdAceptar)->animateClick();
    QTest::qWait(200);
    EXPECT_EQ(f.log, std::vector<std::string>{"Click CmdAceptar"});
    EXPECT_EQ(f.activeControl(), &f.CmdAceptar);
}

TEST_F(RendererTest, FocusMovePostedOutsideAnyEventRunsWhenTheLoopIsBack) {
    SampleForm f(platform);
    showActive(f);
    f.TxtValor.setFocus();
    // postFocusNext only queues the move: the active control must not change until the event loop
    // runs.
    platform.postFocusNext();
    EXPECT_EQ(f.activeControl(), &f.TxtValor);  // not inside the caller
    QCoreApplication::processEvents();
    EXPECT_EQ(f.activeControl(), &f.TxtOtro);
    EXPECT_TRUE(widget<QLineEdit>(f.TxtOtro)->hasFocus());
}

TEST_F(RendererTest, ButtonClickAndEnterOnTheDefaultButtonReachTheModel) {
    {
        SampleForm f(platform);
        showActive(f);
        // A click on CmdAceptar must log the click, leave the form unloaded and leave the renderer
        // with no view for it.
        QTest::mouseClick(widget<QPushButton>(f.CmdAceptar), Qt::LeftButton);
        EXPECT_EQ(f.log.back(), "Click CmdAceptar");
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(platform.renderer().viewOf(f), nullptr);
    }
    {
        SampleForm f(platform);
        // As the default button, CmdAceptar is clicked by Return pressed in a text box, with the
        // same log entry and unload as a mouse click.
        f.CmdAceptar.setDefault(true);
        showActive(f);
        f.TxtValor.setFocus();
        QTest::keyClick(widget<QLineEdit>(f.TxtValor), Qt::Key_Return);
        EXPECT_EQ(f.log.back(), "Click CmdAceptar");
        EXPECT_FALSE(f.isLoaded());
    }
}

TEST_F(RendererTest, ModalFormRunsUntilTheModelUnloadsIt) {
    SampleForm f(platform);
    bool ran = false;
    // showModal runs its own loop and returns only when the form unloads, so the test's actions
    // are queued with a zero timer to run inside that loop; ASSERT_NE here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        ran = true;
        QWidget* w = platform.renderer().windowOf(f);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.isModal());
        auto* box = widget<QLineEdit>(f.TxtValor);
        f.TxtValor.setFocus();
        QTest::keyClicks(box, "42");
        QTest::mouseClick(widget<QPushButton>(f.CmdAceptar), Qt::LeftButton);
    });
    f.showModal();
    EXPECT_TRUE(ran);
    // The form is unloaded by now, yet its model text still holds what was typed.
    EXPECT_EQ(f.TxtValor.text(), "42");
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isModal());
}

TEST_F(RendererTest, CloseBoxAsksTheModelWhichMayRefuse) {
    SampleForm f(platform);
    int refusals = 1;
    // Cancels only the first request; the expected log shows that the close box passes mode 0 both
    // times.
    f.QueryUnload = [&](int& cancel, int mode) {
        f.log.push_back("QueryUnload " + std::to_string(mode));
        if (refusals-- > 0) cancel = 1;
    };
    showActive(f);
    f.log.clear();
    QWidget* w = platform.renderer().windowOf(f);
    // The first close is refused, so the form stays loaded and visible; the second, on the window
    // looked up again through the renderer, unloads it.
    w->close();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(w->isVisible());
    platform.renderer().windowOf(f)->close();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.log, (std::vector<std::string>{"QueryUnload 0", "QueryUnload 0"}));
}

TEST_F(RendererTest, FormDestroyedWhileShownLeavesNoWindowBehind) {
    auto f = std::make_unique<SampleForm>(platform);
    f->show();
    ASSERT_NE(platform.renderer().windowOf(*f), nullptr);
    const forms::Form* gone = f.get();
    // Destroying a shown form without unloading it must still remove its view from the renderer;
    // the pointer is kept only to ask the renderer after the reset.
    f.reset();
    EXPECT_EQ(platform.renderer().viewOf(*gone), nullptr);
    // Flushes pending deferred deletes so widgets scheduled for deletion are gone before the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Controls of one window that share some of their colours each show their
// own: the text colour, the roles their kind colours and what they inherit
// from the frame they sit in.
struct ColouredForm : forms::Form {
    // Both buttons sit at the same place in different frames, so they differ only in the frame
    // colour behind them; the three labels share a yellow back and differ in text colour or
    // parent.
    explicit ColouredForm(forms::Platform& p) : Form(p, "ColouredForm") {
        move(0, 0, 6000, 4000);
        fraAzul.move(100, 100, 2500, 1500);
        fraVerde.move(3000, 100, 2500, 1500);
        fraAzul.setBackColor(0xFF0000);   // BGR: blue
        fraVerde.setBackColor(0x00FF00);  // green
        for (auto* l : {&lblNegro, &lblRojo, &lblAmarillo}) l->setBackColor(0x00FFFF);  // yellow
        lblRojo.setForeColor(0x0000FF);
        for (auto* b : {&cmdEnAzul, &cmdEnVerde}) b->setBackColor(0x00FFFF);
        lblNegro.move(100, 1800, 1500, 300);
        lblRojo.move(100, 2200, 1500, 300);
        cmdEnAzul.move(100, 300, 1200, 400);
        cmdEnVerde.move(100, 300, 1200, 400);
        lblAmarillo.move(100, 900, 1200, 300);
    }
    forms::Frame fraAzul{*this, "fraAzul"};
    forms::Frame fraVerde{*this, "fraVerde"};
    forms::Label lblNegro{*this, "lblNegro"};
    forms::Label lblRojo{*this, "lblRojo"};
    forms::CommandButton cmdEnAzul{fraAzul, "cmdEnAzul"};
    forms::Label lblAmarillo{fraAzul, "lblAmarillo"};
    forms::CommandButton cmdEnVerde{fraVerde, "cmdEnVerde"};
};

TEST_F(RendererTest, ControlsSharingSomeColoursEachShowTheirOwn) {
    ColouredForm f(platform);
    f.show();
    auto* black = widget<QLabel>(f.lblNegro);
    auto* red = widget<QLabel>(f.lblRojo);
    auto* yellow = widget<QLabel>(f.lblAmarillo);
    auto* inBlue = widget<QPushButton>(f.cmdEnAzul);
    auto* inGreen = widget<QPushButton>(f.cmdEnVerde);
    ASSERT_TRUE(black && red && yellow && inBlue && inGreen);
    // A label with no ForeColor set shows black text, and lblRojo's 0x0000FF shows as red.
    EXPECT_EQ(black->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(red->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A label colours its back; a button only its face, the rest is its frame's.
    EXPECT_EQ(yellow->palette().color(QPalette::Window), QColor(255, 255, 0));
    // A button's BackColor goes to its Button role only; its Window role shows the colour of the
    // frame it sits in.
    EXPECT_EQ(inBlue->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(inBlue->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(inGreen->palette().color(QPalette::Window), QColor(0, 255, 0));
    // A colour changed later shows on its control alone.
    f.lblNegro.setForeColor(0x00FF00);
    EXPECT_EQ(black->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(red->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    f.unload();
}

}  // namespace
