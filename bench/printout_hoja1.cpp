// Page 1 printed: pHoja1 on a printer that draws nothing, writing and
// registering its spool file, beside the floor of the same work done bare
// (the spool registration and the same 413 lines written line by line to a
// buffered file); and the declaration query that comes before it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/printout_hoja1_entorno.h"
#include "core/registrar_spool.h"
#include "platform/vb/file_table.h"
#include "platform/vb/win1252.h"
#include "printout/command.h"

namespace {

using bench_hoja1::entorno;
namespace cmd = printout::cmd;

void BM_Hoja1Impresa(benchmark::State& state) {
    auto& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        v->pConsulta();
        state.ResumeTiming();
        printout::pHoja1(*v, v->job());
        v->pImpritext(cmd::Fin());
    }
}
BENCHMARK(BM_Hoja1Impresa)->Unit(benchmark::kMillisecond);

// The spool lines of one page 1, in the file's bytes.
std::vector<std::string> lineasDeHoja1() {
    auto& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    e.vaciarRpt();
    v->pConsulta();
    printout::pHoja1(*v, v->job());
    const std::string archivo = e.estado.archivos.PathOf(v->iArchivo);
    v->pImpritext(cmd::Fin());
    std::vector<std::string> out;
    vb::FileTable t;
    t.Open(archivo, vb::FileTable::Mode::Input, 1);
    while (!t.Eof(1)) out.push_back(vb::ToWin1252(t.LineInput(1)) + "\r\n");
    t.Close(1);
    return out;
}

void BM_PisoRegistroYLineas(benchmark::State& state) {
    auto& e = entorno();
    const std::vector<std::string> lineas = lineasDeHoja1();
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
        state.ResumeTiming();
        const std::string nombre = core::RegistrarSpool("RPJ001", 6, "20100000009");
        std::FILE* f = std::fopen((e.estado.gDirRpt + "/" + nombre).c_str(), "wb");
        for (const auto& l : lineas) std::fwrite(l.data(), 1, l.size(), f);
        std::fclose(f);
    }
    state.counters["lineas"] = static_cast<double>(lineas.size());
}
BENCHMARK(BM_PisoRegistroYLineas)->Unit(benchmark::kMillisecond);

void BM_pConsultaImpresa(benchmark::State& state) {
    auto& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) v->pConsulta();
}
BENCHMARK(BM_pConsultaImpresa)->Unit(benchmark::kMillisecond);

}  // namespace
