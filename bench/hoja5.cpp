// Page 5 printed for ten losses and 150 non-domiciled expenses (pages 5 to
// 9, every drawn expense's country looked up) on a printer that draws
// nothing, to the spool file; pConsulta runs untimed. Floor: the same
// reads in bare SQLite (each statement prepared once per run, rows and
// columns read) and the same spool lines written line by line to a
// buffered file opened before the timing and synced and closed inside it,
// as the spool file is closed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/printout_environment.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "platform/files/file_table.h"
#include "printout/command.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja5.h"
#include "suite/demo_data.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

namespace {

namespace cmd = printout::cmd;

// The taxpayer every inserted row is filed under and every floor query binds; the country list at
// the floor's start selects by it alone.
const char* const kRuc = "20100000009";

// A declaration with both partner tables, ten prior-year losses, 150
// expenses with non-domiciled beneficiaries and the demo's lists.
void fillPage5(db::Database& d) {
    // The demo's parameter lists go in first, so that the lookups made while printing (list "044",
    // "976", "978") find rows to read.
    for (const auto& f : suite::demo::ParamRows())
        d.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                  {f.table, f.argument, f.func});
    const std::pair<const char*, const char*> boxes[] = {
        {"240", "01"}, {"245", "06"}, {"250", "10234567"}, {"255", "19650412"},
        {"518", "MONTALVAN RIVAS"}, {"519", "JORGE LUIS DIAZ"}, {"260", "0032"},
        {"265", "5"}, {"270", "19980301"}, {"241", "03"}, {"246", "6"},
        {"516", "INVERSIONES SUR"}, {"517", " S.A."}, {"261", "0724"}, {"266", "95"},
    };
    // Each pair becomes one DET row under kRuc, with its box number as Casilla and its text as
    // i_valor.
    for (const auto& [box, value] : boxes)
        d.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
                  " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                  {kRuc, box, value});
    // Ten rows, years 1990 to 1999, each amount 123456 times its rank: i = 9 gives year 1999 and
    // 1234560.
    for (int i = 0; i < 10; ++i)
        d.execute("INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho,"
                  " Importe, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                  {kRuc, std::to_string(1990 + i), 123456.0 * (i + 1)});
    // Cycled by i % 8: 150 = 8 × 18 + 6, so the first six codes serve 19 expenses and the last two
    // 18; expense 10 gets "0076".
    const char* countries[] = {"0032", "0068", "0076", "0124", "0152", "0840", "0724", "0999"};
    for (int i = 0; i < 150; ++i) {
        char name[32], document[16], address[40];
        // The zero padding makes names sort in insertion order, so ORDER BY BENEFICIARIO gives
        // expenses 0, 1, 2 and so on.
        std::snprintf(name, sizeof name, "BENEFICIARIO %03d S.A.", i);
        std::snprintf(document, sizeof document, "N%d", 100000 + i);
        std::snprintf(address, sizeof address, "AVENIDA DEL COMERCIO %d", i);
        // Every third expense (i = 0, 3, 6 …) has retencion 0, the rest 250000 + i; expense 4 gets
        // No_retencion 4007, retencion 250004 and mto_retenido 3600.
        d.execute("INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana,"
                  " Tipo_doc, nro_doc, beneficiario, cod_pais, direccion, No_retencion,"
                  " retencion, mto_retenido, cNumero)"
                  " VALUES (?, 6, '2000', '0938', 0, 'TAX ID', ?, ?, ?, ?, ?, ?, ?, 'X')",
                  {kRuc, document, name, countries[i % 8], address,
                   std::to_string(1000 * i + 7),
                   std::to_string(i % 3 == 0 ? 0 : 250000 + i), std::to_string(900 * i)});
    }
}

struct Setting : bench_printout::Environment {
    Setting() : bench_printout::Environment(fillPage5) {}
    // A new window aimed at the printer on each call; pConsulta is left to the caller, so a
    // benchmark can keep it out of the timing.
    std::unique_ptr<printout::frmVPrevia> window() {
        auto v = topWindow();
        v->sDestino = "IMPRIMIR";
        return v;
    }
    void emptyRpt() { clearRpt(); }
    // Bound at construction to the base's appState, through which the spool file's path is found.
    core::AppState& state = appState;
};

Setting& setting() {
    // Built at the first call and shared by every benchmark here, so the database is filled once
    // per process.
    static Setting s;
    return s;
}

// The spool lines page 5 writes, header left out, as bytes with CR LF.
std::vector<std::string> page5Lines() {
    Setting& s = setting();
    auto v = s.window();
    // The header goes first, as in the timed run, so the captured file holds the same lines.
    v->pImpritext(cmd::Cabecera(4));
    // Resolved while the spool file is still open under iArchivo, before Fin closes it.
    const std::string file = bench_printout::keptSpoolPath(s.state.files.PathOf(v->iArchivo));
    v->pConsulta();
    printout::pHoja5(*v, v->job());
    v->pImpritext(cmd::Fin());
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::perror(file.c_str());
        std::abort();
    }
    std::string all;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) all.append(buf, n);
    std::fclose(f);
    std::vector<std::string> out;
    std::size_t from = 0;
    // Each line keeps its CR LF, so writing the lines back byte for byte gives the file again;
    // trailing bytes without CR LF are dropped.
    for (std::size_t end; (end = all.find("\r\n", from)) != std::string::npos; from = end + 2)
        out.push_back(all.substr(from, end + 2 - from));
    // The three header lines, as the page 4 reader also skips them.
    out.erase(out.begin(), out.begin() + 3);
    return out;
}

