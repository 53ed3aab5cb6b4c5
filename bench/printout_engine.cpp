// The print-out engine beside the floor of its work: the twelve-page stream
// printed (each command on a printer that draws nothing, and its line in
// the spool file) against the same bytes written line by line to a
// buffered file; the stream drawn into the preview's twelve pages; and the
// preview's whole load (count, query, page run) over a small database.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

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

void BM_FlujoImpreso(benchmark::State& state) {
    Entorno& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        v->pImpritext(cmd::Cabecera(4));
        state.ResumeTiming();
        for (const auto& c : flujo()) v->pImpritext(c);
        v->pImpritext(cmd::Fin());
    }
    state.counters["comandos"] = static_cast<double>(flujo().size());
}
BENCHMARK(BM_FlujoImpreso)->Unit(benchmark::kMillisecond);

// Floor: the same bytes, line by line, to a buffered file opened before
// the timing and synced and closed inside it, as the engine's close syncs.
void BM_PisoLineasAArchivo(benchmark::State& state) {
    Entorno& e = entorno();
    std::vector<std::string> lineas;
    for (const auto& l : lineasDelFlujo()) lineas.push_back(vb::ToWin1252(l) + "\r\n");
    const std::string ruta = e.dir + "/piso.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        state.ResumeTiming();
        for (const auto& l : lineas) std::fwrite(l.data(), 1, l.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
    }
}
BENCHMARK(BM_PisoLineasAArchivo)->Unit(benchmark::kMillisecond);

// The bytes in one write, synced.
void BM_PisoUnaEscritura(benchmark::State& state) {
    Entorno& e = entorno();
    std::string todo;
    for (const auto& l : lineasDelFlujo()) todo += vb::ToWin1252(l) + "\r\n";
    const std::string ruta = e.dir + "/piso1.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        state.ResumeTiming();
        std::fwrite(todo.data(), 1, todo.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
    }
    state.counters["bytes"] = static_cast<double>(todo.size());
}
BENCHMARK(BM_PisoUnaEscritura)->Unit(benchmark::kMillisecond);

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
