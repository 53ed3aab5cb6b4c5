// What a print run and a form load pay for the shared lookups: registering a
// report file (the print run waits for it before its first page) and filling
// a country combo, each beside the bare SQLite floor of the same work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/registrar_spool.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/clock.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace {

// Each benchmark gets its own database in a new temporary folder, with the schema and 200 rows of
// PARAM table 976, and its state installed for core calls. The destructor undoes all of this.
struct Base {
    Base() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-consultas-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the folder's real name.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        appState.gDB = db::Database::create(dir + "/suite.db");
        suite::CreateSchema(*appState.gDB);
        appState.gUtil = std::make_unique<suite::cUtilitarios>();
        appState.gUsuario = "DEMO";
        core::install(&appState);
        db::Transaction tx(*appState.gDB);
        for (int i = 0; i < 200; ++i) {
            char keyText[8], nameText[48];
            // i * 37 stays below 10000 for i up to 199, so all 200 keys differ. For example, i = 1
            // gives "0037".
            std::snprintf(keyText, sizeof keyText, "%04d", i * 37 % 10000);
            // 71 and 200 share no factor, so every name from "PAIS 000" to "PAIS 199" occurs once.
            // Each name is padded with 32 spaces to 40 characters.
            std::snprintf(nameText, sizeof nameText, "PAIS %03d%-32s", (i * 71) % 200, "");
            appState.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                                {keyText, nameText});
        }
        tx.commit();
    }
    // The installed state is removed first, then the database is closed, and only then is its
    // folder deleted.
    ~Base() {
        core::install(nullptr);
        appState.gDB.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    core::AppState appState;
};

void RegistrarSpool(benchmark::State& state) {
    Base b;
    // A fixed clock gives every registration the same timestamp.
    vb::FixedClock clockNow(vb::DateTime{2001, 3, 15, 10, 20, 30});
    for (auto _ : state)
        benchmark::DoNotOptimize(core::RegistrarSpool(*b.appState.gDB, "DEMO", "RPJ001", 6, "20100472911", clockNow));
}
BENCHMARK(RegistrarSpool)->Unit(benchmark::kMicrosecond);

// The floor: the same transaction written against SQLite by hand.
void FloorSpoolSqlite(benchmark::State& state) {
    Base b;
    sqlite3* h = b.appState.gDB->handle();
    sqlite3_stmt *maxSec, *maxArch, *ins;
    // The statements are prepared once, outside the loop, and reset after each use.
    sqlite3_prepare_v2(h, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?", -1, &maxSec, nullptr);
    sqlite3_prepare_v2(h, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", -1, &maxArch, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO SPOOL VALUES (?, ?, ?, '2001-03-15 10:20:30', 'DEMO', 6, '20100472911')",
                       -1, &ins, nullptr);
    for (auto _ : state) {
        // BEGIN IMMEDIATE takes the write lock before the two reads, so they and the insert see
        // one state.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(maxSec, 1, "RPJ001", -1, SQLITE_STATIC);
        sqlite3_step(maxSec);
        // With no rows yet, max gives NULL, which reads as 0, so the first sequence is "000001".
        const long long a = sqlite3_column_int64(maxSec, 0);
        sqlite3_reset(maxSec);
        sqlite3_step(maxArch);
        // The first 8 characters of the greatest file name are read as a number: "00000007.PRN"
        // gives 7, so the next file is "00000008.PRN".
        const long long n = sqlite3_column_int64(maxArch, 0);
        sqlite3_reset(maxArch);
        char sec[32], arch[40];
        std::snprintf(sec, sizeof sec, "%06lld", a + 1);
        std::snprintf(arch, sizeof arch, "%08lld.PRN", n + 1);
        sqlite3_bind_text(ins, 1, "RPJ001", -1, SQLITE_STATIC);
        // TRANSIENT makes SQLite copy sec and arch, which are local buffers rewritten on every
        // pass.
        sqlite3_bind_text(ins, 2, sec, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, arch, -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(maxSec);
    sqlite3_finalize(maxArch);
    sqlite3_finalize(ins);
}
BENCHMARK(FloorSpoolSqlite)->Unit(benchmark::kMicrosecond);

void CountryItems(benchmark::State& state) {
    Base b;
    for (auto _ : state) benchmark::DoNotOptimize(core::ItemsParam("976", "*", 40, 1));
}
BENCHMARK(CountryItems)->Unit(benchmark::kMicrosecond);

// The floor: the ordered rows read by hand, without building the items.
void FloorSqliteCountries(benchmark::State& state) {
    Base b;
    sqlite3* h = b.appState.gDB->handle();
    sqlite3_stmt* q;
    sqlite3_prepare_v2(h,
                       "SELECT Argumento, substr(Funcion, 1, 40) AS Func FROM PARAM WHERE Numero = '976'"
                       " ORDER BY Func COLLATE SPANISH",
                       -1, &q, nullptr);
    for (auto _ : state) {
        std::size_t n = 0;
        while (sqlite3_step(q) == SQLITE_ROW) n += static_cast<std::size_t>(sqlite3_column_bytes(q, 1));
        // The reset lets the next iteration run the query again from its first row.
        sqlite3_reset(q);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(q);
}
BENCHMARK(FloorSqliteCountries)->Unit(benchmark::kMicrosecond);

}  // namespace
