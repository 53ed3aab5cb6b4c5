// Keys and focus as the user gives them in a real window: the codes that
// reach KeyDown, Enter and Escape beside the form's own buttons, repeated
// access keys, clicks into controls the Tab key skips, a scroll bar that
// runs backwards, and the window of a form the program unloads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/textbox.h"
#include "platform/forms/types.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

using forms::vbAltMask;
using forms::vbCtrlMask;
using forms::vbShiftMask;

class KeysForm : public forms::Form {
public:
    explicit KeysForm(forms::Platform& p) : Form(p, "KeysForm") {
        move(0, 0, 9000, 6000);
        lblNombre.move(150, 150, 1200, 255);
        lblNombre.setCaption("&Nombre:");
        TxtNombre.move(1500, 150, 3000, 315);
        lblNotas.move(150, 600, 1200, 255);
        lblNotas.setCaption("&Notas:");
        TxtNotas.move(1500, 600, 3000, 315);
        TxtFijo.move(1500, 1050, 3000, 315);
        TxtFijo.setTabStop(false);
        CmdBuscar.move(300, 1800, 1200, 375);
        CmdBuscar.setCaption("&Buscar");
        CmdBorrar.move(1650, 1800, 1200, 375);
        CmdBorrar.setCaption("&Borrar");
        CmdAceptar.move(3000, 1800, 1200, 375);
        CmdAceptar.setCaption("&Aceptar");
        CmdAceptar.setDefault(true);
        CmdCancelar.move(4350, 1800, 1200, 375);
        CmdCancelar.setCaption("&Cancelar");
        CmdCancelar.setCancel(true);
        // Min above Max: the bar runs backwards, Min at its top.
        VScroll1.move(6000, 150, 255, 3000);
        VScroll1.setMin(100);
        VScroll1.setMax(0);
        VScroll1.setSmallChange(1);
        VScroll1.setLargeChange(10);
        VScroll1.setValue(50);
        int tab = 0;
        for (forms::Control* c : std::vector<forms::Control*>{&lblNombre, &TxtNombre, &lblNotas, &TxtNotas,
                                                              &TxtFijo, &CmdBuscar, &CmdBorrar, &CmdAceptar,
                                                              &CmdCancelar, &VScroll1})
            c->setTabIndex(tab++);

        // The keyboard's own presses of Shift, Ctrl and Alt are left out.
        TxtNombre.KeyDown = [this](int& code, int shift) {
            if (code < 16 || code > 18) keys.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift));
        };
        for (forms::CommandButton* b : {&CmdBuscar, &CmdBorrar, &CmdAceptar, &CmdCancelar})
            b->Click = [this, b] { log.push_back("Click " + b->name()); };
        QueryUnload = [this](int&, int mode) { log.push_back("QueryUnload " + std::to_string(mode)); };
        VScroll1.Change = [this] { log.push_back("Change " + std::to_string(VScroll1.value())); };
        mnuVer.Click = [this] { log.push_back("Click mnuVer"); };
    }
    std::vector<std::string> log;
    std::vector<std::string> keys;
    forms::Label lblNombre{*this, "lblNombre"};
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::Label lblNotas{*this, "lblNotas"};
    forms::TextBox TxtNotas{*this, "TxtNotas"};
    forms::TextBox TxtFijo{*this, "TxtFijo"};
    forms::CommandButton CmdBuscar{*this, "CmdBuscar"};
    forms::CommandButton CmdBorrar{*this, "CmdBorrar"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
    forms::CommandButton CmdCancelar{*this, "CmdCancelar"};
    forms::ScrollBar VScroll1{*this, "VScroll1", forms::Orientation::Vertical};
    // A menu title whose letter no control carries.
    forms::Menu mnuVer{*this, "mnuVer", "&Ver"};
    forms::Menu mnuRegistro{mnuVer, "mnuRegistro", "&Registro"};
};

