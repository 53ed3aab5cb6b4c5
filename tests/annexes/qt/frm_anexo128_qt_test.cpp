// FrmAnexo128 in real widgets (offscreen): an amount pasted into a month's
// cell with Shift+Insert goes in as the number it is, or not at all.

#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "annexes/frm_anexo128.h"
#include "platform/qt/renderer.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "tests/support/qt_active_window.h"
#include "tests/annexes/qt/annex_qt_fixture.h"

namespace {

using Annex128Qt = AnnexQtFixture;

TEST_F(Annex128Qt, AnAmountPastedIntoACellIsTheNumberPastedOrNothing) {
    annexes::FrmAnexo128 frm(platform, state());
    frm.sRuc = "20100070970";
    ASSERT_NE(qttest::showActive(platform.renderer(), frm), nullptr);
    const int month = frm.TxtCompen.indices().front();
    forms::TextBox& cell = frm.TxtCompen[month];
    cell.setFocus();
    QApplication::processEvents();
    QWidget* shown = platform.renderer().widgetOf(cell);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->hasFocus());
    const std::string totalBefore = frm.TxtTotal[month].text();

    for (const char* refused : {"1,234.50", "-500", "1.234,50"}) {
        SCOPED_TRACE(refused);
        QGuiApplication::clipboard()->setText(refused);
        QTest::keyClick(shown, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(vb::Val(cell.text()), 0);
        EXPECT_EQ(frm.TxtTotal[month].text(), totalBefore);
    }
    cell.setText("");
    QGuiApplication::clipboard()->setText("12,345");
    QTest::keyClick(shown, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cell.text(), "12345");
    // The month's total follows the number pasted.
    EXPECT_EQ(vb::Val(vb::Format(frm.TxtTotal[month].text(), "###########0")), 12345);
    frm.unload();
}

}  // namespace
