// Page 4 of the print-out beside the engine's floor for the same page:
// pHoja4 printed (its three location lookups, its value cells and 244
// commands on a printer that draws nothing, with their lines in the spool
// file) against the same 244 commands built beforehand and sent through
// the engine; and pHoja4 drawn into its preview page.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/printout_environment.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/draw/surface.h"
#include "platform/files/file_table.h"
#include "printout/command.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja4.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

namespace {

namespace cmd = printout::cmd;

// A declaration with every box of page 4 and its location lists.
void fillPage4(db::Database& d) {
    const char* rowList[][2] = {
        {"005", "1"},          {"200", "20010315"},    {"201", "0"},
        {"203", "20100000101"}, {"204", "20100000202"}, {"205", "-250"},
        {"206", "1500"},       {"208", "10400000017"}, {"209", "7"},
        {"210", "DECRETO LEGISLATIVO 885"}, {"211", "12345"}, {"212", "678"},
        {"215", "1234567"},    {"220", "123456"},      {"223", "125000"},
        {"224", "654321"},     {"225", "1"},           {"226", "07654321"},
        {"230", "98000"},      {"231", "20100000303"}, {"232", "20100000404"},
        {"234", "45000"},      {"235", "53000"},       {"280", "VALLEMAR"},
        {"281", "11002233"},   {"282", "15"},          {"283", "C00004"},
        {"802", "1"},          {"803", "0"},           {"807", "1"},
        {"809", "1"},          {"811", "0"},           {"812", "150101"},
        {"815", "QUISPE MAMANI"}, {"816", "ROSA"},     {"817", "TORRES VEGA"},
        {"818", "MIGUEL ÁNGEL"}, {"860", "0"},
    };
    for (const auto& f : rowList)
        d.execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
            " cNumero) VALUES ('20100000009', 6, '2000', '0938', ?, ?, 'X')",
            {f[0], f[1]});
    const char* lists[][3] = {{"030", "15", "ALBA"},
                               {"031", "1501", "PROVINCIA DE LAS CUATRO  LAGUNAS"},
                               {"001", "150101", "SOLÉN"}};
    for (const auto& p : lists)
        d.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                            {p[0], p[1], p[2]});
}

struct Environment : bench_printout::Environment {
    Environment() : bench_printout::Environment(fillPage4) {}
    // A window of the declaration, loaded, in the given mode.
    std::unique_ptr<printout::frmVPrevia> topWindow(const std::string& destination) {
        auto v = bench_printout::Environment::topWindow();
        v->sDestino = destination;
        v->pConsulta();
        return v;
    }
};

Environment& environment() {
    static Environment e;
    return e;
}

// Keeps the spool file small: a fresh one every `kPagesPerFile` pages.
constexpr int kPagesPerFile = 256;
void renewSpool(Environment& e, printout::frmVPrevia& v) {
    v.pImpritext(cmd::Fin());
    e.clearRpt();
    v.pImpritext(cmd::Cabecera(4));
}

// The commands of page 4, read back from the lines of one print of it.
std::vector<printout::Command> pageCommands() {
    Environment& e = environment();
    auto v = e.topWindow("IMPRIMIR");
    v->pImpritext(cmd::Cabecera(4));
    const std::string targetFile = bench_printout::keptSpoolPath(e.appState.files.PathOf(v->iArchivo));
    printout::pHoja4(*v, v->job());
    v->pImpritext(cmd::Fin());
    files::FileTable t;
    t.Open(targetFile, files::FileTable::Mode::Input, 1);
    for (int i = 0; i < 3; ++i) t.LineInput(1);  // the header
    std::vector<printout::Command> out;
    while (!t.Eof(1)) {
        const std::string lineText = t.LineInput(1);
        std::vector<std::string> c;
        std::size_t from = 0;
        for (std::size_t bar; (bar = lineText.find('|', from)) != std::string::npos; from = bar + 1)
            c.push_back(lineText.substr(from, bar - from));
        auto n = [&c](std::size_t i) { return std::atoll(c[i].c_str()); };
        if (lineText == "pNuevaHoja")
            out.push_back(cmd::pNuevaHoja());
        else if (c.at(0) == "pPos")
            out.push_back(cmd::pPos(n(1), n(2), c[3], c[4] == "TRUE", n(5), n(6)));
        else
            out.push_back(cmd::pCuadro(n(1), n(2), n(3), n(4), n(5)));
    }
    e.clearRpt();
    return out;
}

void BM_PrintedPage4(benchmark::State& state) {
    Environment& e = environment();
    auto v = e.topWindow("IMPRIMIR");
    v->pImpritext(cmd::Cabecera(4));
    int n = 0;
    for (auto _ : state) {
        if (++n % kPagesPerFile == 0) {
            state.PauseTiming();
            renewSpool(e, *v);
            state.ResumeTiming();
        }
        printout::pHoja4(*v, v->job());
    }
    v->pImpritext(cmd::Fin());
    e.clearRpt();
}
BENCHMARK(BM_PrintedPage4)->Unit(benchmark::kMicrosecond);

// Floor: the engine alone, the page's commands built beforehand.
void BM_FloorPageCommands(benchmark::State& state) {
    Environment& e = environment();
    const std::vector<printout::Command> commands = pageCommands();
    auto v = e.topWindow("IMPRIMIR");
    v->pImpritext(cmd::Cabecera(4));
    int n = 0;
    for (auto _ : state) {
        if (++n % kPagesPerFile == 0) {
            state.PauseTiming();
            renewSpool(e, *v);
            state.ResumeTiming();
        }
        for (const auto& c : commands) v->pImpritext(c);
    }
    v->pImpritext(cmd::Fin());
    e.clearRpt();
    state.counters["comandos"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_FloorPageCommands)->Unit(benchmark::kMicrosecond);

void BM_Page4InPreview(benchmark::State& state) {
    Environment& e = environment();
    auto v = e.topWindow("Picprevia");
    for (auto _ : state) {
        v->picPrevia[3].cls();
        printout::pHoja4(*v, v->job());
    }
}
BENCHMARK(BM_Page4InPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
