/*
 * Runs each case of the shared masked-edit key table against a real Qt line edit that renders a
 * date-masked box. The test sets the case's text and selection, then sends the case's keys one by
 * one to the widget. After each key, it checks that the widget's text and caret equal the model's.
 * At the end, both must match the case's expected text and caret.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/masked_edit.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/platform/forms/masked_edit_key_cases.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

using forms::maskedcases::Case;

// A date mask of eight digit places and two slashes, the mask the table's cases are written for.
struct DateForm : forms::Form {
    explicit DateForm(forms::Platform& p) : Form(p, "DateForm") {
        move(0, 0, 4000, 1500);
        Mke.move(300, 300, 1500, 315);
        Mke.setMask("##/##/####");
    }
    forms::MaskedEdit Mke{*this, "Mke"};
};

// Letters in a case's key string stand for editing keys; every other character is typed as text,
// so "1L" types 1 and then presses Left.
Qt::Key qtKeyOf(char k) {
    switch (k) {
        case 'H': return Qt::Key_Home;
        case 'E': return Qt::Key_End;
        case 'L': return Qt::Key_Left;
        case 'R': return Qt::Key_Right;
        case 'D': return Qt::Key_Delete;
        case 'B': return Qt::Key_Backspace;
        default: return Qt::Key_unknown;
    }
}

class MaskedEditKeysInAWindow : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

// The same table as the headless model's: after every key the widget shows
// the model's text and caret, and the model reads no stale caret back.
TEST_P(MaskedEditKeysInAWindow, WidgetAndModelAgree) {
    const Case& c = GetParam();
    DateForm f(platform);
    QWidget* window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    auto* edit = dynamic_cast<QLineEdit*>(platform.renderer().widgetOf(f.Mke));
    ASSERT_NE(edit, nullptr);
    f.Mke.setFocus();
    f.Mke.setText(c.text);
    // The selection as the user makes it, in the widget.
    if (c.selLength > 0) edit->setSelection(c.selStart, c.selLength);
    else edit->setCursorPosition(c.selStart);

    // Checking after every key means a failure names the index of the first key where widget and
    // model part ways.
    for (const char* k = c.keys; *k; ++k) {
        if (Qt::Key key = qtKeyOf(*k); key != Qt::Key_unknown) QTest::keyClick(edit, key);
        else QTest::keyClicks(edit, QString(QChar(*k)));
        ASSERT_EQ(edit->text().toStdString(), f.Mke.text()) << "after key " << (k - c.keys);
        ASSERT_EQ(edit->cursorPosition(), f.Mke.selStart()) << "after key " << (k - c.keys);
    }
    EXPECT_EQ(f.Mke.text(), c.expectText);
    EXPECT_EQ(f.Mke.selStart(), c.expectCaret);
    EXPECT_EQ(edit->text().toStdString(), c.expectText);
    EXPECT_EQ(edit->cursorPosition(), c.expectCaret);
    EXPECT_FALSE(edit->hasSelectedText());
    f.unload();
}

// Each case's name becomes its test name, so names in kCases must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Date, MaskedEditKeysInAWindow,
                         ::testing::ValuesIn(forms::maskedcases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
