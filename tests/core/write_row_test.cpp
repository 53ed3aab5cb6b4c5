/*
 * Exercises core::WriteRow, which adds or edits the single row that matches the key columns. It
 * reports whether it added, whether it wrote, and the row's cNumero. In RowOptions, Calcular
 * recomputes the number on every write, Zero stores "0", ComputeOnAdd computes it only when
 * adding, and None leaves it alone. A mode can limit writing to missing rows or to existing ones.
 * Stored numbers are checked against NumeroControl over the stored row, with the same count that
 * was given in RowOptions. Each test gets a new database with the suite schema.
 */
#include "core/write_row.h"

#include <gtest/gtest.h>

#include "core/numero_control.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"
#include "suite/schema.h"
#include "tests/support/temp_dir.h"

namespace {

using core::Columns;
using db::Value;

class WriteRow : public ::testing::Test {
protected:
    void SetUp() override {
        db = db::Database::create(dir.file("base.db"));
        suite::CreateSchema(*db);
    }
    // The four columns that identify a declaration; withBox adds Casilla so that DET rows for
    // different boxes are distinct.
    static Columns keyText(const std::string& ruc = "20100000001") {
        return {{"doc_id_d", ruc}, {"Tip_doc_d", 6}, {"periodo", "2000"}, {"Formulario", "0938"}};
    }
    static Columns withBox(const std::string& boxNumber) {
        Columns c = keyText();
        c.push_back({"Casilla", boxNumber});
        return c;
    }
    // Counts every row of the table, whatever its key.
    int rowList(const std::string& table) {
        return static_cast<int>(db->query("SELECT count(*) AS n FROM " + table)["n"].integer());
    }
    // Declared before db so that the database is destroyed first, while its directory still
    // exists.
    TempDir dir;
    std::unique_ptr<db::Database> db;
};

// The same key written twice: the second call edits instead of adding, and because i_valor
// changed, Calcular yields a different number.
TEST_F(WriteRow, AddThenEditKeepsOneRowPerKeyAndRecomputesTheNumber) {
    auto firstOne = core::WriteRow(*db, "DET", withBox("100"), {{"i_valor", "1500"}, {"idcasilla", "01"}},
                                      {core::RowControl::Calcular, 6});
    EXPECT_TRUE(firstOne.added);
    auto second = core::WriteRow(*db, "DET", withBox("100"), {{"i_valor", "2500"}, {"idcasilla", "01"}},
                                      {core::RowControl::Calcular, 6});
    EXPECT_TRUE(second.wasWritten);
    EXPECT_FALSE(second.added);
    EXPECT_EQ(rowList("DET"), 1);
    auto rs = db->query("SELECT * FROM DET");
    EXPECT_EQ(rs["i_valor"].text(), "2500");
    EXPECT_EQ(rs["cNumero"].text(), second.cNumero);
    EXPECT_NE(second.cNumero, firstOne.cNumero);
    // The stored number is the one computed over the stored row.
    EXPECT_EQ(core::NumeroControl(rs.row(), 6), second.cNumero);
}

TEST_F(WriteRow, AssistantHeaderCarriesZeroAndAnExistingHeaderKeepsItsNumber) {
    const core::RowOptions assistant{core::RowControl::Zero, 0, core::ModeRow::OnlyIfMissing};
    // Only the key is written, so columns such as fec_pro stay null and cNumero holds "0".
    auto header = core::WriteRow(*db, "CAB", keyText(), {}, assistant);
    EXPECT_TRUE(header.added);
    EXPECT_EQ(db->query("SELECT cNumero FROM CAB")["cNumero"].text(), "0");
    EXPECT_TRUE(db->query("SELECT fec_pro FROM CAB")["fec_pro"].isNull());

    // The save replaces "0" by the computed number...
    auto saved = core::WriteRow(*db, "CAB", keyText(),
                                       {{"fec_pro", "15/03/2001"}, {"bcolibrad", " "}, {"nrocheque", " "},
                                        {"cheque", " "}, {"efectivo", "1500"}, {"estado", 0}, {"rectifica", "0"}},
                                       {core::RowControl::Calcular, 5});
    EXPECT_NE(saved.cNumero, "0");
    // ...and a later assistant leaves the saved header as it is.
    auto other = core::WriteRow(*db, "CAB", keyText(), {}, assistant);
    // OnlyIfMissing finds the saved header, so nothing is written and the stored number comes
    // back.
    EXPECT_FALSE(other.wasWritten);
    EXPECT_EQ(other.cNumero, saved.cNumero);
    EXPECT_EQ(db->query("SELECT cNumero FROM CAB")["cNumero"].text(), saved.cNumero);
    EXPECT_EQ(rowList("CAB"), 1);
}

TEST_F(WriteRow, SentBox806KeepsItsStoredNumberWhenEdited) {
    // The key columns are in a different order from keyText, with CORREL and Casilla added for
    // HDET.
    Columns key806 = {{"Tip_doc_d", 6},      {"doc_id_d", "20100000001"}, {"periodo", "2000"},
                         {"Formulario", "0938"}, {"CORREL", "1"},            {"Casilla", "806"}};
    const core::RowOptions optionList{core::RowControl::ComputeOnAdd, 7};
    auto fresh = core::WriteRow(*db, "HDET", key806,
                                    {{"i_valor", "12"}, {"idcasilla", "01"}, {"estado", 0}}, optionList);
    EXPECT_TRUE(fresh.added);
    EXPECT_EQ(fresh.cNumero.size(), 6u);
    // The edit changes i_valor, but ComputeOnAdd keeps the number computed when the row was added.
    auto edited = core::WriteRow(*db, "HDET", key806, {{"i_valor", "13"}}, optionList);
    EXPECT_EQ(edited.cNumero, fresh.cNumero);
    auto rs = db->query("SELECT i_valor, cNumero FROM HDET");
    EXPECT_EQ(rs["i_valor"].text(), "13");
    EXPECT_EQ(rs["cNumero"].text(), fresh.cNumero);
}

TEST_F(WriteRow, EditOnlyWhenPresentAndNoNumberWhereTheTableKeepsNone) {
    Columns sentKey = keyText();
    sentKey.push_back({"CORREL", "1"});
    // None writes no number, and OnlyIfExists refuses to add.
    const core::RowOptions onlyEdit{core::RowControl::None, 0, core::ModeRow::OnlyIfExists};
    // There is no row yet, so nothing is written and the table stays empty.
    EXPECT_FALSE(core::WriteRow(*db, "HCAB", sentKey, {{"norden", 123.0}}, onlyEdit).wasWritten);
    EXPECT_EQ(rowList("HCAB"), 0);
    db->execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, cNumero) "
                "VALUES ('20100000001', 6, '2000', '0938', '1', '123456')");
    EXPECT_TRUE(core::WriteRow(*db, "HCAB", sentKey, {{"norden", 123.0}}, onlyEdit).wasWritten);
    auto rs = db->query("SELECT norden, cNumero FROM HCAB");
    EXPECT_EQ(rs["norden"].number(), 123.0);
    // The number written by hand survives the edit, because None leaves cNumero alone.
    EXPECT_EQ(rs["cNumero"].text(), "123456");
}

