/*
 * Tests DataGrid bound to a DataControl. The data control fetches rows from a RowSource, which is
 * a fake here or a database file in the last test, using an SQL text and bound parameters. The
 * grid shows those rows through its column definitions, matching each column's field to a row
 * field, then applying a date format or a value picture. Moves of the data control's current row
 * and the grid's row stay in step. RowColChange reports each move and lets a handler tell a user's
 * move from one made by code. Tests also cover failing and empty fetches and reading a real
 * database.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// Rows given by the test; remembers what it was asked.
struct FakeRows : RowSource {
    RowSet rows;
    std::string lastSql;
    std::vector<db::Value> lastParams;
    bool fail = false;
    // Throws before recording anything, so after a failure lastSql and lastParams still hold the
    // previous request. Each fetch returns a copy of rows.
    RowSet fetch(const std::string& sql, const std::vector<db::Value>& params) override {
        if (fail) throw vb::RuntimeError(3078, "The engine cannot find the table");
        lastSql = sql;
        lastParams = params;
        return rows;
    }
};

struct ListForm : Form {
    explicit ListForm(Platform& p) : Form(p, "FrmContAbrir") {
        load();
        grdContrib.setDataSource(&DtaNew);
        // Each column has a caption, a field, a width and an optional format. The fields differ
        // from the row set's names only in case, such as Doc_id_d and DOC_ID_D, and still match.
        grdContrib.setColumns({{"RUC", "Doc_id_d", 1245},
                               {"Razón Social", "Nombre", 2295},
                               {"Fecha Env.", "fec_env", 975, "dd/mm/yyyy"},
                               {"", "Estado", 570}});
        GridColumn estado = grdContrib.column(3);
        estado.valuePictures = {{"0", "check"}, {"9", "cross"}};
        // estado is a copy of column 3, so the change takes effect only when it is written back
        // with setColumn. Value "0" shows the picture "check", "9" shows "cross", and any other
        // value shows as text.
        grdContrib.setColumn(3, estado);
        grdContrib.RowColChange = [this](int lastRow, int) {
            log.push_back("RowColChange " + std::to_string(lastRow) + "->" + std::to_string(grdContrib.row()));
        };
        grdContrib.DblClick = [this] { log.push_back("DblClick " + DtaNew.value("Nombre")); };
    }
    DataControl DtaNew{*this, "DtaNew"};
    DataGrid grdContrib{*this, "grdContrib"};
    std::vector<std::string> log;
};

RowSet twoDeclarations() {
    // The two dates come in different forms, "2001-03-15" and "20010316". Both show as dd/mm/yyyy,
    // as 15/03/2001 and 16/03/2001.
    return {{"DOC_ID_D", "NOMBRE", "FEC_ENV", "ESTADO"},
            {{"20100000001", "ALFA SA", "2001-03-15", "0"}, {"20100000002", "BETA SAC", "20010316", "1"}}};
}

TEST(DataGrid, ShowsFormattedColumnsByFieldAndFollowsTheDataControl) {
    TestPlatform p;
    ListForm f(p);
    FakeRows rows;
    rows.rows = twoDeclarations();
    f.DtaNew.setRowSource(&rows);
    f.DtaNew.setRecordSource("SELECT ... WHERE B.USUARIO=?", {"U"});
    f.DtaNew.refresh();
    EXPECT_EQ(rows.lastParams, std::vector<db::Value>{"U"});
    EXPECT_EQ(f.grdContrib.rowCount(), 2);
    EXPECT_EQ(f.grdContrib.cellText(0, 1), "ALFA SA");
    EXPECT_EQ(f.grdContrib.cellText(0, 2), "15/03/2001");
    EXPECT_EQ(f.grdContrib.cellText(1, 2), "16/03/2001");
    EXPECT_EQ(f.grdContrib.cellPicture(0, 3), "check");
    EXPECT_EQ(f.grdContrib.cellPicture(1, 3), "");  // no picture: the value shows
    EXPECT_EQ(f.grdContrib.cellText(1, 3), "1");
    f.DtaNew.moveLast();
    f.DtaNew.moveFirst();
    // The refresh moves from no row (-1) to row 0, moveLast goes to row 1, and moveFirst returns
    // to row 0.
    EXPECT_EQ(f.log, (std::vector<std::string>{"RowColChange -1->0", "RowColChange 0->1", "RowColChange 1->0"}));
    // Four columns are numbered 0 to 3.
    EXPECT_THROW(f.grdContrib.column(4), vb::RuntimeError);
}

TEST(DataGrid, UserRowClickAndActivation) {
    TestPlatform p;
    ListForm f(p);
    FakeRows rows;
    rows.rows = twoDeclarations();
    f.DtaNew.setRowSource(&rows);
    f.DtaNew.refresh();
    f.log.clear();
    // Activating a row selects it and then double-clicks it. The DblClick handler reads Nombre
    // through the data control, so "BETA SAC" shows that the data control followed the grid.
    activateRow(f.grdContrib, 1);
    EXPECT_EQ(f.activeControl(), &f.grdContrib);
    EXPECT_EQ(f.grdContrib.bookmark(), 1);
    EXPECT_EQ(f.grdContrib.columnText(2), "16/03/2001");
    // columnText gives the formatted date; columnValue gives the raw field.
    EXPECT_EQ(f.grdContrib.columnValue(2), "20010316");
    EXPECT_EQ(f.log, (std::vector<std::string>{"RowColChange 0->1", "DblClick BETA SAC"}));
    f.grdContrib.setEnabled(false);
    selectRow(f.grdContrib, 0);
    // A disabled grid ignores the user's selection and stays on row 1.
    EXPECT_EQ(f.grdContrib.row(), 1);
}

// A handler can tell the user's move (a click, a key) from a move by code
// or a list read again, even one read again from a handler of a user's move.
TEST(DataGrid, TellsTheUsersMovesFromCodeAndRefreshes) {
    TestPlatform p;
    ListForm f(p);
    FakeRows rows;
    rows.rows = twoDeclarations();
    f.DtaNew.setRowSource(&rows);
    bool refreshOnUserMove = false;
    f.grdContrib.RowColChange = [&](int, int) {
        f.log.push_back(std::to_string(f.grdContrib.row()) + (f.grdContrib.movingByUser() ? " user" : " code"));
        if (refreshOnUserMove && f.grdContrib.movingByUser()) {
            refreshOnUserMove = false;
            f.DtaNew.refresh();
        }
    };
    f.DtaNew.refresh();
    selectRow(f.grdContrib, 1);
    f.DtaNew.moveFirst();
    f.grdContrib.userMoveRow(1);
    f.grdContrib.setRow(0);
    refreshOnUserMove = true;
    f.grdContrib.userMoveRow(1);
    // Trace: the first refresh logs "0 code". The user selection logs "1 user", moveFirst logs "0
    // code", userMoveRow logs "1 user" and setRow logs "0 code". The last userMoveRow logs "1
    // user", and the refresh its handler starts logs "0 code", seen as code although it runs
    // inside a user's move.
    EXPECT_EQ(f.log, (std::vector<std::string>{"0 code", "1 user", "0 code", "1 user", "0 code",
                                               "1 user", "0 code"}));
    EXPECT_FALSE(f.grdContrib.movingByUser());
}

TEST(DataControl, EmptyResultFailedRefreshAndMissingColumns) {
    TestPlatform p;
    ListForm f(p);
    FakeRows rows;
    rows.rows = twoDeclarations();
    f.DtaNew.setRowSource(&rows);
    f.DtaNew.refresh();
    rows.fail = true;
    EXPECT_THROW(f.DtaNew.refresh(), vb::RuntimeError);
    // A failed refresh throws and leaves the grid showing the rows it already had.
    EXPECT_EQ(f.grdContrib.rowCount(), 2);  // the grid keeps what it showed
    rows.fail = false;
    rows.rows.rows.clear();
    f.DtaNew.refresh();
    // An empty result leaves no current row (-1) and eof true. Reading a value then raises error
    // 3021, and moving to row 0 throws.
    EXPECT_EQ(f.grdContrib.row(), -1);
    EXPECT_TRUE(f.DtaNew.eof());
    try {
        f.DtaNew.value(0);
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 3021);
    }
    EXPECT_THROW(f.DtaNew.moveTo(0), vb::RuntimeError);
}

TEST(DataControl, ReadsTheDatabaseFileWithBoundValues) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "forms_grid_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer in place, so pattern becomes the new directory's
    // path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    std::string path = (dir / "suite.db").string();
    {
        // The database object goes out of scope at the end of this block, before the form reads
        // the file.
        auto database = db::Database::create(path);
        database->executeScript(
            "CREATE TABLE CAB (DOC_ID_D TEXT, ESTADO TEXT, USUARIO TEXT);"
            "INSERT INTO CAB VALUES ('20100000001', '0', 'ANA');"
            "INSERT INTO CAB VALUES ('20100000002', '9', 'LUIS');"
            "INSERT INTO CAB VALUES ('20100000003', NULL, 'ANA');");
    }
    TestPlatform p;
    ListForm f(p);
    f.DtaNew.setDatabaseName(path);
    // A value that would break a spliced statement is only ever a bound value.
    f.DtaNew.setRecordSource("SELECT DOC_ID_D, ESTADO FROM CAB WHERE USUARIO=? ORDER BY DOC_ID_D", {"ANA"});
    f.DtaNew.refresh();
    // Two rows belong to ANA. ORDER BY puts ...0001 first and ...0003 second.
    ASSERT_EQ(f.DtaNew.recordCount(), 2);
    EXPECT_EQ(f.grdContrib.cellText(1, 0), "20100000003");
    // Row 1's ESTADO is NULL, and the grid shows it as an empty value.
    EXPECT_EQ(f.grdContrib.cellValue(1, 3), "");  // Null shows empty
    f.DtaNew.setRecordSource("SELECT DOC_ID_D FROM CAB WHERE USUARIO=?", {"x' OR '1'='1"});
    f.DtaNew.refresh();
    // Spliced into the statement, this text would match every row. As a bound value it matches no
    // user, so no rows come back.
    EXPECT_EQ(f.DtaNew.recordCount(), 0);
    f.DtaNew.setDatabaseName((dir / "missing.db").string());
    EXPECT_THROW(f.DtaNew.refresh(), vb::RuntimeError);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace forms
