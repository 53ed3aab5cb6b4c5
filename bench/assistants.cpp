// What the user waits for in the box assistants: opening FrmAnexo128 (its
// factors and fifteen months read) and its "&Aceptar" (fifteen months
// written), and "&Aceptar" of FrmAnexo103 with all 26 rows filled, each
// through core::AbrirAsistente over a database of 1,000 declarations;
// beside bare SQLite reading or writing the same rows in one transaction.
// The budget: within 3x the floor, the opening under a frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "annexes/annex_forms.h"
#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "core/open_forms.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/test_platform.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace {

// The suite holds 1,000 declarations; each benchmark works on the one in the middle.
constexpr int kDeclarations = 1000;

// Each RUC is "20" plus nine digits, from "20100000000" for n = 0 to "20100000999" for n = 999.
std::string rucOf(int n) { return "20" + std::to_string(100000000 + n); }
// rucOf(500) gives "20100000500", a declaration with 499 others before it and 500 after it.
const std::string kRuc = rucOf(kDeclarations / 2);

std::string month(int m) {
    // m from 1 to 12 gives "200001" to "200012"; m from 13 to 15 gives "200101" to "200103", the
    // fifteen per_pag values of ACTA.
    return m <= 12 ? std::to_string(200000 + m) : std::to_string(200100 + m - 12);
}

// The suite's tables with 1,000 declarations' rows of boxes 520-554 and
// their fifteen monthly payments, and the price index of 2000.
struct Suite {
    Suite() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-asist-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so tmpl holds the new folder's name; without a
        // folder there is nothing to benchmark, so the process stops.
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        auto db = db::Database::create(path());
        suite::CreateSchema(*db);
        // One transaction holds 1,000 × (1 + 35 + 15) = 51,000 inserts plus the 12 index rows, so
        // filling the suite does not pay for a commit per row.
        db::Transaction tx(*db);
        for (int t = 0; t < kDeclarations; ++t) {
            const std::string ruc = rucOf(t);
            db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) "
                        "VALUES (?, 6, '2000', '0938', '123456')", {ruc});
            // Boxes 520 to 554 are 35 DET rows, each valued box × 11: box 520 holds "5720".
            for (int box = 520; box <= 554; ++box)
                db->execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, "
                            "i_valor, idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, "
                            "'01', '000000')",
                            {ruc, std::to_string(box), std::to_string(box * 11)});
            for (int m = 1; m <= 15; ++m)
                db->execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, "
                            "saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) VALUES "
                            "(?, 6, '2000', '0938', ?, '1200', '300', ' ', '4500', '4', '1', "
                            "'000000')",
                            {ruc, month(m)});
        }
        // The price index for 200001 to 200012 rises from 100.37 to 104.44 (100 + 12 × 0.37).
        for (int m = 1; m <= 12; ++m)
            db->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', ?, ?)",
                        {month(m), std::to_string(100.0 + m * 0.37)});
        tx.commit();
    }
    ~Suite() {
        // The error_code overload keeps the destructor from throwing if the folder cannot be
        // removed.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path() const { return dir + "/suite.db"; }
    std::string dir;
};

const Suite& suiteOnce() {
    // Built on first use and shared by every benchmark, so the suite is filled once per process,
    // before any timed loop, because Program's constructor calls this.
    static const Suite suite;
    return suite;
}

// The program's state over the suite, with the assistants registered.
struct Program {
    Program() {
        state.gFormulario = "0938";
        state.gPeriodo = "2000";
        state.platform = &platform;
        state.gUtil = std::make_unique<suite::cUtilitarios>();
        state.gIndiceDic2000 = vb::Currency::fromDouble(104.97);
        state.gDB = db::Database::open(suiteOnce().path());
        annexes::RegisterAnnexForms(state);
        // The state is installed only after the database is open and the forms are registered, so
        // AbrirAsistente sees it complete.
        core::install(&state);
    }
    ~Program() {
        // The state is uninstalled before its database is closed.
        core::install(nullptr);
        state.gDB.reset();
    }
    core::AppState state;
    forms::TestPlatform platform;
};

void Annex128Open(benchmark::State& st) {
    Program p;
    // The handler closes the form at once, so each iteration measures the opening, with its reads,
    // and no write.
    p.platform.onModalAs<annexes::FrmAnexo128>(
        "FrmAnexo128", [](annexes::FrmAnexo128& f) { f.cmdCerrar.userClick(); });
    for (auto _ : st)
        benchmark::DoNotOptimize(core::AbrirAsistente(kRuc, 1, "frmanexo131", "5,000", ""));
}
BENCHMARK(Annex128Open)->Unit(benchmark::kMillisecond);

void Annex128Accept(benchmark::State& st) {
    Program p;
    int n = 0;
    p.platform.onModalAs<annexes::FrmAnexo128>("FrmAnexo128", [&](annexes::FrmAnexo128& f) {
        ++n;
        // n % 15 + 1 cycles through payments 1 to 15 (n = 1 gives 2, n = 15 gives 1), and the text
        // is new every time, so each Grabar has a changed value to write.
        f.TxtPagos[n % 15 + 1].setText(std::to_string(n));
        f.CmdGrabar.userClick();
    });
    for (auto _ : st)
        benchmark::DoNotOptimize(core::AbrirAsistente(kRuc, 1, "frmanexo131", "5,000", ""));
}
BENCHMARK(Annex128Accept)->Unit(benchmark::kMillisecond);

