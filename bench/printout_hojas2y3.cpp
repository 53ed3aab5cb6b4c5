// Pages 2 and 3 printed: their share of a print run (page 1 has opened the
// spool file, untimed), on a printer that draws nothing; page 3 reads the
// payment data and the bank's name.
#include <benchmark/benchmark.h>

#include "bench/printout_hoja1_environment.h"
#include "printout/command.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"

namespace {

using bench_page1::environment;
namespace cmd = printout::cmd;

void BM_PrintedPages2And3(benchmark::State& state) {
    auto& e = environment();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.clearRpt();
        v->pConsulta();
        printout::pHoja1(*v, v->job());
        state.ResumeTiming();
        printout::pHoja2(*v, v->job());
        printout::pHoja3(*v, v->job());
        state.PauseTiming();
        v->pImpritext(cmd::Fin());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintedPages2And3)->Unit(benchmark::kMillisecond);

}  // namespace