class KeysAndFocus : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<KeysForm>(platform);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (f && f->isLoaded()) f->unload();
    }
    QWidget* widget(const forms::Control& c) { return platform.renderer().widgetOf(c); }
    QScrollBar* bar() { return qobject_cast<QScrollBar*>(widget(f->VScroll1)); }
    // Focuses `c` as the program does, then checks the keys will reach it.
    QWidget* focusOn(forms::Control& c) {
        c.setFocus();
        QWidget* w = QApplication::focusWidget();
        EXPECT_EQ(w, widget(c)) << c.name();
        f->log.clear();
        f->keys.clear();
        return w;
    }
    // Where the bar's thumb lies, in the bar's pixels.
    QRect thumb() {
        QStyleOptionSlider opt;
        opt.initFrom(bar());
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar()->orientation();
        opt.minimum = bar()->minimum();
        opt.maximum = bar()->maximum();
        opt.sliderPosition = bar()->sliderPosition();
        opt.sliderValue = bar()->value();
        opt.singleStep = bar()->singleStep();
        opt.pageStep = bar()->pageStep();
        opt.upsideDown = bar()->invertedAppearance();
        return bar()->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar());
    }

    qtui::QtPlatform platform;
    std::unique_ptr<KeysForm> f;
    QWidget* window = nullptr;
};

// ---- The codes KeyDown gets ----

struct KeyCodeCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // what the keyboard types with it
    int keyCode;
    int shift;
};

std::vector<KeyCodeCase> keyCodeCases() {
    std::vector<KeyCodeCase> cases = {
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", 32, 0},
        {"ShiftSpace", Qt::Key_Space, Qt::ShiftModifier, " ", 32, vbShiftMask},
        {"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, " ", 32, vbCtrlMask},
        {"LetterZ", Qt::Key_Z, Qt::NoModifier, "z", 90, 0},
        {"AltZ", Qt::Key_Z, Qt::AltModifier, "", 90, vbAltMask},
        {"SmallA", Qt::Key_A, Qt::NoModifier, "a", 65, 0},
        {"ShiftA", Qt::Key_A, Qt::ShiftModifier, "A", 65, vbShiftMask},
        // Caps Lock, or an input method, gives the capital without Shift down.
        {"CapitalAWithoutShiftDown", Qt::Key_A, Qt::NoModifier, "A", 65, vbShiftMask},
        {"CapitalZWithoutShiftDown", Qt::Key_Z, Qt::NoModifier, "Z", 90, vbShiftMask},
    };
    static const char* const names[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int n = 0; n < 12; ++n)
        cases.push_back({names[n], static_cast<Qt::Key>(Qt::Key_F1 + n), Qt::NoModifier, "",
                         forms::vbKeyF1 + n, 0});
    return cases;
}

TEST_F(KeysAndFocus, KeyDownGetsEachKeysCodeAndShift) {
    for (const KeyCodeCase& k : keyCodeCases()) {
        SCOPED_TRACE(k.name);
        QWidget* w = focusOn(f->TxtNombre);
        ASSERT_NE(w, nullptr);
        QTest::sendKeyEvent(QTest::Press, w, k.key, QString::fromUtf8(k.text), k.modifiers);
        QTest::sendKeyEvent(QTest::Release, w, k.key, QString::fromUtf8(k.text), k.modifiers);
        const std::string expected = "KeyDown " + std::to_string(k.keyCode) + " " + std::to_string(k.shift);
        EXPECT_EQ(f->keys, std::vector<std::string>{expected});
        EXPECT_EQ(f->log, std::vector<std::string>{});
        f->TxtNombre.setText("");
    }
}

// ---- Enter and Escape beside the default and cancel buttons ----

struct ButtonKeyCase {
    const char* name;
    const char* focused;
    Qt::Key key;
    const char* clicked;
};

TEST_F(KeysAndFocus, EnterAndEscapeClickTheRightButton) {
    const ButtonKeyCase cases[] = {
        // The focused button is the one Enter presses.
        {"EnterOnAButton", "CmdBuscar", Qt::Key_Return, "Click CmdBuscar"},
        {"KeypadEnterOnAButton", "CmdBorrar", Qt::Key_Enter, "Click CmdBorrar"},
        {"EnterInABox", "TxtNotas", Qt::Key_Return, "Click CmdAceptar"},
        // Escape is the cancel button's wherever the focus is.
        {"EscapeInABox", "TxtNotas", Qt::Key_Escape, "Click CmdCancelar"},
        {"EscapeOnAButton", "CmdBuscar", Qt::Key_Escape, "Click CmdCancelar"},
        {"EscapeOnTheDefaultButton", "CmdAceptar", Qt::Key_Escape, "Click CmdCancelar"},
    };
    for (const ButtonKeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        forms::Control* c = f->findControl(k.focused);
        ASSERT_NE(c, nullptr);
        QWidget* w = focusOn(*c);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k.key);
        EXPECT_EQ(f->log, std::vector<std::string>{k.clicked});
        EXPECT_TRUE(f->isLoaded());
    }
}

