// FrmAnexo103 in real widgets (offscreen): its scroll bar turns the pages
// and each row label shows its description and legal basis on two lines.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "tests/support/qt_test_app.h"
#include "annexes/frm_anexo103.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/esquema.h"
#include "suite/utilitarios.h"

namespace {

QApplication& aplicacion() { return qttest::app(); }

class Anexo103Qt : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacion();
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "anexo103-qt-XXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        dir = plantilla;
        estado.platform = &plataforma;
        estado.gPeriodo = "2000";
        estado.gFormulario = "0938";
        estado.gUtil = std::make_unique<suite::cUtilitarios>();
        estado.gDB = db::Database::create((dir / "suite.db").string());
        suite::CrearEsquema(*estado.gDB);
        estado.gDB->execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "cNumero) VALUES ('20100070970', 6, '2000', '0938', '533', '4500', '0')");
        core::install(&estado);
    }
    void TearDown() override {
        core::install(nullptr);
        estado.gDB.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    QWidget* widget(const forms::Control& c) { return plataforma.renderer().widgetOf(c); }

    std::filesystem::path dir;
    core::AppState estado;
    qtui::QtPlatform plataforma;
};

TEST_F(Anexo103Qt, ScrollBarTurnsThePagesAndLabelsShowTwoLines) {
    annexes::FrmAnexo103 frm(plataforma, estado);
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
