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
#include "core/list_common.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_suite.h"
#include "tests/support/app_fixture.h"

namespace {

QApplication& qtApp() { return qttest::app(); }

// The demo suite with a registered and a sent declaration for each of the
// demo user's taxpayers, shown through the real renderer.
class ListsQtTest : public test_support::AppFixture<qtui::QtPlatform> {
protected:
    void SetUp() override {
        qtApp();
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        const suite::SuiteDemo& demo = useDemoSuite();
        state().gDB->execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero)"
            " SELECT Doc_id_d, 6, '2000', '0938', 9, 'X' FROM CONT WHERE Usuario=?",
            {demo.user});
        state().gDB->execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, estado, norden, FEC_ENV,"
            " CONTROL, cNumero)"
            " SELECT Doc_id_d, 6, '2000', '0938', '1', 0, 1000234517, '2001-03-26', '7304519', 'X'"
            " FROM CONT WHERE Usuario=?",
            {demo.user});
    }

    // Shows the dialog, compares its table with the model grid, closes it.
    void compare(forms::Form& frm, forms::DataGrid& grid, int visibleColumns,
                  const std::function<void(QTableView&)>& andThen = {}) {
        frm.show();
        auto* table = dynamic_cast<QTableView*>(platform.renderer().widgetOf(grid));
        ASSERT_NE(table, nullptr) << frm.name();
        EXPECT_GT(grid.rowCount(), 0) << frm.name();
        EXPECT_EQ(table->model()->rowCount(), grid.rowCount()) << frm.name();
        EXPECT_EQ(table->model()->columnCount(), visibleColumns) << frm.name();
        for (int r = 0; r < table->model()->rowCount(); ++r)
            EXPECT_EQ(table->model()->index(r, 1).data().toString().toStdString(), grid.cellText(r, 1)) << frm.name();
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString().toStdString(), grid.column(0).caption);
        if (andThen) andThen(*table);
        frm.unload();
    }
};

TEST_F(ListsQtTest, EveryListDialogShowsItsRows) {
    {
        core::FrmContAbrir frm(platform);
        frm.iOpcion = 1;
        compare(frm, frm.grdContrib, 5, [](QTableView& t) {
            // Column 4 shows the incomplete state's picture, not the number.
            EXPECT_TRUE(t.model()->index(0, 4).data().toString().isEmpty());
            EXPECT_FALSE(t.model()->index(0, 4).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).isNull());
        });
    }
    {
        state().gOpcionMenu = 1;
        core::FrmContAbrirEnv frm(platform);
        compare(frm, frm.grdContrib, 7);
    }
    for (bool sentOnes : {false, true}) {
        core::FrmTipPrnR frm(platform);
        frm.bEstadoContri = sentOnes;
        compare(frm, frm.grdContrib, sentOnes ? 8 : 4);
    }
    for (int option : {1, 2, 3}) {
        state().gOpcionMenu = option;
        core::FrmConsultas frm(platform);
        compare(frm, frm.grdBancos, 2);
    }
    core::FrmConsFac frm(platform);
    compare(frm, frm.grdBancos, 2, [](QTableView& t) {
        EXPECT_EQ(t.model()->index(0, 0).data().toString().size(), 7);  // mm/yyyy
    });
}

}  // namespace