// ---- Access keys ----

TEST_F(KeysAndFocus, ARepeatedAccessKeyGoesOnToTheNextControlOfItsLetter) {
    focusOn(f->TxtFijo);
    auto pressAlt = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };
    // Two labels of N: each press goes to the box after the next label, round.
    pressAlt(Qt::Key_N);
    EXPECT_EQ(f->activeControl(), &f->TxtNombre);
    pressAlt(Qt::Key_N);
    EXPECT_EQ(f->activeControl(), &f->TxtNotas);
    pressAlt(Qt::Key_N);
    EXPECT_EQ(f->activeControl(), &f->TxtNombre);
    EXPECT_EQ(QApplication::focusWidget(), widget(f->TxtNombre));
    // Two buttons of B: the first, then the next.
    pressAlt(Qt::Key_B);
    pressAlt(Qt::Key_B);
    pressAlt(Qt::Key_B);
    EXPECT_EQ(f->log, (std::vector<std::string>{"Click CmdBuscar", "Click CmdBorrar", "Click CmdBuscar"}));
}

// An edit field takes Ctrl and Shift keys for itself, never the Alt ones:
// Alt with a menu title's letter opens that menu from a text box too.
TEST_F(KeysAndFocus, AltWithAMenusLetterInATextBoxOpensTheMenu) {
    for (forms::TextBox* box : {&f->TxtNombre, &f->TxtNotas}) {
        SCOPED_TRACE(box->name());
        box->setText("ab");
        QWidget* w = focusOn(*box);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_V, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "mnuVer");
        EXPECT_EQ(f->log, std::vector<std::string>{"Click mnuVer"});
        // The box saw no key of it.
        EXPECT_EQ(f->keys, std::vector<std::string>{});
        EXPECT_EQ(box->text(), "ab");
        // Escape shuts the menu, then leaves the menu bar.
        QTest::keyClick(menu, Qt::Key_Escape);
        if (QWidget* bar = QApplication::focusWidget(); bar && bar != w) QTest::keyClick(bar, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
}

// ---- A control the Tab key skips ----

TEST_F(KeysAndFocus, AControlThatIsNoTabStopIsSkippedByTabButTakesAClick) {
    QWidget* w = focusOn(f->TxtNotas);
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(f->activeControl(), &f->CmdBuscar);

    QWidget* fijo = widget(f->TxtFijo);
    ASSERT_NE(fijo, nullptr);
    QTest::mouseClick(fijo, Qt::LeftButton, Qt::NoModifier, QPoint(5, fijo->height() / 2));
    EXPECT_EQ(f->activeControl(), &f->TxtFijo);
    EXPECT_EQ(QApplication::focusWidget(), fijo);
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    EXPECT_EQ(f->TxtFijo.text(), "xy");
    EXPECT_EQ(f->TxtNotas.text(), "");
}

// ---- A scroll bar whose Min is above its Max ----

struct BarKeyCase {
    const char* name;
    Qt::Key key;
    int value;  // from 50
};

TEST_F(KeysAndFocus, ABackwardsBarStepsTowardItsMaxWithDownAndPageDown) {
    ASSERT_NE(bar(), nullptr);
    const BarKeyCase cases[] = {
        {"Down", Qt::Key_Down, 49},         {"Right", Qt::Key_Right, 49},
        {"Up", Qt::Key_Up, 51},             {"Left", Qt::Key_Left, 51},
        {"PageDown", Qt::Key_PageDown, 40}, {"PageUp", Qt::Key_PageUp, 60},
        {"Home", Qt::Key_Home, 100},        {"End", Qt::Key_End, 0},
    };
    f->VScroll1.setValue(50);
    const int middle = thumb().center().y();
    for (const BarKeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        f->VScroll1.setValue(50);
        QWidget* w = focusOn(f->VScroll1);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k.key);
        EXPECT_EQ(f->VScroll1.value(), k.value);
        EXPECT_EQ(f->log, std::vector<std::string>{"Change " + std::to_string(k.value)});
        // Toward Max (0) is down.
        if (k.value < 50) EXPECT_GT(thumb().center().y(), middle);
        else EXPECT_LT(thumb().center().y(), middle);
    }
}

