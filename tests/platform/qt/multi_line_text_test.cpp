#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"

namespace {

// An amount box of several lines, as the declaration's boxes are, and a
// filter that keeps digits and Backspace.
struct AmountForm : forms::Form {
    explicit AmountForm(forms::Platform& p) : Form(p, "AmountForm") {
        move(0, 0, 6000, 3000);
        TxtMonto.setMultiLine(true);
        TxtMonto.move(300, 300, 3000, 900);
        TxtMonto.KeyPress = [](int& k) {
            if (k != forms::vbKeyBack && (k < '0' || k > '9')) k = 0;
        };
    }
    forms::TextBox TxtMonto{*this, "TxtMonto"};
};

class MultiLineText : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        box = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(form.TxtMonto));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { form.unload(); }

    // What a fresh widget shows for the model's text: the document the box
    // must hold, character for character (no-break spaces and stray
    // carriage returns included) and block for block.
    struct Shown {
        QString raw;
        int blocks;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown(const QPlainTextEdit& edit) {
        return {edit.document()->toRawText(), edit.document()->blockCount()};
    }
    static Shown documentFor(const std::string& modelText) {
        QString text = QString::fromStdString(modelText);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QPlainTextEdit fresh;
        fresh.setPlainText(text);
        return shown(fresh);
    }

    const bool appMade = (qttest::app(), true);
    qtui::QtPlatform platform;
    AmountForm form{platform};
    QPlainTextEdit* box = nullptr;
};

// Whatever the model's text turns into, from one text to the next, the box
// holds exactly that text.
TEST_F(MultiLineText, EveryChangeOfTheModelIsShownWhole) {
    const std::vector<std::string> steps = {
        "1", "15", "150", "15", "", "15,000", "150,000", "1,150,000", "150,000",
        "a\r\nb", "a\r\nbc", "xa\r\nbc", "ab", "a\r\n\r\nb", "a\r\nb",
        "a\xC2\xA0" "b",       // a no-break space
        "a b",                 // and the plain space that replaces it
        "a\rb", "a\r\rb", "ab",  // stray carriage returns
        "x\xF0\x9F\x98\x80",   // a character of two halves
        "x\xF0\x9F\x98\x81",   // another one, sharing its first half
        "x\xF0\x9F\x98\x81y", "", "7",
    };
    for (const std::string& text : steps) {
        form.TxtMonto.setText(text);
        EXPECT_TRUE(shown(*box) == documentFor(text)) << "after \"" << text << '"';
    }
}

// Keys typed into the widget and taken by the model show as the model
// holds them, the caret where the model put it.
TEST_F(MultiLineText, TypedKeysShowAsTheModelTookThem) {
    form.TxtMonto.setText("9");
    form.TxtMonto.setFocus();
    form.TxtMonto.setSelStart(1);
    const std::vector<std::pair<int, std::string>> keys = {
        {'1', "91"}, {'x', "91"}, {'5', "915"}, {Qt::Key_Backspace, "91"},
        {Qt::Key_Backspace, "9"}, {'0', "90"},
    };
    for (const auto& [key, expected] : keys) {
        if (key == Qt::Key_Backspace) QTest::keyClick(box, Qt::Key_Backspace);
        else QTest::keyClick(box, static_cast<char>(key));
        EXPECT_EQ(form.TxtMonto.text(), expected);
        EXPECT_EQ(box->toPlainText().toStdString(), expected);
        EXPECT_EQ(box->textCursor().position(), form.TxtMonto.selStart());
    }
    // The caret moved by the model in the middle of the text.
    form.TxtMonto.setSelStart(1);
    QTest::keyClick(box, '4');
    EXPECT_EQ(box->toPlainText().toStdString(), "940");
    EXPECT_EQ(box->textCursor().position(), 2);
}

