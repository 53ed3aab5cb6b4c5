#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace {

std::unique_ptr<db::Database> makeDatabase(const TempDir& dir, const std::string& name = "w.db") {
    auto db = db::Database::create(dir.file(name));
    db->executeScript(
        "CREATE TABLE DET (doc_id_d TEXT COLLATE NOCASE, Tip_doc_d INTEGER, Casilla TEXT COLLATE NOCASE,"
        " i_valor TEXT COLLATE NOCASE, importe REAL, FACTOR CURRENCY TEXT, cNumero TEXT COLLATE NOCASE);");
    return db;
}

using Key = std::vector<std::pair<std::string, db::Value>>;

Key key(const std::string& boxNumber) {
    return {{"doc_id_d", db::Value("20100000001")}, {"Tip_doc_d", db::Value(6)}, {"Casilla", db::Value(boxNumber)}};
}

TEST(RowWriter, AddThenEditKeepsOneRowPerKey) {
    TempDir dir;
    auto db = makeDatabase(dir);
    {
        db::RowWriter w(*db, "DET", key("100"));
        EXPECT_TRUE(w.isNew());
        w.set("i_valor", "1500");
        w.store();
    }
    {
        // Found without regard to case, and the key given as text finds the integer.
        db::RowWriter w(*db, "det", {{"DOC_ID_D", "20100000001"}, {"tip_doc_d", "6"}, {"CASILLA", "100"}});
        EXPECT_FALSE(w.isNew());
        EXPECT_EQ(w.get("I_VALOR").text(), "1500");
        w.set("i_valor", "2000");
        w.store();
    }
    auto rs = db->query("SELECT i_valor FROM DET");
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["i_valor"].text(), "2000");
}

TEST(RowWriter, PendingRowHoldsKeyFirstThenSetColumnsInTableOrder) {
    TempDir dir;
    auto db = makeDatabase(dir);
    db::RowWriter w(*db, "DET", key("015"));
    w.set("importe", "12");       // a real column reads numbers as numbers
    w.set("FACTOR", 1.04551);     // a currency column keeps four exact decimals
    w.set("i_valor", db::Value(7));  // a text column keeps numbers as their text
    const auto& row = w.pendingRow();
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], db::Value("20100000001"));
    EXPECT_EQ(row[1], db::Value(6));
    EXPECT_EQ(row[2], db::Value("015"));
    EXPECT_EQ(row[3], db::Value("7"));
    EXPECT_EQ(row[4], db::Value(12.0));
    EXPECT_EQ(row[5], db::Value("1.0455"));
    EXPECT_TRUE(row[6].isNull());
    w.store();
    // What was pending is what was stored.
    auto rs = db->query("SELECT * FROM DET");
    EXPECT_EQ(rs.row(), row);
}

TEST(RowWriter, EditChangesOnlyTheColumnsSet) {
    TempDir dir;
    auto db = makeDatabase(dir);
    db->execute("INSERT INTO DET VALUES ('20100000001', 6, '100', '5', 3.5, '1.5', '123456')");
    db::RowWriter w(*db, "DET", key("100"));
    w.set("i_valor", "6");
    // Another program changes a column this write leaves alone.
    db->execute("UPDATE DET SET cNumero = ?", {db::Value("999999")});
    w.store();
    auto rs = db->query("SELECT i_valor, cNumero FROM DET");
    EXPECT_EQ(rs["i_valor"].text(), "6");
    EXPECT_EQ(rs["cNumero"].text(), "999999");
}

TEST(RowWriter, ErrorsForUnknownTableColumnAndDeletedRow) {
    TempDir dir;
    auto db = makeDatabase(dir);
    auto numberOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::RuntimeError& e) {
            return e.number;
        }
        return 0;
    };
    EXPECT_EQ(numberOf([&] { db::RowWriter(*db, "NOPE", key("1")); }), db::kTableNotFound);
    EXPECT_EQ(numberOf([&] { db::RowWriter(*db, "DET", {{"nope", "1"}}); }), db::kItemNotFound);
    db::RowWriter w(*db, "DET", key("100"));
    EXPECT_EQ(numberOf([&] { w.set("nope", "1"); }), db::kItemNotFound);
    w.store();
    db::RowWriter again(*db, "DET", key("100"));
    db->execute("DELETE FROM DET");
    again.set("i_valor", "1");
    EXPECT_EQ(numberOf([&] { again.store(); }), db::kRecordDeleted);
}