struct BarClickCase {
    const char* name;
    int y;      // where on the bar: < 0 counts from its lower end
    int value;  // from 50
};

TEST_F(KeysAndFocus, ABackwardsBarsArrowsAndTrackMoveItsThumbTheWayTheyPoint) {
    ASSERT_NE(bar(), nullptr);
    const int h = bar()->height();
    const BarClickCase cases[] = {
        {"LowerArrow", -3, 49},
        {"UpperArrow", 3, 51},
        {"TrackBelowTheThumb", h * 3 / 4, 40},
        {"TrackAboveTheThumb", h / 4, 60},
    };
    f->VScroll1.setValue(50);
    const int middle = thumb().center().y();
    for (const BarClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        f->VScroll1.setValue(50);
        f->log.clear();
        const int y = c.y < 0 ? h + c.y : c.y;
        QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, QPoint(bar()->width() / 2, y));
        EXPECT_EQ(f->VScroll1.value(), c.value);
        EXPECT_EQ(f->log, std::vector<std::string>{"Change " + std::to_string(c.value)});
        if (c.value < 50) EXPECT_GT(thumb().center().y(), middle);
        else EXPECT_LT(thumb().center().y(), middle);
    }
}

TEST_F(KeysAndFocus, ABackwardsBarsThumbStandsAtTheModelsValue) {
    ASSERT_NE(bar(), nullptr);
    // Min (100) at the top, Max (0) at the bottom.
    int last = -1;
    for (int value : {100, 90, 50, 10, 0}) {
        SCOPED_TRACE(value);
        f->VScroll1.setValue(value);
        EXPECT_GT(thumb().center().y(), last);
        last = thumb().center().y();
    }
    f->VScroll1.setValue(100);
    EXPECT_LT(thumb().top(), bar()->height() / 4);
    f->VScroll1.setValue(0);
    EXPECT_GT(thumb().bottom(), bar()->height() * 3 / 4);
}

TEST_F(KeysAndFocus, AScrollBarShowsItsFocusMarkOnlyWhileFocused) {
    ASSERT_NE(bar(), nullptr);
    // The dotted mark runs inside the thumb's raised edge.
    auto darkOnTheMark = [&] {
        const QImage shot = bar()->grab().toImage();
        const QRect mark = thumb().adjusted(2, 2, -3, -3);
        int dark = 0;
        for (int x = mark.left(); x <= mark.right(); ++x)
            for (int y : {mark.top(), mark.bottom()})
                if (qGray(shot.pixel(x, y)) < 64) ++dark;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x : {mark.left(), mark.right()})
                if (qGray(shot.pixel(x, y)) < 64) ++dark;
        return dark;
    };
    focusOn(f->TxtNombre);
    EXPECT_EQ(darkOnTheMark(), 0);
    focusOn(f->VScroll1);
    EXPECT_GT(darkOnTheMark(), 4);
    focusOn(f->TxtNotas);
    EXPECT_EQ(darkOnTheMark(), 0);
}

// ---- The window of a form the program unloads ----

// Runs `act` in the application's own event loop, as the program runs, and
// says whether the last window on the screen closed: only a window that
// really closed (not one merely hidden) lets the program end with it.
bool lastWindowClosedBy(const std::function<void()>& act) {
    const bool quits = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, [&] {
        act();
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    });
    QApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(quits);
    return lastClosed.count() == 1;
}

TEST_F(KeysAndFocus, AFormTheProgramUnloadsClosesItsWindowAskingOnce) {
    f->CmdBuscar.Click = [this] { f->unload(); };
    QPointer<QWidget> shown = window;
    const bool closed = lastWindowClosedBy([&] { QTest::mouseClick(widget(f->CmdBuscar), Qt::LeftButton); });
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(f->log, (std::vector<std::string>{"QueryUnload " + std::to_string(forms::vbFormCode)}));
    EXPECT_TRUE(!shown || !shown->isVisible());
    EXPECT_TRUE(closed);
}

TEST_F(KeysAndFocus, TheCloseBoxAsksOnceAndTakesTheWindowAway) {
    f->log.clear();
    QPointer<QWidget> shown = window;
    window->close();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(f->log, (std::vector<std::string>{"QueryUnload " + std::to_string(forms::vbFormControlMenu)}));
    EXPECT_TRUE(!shown || !shown->isVisible());
}

}  // namespace
