// A message box no test answers fails the test at once instead of waiting
// for ctest's timeout.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/qt/qt_platform.h"
#include "tests/support/qt_test_app.h"

namespace {

qtui::QtPlatform* plataforma = nullptr;
forms::MsgBoxResult respuesta = forms::vbOK;

void preguntar() {
    respuesta = plataforma->msgBox("¿Desea guardar los cambios?",
                                   forms::vbYesNoCancel + forms::vbQuestion, "Prueba");
}

TEST(UnexpectedMessage, FailsTheTestAndClosesTheBox) {
    qttest::app();
    qtui::QtPlatform platform;
    plataforma = &platform;
    EXPECT_NONFATAL_FAILURE(preguntar(), "unexpected message box: ¿Desea guardar los cambios?");
    EXPECT_EQ(respuesta, forms::vbCancel);  // its Escape button
    plataforma = nullptr;
}

}  // namespace
