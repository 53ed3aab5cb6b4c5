#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

// The four kinds of field a user types into: an amount box (several lines,
// a filter that keeps digits and Backspace), a date under a mask, a text
// field and a password field.
struct EntryForm : forms::Form {
    explicit EntryForm(forms::Platform& p) : Form(p, "EntryForm") {
        move(0, 0, 9000, 3000);
        TxtImporte.setMultiLine(true);
        TxtImporte.move(300, 300, 2000, 315);
        TxtImporte.KeyPress = [](int& k) {
            if (k != forms::vbKeyBack && (k < '0' || k > '9')) k = 0;
        };
        MkeFecha.move(300, 900, 1500, 315);
        MkeFecha.setMask("##/##/####");
        TxtNombre.move(300, 1500, 3000, 315);
        TxtClave.move(300, 2100, 3000, 315);
        TxtClave.setPasswordChar("*");
    }
    forms::TextBox TxtImporte{*this, "TxtImporte"};
    forms::MaskedEdit MkeFecha{*this, "MkeFecha"};
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::TextBox TxtClave{*this, "TxtClave"};
};

enum class Field { Amount, Date, Text, Password };
enum class Way { CtrlV, ShiftInsert, MiddleClick, Drop, InputMethod };

// "12ab" on the clipboard, dragged or committed by an input method, into a
// field holding its starting text with the caret at the end.
struct Case {
    const char* name;
    Field field;
    Way way;
    const char* expect;
};

constexpr Case kCases[] = {
    // The amount box's filter drops Ctrl+V like any letter; Shift+Insert
    // pastes each character through the same filter, as typing them would.
    {"AmountCtrlV", Field::Amount, Way::CtrlV, "5"},
    {"AmountShiftInsert", Field::Amount, Way::ShiftInsert, "512"},
    {"AmountMiddleClick", Field::Amount, Way::MiddleClick, "5"},
    {"AmountDrop", Field::Amount, Way::Drop, "5"},
    {"AmountInputMethod", Field::Amount, Way::InputMethod, "512"},
    // A date's paste types each character under the mask, as typing does.
    {"DateCtrlV", Field::Date, Way::CtrlV, "12/__/____"},
    {"DateShiftInsert", Field::Date, Way::ShiftInsert, "12/__/____"},
    {"DateMiddleClick", Field::Date, Way::MiddleClick, "__/__/____"},
    {"DateDrop", Field::Date, Way::Drop, "__/__/____"},
    {"DateInputMethod", Field::Date, Way::InputMethod, "12/__/____"},
    {"TextCtrlV", Field::Text, Way::CtrlV, "AB12ab"},
    {"TextShiftInsert", Field::Text, Way::ShiftInsert, "AB12ab"},
    {"TextMiddleClick", Field::Text, Way::MiddleClick, "AB"},
    {"TextDrop", Field::Text, Way::Drop, "AB"},
    {"TextInputMethod", Field::Text, Way::InputMethod, "AB12ab"},
    {"PasswordCtrlV", Field::Password, Way::CtrlV, "AB12ab"},
    {"PasswordShiftInsert", Field::Password, Way::ShiftInsert, "AB12ab"},
    {"PasswordMiddleClick", Field::Password, Way::MiddleClick, "AB"},
    {"PasswordDrop", Field::Password, Way::Drop, "AB"},
    {"PasswordInputMethod", Field::Password, Way::InputMethod, "AB12ab"},
};

class TextEntryPaths : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