// A new row starts as the engine starts one: each column holds its default
// until the program sets it, whatever form the default takes; the pending
// row shows it and is what the store writes, NOT NULL columns included.
TEST(RowWriter, ANewRowStartsWithEachColumnsDefault) {
    TempDir dir;
    auto db = db::Database::create(dir.file("d.db"));
    db->executeScript(
        "CREATE TABLE T (k TEXT NOT NULL, given TEXT NOT NULL DEFAULT 'd', quoted TEXT DEFAULT 'x',"
        " required INTEGER NOT NULL DEFAULT 7, plain TEXT, computed REAL DEFAULT (1.5 * 2),"
        " negative TEXT DEFAULT -5, dquoted TEXT DEFAULT \"N\", word TEXT DEFAULT abc,"
        " bracketed TEXT DEFAULT [a b], none TEXT DEFAULT NULL, yes INTEGER DEFAULT TRUE,"
        " amount CURRENCY TEXT DEFAULT 1.5, stamp TEXT DEFAULT CURRENT_TIMESTAMP);");
    const std::vector<db::Value> expected{"new",  "set",   "x", 7,     db::Value(), 3.0,   "-5",
                                          "N",    "abc",   "a b", db::Value(), 1, "1.5"};
    const auto starts = [&](db::RowWriter w) {
        w.set("given", "set");
        const std::vector<db::Value> pending = w.pendingRow();
        ASSERT_EQ(pending.size(), expected.size() + 1);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(pending[i], expected[i]) << w.columnNames()[i];
        EXPECT_EQ(pending.back().text().size(), 19u);  // "2001-03-15 10:20:30"
        w.store();
        db::Recordset rs = db->query("SELECT * FROM T WHERE rowid = last_insert_rowid()");
        EXPECT_EQ(rs.row(), pending);
    };
    starts(db::RowWriter(*db, "T", {{"k", "new"}}));
    db->execute("DELETE FROM T");
    db::RowWriter added = db::RowWriter::adding(*db, "T");
    added.set("k", "new");
    starts(std::move(added));

    // A row found is edited as stored: no default replaces its values.
    db->execute("INSERT INTO T (k, quoted) VALUES ('old', NULL)");
    db::RowWriter edited(*db, "T", {{"k", "old"}});
    EXPECT_FALSE(edited.isNew());
    EXPECT_TRUE(edited.get("quoted").isNull());
    edited.set("plain", "p");
    edited.store();
    EXPECT_TRUE(db->query("SELECT quoted FROM T WHERE k = 'old'")["quoted"].isNull());
}

// However a default is written, a new row stores it exactly as the engine
// stores it in a row that leaves the column out: the same value of the same
// type. A comment may close the default's text, and a blob stays a blob
// whatever the column's declared type.
TEST(RowWriter, ANewRowStoresEachDefaultAsTheEngineDoes) {
    const std::string columns[] = {
        "INTEGER DEFAULT (5 -- five\n)",
        "TEXT DEFAULT ('x' -- after the value\n)",
        "DEFAULT (7\n-- seven\n)",
        "DEFAULT (-- before the value\n9)",
        "REAL DEFAULT (6 /* six */)",
        "DEFAULT (8 /* eight */ -- and a line comment\n)",
        "TEXT DEFAULT ('a -- b' /* a text holding no comment */)",
        "TEXT DEFAULT 'two\nlines'",
        "TEXT DEFAULT ('one\n-- line\n')",
        "DEFAULT x'00ff'",
        "TEXT DEFAULT X'41'",
        "INTEGER DEFAULT x'32'",
        "CURRENCY TEXT DEFAULT x'31'",
        "NOT NULL DEFAULT x''",
        "DEFAULT (x'0a00' -- a blob, then a comment\n)",
        "DEFAULT (zeroblob(3))",
        "DEFAULT (CAST('ñ' AS BLOB))",
        "TEXT DEFAULT (x'41' || 'b')",
    };
    TempDir dir;
    auto db = db::Database::create(dir.file("d.db"));
    db::Transaction tx(*db);
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        SCOPED_TRACE(columns[i]);
        const std::string table = "T" + std::to_string(i);
        db->executeScript("CREATE TABLE " + table + " (k TEXT, v " + columns[i] + ");");
        db->execute("INSERT INTO " + table + " (k) VALUES ('engine')");
        db::Value pending;
        try {
            db::RowWriter w(*db, table, {{"k", "writer"}});
            pending = w.get("v");
            w.store();
        } catch (const vb::RuntimeError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        const std::string read = "SELECT quote(v), typeof(v), v FROM " + table + " WHERE k = ?";
        const db::Recordset engine = db->query(read, {"engine"});
        const db::Recordset written = db->query(read, {"writer"});
        EXPECT_EQ(written[0], engine[0]);
        EXPECT_EQ(written[1], engine[1]);
        EXPECT_EQ(written[2], pending);  // what was pending is what was stored
    }
    tx.commit();
}

