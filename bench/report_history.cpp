// What a receipt and a print cost as the suite ages: at 0, 5,000 and 50,000
// earlier reports (a file in the report folder and its SPOOL row each).
// Each run's own row and file are taken away again, untimed, so every run
// meets the same register and folder. Run with
// --benchmark_enable_random_interleaving=true so that the sides share the
// machine's load.
//  - BM_ReceiptBesideFloor: acuse938 as a process, in pairs with the floor
//    program of the same work (acuse938_floor.h) in the same suite; "ratio"
//    is the program's summed time over the floor's.
//  - BM_PrintBesideNoHistory: a print with its annexes (a printer that draws
//    nothing), in pairs with the same print in a suite with no earlier
//    reports, its floor as far as the history goes.
//  - BM_Numbering: the registration of one report (its transaction rolled
//    back), with and without SPOOL's numbering indexes.
//  - BM_DeadTemporarySearch: reading the whole report folder for dead
//    temporaries, as every run did, beside preparing its pending folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/printout_environment.h"
#include "bench/receipt_suite.h"
#include "core/app_state.h"
#include "core/open_forms.h"
#include "core/registrar_spool.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/clock.h"
#include "platform/files/file_table.h"
#include "platform/files/folder_entries.h"
#include "printout/register_report_window.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace {

using bench_receipt::ReceiptSuite;

const std::vector<int64_t> kEarlierReports{0, 5000, 50000};

// One suite per number of earlier reports, which both sides use in turn
// (its register has SPOOL's indexes, as a floor written by hand would).
ReceiptSuite& suiteOf(int earlierReports) {
    static std::map<int, std::unique_ptr<ReceiptSuite>> suites;
    auto& s = suites[earlierReports];
    if (!s) s = std::make_unique<ReceiptSuite>("report_history", earlierReports);
    return *s;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ReceiptBesideFloor(benchmark::State& state) {
    ReceiptSuite& s = suiteOf(static_cast<int>(state.range(0)));
    bench_receipt::receiptBesideFloor(state, s);
}
BENCHMARK(BM_ReceiptBesideFloor)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->UseManualTime()->Unit(benchmark::kMillisecond);

// The print of the demo suite's declaration with its annexes, as "Imprimir"
// runs it, in a program state of its own.
struct Printing {
    explicit Printing(ReceiptSuite& s) : suite(s) {
        appState.platform = &platform;
        appState.gDB = db::Database::open(s.databasePath);
        appState.gUtil = std::make_unique<suite::cUtilitarios>();
        appState.gUsuario = "DEMO";
        appState.gPeriodo = "2000";
        appState.gFormulario = "0938";
        appState.gSysPath = s.suite.string() + "/";
        appState.gDirRpt = (s.suite / "RPT").string();
    }
    bool print() {
        core::install(&appState);
        printout::registerReportWindow(appState);
        const std::size_t messages = platform.messages().size();
        core::ImprimirDeclaracion(2, true, false, {"20100070970", "EMPRESA UNO S.A.", "2000", "0938"});
        core::install(nullptr);
        return platform.messages().size() == messages;
    }
    ReceiptSuite& suite;
    bench_printout::NullPlatform platform;
    core::AppState appState;
};

void BM_PrintBesideNoHistory(benchmark::State& state) {
    Printing product(suiteOf(static_cast<int>(state.range(0))));
    Printing floor(suiteOf(0));
    bench_receipt::pairedWithFloor(
        state,
        [&](bool isProduct) {
            Printing& p = isProduct ? product : floor;
            const auto start = std::chrono::steady_clock::now();
            const bool printed = p.print();
            const double t = seconds(start);
            p.appState.gDB.reset();  // the suite is restored through a connection of its own
            const bool restored = p.suite.restore(1);
            p.appState.gDB = db::Database::open(p.suite.databasePath);
            return printed && restored ? t : -1.0;
        },
        "the print failed", "the print failed");
}
BENCHMARK(BM_PrintBesideNoHistory)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->UseManualTime()->Unit(benchmark::kMillisecond);

// One registration, rolled back; with the indexes (1) or without (0), as a
// suite had them before they were added at open.
void BM_Numbering(benchmark::State& state) {
    ReceiptSuite& s = suiteOf(static_cast<int>(state.range(0)));
    auto db = db::Database::open(s.databasePath);
    const bool indexed = state.range(1) != 0;
    if (!indexed) db->executeScript("DROP INDEX IF EXISTS SPOOL_FileNumber; DROP INDEX IF EXISTS SPOOL_Sequence;");
    const vb::FixedClock clock{vb::DateTime{2001, 4, 5, 9, 8, 7}};
    for (auto _ : state) {
        db::Transaction tx(*db);
        benchmark::DoNotOptimize(core::RegistrarSpool(*db, "DEMO", "RPJ002", 6, "20511122233", clock));
    }
    db->executeScript(suite::ReportRegisterStatements());
}
BENCHMARK(BM_Numbering)->ArgNames({"earlier_reports", "indexed"})->ArgsProduct({kEarlierReports, {0, 1}})->Unit(benchmark::kMicrosecond);

// The search every receipt and print made (the whole folder, 0) beside what
// they make now (the pending folder, 1).
void BM_DeadTemporarySearch(benchmark::State& state) {
    ReceiptSuite& s = suiteOf(static_cast<int>(state.range(0)));
    const std::string rpt = (s.suite / "RPT").string();
    const bool pending = state.range(1) != 0;
    for (auto _ : state) {
        if (pending)
            files::PendingFolderHandle(rpt).removeDeadTemporaries();
        else
            (void)files::ForEachFolderEntry(rpt, [](int folderFd, const files::FolderEntry& entry) {
                if (entry.isRegularFile) (void)files::RemoveUnheldTemporary(folderFd, entry.name);
            });
    }
}
BENCHMARK(BM_DeadTemporarySearch)->ArgNames({"earlier_reports", "pending"})->ArgsProduct({kEarlierReports, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