// Pressing on the selection and dragging out of the box only selects, as a
// classic edit box does: no text drag starts (it would hold the form in its
// own loop), and the next key reaches the box.
TEST_F(MultiLineText, DraggingTheSelectionOutOfTheBoxStartsNoTextDrag) {
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    form.TxtMonto.setFocus();
    QTest::keyClicks(box, "12345");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(box->textCursor().selectedText(), QStringLiteral("12345"));

    // A drag: on a display server it runs its own loop until the button
    // goes up, which no test event can do meanwhile (a watchdog ends it);
    // offscreen it ends at once, seen by its drag object's events.
    struct DragSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject* o, QEvent*) override {
            if (qobject_cast<QDrag*>(o)) seen = true;
            return false;
        }
    } drag;
    qApp->installEventFilter(&drag);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&drag] {
        drag.seen = true;
        QDrag::cancel();
    });
    watchdog.start(3000);

    QWidget* area = box->viewport();
    QTextCursor inside = box->textCursor();
    inside.setPosition(2);
    const QPoint press = box->cursorRect(inside).center();
    QTest::mousePress(area, Qt::LeftButton, {}, press);
    // The pointer goes with the moves: the edit's auto-scroll reads it.
    const QPoint below(press.x(), area->height() + 40);
    QCursor::setPos(area->mapToGlobal(press + QPoint(0, 20)));
    QTest::mouseMove(area, press + QPoint(0, 20));
    QCursor::setPos(area->mapToGlobal(below));
    QTest::mouseMove(area, below);
    // The edit's timers (auto-scroll, a drag held in place) have their turn.
    QTest::qWait(800);
    QTest::mouseRelease(area, Qt::LeftButton, {}, below);
    watchdog.stop();
    QTest::qWait(0);
    qApp->removeEventFilter(&drag);
    EXPECT_FALSE(drag.seen);

    // The press put the caret where it went down and the drag selected on from there.
    EXPECT_EQ(form.TxtMonto.selStart(), 2);
    EXPECT_EQ(form.TxtMonto.selLength(), 3);
    QTest::keyClick(box, '9');
    EXPECT_EQ(form.TxtMonto.text(), "129");
    EXPECT_EQ(box->toPlainText().toStdString(), "129");
}

// A multi-line box one line high (the declaration's boxes) keeps a text
// longer than its width on its one line, scrolled to the caret, instead of
// wrapping the rest onto a line out of sight.
TEST_F(MultiLineText, ABoxOneLineHighKeepsALongTextOnItsLine) {
    form.TxtMonto.move(300, 300, 735, 285);
    QCoreApplication::processEvents();
    form.TxtMonto.setFocus();
    QTest::keyClicks(box, "123456789012345678");
    ASSERT_EQ(form.TxtMonto.text(), "123456789012345678");
    QTextLayout* layout = box->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->lineCount(), 1);
    // The caret, after the last character, is on show.
    EXPECT_GE(box->cursorRect().x(), 0);
    EXPECT_LE(box->cursorRect().x(), box->viewport()->width());
    // A box of several lines still wraps.
    form.TxtMonto.move(300, 300, 735, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(box->document()->firstBlock().layout()->lineCount(), 1);
}


// A box one line high whose line is a little taller than the box: a drag
// held below it scrolls on, but never past its one line, which stays on show
// with what the next key does to it.
TEST_F(MultiLineText, ADragBelowABoxOneLineHighKeepsItsLineOnShow) {
    form.TxtMonto.move(300, 300, 1575, 210);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    form.TxtMonto.setFocus();
    QTest::keyClicks(box, "12345");
    QWidget* area = box->viewport();
    ASSERT_GT(box->verticalScrollBar()->maximum(), 0) << "the line fits the box: no scroll to try";
    QTextCursor inside = box->textCursor();
    inside.setPosition(2);
    const QPoint press = box->cursorRect(inside).center();
    QTest::mousePress(area, Qt::LeftButton, {}, press);
    const QPoint below(press.x(), area->height() + 40);
    QCursor::setPos(area->mapToGlobal(below));
    QTest::mouseMove(area, below);
    QTest::qWait(600);
    QTest::mouseRelease(area, Qt::LeftButton, {}, below);
    QTest::keyClick(box, '9');
    EXPECT_EQ(form.TxtMonto.text(), "129");
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(box->cursorRect().intersects(area->rect()));
}

}  // namespace

