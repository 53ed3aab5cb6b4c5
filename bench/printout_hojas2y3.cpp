// Pages 2 and 3 printed: their share of a print run (page 1 has opened the
// spool file, untimed), on a printer that draws nothing; page 3 reads the
// payment data and the bank's name.
#include <benchmark/benchmark.h>

#include "bench/printout_hoja1_entorno.h"
#include "printout/command.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"

namespace {

using bench_hoja1::entorno;
namespace cmd = printout::cmd;

void BM_Hojas2y3Impresas(benchmark::State& state) {
    auto& e = entorno();
    auto v = e.ventana();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        state.PauseTiming();
        e.vaciarRpt();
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
BENCHMARK(BM_Hojas2y3Impresas)->Unit(benchmark::kMillisecond);

}  // namespace
