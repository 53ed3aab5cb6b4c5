// The annex pages printed with every annex row filled (35 box rows, 15
// months), beside their floor: the same database reads on the bare engine
// and the same spool lines written to a buffered file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/printout_environment.h"
#include "platform/files/file_table.h"
#include "platform/vb/win1252.h"
#include "printout/reporte_anexos.h"

namespace {

namespace cmd = printout::cmd;
using bench_printout::environment;
using bench_printout::Environment;

const char* const kRuc = "20100000009";

// The annex rows, written once into the shared database.
void fillAnnexes(Environment& e) {
    // The flag makes the fill run once per process, because every benchmark works on the one
    // shared environment database.
    static bool done = false;
    if (done) return;
    done = true;
    db::Database& b = *e.appState.gDB;
    db::Transaction tx(b);
    // Box rows 520 to 554 are cleared first, so that after the inserts those boxes hold only the
    // rows written here.
    b.execute("DELETE FROM DET WHERE CAST(Casilla AS INTEGER) BETWEEN 520 AND 554");
    // Thirty-five boxes, each valued at its number times 1234; box 520, for example, gets 641680.
    for (int c = 520; c <= 554; ++c)
        b.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
                  " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                  {kRuc, std::to_string(c), std::to_string(c * 1234)});
    // Fifteen payment months: k from 1 to 12 gives 200001 to 200012, and k from 13 to 15 gives
    // 200101 to 200103, with the month padded to two digits.
    for (int k = 1; k <= 15; ++k) {
        const std::string year = k <= 12 ? "2000" : "2001";
        const int m = k <= 12 ? k : k - 12;
        b.execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, saluti,"
                  " compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero)"
                  " VALUES (?, 6, '2000', '0938', ?, '1000', '200', ' ', '35000', '4', '1.023', 'X')",
                  {kRuc, year + (m < 10 ? "0" : "") + std::to_string(m)});
    }
    tx.commit();
}

// The annex pages after the spool file's header (its SPOOL row and file
// opening are the engine's, measured elsewhere).
void runAnnexes(printout::frmVPrevia& v) {
    printout::ReporteAnexos1(v, v.job());
    v.pImpritext(cmd::pNuevaHoja());
    printout::ReporteAnexos(v, v.job(), "128");
    v.pImpritext(cmd::Fin());
}

void BM_PrintedAnnexes(benchmark::State& state) {
    Environment& e = environment();
    fillAnnexes(e);
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    // The clear and the header are done untimed on each pass, so the timed part covers only the
    // annex pages and the closing command.
    v->iUltimaHoja = 4;
    for (auto _ : state) {
        state.PauseTiming();
        e.clearRpt();
        v->pImpritext(cmd::Cabecera(4));
        state.ResumeTiming();
        runAnnexes(*v);
    }
}
BENCHMARK(BM_PrintedAnnexes)->Unit(benchmark::kMillisecond);

// The spool lines of one run, as written.
std::vector<std::string> linesOfOneRun() {
    Environment& e = environment();
    fillAnnexes(e);
    e.clearRpt();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    v->iUltimaHoja = 4;
    v->pImpritext(cmd::Cabecera(4));
    // The kept spool's path is taken after the header is written and before the annexes run; its
    // lines are read back once the run is done.
    const std::string targetFile = bench_printout::keptSpoolPath(e.appState.files.PathOf(v->iArchivo));
    runAnnexes(*v);
    std::vector<std::string> out;
    // Each line is converted back to Windows-1252 and ended with CR LF, so the floor writes bytes
    // in the form the spool holds.
    files::FileTable t;
    t.Open(targetFile, files::FileTable::Mode::Input, 1);
    while (!t.Eof(1)) out.push_back(vb::ToWin1252(t.LineInput(1)) + "\r\n");
    return out;
}

// Floor: the three section reads and the fifteen month reads on the bare
// engine (same connection, same statements), then the lines to a file.
void BM_FloorAnnexes(benchmark::State& state) {
    Environment& e = environment();
    // The lines are built once, before the loop, so the floor's timed work is only the reads and
    // the write.
    const std::vector<std::string> lines = linesOfOneRun();
    sqlite3* h = e.appState.gDB->handle();
    sqlite3_stmt* section = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT * FROM DET WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO='2000'"
                       " AND FORMULARIO='0938' AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?"
                       " ORDER BY Casilla",
                       -1, &section, nullptr);
    sqlite3_stmt* monthStmt = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT * FROM ACTA WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO='2000'"
                       " AND FORMULARIO='0938' AND PER_PAG=? AND TIPO_ASIST='4'",
                       -1, &monthStmt, nullptr);
    const std::string filePath = e.dir + "/piso-anexos.PRN";
    // Three ranges covering boxes 520 to 554 without overlap: 26 + 7 + 2 = 35 rows, one per box
    // filled.
    const int limits[3][2] = {{520, 545}, {546, 552}, {553, 554}};
    for (auto _ : state) {
        std::size_t bytesRead = 0;
        for (const auto& l : limits) {
            sqlite3_bind_text(section, 1, kRuc, -1, SQLITE_STATIC);
            sqlite3_bind_int(section, 2, l[0]);
            sqlite3_bind_int(section, 3, l[1]);
            // Column 5's byte count is summed so that every row's values are really fetched;
            // DoNotOptimize keeps the sum alive.
            while (sqlite3_step(section) == SQLITE_ROW)
                bytesRead += static_cast<std::size_t>(sqlite3_column_bytes(section, 5));
            // The reset lets the same prepared statement be bound again for the next range and the
            // next pass.
            sqlite3_reset(section);
        }
        for (int k = 1; k <= 15; ++k) {
            const int m = k <= 12 ? k : k - 12;
            const std::string per = std::string(k <= 12 ? "2000" : "2001") + (m < 10 ? "0" : "") +
                                    std::to_string(m);
            sqlite3_bind_text(monthStmt, 1, kRuc, -1, SQLITE_STATIC);
            // The period string is a local rebuilt each month, so SQLite copies it; the taxpayer
            // number is a constant and is bound without a copy.
            sqlite3_bind_text(monthStmt, 2, per.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(monthStmt) == SQLITE_ROW)
                bytesRead += static_cast<std::size_t>(sqlite3_column_bytes(monthStmt, 5));
            sqlite3_reset(monthStmt);
        }
        benchmark::DoNotOptimize(bytesRead);
        // Opening with "wb" truncates the file, so each pass writes one run's lines from empty.
        std::FILE* f = std::fopen(filePath.c_str(), "wb");
        for (const auto& l : lines) std::fwrite(l.data(), 1, l.size(), f);
        std::fclose(f);
    }
    sqlite3_finalize(section);
    sqlite3_finalize(monthStmt);
    // The line count is reported, to set the floor's write beside the size of the printed output.
    state.counters["lineas"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FloorAnnexes)->Unit(benchmark::kMillisecond);

}  // namespace
