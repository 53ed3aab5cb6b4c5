// The print-out engine beside the floor of its work: the twelve-page stream
// printed (the report registered, each command on a printer that draws
// nothing and its line in the spool file, the file put in place and its row
// committed) against the same work on bare SQLite and POSIX calls, and the
// file alone; the stream drawn into the preview's twelve pages; and the
// preview's whole load (count, query, page run) over a small database. Run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// so that product and floors share the machine's load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/printout_entorno.h"
#include "bench/printout_stream.h"
#include "core/app_state.h"
#include "suite/esquema.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "tests/support/test_platform.h"
#include "platform/vb/file_table.h"
#include "platform/vb/win1252.h"
#include "printout/frm_v_previa.h"

namespace {

namespace cmd = printout::cmd;

using bench_printout::Entorno;
using bench_printout::entorno;

const std::vector<printout::Command>& flujo() {
    static const std::vector<printout::Command> f = bench_printout::Flujo();
    return f;
}

// The spool file's lines of the stream, as the engine writes them.
std::vector<std::string> lineasDelFlujo() {
    Entorno& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    v->pImpritext(cmd::Cabecera(4));
    const std::string archivo = e.estado.archivos.PathOf(v->iArchivo);
    for (const auto& c : flujo()) v->pImpritext(c);
    v->pImpritext(cmd::Fin());
    std::vector<std::string> out;
    vb::FileTable t;
    t.Open(archivo, vb::FileTable::Mode::Input, 1);
    while (!t.Eof(1)) out.push_back(t.LineInput(1));
    return out;
}

// The print as the user waits for it: the report registered (its SPOOL
// row added and its file opened), the stream's commands printed and
// written, and the file synced, put in place and its row committed.
void BM_FlujoImpreso(benchmark::State& state) {
    Entorno& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        state.ResumeTiming();
        v->pImpritext(cmd::Cabecera(4));
        for (const auto& c : flujo()) v->pImpritext(c);
        v->pImpritext(cmd::Fin());
    }
    state.counters["comandos"] = static_cast<double>(flujo().size());
}
BENCHMARK(BM_FlujoImpreso)->Unit(benchmark::kMillisecond);

// The spool file's bytes, as the engine writes them.
const std::string& bytesDelFlujo() {
    static const std::string todo = [] {
        std::string t;
        for (const auto& l : lineasDelFlujo()) t += vb::ToWin1252(l) + "\r\n";
        return t;
    }();
    return todo;
}

// The file as the engine puts it in place: created under a temporary name
// of its own beside the target, written, synced, closed and renamed.
bool escribirEnSuLugar(const std::string& ruta, const std::string& bytes, int lineas) {
    const std::string temporal = ruta + ".tmp";
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    if (lineas <= 1) {
        ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    } else {
        // In blocks of the engine's size.
        for (std::size_t desde = 0; ok && desde < bytes.size(); desde += vb::FileTable::kBufferSize) {
            const std::size_t n = std::min(vb::FileTable::kBufferSize, bytes.size() - desde);
            ok = ::write(fd, bytes.data() + desde, n) == static_cast<ssize_t>(n);
        }
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temporal.c_str(), ruta.c_str()) == 0;
}

// Floor of the file alone: the same bytes in one write, synced, under a
// temporary name and renamed, as the engine puts its file in place.
void BM_PisoUnaEscritura(benchmark::State& state) {
    Entorno& e = entorno();
    const std::string& todo = bytesDelFlujo();
    const std::string ruta = e.dir + "/RPT/piso1.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        state.ResumeTiming();
        if (!escribirEnSuLugar(ruta, todo, 1)) {
            state.SkipWithError("the floor's file was not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(todo.size());
}
BENCHMARK(BM_PisoUnaEscritura)->Unit(benchmark::kMillisecond);

// One statement on bare SQLite with text values; the first column of its
// first row ("" when none).
std::string primerValor(sqlite3* h, const char* sql, std::initializer_list<const char*> valores) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return "?";
    int i = 0;
    for (const char* v : valores) sqlite3_bind_text(st, ++i, v, -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (out.empty() && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? out : "?";
}

// Floor of the whole print: the work its result needs by the shortest path,
// on bare SQLite and POSIX calls. In one immediate transaction the two
// greatest numbers are read and the report's SPOOL row added; the same bytes
// are written in the engine's blocks under a temporary name, synced and
// renamed; then the row is committed.
void BM_PisoImpresion(benchmark::State& state) {
    Entorno& e = entorno();
    const std::string& todo = bytesDelFlujo();
    sqlite3* h = e.estado.gDB->handle();
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        state.ResumeTiming();
        bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const std::string secuencia =
            primerValor(h, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?", {"RPJ001"});
        const std::string ultimo = primerValor(h, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", {});
        char nombre[32], siguiente[32];
        std::snprintf(nombre, sizeof nombre, "%08ld.PRN", std::atol(ultimo.c_str()) + 1);
        std::snprintf(siguiente, sizeof siguiente, "%06ld", std::atol(secuencia.c_str()) + 1);
        ok = ok && primerValor(h,
                               "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d,"
                               " doc_id_d) VALUES ('RPJ001', ?, ?, '2001-01-01 00:00:00', 'DEMO', 6,"
                               " '20100000009')",
                               {siguiente, nombre}) != "?";
        ok = ok && escribirEnSuLugar(e.estado.gDirRpt + "/" + nombre, todo, 2);
        ok = sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        if (!ok) {
            state.SkipWithError("the floor's print failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(todo.size());
}
BENCHMARK(BM_PisoImpresion)->Unit(benchmark::kMillisecond);

void BM_FlujoEnVistaPrevia(benchmark::State& state) {
    Entorno& e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        auto v = e.ventana();
        v->sDestino = "Picprevia";
        state.ResumeTiming();
        for (const auto& c : flujo()) v->pImpritext(c);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlujoEnVistaPrevia)->Unit(benchmark::kMillisecond);

// The preview as the user opens it: the window's load (count, page run of
// five pages of the stream, page 1 shown).
void BM_CargaDeLaVistaPrevia(benchmark::State& state) {
    Entorno& e = entorno();
    auto pagina = [](int h) {
        return [h](printout::PageOutput& v, printout::PrintJob&) {
            if (h == 0) v.pImpritext(cmd::Cabecera(4));
            for (const auto& c : bench_printout::Hoja(h)) v.pImpritext(c);
        };
    };
    const printout::ReportPages paginas{pagina(0), pagina(1), pagina(2), pagina(3), pagina(4),
                                        {}, {}};
    for (auto _ : state) {
        state.PauseTiming();
        auto v = e.ventana(paginas);
        state.ResumeTiming();
        v->MostrarModal();
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CargaDeLaVistaPrevia)->Unit(benchmark::kMillisecond);

}  // namespace
