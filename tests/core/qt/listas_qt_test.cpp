/*
 * Checks that each list dialog, shown through the Qt renderer, puts in its table view the same
 * rows, visible column count, second-column texts and first header caption as its model grid.
 * SetUp makes the shared QApplication, picks period "2000" and form "0938", switches to the demo
 * suite and seeds CAB so the lists have rows. comparar runs one dialog through show, compare and
 * unload, and the single test walks the dialogs with the settings that change their columns.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QTableView>

#include "tests/support/qt_test_app.h"
#include "core/app_state.h"
#include "core/frm_consultas.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/frm_tip_prn_r.h"
#include "core/listas_comun.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_suite.h"
#include "tests/support/app_fixture.h"

namespace {

QApplication& aplicacion() { return qttest::app(); }

// The demo suite with a registered declaration for each of the demo
// user's taxpayers, shown through the real renderer.
class ListasQtTest : public test_support::AppFixture<qtui::QtPlatform> {
protected:
    void SetUp() override {
        // The shared QApplication is made before any other set-up step runs.
        aplicacion();
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        const suite::SuiteDemo& demo = useDemoSuite();
        // Copies each Doc_id_d of the demo user's CONT rows into CAB with the same period and form
        // set just above, so the later rowCount() > 0 check has rows to find.
        state().gDB->execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero)"
            " SELECT Doc_id_d, 6, '2000', '0938', 9, 'X' FROM CONT WHERE Usuario=?",
            {demo.usuario});
    }

    // Shows the dialog, compares its table with the model grid, closes it.
    void comparar(forms::Form& frm, forms::DataGrid& grid, int columnasVisibles,
                  const std::function<void(QTableView&)>& mas = {}) {
        frm.show();
        auto* tabla = dynamic_cast<QTableView*>(platform.renderer().widgetOf(grid));
        ASSERT_NE(tabla, nullptr) << frm.name();
        EXPECT_GT(grid.rowCount(), 0) << frm.name();
        EXPECT_EQ(tabla->model()->rowCount(), grid.rowCount()) << frm.name();
        EXPECT_EQ(tabla->model()->columnCount(), columnasVisibles) << frm.name();
        // Only column 1 is compared cell by cell; column 0 is checked through its header caption
        // below.
        for (int r = 0; r < tabla->model()->rowCount(); ++r)
            EXPECT_EQ(tabla->model()->index(r, 1).data().toString().toStdString(), grid.cellText(r, 1)) << frm.name();
        EXPECT_EQ(tabla->model()->headerData(0, Qt::Horizontal).toString().toStdString(), grid.column(0).caption);
        if (mas) mas(*tabla);
        frm.unload();
    }
};

TEST_F(ListasQtTest, EveryListDialogShowsItsRows) {
    {
        core::FrmContAbrir frm(platform);
        // With iOpcion 1 this grid shows five columns, the fifth holding a picture.
        frm.iOpcion = 1;
        comparar(frm, frm.grdContrib, 5, [](QTableView& t) {
            // Column 4 shows the incomplete state's picture, not the number.
            EXPECT_TRUE(t.model()->index(0, 4).data().toString().isEmpty());
            EXPECT_FALSE(t.model()->index(0, 4).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).isNull());
        });
    }
    {
        state().gOpcionMenu = 1;
        core::FrmContAbrirEnv frm(platform);
        comparar(frm, frm.grdContrib, 7);
    }
    for (bool enviadas : {false, true}) {
        core::FrmTipPrnR frm(platform);
        frm.bEstadoContri = enviadas;
        // The two values of bEstadoContri give tables of 4 and 8 visible columns.
        comparar(frm, frm.grdContrib, enviadas ? 8 : 4);
    }
    for (int opcion : {1, 2, 3}) {
        state().gOpcionMenu = opcion;
        core::FrmConsultas frm(platform);
        // Each of the three menu options gives the same two-column bank grid.
        comparar(frm, frm.grdBancos, 2);
    }
    core::FrmConsFac frm(platform);
    comparar(frm, frm.grdBancos, 2, [](QTableView& t) {
        EXPECT_EQ(t.model()->index(0, 0).data().toString().size(), 7);  // mm/yyyy
    });
}

}  // namespace
