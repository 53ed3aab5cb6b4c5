/*
 * Drives the list dialogs through the real Qt renderer with simulated pointer input and checks
 * that the table view, the model grid and the dialogs' buttons agree. SetUp seeds one CAB and one
 * HCAB row for each of the demo user's CONT rows, so both the registered and the sent lists have
 * rows. pointAt sends a gesture to a table and highlighted reads back which rows its selection
 * model holds. The tests compare contents, check that the highlight follows grid.row() after a
 * drag or right press, check that the sent list's first option button acts on the highlighted
 * declaration, and check that a click on the vertical header chooses its row.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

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
#include "platform/vb/strings.h"
#include "suite/demo_suite.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_message_answers.h"

namespace {

QApplication& qtApp() { return qttest::app(); }

// The pointer's ways of choosing a row in a table.
enum class Gesture { PressDragRelease, RightPress };

// Row `from` pressed on (left button held, moved onto row `to`, released
// there), or row `to` pressed with the right button.
void pointAt(QTableView& t, Gesture g, int from, int to) {
    // Mouse events go to the viewport, which is where the view handles them; visualRect gives
    // points in viewport coordinates, so the two centres can be used there as they are.
    QWidget* area = t.viewport();
    // The centre of the column-1 cell lies inside the row, whatever the column widths are.
    const QPoint a = t.visualRect(t.model()->index(from, 1)).center();
    const QPoint b = t.visualRect(t.model()->index(to, 1)).center();
    if (g == Gesture::PressDragRelease) {
        QTest::mousePress(area, Qt::LeftButton, {}, a);
        QTest::mouseMove(area, b);
        QTest::mouseRelease(area, Qt::LeftButton, {}, b);
    } else {
        QTest::mouseClick(area, Qt::RightButton, {}, b);
    }
    // Lets handlers that were queued by the gesture run before the caller reads the grid or the
    // selection.
    QCoreApplication::processEvents();
}

// The rows the table shows chosen.
std::vector<int> highlighted(const QTableView& t) {
    std::vector<int> rows;
    // selectedRows() lists only rows whose every column is selected, so a row with just some cells
    // chosen is not reported.
    for (const QModelIndex& i : t.selectionModel()->selectedRows()) rows.push_back(i.row());
    return rows;
}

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
        // One sent declaration per taxpayer with CORREL '1'; these rows fill the sent list and are
        // what the later HCAB counts look for.
        state().gDB->execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, estado, norden, FEC_ENV,"
            " CONTROL, cNumero)"
            " SELECT Doc_id_d, 6, '2000', '0938', '1', 0, 1000234517, '2001-03-26', '7304519', 'X'"
            " FROM CONT WHERE Usuario=?",
            {demo.user});
    }

    QTableView* tableOf(forms::DataGrid& grid) {
        // Null when the renderer's widget for the grid is not a QTableView; callers assert on
        // that.
        return dynamic_cast<QTableView*>(platform.renderer().widgetOf(grid));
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
        // The same comparison as in the Spanish-named list test, with the lambda checking the
        // state column's picture.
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

// Whatever the pointer does on a list, the row it shows chosen is the
// grid's current row, the one its buttons act on.
TEST_F(ListsQtTest, EveryListHighlightsItsCurrentRowWhateverThePointerDid) {
    // Each gesture gets a freshly shown dialog, so both start from grid row 0.
    const auto check = [&](forms::Form& frm, forms::DataGrid& grid) {
        for (Gesture g : {Gesture::PressDragRelease, Gesture::RightPress}) {
            const std::string what = frm.name() + (g == Gesture::RightPress ? " right press" : " drag");
            frm.show();
            QTableView* t = tableOf(grid);
            ASSERT_NE(t, nullptr) << what;
            // At least two rows are needed so that row 1, the drag's end and the right-press
            // target, differs from row 0.
            ASSERT_GE(grid.rowCount(), 2) << what;
            pointAt(*t, g, 0, 1);
            // After a drag from 0 to 1 or a right press on 1 the grid stays on row 0, and the view
            // must show that row, not the one under the pointer.
            EXPECT_EQ(grid.row(), 0) << what << ": a drag and a right press choose no row";
            EXPECT_EQ(highlighted(*t), std::vector<int>{grid.row()}) << what;
            EXPECT_EQ(t->currentIndex().row(), grid.row()) << what;
            frm.unload();
        }
    };
    {
        core::FrmContAbrir frm(platform);
        frm.iOpcion = 1;
        check(frm, frm.grdContrib);
    }
    // Options 1 and 3 of the sent list, the ones the next test uses for "Registrar" and
    // "Eliminar".
    for (int option : {1, 3}) {
        state().gOpcionMenu = option;
        core::FrmContAbrirEnv frm(platform);
        check(frm, frm.grdContrib);
    }
    for (bool sentOnes : {false, true}) {
        core::FrmTipPrnR frm(platform);
        frm.bEstadoContri = sentOnes;
        check(frm, frm.grdContrib);
    }
    for (int option : {1, 2, 3}) {
        state().gOpcionMenu = option;
        core::FrmConsultas frm(platform);
        check(frm, frm.grdBancos);
    }
    core::FrmConsFac frm(platform);
    check(frm, frm.grdBancos);
}

// The sent-declaration view that "Registrar" opens, as a record of the
// sending it was given.
class RecordedView : public core::Frm938EContract {
public:
    // Keeps a reference only, so the string passed in must outlive the view; the test's local
    // satisfies that.
    explicit RecordedView(std::string& opened) : opened_(opened) {}
    // Records the sending's ruc instead of showing anything, so the test can see which row was
    // opened.
    void openModal(const core::DeclarationRow& sending) override { opened_ = sending.ruc; }

private:
    std::string& opened_;
};

// A press on one sent declaration, held and released on the next, then the
// list's button: "Registrar" opens, and "Eliminar" with "Sí" deletes, the
// declaration shown chosen.
TEST_F(ListsQtTest, TheSentListActsOnTheDeclarationShownChosen) {
    std::string opened;
    // From here on the sent list builds a RecordedView wherever it would build its Frm938E view.
    state().formFactories.Frm938E = [&opened] { return std::make_unique<RecordedView>(opened); };
    for (int option : {1, 3}) {
        SCOPED_TRACE(option == 1 ? "Registrar" : "Eliminar");
        state().gOpcionMenu = option;
        core::FrmContAbrirEnv frm(platform);
        frm.show();
        QTableView* t = tableOf(frm.grdContrib);
        ASSERT_NE(t, nullptr);
        ASSERT_GE(frm.grdContrib.rowCount(), 2);
        pointAt(*t, Gesture::PressDragRelease, 0, 1);
        const std::vector<int> chosen = highlighted(*t);
        ASSERT_EQ(chosen.size(), 1u);
        // The ruc in column 0 of the highlighted row; it is matched against HCAB's doc_id_d below.
        const std::string chosenRuc = frm.grdContrib.cellValue(chosen[0], 0);
        std::vector<std::string> others;
        for (int r = 0; r < frm.grdContrib.rowCount(); ++r)
            if (r != chosen[0]) others.push_back(frm.grdContrib.cellValue(r, 0));
        // Cleared on each pass so option 3 cannot pass on a value left by option 1.
        opened.clear();
        {
            // Every message is answered with the S key; the block ends the answers before the
            // database is read.
            qttest::MessageAnswers answers([](const std::string&) { return Qt::Key_S; });
            QTest::mouseClick(platform.renderer().widgetOf(frm.CmdOpciones[0]), Qt::LeftButton);
            QCoreApplication::processEvents();
            // "Eliminar" asks exactly once before deleting, and "Registrar" asks nothing.
            EXPECT_EQ(answers.texts.size(), option == 3 ? 1u : 0u);
        }
        const auto sent = [&](const std::string& ruc) {
            // Counts the HCAB rows of one doc_id_d: 1 while the seeded declaration is kept and 0
            // once deleted.
            return state().gDB->query("SELECT norden FROM HCAB WHERE doc_id_d = ?", {ruc}).recordCount();
        };
        if (option == 1) {
            EXPECT_EQ(opened, chosenRuc) << "the view opens on the declaration shown chosen";
            EXPECT_EQ(sent(chosenRuc), 1u);
        } else {
            EXPECT_EQ(sent(chosenRuc), 0u) << "the declaration shown chosen is deleted";
        }
        // Every declaration other than the chosen one keeps its single row, so the button touched
        // only the highlighted row.
        for (const std::string& ruc : others) EXPECT_EQ(sent(ruc), 1u) << ruc << " is kept";
        frm.unload();
    }
}


// A click on a row's record selector (the grey cell at its left) chooses the
// row as a click on its cells does: "Eliminar" then asks about that row.
TEST_F(ListsQtTest, ASelectorClickChoosesItsRow) {
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 3;
    frm.show();
    QTableView* t = tableOf(frm.grdContrib);
    ASSERT_NE(t, nullptr);
    ASSERT_GE(frm.grdContrib.rowCount(), 2);
    // Starting on row 0 and clicking the last row shows the choice really moved.
    ASSERT_EQ(frm.grdContrib.row(), 0);
    const int last = frm.grdContrib.rowCount() - 1;
    QHeaderView* selectors = t->verticalHeader();
    ASSERT_TRUE(selectors->isVisible());
    // Horizontal centre of the header and vertical centre of the last section; for example, with
    // 30-pixel sections and the last at viewport position 60, y is 60 + 15 = 75.
    const QPoint at(selectors->width() / 2, selectors->sectionViewportPosition(last) + selectors->sectionSize(last) / 2);
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.grdContrib.row(), last);
    EXPECT_EQ(highlighted(*t), std::vector<int>{last});
    {
        // The answer N declines the deletion, so only the question's text is checked.
        qttest::MessageAnswers answers([](const std::string&) { return Qt::Key_N; });
        QTest::mouseClick(platform.renderer().widgetOf(frm.CmdOpciones[0]), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.texts.size(), 1u);
        // The question must name the trimmed column-1 value of the row chosen through the header.
        EXPECT_NE(answers.texts[0].find(vb::Trim(frm.grdContrib.cellValue(last, 1))), std::string::npos)
            << answers.texts[0];
    }
    frm.unload();
}

}  // namespace
