// FrmAnexo103 in real widgets (offscreen): its scroll bar turns the pages
// and each row label shows its description and legal basis on two lines.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "annexes/frm_anexo103.h"
#include "core/app_state.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_app_fixture.h"
#include "suite/utilitarios.h"

namespace {

class Anexo103Qt : public test_support::QtAppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        useEmptyDatabase().execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "cNumero) VALUES ('20100070970', 6, '2000', '0938', '533', '4500', '0')");
    }

    QWidget* widget(const forms::Control& c) { return platform.renderer().widgetOf(c); }
};

TEST_F(Anexo103Qt, ScrollBarTurnsThePagesAndLabelsShowTwoLines) {
    annexes::FrmAnexo103 frm(platform, state());
    frm.sRuc = "20100070970";
    frm.show();
    QApplication::processEvents();

    auto* pagina1 = widget(frm.fraAdicion01);
    auto* pagina2 = widget(frm.fraAdicion02);
    ASSERT_NE(pagina1, nullptr);
    ASSERT_NE(pagina2, nullptr);
    EXPECT_TRUE(pagina1->isVisible());
    EXPECT_FALSE(pagina2->isVisible());

    // A description and its legal basis: two lines, wrapped within the row.
    auto* etiqueta = dynamic_cast<QLabel*>(widget(frm.lbl117[0]));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_TRUE(etiqueta->wordWrap());
    const QStringList lineas = etiqueta->text().split('\n');
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[1].toStdString(), "Base Legal : Inc. I) del Artículo 44");
    EXPECT_TRUE(etiqueta->isVisible());
    // Every row's text fits its row in the real font, on both pages.
    for (int i : frm.lbl117.indices()) {
        auto* fila = dynamic_cast<QLabel*>(widget(frm.lbl117[i]));
        ASSERT_NE(fila, nullptr);
        EXPECT_LE(fila->heightForWidth(fila->width()), fila->height())
            << fila->text().toStdString();
    }

    auto* barra = dynamic_cast<QScrollBar*>(widget(frm.VScroll1));
    ASSERT_NE(barra, nullptr);
    barra->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(frm.VScroll1.value(), 2);
    EXPECT_EQ(barra->value(), 2);
    EXPECT_FALSE(pagina1->isVisible());
    EXPECT_TRUE(pagina2->isVisible());
    EXPECT_TRUE(frm.TxtMonto[13].hasFocus());
    EXPECT_TRUE(widget(frm.TxtMonto[13])->isVisible());
    EXPECT_TRUE(widget(frm.lbl117[22])->isVisible());

    barra->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    EXPECT_TRUE(pagina1->isVisible());
    EXPECT_FALSE(pagina2->isVisible());
    EXPECT_TRUE(frm.TxtMonto[0].hasFocus());
    frm.unload();
    QApplication::processEvents();
}

}  // namespace