// A value the program gives replaces a blob default and is stored as given.
TEST(RowWriter, AValueGivenReplacesABlobDefault) {
    TempDir dir;
    auto db = db::Database::create(dir.file("d.db"));
    db->executeScript("CREATE TABLE T (k TEXT DEFAULT x'00', v DEFAULT x'00', n INTEGER DEFAULT x'00');");
    db::RowWriter w(*db, "T", {{"k", "key"}});
    w.set("v", "set");
    w.set("n", 4);
    w.store();
    const db::Recordset rs = db->query("SELECT typeof(k), typeof(v), typeof(n), k, v, n FROM T");
    EXPECT_EQ(rs.row(), (std::vector<db::Value>{"text", "text", "integer", "key", "set", 4}));
}

TEST(Transaction, FailureInTheMiddleLeavesNothingWritten) {
    TempDir dir;
    auto db = makeDatabase(dir);
    db->executeScript("CREATE UNIQUE INDEX DET_KEY ON DET (doc_id_d, Tip_doc_d, Casilla);");
    try {
        db::Transaction tx(*db);
        for (const char* boxNumber : {"100", "101", "100"}) {
            db::RowWriter w = db::RowWriter::adding(*db, "DET");
            w.set("doc_id_d", "20100000001");
            w.set("Tip_doc_d", 6);
            w.set("Casilla", boxNumber);
            w.store();
        }
        tx.commit();
        FAIL() << "the duplicate row must fail";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, db::kDuplicateKey);
    }
    EXPECT_EQ(db->query("SELECT * FROM DET").recordCount(), 0u);
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST(Transaction, NestedRollbackUndoesOnlyTheInnerPart) {
    TempDir dir;
    auto db = makeDatabase(dir);
    {
        db::Transaction outer(*db);
        db->execute("INSERT INTO DET (Casilla) VALUES ('1')");
        try {
            db::Transaction inner(*db);
            db->execute("INSERT INTO DET (Casilla) VALUES ('2')");
            throw std::runtime_error("inner failure");
        } catch (const std::runtime_error&) {
        }
        {
            db::Transaction inner(*db);
            db->execute("INSERT INTO DET (Casilla) VALUES ('3')");
            inner.commit();
        }
        outer.commit();
    }
    auto rs = db->query("SELECT Casilla FROM DET ORDER BY 1");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.rows()[0][0].text(), "1");
    EXPECT_EQ(rs.rows()[1][0].text(), "3");
}

// Two processes add rows at the same time, each in its own transactions:
// they queue on the lock and every row lands.
TEST(Transaction, TwoProcessesWritingAtOnceLoseNothing) {
    TempDir dir;
    std::string path = dir.file("w.db");
    makeDatabase(dir)->close();
    constexpr int kRows = 60;
    auto writer = [&](const char* who) {
        auto db = db::Database::open(path);
        for (int i = 0; i < kRows; ++i) {
            db::Transaction tx(*db);
            int n = static_cast<int>(db->query("SELECT count(*) AS n FROM DET")["n"].integer());
            db::RowWriter w(*db, "DET", {{"doc_id_d", who}, {"Casilla", std::to_string(i)}});
            w.set("i_valor", n);
            w.store();
            tx.commit();
        }
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            writer("child");
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    writer("parent");
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto db = db::Database::open(path);
    EXPECT_EQ(db->query("SELECT count(*) AS n FROM DET")["n"].integer(), 2 * kRows);
    // Each row saw the count of those before it: no two writes overlapped.
    EXPECT_EQ(db->query("SELECT count(DISTINCT i_valor) AS n FROM DET")["n"].integer(), 2 * kRows);
}

long long rowsOf(db::Database& db) { return db.query("SELECT count(*) AS n FROM DET")["n"].integer(); }

// Reads under one read transaction keep the read lock between them, so no
// other program commits a change in the middle; the lock goes back at its
// end. Inside a transaction it leaves that one to commit.
TEST(ReadTransaction, HoldsOneStateForItsReadsAndThenGivesTheLockBack) {
    TempDir dir;
    auto db = makeDatabase(dir);
    db->execute("INSERT INTO DET (doc_id_d) VALUES ('a')");
    auto other = db::Database::open(dir.file("w.db"), 0);
    {
        db::ReadTransaction reads(*db);
        EXPECT_EQ(rowsOf(*db), 1);
        try {
            other->execute("INSERT INTO DET (doc_id_d) VALUES ('b')");
            ADD_FAILURE() << "a change was committed between the reads";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, db::kRecordLocked);
        }
        EXPECT_EQ(rowsOf(*db), 1);
    }
    other->execute("INSERT INTO DET (doc_id_d) VALUES ('b')");
    EXPECT_EQ(rowsOf(*db), 2);

    {
        db::Transaction tx(*db);
        {
            db::ReadTransaction reads(*db);
            db->execute("INSERT INTO DET (doc_id_d) VALUES ('c')");
        }
        tx.commit();
    }
    EXPECT_EQ(rowsOf(*other), 3);
}

}  // namespace
