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
    auto* texto = dynamic_cast<QPlainTextEdit*>(platform.renderer().widgetOf(frm.TxtPreliminar));
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(frm.TxtPreliminar.hasFocus());
    EXPECT_EQ(frm.TxtPreliminar.selLength(), 0);
    EXPECT_TRUE(texto->toPlainText().startsWith("Casilla 100"));
    EXPECT_FALSE(texto->textCursor().hasSelection());
    EXPECT_EQ(texto->textCursor().position(), 0);
    frm.unload();
}

}  // namespace