// Two boxes of a line each, the second with a text longer than it shows.
struct TwoBoxForm : forms::Form {
    explicit TwoBoxForm(forms::Platform& p) : Form(p, "TwoBoxForm") {
        move(0, 0, 6000, 3000);
        for (auto* b : {&TxtPrimero, &TxtLargo}) b->setMultiLine(true);
        TxtPrimero.move(300, 300, 1500, 285);
        TxtLargo.move(300, 900, 735, 285);
        TxtLargo.setText("123456789012345678901234567890");
        // Enter goes on to the next box, its caret where it was.
        TxtPrimero.KeyDown = [this](int& code, int) {
            if (code == forms::vbKeyReturn) TxtLargo.setFocus();
        };
    }
    forms::TextBox TxtPrimero{*this, "TxtPrimero"};
    forms::TextBox TxtLargo{*this, "TxtLargo"};
};

// A box scrolled away from its caret at the start of its text (the wheel,
// say) shows the caret again when the focus comes to it.
TEST(MultiLineTextFocus, ABoxScrolledAwayFromItsCaretShowsItWhenTheFocusComes) {
    qttest::app();
    qtui::QtPlatform platform;
    TwoBoxForm form(platform);
    form.show();
    auto* first = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(form.TxtPrimero));
    auto* box = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(form.TxtLargo));
    ASSERT_TRUE(first && box);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    form.TxtPrimero.setFocus();
    ASSERT_TRUE(first->hasFocus());
    ASSERT_EQ(box->textCursor().position(), 0);
    QScrollBar* across = box->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the text fits the box: nothing to scroll";
    across->setValue(across->maximum());
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_EQ(form.TxtLargo.selStart(), 0);
    ASSERT_EQ(form.TxtLargo.selLength(), 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect().center()));
    form.unload();
}

namespace {

// A document number's box as the partners' are: one line high, narrower
// than fifteen digits, right-aligned, filled while its form is not yet on
// show (a declaration loaded before its tab is first shown).
struct NumberForm : forms::Form {
    explicit NumberForm(forms::Platform& p, bool locked) : Form(p, "NumberForm") {
        move(0, 0, 6000, 3000);
        TxtNumero.setMultiLine(true);
        TxtNumero.setAlignment(forms::Alignment::Right);
        TxtNumero.setLocked(locked);
        TxtNumero.move(300, 300, 450, 285);
        TxtOtro.move(300, 900, 1125, 285);
    }
    forms::TextBox TxtNumero{*this, "TxtNumero"};
    forms::TextBox TxtOtro{*this, "TxtOtro"};
};

// Unloads the form however the test ends, before its platform goes.
struct UnloadedAtEnd {
    forms::Form& form;
    ~UnloadedAtEnd() { form.unload(); }
};

}  // namespace

// A long number loaded before its box was first laid out is laid out from
// its start once shown, editable or locked: Home shows its first digit.
TEST(MultiLineLoadedText, ALongNumberLoadedBeforeShowShowsItsStartOnHome) {
    qttest::app();
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "editable");
        qtui::QtPlatform platform;
        NumberForm form{platform, locked};
        const UnloadedAtEnd unloaded{form};
        form.TxtNumero.setText("123456789012345");
        form.show();
        auto* box = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(form.TxtNumero));
        ASSERT_NE(box, nullptr);
        QCoreApplication::processEvents();
        ASSERT_GT(box->fontMetrics().horizontalAdvance(QStringLiteral("123456789012345")), box->viewport()->width())
            << "the box must be narrower than the number";
        // The digit drawn at the box's left edge, and at its right edge.
        const auto digitAt = [box](int x) {
            return box->cursorForPosition(QPoint(x, box->viewport()->height() / 2)).position();
        };
        form.TxtOtro.setFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->viewport()->rect().center());
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_LE(digitAt(1), 1);
        EXPECT_EQ(box->textCursor().position(), 0);
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_GE(digitAt(box->viewport()->width() - 1), 14);
        EXPECT_EQ(form.TxtNumero.text(), "123456789012345");
    }
}