void Annex103Accept(benchmark::State& st) {
    Program p;
    int n = 0;
    p.platform.onModalAs<annexes::FrmAnexo103>("FrmAnexo103", [&](annexes::FrmAnexo103& f) {
        ++n;
        // All 26 amounts take n, so every iteration writes values that differ from the last.
        for (int i = 0; i < 26; ++i) f.TxtMonto[i].setText(std::to_string(1000 * i + n));
        f.CmdGrabar.userClick();
    });
    for (auto _ : st)
        benchmark::DoNotOptimize(core::AbrirAsistente(kRuc, 1, "frmAnexo103", "", ""));
}
BENCHMARK(Annex103Accept)->Unit(benchmark::kMillisecond);

// The floors: the same rows by bare SQLite with prepared statements.
struct Bare {
    // No create flag: the file must already exist, made by suiteOnce().
    Bare() { sqlite3_open_v2(suiteOnce().path().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr); }
    ~Bare() { sqlite3_close(h); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
        return s;
    }
    sqlite3* h = nullptr;
};

void Annex128OpenBareSqlite(benchmark::State& st) {
    Bare b;
    // Both statements are prepared once, outside the loop; each is reset after it has run out of
    // rows, so the next iteration reads from the start again.
    sqlite3_stmt* index = b.prepare(
        "SELECT argumento, funcion FROM PARAM WHERE numero='975' AND argumento LIKE '2000%'");
    sqlite3_stmt* rows = b.prepare(
        "SELECT per_pag, saluti, compen, otrcre, pago_r FROM ACTA WHERE doc_id_d=? AND "
        "Tip_doc_d=6 AND periodo='2000' AND Formulario='0938' AND tipo_asist='4'");
    for (auto _ : st) {
        double sum = 0;
        while (sqlite3_step(index) == SQLITE_ROW) sum += sqlite3_column_double(index, 1);
        sqlite3_reset(index);
        // SQLITE_STATIC is enough because kRuc outlives the statement.
        sqlite3_bind_text(rows, 1, kRuc.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 1; c <= 4; ++c) sum += sqlite3_column_double(rows, c);
        sqlite3_reset(rows);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(index);
    sqlite3_finalize(rows);
}
BENCHMARK(Annex128OpenBareSqlite)->Unit(benchmark::kMillisecond);

// Deletes the key's rows and inserts `count` rows again, in one transaction.
void rewrite(benchmark::State& st, const char* del, const char* ins, int count,
             const std::function<void(sqlite3_stmt*, int)>& bind) {
    Bare b;
    sqlite3_stmt* d = b.prepare(del);
    sqlite3_stmt* i = b.prepare(ins);
    for (auto _ : st) {
        // BEGIN IMMEDIATE takes the write lock at the start, as a write transaction would, and
        // COMMIT ends each iteration's single transaction.
        sqlite3_exec(b.h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(d, 1, kRuc.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(d);
        sqlite3_reset(d);
        for (int r = 0; r < count; ++r) {
            // Parameter 1 is always the RUC; `bind` fills the rest for row r.
            sqlite3_bind_text(i, 1, kRuc.c_str(), -1, SQLITE_STATIC);
            bind(i, r);
            sqlite3_step(i);
            sqlite3_reset(i);
        }
        sqlite3_exec(b.h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(d);
    sqlite3_finalize(i);
}

void Annex128AcceptBareSqlite(benchmark::State& st) {
    rewrite(st,
            "DELETE FROM ACTA WHERE doc_id_d=? AND Tip_doc_d=6 AND periodo='2000' AND "
            "Formulario='0938'",
            "INSERT INTO ACTA VALUES (?, 6, '2000', '0938', ?, '1200', '300', ' ', '4500', '4', "
            "'1.023', '123456')",
            15, [](sqlite3_stmt* s, int r) {
                // SQLITE_TRANSIENT makes SQLite copy the text, since the temporary string dies at
                // the end of the statement; r from 0 to 14 gives the fifteen months.
                sqlite3_bind_text(s, 2, month(r + 1).c_str(), -1, SQLITE_TRANSIENT);
            });
}
BENCHMARK(Annex128AcceptBareSqlite)->Unit(benchmark::kMillisecond);

void Annex103AcceptBareSqlite(benchmark::State& st) {
    rewrite(st,
            "DELETE FROM DET WHERE doc_id_d=? AND Tip_doc_d=6 AND periodo='2000' AND "
            "Formulario='0938' AND CAST(Casilla AS INTEGER) BETWEEN 520 AND 545",
            "INSERT INTO DET VALUES (?, 6, '2000', '0938', ?, ?, '01', '123456')", 26,
            [](sqlite3_stmt* s, int r) {
                // Boxes 520 + r for r from 0 to 25 are the 26 boxes deleted above.
                sqlite3_bind_text(s, 2, std::to_string(520 + r).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 3, std::to_string(1000 * r).c_str(), -1, SQLITE_TRANSIENT);
            });
}
BENCHMARK(Annex103AcceptBareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
