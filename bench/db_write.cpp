// What a save waits for: a declaration's box rows written one by one through
// the row-writing routine (look-up, control number, store) in one
// transaction, beside the floor of the same rows inserted by bare SQLite in
// one transaction; and opening the database with its lock probe (and the
// look-up of the suite's table) beside a bare open.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/write_row.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "suite/schema.h"

namespace {

// Each save writes this many rows, and SetItemsProcessed multiplies the iteration count by it, so
// the reported item rate is rows per second.
constexpr int kBoxes = 180;

// Each benchmark gets its own temporary folder holding a database with the suite's schema; the
// creating handle goes out of scope at the end of the constructor, so the file is closed before
// the benchmark opens it.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-db-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, and nothing can run without the folder.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        auto db = db::Database::create(databasePath());
        suite::CreateSchema(*db);
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(dir, ec);
    }
    std::string databasePath() const { return dir + "/suite.db"; }
    std::string dir;
};

// Zero-padded to three digits from 100: i = 0 gives "100" and i = 179 gives "279".
std::string boxNumber(int i) {
    char t[16];
    std::snprintf(t, sizeof t, "%03d", 100 + i);
    return t;
}

void SaveDeclaration(benchmark::State& state) {
    Folder folder;
    auto db = db::Database::open(folder.databasePath());
    const core::RowOptions optionList{core::RowControl::Calcular, 6};
    for (auto _ : state) {
        db::Transaction tx(*db);
        // Every box written below is under 520, so this delete removes the previous iteration's
        // rows and each save starts from the same table.
        db->execute("DELETE FROM DET WHERE doc_id_d = ? AND Tip_doc_d = 6 AND periodo = '2000' "
                    "AND Formulario = '0938' AND (VAL(Casilla) < 520 OR VAL(Casilla) > 554)",
                    {"20100472911"});
        for (int i = 0; i < kBoxes; ++i) {
            core::WriteRow(*db, "DET",
                               {{"doc_id_d", "20100472911"}, {"Tip_doc_d", 6}, {"periodo", "2000"},
                                {"Formulario", "0938"}, {"Casilla", boxNumber(i)}},
                               {{"i_valor", std::to_string(1000 * i + 17)}, {"idcasilla", "01"}}, optionList);
        }
        // One commit per save: the timing includes the transaction's write to disk.
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(SaveDeclaration)->Unit(benchmark::kMillisecond);

void SaveDeclarationBareSqlite(benchmark::State& state) {
    Folder folder;
    sqlite3* h = nullptr;
    sqlite3_open_v2(folder.databasePath().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* ins = nullptr;
    // Prepared once outside the loop, so each iteration pays only for binding, stepping and
    // resetting.
    sqlite3_prepare_v2(h, "INSERT INTO DET VALUES ('20100472911', 6, '2000', '0938', ?, ?, '01', '000000')", -1,
                       &ins, nullptr);
    for (auto _ : state) {
        // BEGIN IMMEDIATE takes the write lock at once. The unfiltered delete empties DET, which
        // here holds only this benchmark's rows.
        sqlite3_exec(h, "BEGIN IMMEDIATE; DELETE FROM DET;", nullptr, nullptr, nullptr);
        for (int i = 0; i < kBoxes; ++i) {
            std::string c = boxNumber(i), v = std::to_string(1000 * i + 17);
            // SQLITE_TRANSIENT makes SQLite copy the text, because c and v die at the end of each
            // loop pass.
            sqlite3_bind_text(ins, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, v.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(ins);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(SaveDeclarationBareSqlite)->Unit(benchmark::kMillisecond);

void AbrirBase(benchmark::State& state) {
    Folder folder;
    // The returned database is destroyed at the end of the statement, so each timed pass includes
    // both the open and the close.
    for (auto _ : state) benchmark::DoNotOptimize(db::Database::open(folder.databasePath()));
}
BENCHMARK(AbrirBase)->Unit(benchmark::kMicrosecond);

// As the programs open it: the suite's header table looked up by the probe.
void OpenSuiteDatabase(benchmark::State& state) {
    Folder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(db::Database::open(folder.databasePath(), db::kDefaultBusyTimeoutMs, "CAB"));
}
BENCHMARK(OpenSuiteDatabase)->Unit(benchmark::kMicrosecond);

void OpenBareSqliteDatabase(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(folder.databasePath().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Opening is lazy in SQLite; this query forces the schema to be read, so the bare open
        // does comparable work.
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
}
BENCHMARK(OpenBareSqliteDatabase)->Unit(benchmark::kMicrosecond);

}  // namespace