void BM_Page5Printed(benchmark::State& state) {
    Setting& s = setting();
    // Each run starts from an emptied spool and a new, queried window, all untimed; only pHoja5
    // and the closing Fin are timed, and the window's destruction is paused out too.
    for (auto _ : state) {
        state.PauseTiming();
        s.emptyRpt();
        auto v = s.window();
        v->pImpritext(cmd::Cabecera(4));
        v->pConsulta();
        state.ResumeTiming();
        printout::pHoja5(*v, v->job());
        v->pImpritext(cmd::Fin());
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Page5Printed)->Unit(benchmark::kMillisecond);

// Runs a prepared statement's rows, reading every column as text.
std::size_t readAll(sqlite3_stmt* st) {
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            // Asked for as text first, so the byte count is that of the text form.
            sqlite3_column_text(st, c);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
        }
    // Reset, with its bindings kept, so the same statement can be bound and stepped again.
    sqlite3_reset(st);
    return bytes;
}

void BM_FloorSqliteAndFile(benchmark::State& state) {
    Setting& s = setting();
    const std::vector<std::string> lines = page5Lines();
    sqlite3* db = nullptr;
    sqlite3_open((s.dir + "/suite.db").c_str(), &db);
    // The country codes of the expenses drawn, in the page's order.
    std::vector<std::string> countries;
    {
        sqlite3_stmt* st = nullptr;
        // Prepared, stepped and finalized before the loop, so this list costs nothing in the
        // timing.
        sqlite3_prepare_v2(db,
                           "SELECT cod_pais FROM F938NODOMIC WHERE DOC_ID_D=? AND SEMANA=0"
                           " ORDER BY BENEFICIARIO LIMIT 102",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kRuc, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            countries.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    const std::string out = s.dir + "/floor.PRN";
    std::size_t sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Only the opening is untimed; writing, flushing, syncing and closing are timed.
        std::FILE* f = std::fopen(out.c_str(), "wb");
        state.ResumeTiming();
        sqlite3_stmt* lookup = nullptr;
        // Prepared inside the timed loop and finalized after the last lookup, once per run.
        sqlite3_prepare_v2(db,
                           "SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM"
                           " WHERE Numero = ? AND Argumento = ?",
                           -1, &lookup, nullptr);
        // Binds substr's start and length, then the list and the key; SQLITE_TRANSIENT copies the
        // key, so it needn't outlive the step. find("976", "0032", 20, 1) reads the first 20
        // characters of that country's text.
        auto find = [&](const char* list, const std::string& key, int length, int start) {
            sqlite3_bind_int(lookup, 1, start);
            sqlite3_bind_int(lookup, 2, length);
            sqlite3_bind_text(lookup, 3, list, -1, SQLITE_STATIC);
            sqlite3_bind_text(lookup, 4, key.c_str(), -1, SQLITE_TRANSIENT);
            sink += readAll(lookup);
        };
        for (int i = 0; i < 5; ++i) find("044", "6", 12, 32);
        for (int i = 0; i < 5; ++i) find("976", "0032", 20, 1);
        // Prepares, binds the first `binds` of taxpayer, period and form in that order, reads
        // every row and finalizes; 0 runs the partner-type list unbound.
        auto run = [&](const char* sql, int binds) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            const char* values[] = {kRuc, "2000", "0938"};
            for (int b = 0; b < binds; ++b) sqlite3_bind_text(st, b + 1, values[b], -1, SQLITE_STATIC);
            sink += readAll(st);
            sqlite3_finalize(st);
        };
        run("SELECT substr(ARGUMENTO, 1, 2) AS codigo, substr(FUNCION, 1, 36) AS descrip"
            " FROM PARAM WHERE NUMERO='978' ORDER BY ARGUMENTO", 0);
        run("SELECT * FROM F938PTCEA WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=?"
            " AND FORMULARIO=? ORDER BY ANHO", 3);
        run("SELECT * FROM F938NODOMIC WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=?"
            " AND FORMULARIO=? AND SEMANA=0 ORDER BY BENEFICIARIO", 3);
        // One lookup per drawn expense, in the page's order, 27 characters each.
        for (const std::string& c : countries) find("976", c, 27, 1);
        sqlite3_finalize(lookup);
        // The page's spool lines without the header, written as captured.
        for (const std::string& l : lines) std::fwrite(l.data(), 1, l.size(), f);
        // Closed as the spool file is: on the disk before it is put in place.
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(sink);
    // Reports how many spool lines each run writes, beside its time.
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FloorSqliteAndFile)->Unit(benchmark::kMillisecond);

}  // namespace