// WriteRow runs inside the caller's transaction. The second call names an unknown column and
// throws, so commit is not reached and the first row is undone with it. FAIL catches the case
// where nothing throws.
TEST_F(WriteRow, AFailureInsideTheCallersTransactionUndoesEveryRow) {
    try {
        db::Transaction tx(*db);
        core::WriteRow(*db, "DET", withBox("100"), {{"i_valor", "1"}}, {core::RowControl::Calcular, 6});
        core::WriteRow(*db, "DET", withBox("101"), {{"no_such_column", "1"}},
                           {core::RowControl::Calcular, 6});
        tx.commit();
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 3265);
    }
    EXPECT_EQ(rowList("DET"), 0);
}

// A suite may carry columns of its own after cNumero: the row is still
// written, its number reads the columns up to cNumero only, and the added
// column keeps what the suite put there.
TEST_F(WriteRow, ColumnsAfterTheNumberAreWrittenAroundAndLeftOutOfIt) {
    // numberAt is the index of cNumero in the stored row; n is the count passed both to RowOptions
    // and to NumeroControl.
    struct Case { const char* table; Columns keyText; Columns values; int n; int numberAt; };
    const Case cases[] = {
        {"CAB", keyText(),
         {{"fec_pro", "15/03/2001"}, {"bcolibrad", " "}, {"nrocheque", " "}, {"cheque", " "},
          {"efectivo", "1500"}, {"estado", 0}, {"rectifica", "0"}},
         5, 11},
        {"DET", withBox("100"), {{"i_valor", "1500"}, {"idcasilla", "01"}}, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Adds cSuite after cNumero, so the stored row has numberAt + 2 columns.
        db->execute(std::string("ALTER TABLE ") + c.table + " ADD COLUMN cSuite TEXT");
        auto added = core::WriteRow(*db, c.table, c.keyText, c.values, {core::RowControl::Calcular, c.n});
        EXPECT_TRUE(added.added);
        // Set outside WriteRow, so the edit that follows must keep it.
        db->execute(std::string("UPDATE ") + c.table + " SET cSuite = 'kept'");
        Columns changed = c.values;
        // Changing the last value makes the edit produce a different number.
        changed.back().second = Value("1");
        auto edited = core::WriteRow(*db, c.table, c.keyText, changed, {core::RowControl::Calcular, c.n});
        EXPECT_FALSE(edited.added);
        auto rs = db->query(std::string("SELECT * FROM ") + c.table);
        std::vector<Value> checked = rs.row();
        ASSERT_EQ(checked.size(), static_cast<std::size_t>(c.numberAt) + 2);
        // Drops cSuite so that the checked row ends at cNumero.
        checked.pop_back();
        EXPECT_EQ(rs["cNumero"].text(), core::NumeroControl(checked, c.n));
        EXPECT_EQ(rs["cNumero"].text(), edited.cNumero);
        EXPECT_EQ(rs["cSuite"].text(), "kept");
        EXPECT_EQ(rowList(c.table), 1);
    }
}

// A column the program does not write holds its default in the pending
// row, so the number computed before the store reads what is stored; a
// defaulted column after the number stays out of it.
TEST_F(WriteRow, TheNumberReadsTheDefaultsOfColumnsTheWriteLeavesAlone) {
    // nota is a defaulted column before cNumero and marca a defaulted column after it; importe is
    // the only non-key column written.
    db->executeScript(
        "CREATE TABLE REG (doc_id_d TEXT, Anho TEXT, nota TEXT DEFAULT 'sin nota', importe REAL,"
        " cNumero TEXT, marca TEXT NOT NULL DEFAULT 'S');");
    const Columns regKey = {{"doc_id_d", "20100000001"}, {"Anho", "1999"}};
    auto added = core::WriteRow(*db, "REG", regKey, {{"importe", 1500.0}}, {core::RowControl::Calcular, 2});
    EXPECT_TRUE(added.added);
    auto rs = db->query("SELECT * FROM REG");
    const std::vector<Value> stored = rs.row();
    // The unwritten nota holds its default and is read by the number.
    EXPECT_EQ(stored[2], Value("sin nota"));
    EXPECT_EQ(stored[5], Value("S"));
    // Columns 0 to 4 run from doc_id_d to cNumero, leaving marca out.
    const std::vector<Value> upToTheNumber(stored.begin(), stored.begin() + 5);
    EXPECT_EQ(added.cNumero, core::NumeroControl(upToTheNumber, 2));
    EXPECT_EQ(stored[4].text(), added.cNumero);
}

}  // namespace
