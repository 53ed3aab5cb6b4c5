#include <fstream>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "core/app_state.h"
#include "core/frm_consist.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_app_fixture.h"

namespace {

using FrmConsistQt = test_support::QtAppFixture;

// The inconsistency list opens with the caret at its start: nothing
// selected, in the model and in the widget.
TEST_F(FrmConsistQt, OpensWithItsTextNotSelected) {
    state().gArchivoMens = (dir.path() / "Mens.txt").string();
    std::ofstream(state().gArchivoMens, std::ios::binary)
        << "Casilla 100: falta el importe\r\nCasilla 101: no cuadra\r\n";
    core::FrmConsist frm(platform);
    frm.show();
    auto* textValue = dynamic_cast<QPlainTextEdit*>(platform.renderer().widgetOf(frm.TxtPreliminar));
    ASSERT_NE(textValue, nullptr);
    EXPECT_TRUE(frm.TxtPreliminar.hasFocus());
    EXPECT_EQ(frm.TxtPreliminar.selLength(), 0);
    EXPECT_TRUE(textValue->toPlainText().startsWith("Casilla 100"));
    EXPECT_FALSE(textValue->textCursor().hasSelection());
    EXPECT_EQ(textValue->textCursor().position(), 0);
    frm.unload();
}

}  // namespace
