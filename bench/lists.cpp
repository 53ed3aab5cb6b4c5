// What the user waits for in the declaration lists: the registered list
// opening over a thousand declarations (load and first activation refresh it
// six times; with nothing changed in between the rows are read once), and
// the deletion of one declaration from its five tables,
// each beside the bare SQLite floor of the same work. Without widgets: the
// lists in real windows are measured by list_windows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/installed_state.h"
#include "core/app_state.h"
#include "core/frm_cont_abrir.h"
#include "core/declaration_lists.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "suite/schema.h"
#include "tests/support/test_platform.h"

namespace {

constexpr int kDeclarations = 1000;

std::string Ruc(int i) {
    char ruc[12];
    std::snprintf(ruc, sizeof ruc, "20%09d", i);
    return ruc;
}

struct Base : bench::InstalledState {
    Base() : InstalledState("bench_listas") {
        createSuite(testPlatform);
        core::install(&state);
        db::Transaction tx(*state.gDB);
        for (int i = 0; i < kDeclarations; ++i) filler(i);
        tx.commit();
    }
    // One taxpayer with a declaration of forty boxes.
    void filler(int i) {
        auto& db = *state.gDB;
        const std::string ruc = Ruc(i);
        db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, ?, 'DEMO')",
                   {ruc, "CONTRIBUYENTE " + ruc});
        db.execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado)"
                   " VALUES (?, 6, '2000', '0938', 0)", {ruc});
        for (int c = 100; c < 140; ++c)
            db.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor)"
                       " VALUES (?, 6, '2000', '0938', ?, '1000')", {ruc, std::to_string(c)});
    }
    forms::TestPlatform testPlatform;
};

void OpenRegisteredList(benchmark::State& state) {
    Base b;
    for (auto _ : state) {
        // A row changed since the last opening: the list must be read anew.
        state.PauseTiming();
        b.state.gDB->execute("UPDATE CAB SET estado = estado WHERE rowid = 1");
        state.ResumeTiming();
        core::FrmContAbrir frm(b.testPlatform);
        frm.iOpcion = 1;
        frm.showModal();
        benchmark::DoNotOptimize(frm.grdContrib.rowCount());
    }
}
BENCHMARK(OpenRegisteredList)->Unit(benchmark::kMillisecond);

// The floor: the list query read once through bare SQLite.
void FloorSqliteList(benchmark::State& state) {
    Base b;
    const core::SqlQuery c = core::SqlRegisteredDeclarations();
    sqlite3* h = b.state.gDB->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, c.sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "2000", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "0938", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "DEMO", -1, SQLITE_STATIC);
        // Every column of every row read as text, as the list needs them.
        int rowList = 0;
        std::size_t bytes = 0;
        const int columnList = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rowList;
            for (int c = 0; c < columnList; ++c) {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                const std::string textValue =
                    t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, c))) : std::string();
                bytes += textValue.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rowList);
    }
}
BENCHMARK(FloorSqliteList)->Unit(benchmark::kMillisecond);

void DeleteDeclaration(benchmark::State& state) {
    Base b;
    int i = 0;
    for (auto _ : state) {
        core::DeleteDeclaration(Ruc(i++ % kDeclarations));
        state.PauseTiming();
        if (i % kDeclarations == 0) {
            db::Transaction tx(*b.state.gDB);
            b.state.gDB->execute("DELETE FROM CONT");
            for (int k = 0; k < kDeclarations; ++k) b.filler(k);
            tx.commit();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteDeclaration)->Unit(benchmark::kMicrosecond);

}  // namespace
