#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"
#include "tests/platform/qt/sample_form.h"

namespace {

// The widget reads UTF-8 as the model does: a stray byte is one character
// on the screen too, so the caret and selection the user makes in the
// widget fall on the characters the model counts.
TEST(TextCountingInAWindow, TheWidgetShowsAsManyCharactersAsTheModelCounts) {
    qttest::app();
    qtui::QtPlatform platform;
    qttest::SampleForm f(platform);
    f.show();
    auto* box = dynamic_cast<QLineEdit*>(platform.renderer().widgetOf(f.TxtOtro));
    ASSERT_NE(box, nullptr);
    f.TxtOtro.setFocus();  // a box shows its selection while it has the focus
    QApplication::processEvents();
    for (const char* text : {"Pérdida", "caf\xE9", "a\x80z", "\xE2\x82" "A", "a\xC3", "\xC0\xAF!",
                             "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        f.TxtOtro.setText(text);
        EXPECT_EQ(box->text().size(), f.TxtOtro.length()) << text;
        f.TxtOtro.setSelStart(1);
        f.TxtOtro.setSelLength(1);
        EXPECT_EQ(box->selectionStart(), 1) << text;
        EXPECT_EQ(box->selectedText().size(), 1) << text;
    }
}

}  // namespace
