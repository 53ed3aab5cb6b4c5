// A message box no test answers fails the test at once instead of waiting
// for ctest's timeout.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/qt/qt_platform.h"
#include "tests/support/qt_test_app.h"

namespace {

qtui::QtPlatform* testPlatform = nullptr;
forms::MsgBoxResult answer = forms::vbOK;

void ask() {
    answer = testPlatform->msgBox("¿Desea guardar los cambios?",
                                   forms::vbYesNoCancel + forms::vbQuestion, "Prueba");
}

TEST(UnexpectedMessage, FailsTheTestAndClosesTheBox) {
    qttest::app();
    qtui::QtPlatform platform;
    testPlatform = &platform;
    EXPECT_NONFATAL_FAILURE(ask(), "unexpected message box: ¿Desea guardar los cambios?");
    EXPECT_EQ(answer, forms::vbCancel);  // its Escape button
    testPlatform = nullptr;
}

}  // namespace