// However the text comes, the widget shows what the model holds, caret
// included: the model took it through the field's rules or it was refused.
TEST_P(TextEntryPaths, ScreenAndModelAgree) {
    const Case& c = GetParam();
    EntryForm f(platform);
    QWidget* window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);

    forms::Control* control = nullptr;
    std::function<std::string()> modelText;
    std::function<int()> modelCaret;
    switch (c.field) {
        case Field::Amount: control = &f.TxtImporte; f.TxtImporte.setText("5"); break;
        case Field::Date: control = &f.MkeFecha; break;
        case Field::Text: control = &f.TxtNombre; f.TxtNombre.setText("AB"); break;
        case Field::Password: control = &f.TxtClave; f.TxtClave.setText("AB"); break;
    }
    if (c.field == Field::Date) {
        modelText = [&] { return f.MkeFecha.text(); };
        modelCaret = [&] { return f.MkeFecha.selStart(); };
        f.MkeFecha.setFocus();
        f.MkeFecha.setSelStart(0);
    } else {
        auto* box = static_cast<forms::TextBox*>(control);
        modelText = [box] { return box->text(); };
        modelCaret = [box] { return box->selStart(); };
        box->setFocus();
        box->setSelStart(box->length());
    }
    QWidget* widget = platform.renderer().widgetOf(*control);
    ASSERT_NE(widget, nullptr);
    auto* line = qobject_cast<QLineEdit*>(widget);
    auto* multi = qobject_cast<QPlainTextEdit*>(widget);
    ASSERT_TRUE(line || multi);
    QWidget* surface = multi ? multi->viewport() : widget;  // where the mouse and drops land
    const auto shownText = [&] {
        return (line ? line->text() : multi->toPlainText()).toStdString();
    };
    const auto shownCaret = [&] { return line ? line->cursorPosition() : multi->textCursor().position(); };
    ASSERT_EQ(shownCaret(), modelCaret());
    const int caretBefore = modelCaret();

    QGuiApplication::clipboard()->setText("12ab");
    QMimeData dragged;
    dragged.setText("12ab");
    // The far side of the field from the caret, where a click would move it.
    const QPoint far = c.field == Field::Date ? QPoint(surface->width() - 4, surface->height() / 2)
                                              : QPoint(3, surface->height() / 2);
    switch (c.way) {
        case Way::CtrlV: QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier); break;
        case Way::ShiftInsert: QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier); break;
        case Way::MiddleClick: QTest::mouseClick(surface, Qt::MiddleButton, {}, far); break;
        case Way::Drop: {
            QDragEnterEvent enter(far, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QCoreApplication::sendEvent(surface, &enter);
            QDropEvent drop(QPointF(far), Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QCoreApplication::sendEvent(surface, &drop);
            break;
        }
        case Way::InputMethod: {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString("12ab");
            QCoreApplication::sendEvent(widget, &commit);
            break;
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(modelText(), c.expect);
    EXPECT_EQ(shownText(), modelText());
    EXPECT_EQ(shownCaret(), modelCaret());
    // The middle button is no button of a classic box: not even the caret moves.
    if (c.way == Way::MiddleClick) {
        EXPECT_EQ(modelCaret(), caretBefore);
    }
    f.unload();
}

INSTANTIATE_TEST_SUITE_P(Fields, TextEntryPaths, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A handler that a pasted character runs may write the box's text itself
// (an assistant's total) or take the focus elsewhere: the paste ends there,
// and the rest of the clipboard lands nowhere.
TEST(PasteStops, WhereAHandlerSetsTheTextOrMovesTheFocus) {
    qttest::app();
    qtui::QtPlatform platform;
    EntryForm f(platform);
    QWidget* window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    const struct {
        const char* name;
        std::function<void(int&)> handler;  // TxtNombre's KeyPress while it is empty
        const char* nombre;                 // what TxtNombre holds after the paste
        bool focusStays;
    } cases[] = {
        {"SetsTheText",
         [&](int& k) {
             f.TxtNombre.setText("1500");
             k = 0;
         },
         "1500", true},
        {"MovesTheFocus", [&](int&) { f.TxtClave.setFocus(); }, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.TxtNombre.setText("");
        f.TxtClave.setText("");
        f.TxtNombre.KeyPress = [&](int& k) {
            if (f.TxtNombre.text().empty()) c.handler(k);
        };
        f.TxtNombre.setFocus();
        QCoreApplication::processEvents();
        QWidget* box = platform.renderer().widgetOf(f.TxtNombre);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QGuiApplication::clipboard()->setText("123");

        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(f.TxtNombre.text(), c.nombre);
        EXPECT_EQ(f.TxtClave.text(), "");
        EXPECT_EQ(qobject_cast<QLineEdit*>(box)->text().toStdString(), c.nombre);
        EXPECT_EQ(f.activeControl(), c.focusStays ? static_cast<forms::Control*>(&f.TxtNombre) : &f.TxtClave);
    }
    f.TxtNombre.KeyPress = nullptr;
    f.unload();
}

}  // namespace
