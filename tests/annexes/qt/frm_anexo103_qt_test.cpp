// FrmAnexo103 in real widgets (offscreen): its scroll bar turns the pages
// and each row label shows its description and legal basis on two lines.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "annexes/frm_anexo103.h"
#include "core/app_state.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/annexes/qt/annex_qt_fixture.h"
#include "suite/utilitarios.h"

namespace {

class Annex103Qt : public AnnexQtFixture {
protected:
    void SetUp() override {
        AnnexQtFixture::SetUp();
        state().gDB->execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "cNumero) VALUES ('20100070970', 6, '2000', '0938', '533', '4500', '0')");
    }

    QWidget* widget(const forms::Control& c) { return platform.renderer().widgetOf(c); }
};

TEST_F(Annex103Qt, ScrollBarTurnsThePagesAndLabelsShowTwoLines) {
    annexes::FrmAnexo103 frm(platform, state());
    frm.sRuc = "20100070970";
    frm.show();
    QApplication::processEvents();

    auto* page1 = widget(frm.fraAdicion01);
    auto* page2 = widget(frm.fraAdicion02);
    ASSERT_NE(page1, nullptr);
    ASSERT_NE(page2, nullptr);
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(page2->isVisible());

    // A description and its legal basis: two lines, wrapped within the row.
    auto* label = dynamic_cast<QLabel*>(widget(frm.lbl117[0]));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    const QStringList lines = label->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].toStdString(), "Base Legal : Inc. I) del Artículo 44");
    EXPECT_TRUE(label->isVisible());
    // Every row's text fits its row in the real font, on both pages.
    for (int i : frm.lbl117.indices()) {
        auto* gridRow = dynamic_cast<QLabel*>(widget(frm.lbl117[i]));
        ASSERT_NE(gridRow, nullptr);
        EXPECT_LE(gridRow->heightForWidth(gridRow->width()), gridRow->height())
            << gridRow->text().toStdString();
    }

    auto* statusBar = dynamic_cast<QScrollBar*>(widget(frm.VScroll1));
    ASSERT_NE(statusBar, nullptr);
    statusBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(frm.VScroll1.value(), 2);
    EXPECT_EQ(statusBar->value(), 2);
    EXPECT_FALSE(page1->isVisible());
    EXPECT_TRUE(page2->isVisible());
    EXPECT_TRUE(frm.TxtMonto[13].hasFocus());
    EXPECT_TRUE(widget(frm.TxtMonto[13])->isVisible());
    EXPECT_TRUE(widget(frm.lbl117[22])->isVisible());

    statusBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(page2->isVisible());
    EXPECT_TRUE(frm.TxtMonto[0].hasFocus());
    frm.unload();
    QApplication::processEvents();
}

// A user without a mouse: the bar is a tab stop after the buttons, and its
// arrow keys turn the page as its arrows do.
TEST_F(Annex103Qt, TabReachesTheBarAndItsKeysTurnThePage) {
    annexes::FrmAnexo103 frm(platform, state());
    frm.sRuc = "20100070970";
    QWidget* window = qttest::showActive(platform.renderer(), frm);
    ASSERT_NE(window, nullptr);
    frm.CmdCancelar.setFocus();
    QApplication::processEvents();
    for (int i = 0; i < 5 && !frm.VScroll1.hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_TRUE(frm.VScroll1.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(frm.VScroll1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(frm.VScroll1.value(), 2);
    EXPECT_TRUE(widget(frm.fraAdicion02)->isVisible());
    EXPECT_TRUE(frm.TxtMonto[13].hasFocus());
    frm.unload();
    QApplication::processEvents();
}

}  // namespace
