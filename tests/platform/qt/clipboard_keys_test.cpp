#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/platform/forms/clipboard_key_cases.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

using forms::clipboardcases::Case;
using forms::clipboardcases::ClipboardForm;

// The key a user presses for a case's character or key code.
std::pair<Qt::Key, Qt::KeyboardModifiers> qtKeyOf(const Case& c) {
    Qt::KeyboardModifiers m;
    if (c.shift & forms::vbShiftMask) m |= Qt::ShiftModifier;
    if (c.shift & forms::vbCtrlMask) m |= Qt::ControlModifier;
    switch (c.keyAscii) {
        case forms::vbKeyCtrlC: return {Qt::Key_C, m | Qt::ControlModifier};
        case forms::vbKeyCtrlX: return {Qt::Key_X, m | Qt::ControlModifier};
        case forms::vbKeyCtrlV: return {Qt::Key_V, m | Qt::ControlModifier};
        default: break;
    }
    return {c.keyCode == forms::vbKeyInsert ? Qt::Key_Insert : Qt::Key_Delete, m};
}

class ClipboardKeysInAWindow : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

// The same table as the headless model's: the real widget only forwards
// the key, so the system clipboard and the box end as the model's do.
TEST_P(ClipboardKeysInAWindow, EndAsInTheModel) {
    const Case& c = GetParam();
    ClipboardForm f(platform, c);
    QWidget* window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    f.arrange();
    auto* box = dynamic_cast<QLineEdit*>(platform.renderer().widgetOf(f.Txt));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_EQ(box->selectionStart(), 1);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "old");

    auto [key, modifiers] = qtKeyOf(c);
    QTest::keyClick(box, key, modifiers);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
    EXPECT_EQ(f.Txt.text(), c.text);
    EXPECT_EQ(box->text().toStdString(), c.text);
    f.unload();
}

INSTANTIATE_TEST_SUITE_P(Keys, ClipboardKeysInAWindow,
                         ::testing::ValuesIn(forms::clipboardcases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A number pasted with Shift+Insert into a real box: the box and the
// model hold the number as the headless table says, and a refused paste
// raises no Change.
class NumberPastesInAWindow : public ::testing::TestWithParam<forms::clipboardcases::PasteCase> {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

TEST_P(NumberPastesInAWindow, HoldTheNumberPastedOrNothing) {
    const forms::clipboardcases::PasteCase& c = GetParam();
    ClipboardForm f(platform, c);
    QWidget* window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    f.arrangeEmpty(c.clipboard);
    auto* box = dynamic_cast<QLineEdit*>(platform.renderer().widgetOf(f.Txt));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus());
    int changes = 0;
    f.Txt.Change = [&changes] { ++changes; };
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.Txt.text(), c.text);
    EXPECT_EQ(box->text().toStdString(), c.text);
    if (c.beeps) {
        EXPECT_EQ(changes, 0);
    }
    f.unload();
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberPastesInAWindow,
                         ::testing::ValuesIn(forms::clipboardcases::kNumberPastes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
