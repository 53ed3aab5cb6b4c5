// Page 1 printed: pHoja1 on a printer that draws nothing, writing and
// registering its spool file, beside the floor of the same work done bare
// (the spool registration and the same 413 lines written line by line to a
// buffered file); and the declaration query that comes before it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/printout_hoja1_environment.h"
#include "core/registrar_spool.h"
#include "platform/files/file_table.h"
#include "platform/vb/win1252.h"
#include "printout/command.h"

namespace {

using bench_page1::environment;
namespace cmd = printout::cmd;

void BM_PrintedPage1(benchmark::State& state) {
    auto& e = environment();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.clearRpt();
        v->pConsulta();
        state.ResumeTiming();
        printout::pHoja1(*v, v->job());
        v->pImpritext(cmd::Fin());
    }
}
BENCHMARK(BM_PrintedPage1)->Unit(benchmark::kMillisecond);

// The spool lines of one page 1, in the file's bytes.
std::vector<std::string> page1Lines() {
    auto& e = environment();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    e.clearRpt();
    v->pConsulta();
    printout::pHoja1(*v, v->job());
    const std::string targetFile = bench_printout::keptSpoolPath(e.appState.files.PathOf(v->iArchivo));
    v->pImpritext(cmd::Fin());
    std::vector<std::string> out;
    files::FileTable t;
    t.Open(targetFile, files::FileTable::Mode::Input, 1);
    while (!t.Eof(1)) out.push_back(vb::ToWin1252(t.LineInput(1)) + "\r\n");
    t.Close(1);
    return out;
}

void BM_FloorRecordAndLines(benchmark::State& state) {
    auto& e = environment();
    const std::vector<std::string> lines = page1Lines();
    for (auto _ : state) {
        state.PauseTiming();
        e.clearRpt();
        state.ResumeTiming();
        const std::string nameText = core::RegistrarSpool("RPJ001", 6, "20100000009");
        std::FILE* f = std::fopen((e.appState.gDirRpt + "/" + nameText).c_str(), "wb");
        for (const auto& l : lines) std::fwrite(l.data(), 1, l.size(), f);
        std::fclose(f);
    }
    state.counters["lineas"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FloorRecordAndLines)->Unit(benchmark::kMillisecond);

void BM_PrintedpConsulta(benchmark::State& state) {
    auto& e = environment();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) v->pConsulta();
}
BENCHMARK(BM_PrintedpConsulta)->Unit(benchmark::kMillisecond);

}  // namespace
