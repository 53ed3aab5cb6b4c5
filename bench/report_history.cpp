// What a receipt and a print cost as the suite ages: at 0, 5,000 and 50,000
// earlier reports (a file in the report folder and its SPOOL row each).
// Each run's own row and file are taken away again, untimed, so every run
// meets the same register and folder. Run with
// --benchmark_enable_random_interleaving=true so that the sides share the
// machine's load.
//  - BM_ReceiptBesideFloor: acuse938 as a process, in pairs with the floor
//    program of the same work (acuse938_floor.h), whose register has the
//    same indexes; "ratio" is the program's summed time over the floor's.
//  - BM_PrintBesideNoHistory: a print with its annexes (a printer that draws
//    nothing), in pairs with the same print in a suite with no earlier
//    reports, its floor as far as the history goes.
//  - BM_Numbering: the registration of one report (its transaction rolled
//    back), with and without SPOOL's numbering indexes.
//  - BM_DeadTemporarySearch: reading the whole report folder for dead
//    temporaries, as every run did, beside preparing its pending folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/acuse938_floor.h"
#include "core/app_state.h"
#include "core/open_forms.h"
#include "core/registrar_spool.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_table.h"
#include "printout/register_report_window.h"
#include "suite/demo_suite.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kArgument = "0620511122233    0938200000A00012345";
const std::vector<int64_t> kEarlierReports{0, 5000, 50000};

// A demo suite with `earlierReports` reports, the receipt's declaration and
// the program's environment.
struct Suite {
    fs::path dir, windows, suite;
    std::string databasePath;
    std::vector<std::string> environment;
    std::set<std::string> reportFiles;
    int64_t lastRow = 0;

    explicit Suite(int earlierReports) {
        std::string pattern = (fs::temp_directory_path() / "report_history_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        windows = dir / "windows";
        suite = dir / "suite";
        fs::create_directories(windows);
        fs::create_directories(dir / "run");
        suite::WriteSuiteDemo(suite.string(), windows.string(), {});
        databasePath = core::ReadConfigIni((windows / "QZ512.INI").string()).database;
        auto db = db::Database::open(databasePath);
        db->execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, '20511122233', "
                    "'IMPORTADORA EL ROBLE S.A.C.', 'DEMO')");
        db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
                    "cheque, efectivo, estado, rectifica, cNumero) VALUES ('20511122233', 6, '2000', '0938', "
                    "'01/04/2001', ' ', ' ', ' ', '1500000', 0, '0', '123456')");
        db::Transaction tx(*db);
        for (int i = 1; i <= earlierReports; ++i) {
            char name[32], sequence[16];
            std::snprintf(name, sizeof name, "%08d.PRN", i);
            std::snprintf(sequence, sizeof sequence, "%06d", (i + 1) / 2);
            db->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
                        "VALUES (?, ?, ?, '2001-04-05 09:08:07', 'DEMO', 6, '20511122233')",
                        {i % 2 ? "RPJ002" : "RPJ003", sequence, name});
            std::ofstream(suite / "RPT" / name, std::ios::binary) << "<!font!>Courier New<!/font!>\r\n";
        }
        tx.commit();
        lastRow = db->query("SELECT coalesce(max(rowid), 0) FROM SPOOL").rows().at(0).at(0).integer();
        for (const auto& e : fs::directory_iterator(suite / "RPT")) reportFiles.insert(e.path().filename().string());
        reportFiles.insert(".pending");
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
                entry.starts_with("WINDIR=") || entry.starts_with("XDG_RUNTIME_DIR="))
                continue;
            environment.push_back(entry);
        }
        environment.push_back("WINDIR=" + windows.string());
        environment.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
    }
    ~Suite() { fs::remove_all(dir); }

    // Takes away what a run added to the report folder and to SPOOL.
    bool restore(long long addedRows) {
        int files = 0;
        for (const auto& e : fs::directory_iterator(suite / "RPT")) {
            if (!reportFiles.count(e.path().filename().string())) {
                fs::remove(e.path());
                ++files;
            }
        }
        auto db = db::Database::open(databasePath);
        const long long rows =
            db->query("SELECT count(*) FROM SPOOL WHERE rowid > ?", {lastRow}).rows().at(0).at(0).integer();
        db->execute("DELETE FROM SPOOL WHERE rowid > ?", {lastRow});
        return rows == addedRows && files >= addedRows;
    }
};

// One suite per number of earlier reports, for the product, and another for
// the floor (whose register has SPOOL's indexes as well, as a floor written
// by hand would).
Suite& suiteOf(int earlierReports, bool floor = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Suite>> suites;
    auto& s = suites[{earlierReports, floor}];
    if (!s) s = std::make_unique<Suite>(earlierReports);
    return *s;
}

int Run(Suite& s, const std::string& program, std::vector<std::string> args) {
    std::vector<char*> envp;
    for (std::string& entry : s.environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ReceiptBesideFloor(benchmark::State& state) {
    Suite& product = suiteOf(static_cast<int>(state.range(0)));
    Suite& floor = suiteOf(static_cast<int>(state.range(0)), true);
    double productTime = 0, floorTime = 0;
    bool productFirst = true;
    for (auto _ : state) {
        for (const bool isProduct : {productFirst, !productFirst}) {
            Suite& s = isProduct ? product : floor;
            const auto start = std::chrono::steady_clock::now();
            const int status =
                isProduct ? Run(s, DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument})
                          : Run(s, DECL_BINARY_DIR "/bench/acuse938_floor_program",
                                {s.databasePath, (s.suite / "RPT").string(), (s.suite / "TMP").string(),
                                 (s.suite / "Trace.txt").string()});
            const double t = seconds(start);
            if (status != 0 || !s.restore(1)) {
                state.SkipWithError(isProduct ? "acuse938 failed" : "the floor failed");
                return;
            }
            (isProduct ? productTime : floorTime) += t;
            if (isProduct) state.SetIterationTime(t);
        }
        productFirst = !productFirst;
    }
    state.counters["floor_ms"] = benchmark::Counter(floorTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(productTime / floorTime);
}
BENCHMARK(BM_ReceiptBesideFloor)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->UseManualTime()->Unit(benchmark::kMillisecond);

// A printer that takes every page and draws nothing.
class NullPrinter : public draw::Surface {
public:
    void drawText(double, double, const std::string&) override {}
    void newPage() override {}
    void endDoc() override {}

protected:
    void drawLine(double, double, double, double) override {}
};

class NullPlatform : public forms::TestPlatform {
public:
    draw::Surface& printer() override { return printerOut; }
    NullPrinter printerOut;
};

// The print of the demo suite's declaration with its annexes, as "Imprimir"
// runs it, in a program state of its own.
struct Printing {
    explicit Printing(Suite& s) : suite(s) {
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
    Suite& suite;
    NullPlatform platform;
    core::AppState appState;
};

void BM_PrintBesideNoHistory(benchmark::State& state) {
    Printing product(suiteOf(static_cast<int>(state.range(0))));
    Printing floor(suiteOf(0, true));
    double productTime = 0, floorTime = 0;
    bool productFirst = true;
    for (auto _ : state) {
        for (const bool isProduct : {productFirst, !productFirst}) {
            Printing& p = isProduct ? product : floor;
            const auto start = std::chrono::steady_clock::now();
            const bool printed = p.print();
            const double t = seconds(start);
            p.appState.gDB.reset();  // the suite is restored through a connection of its own
            const bool restored = p.suite.restore(1);
            p.appState.gDB = db::Database::open(p.suite.databasePath);
            if (!printed || !restored) {
                state.SkipWithError("the print failed");
                return;
            }
            (isProduct ? productTime : floorTime) += t;
            if (isProduct) state.SetIterationTime(t);
        }
        productFirst = !productFirst;
    }
    state.counters["floor_ms"] = benchmark::Counter(floorTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(productTime / floorTime);
}
BENCHMARK(BM_PrintBesideNoHistory)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->UseManualTime()->Unit(benchmark::kMillisecond);

// One registration, rolled back; with the indexes (1) or without (0), as a
// suite had them before they were added at open.
void BM_Numbering(benchmark::State& state) {
    Suite& s = suiteOf(static_cast<int>(state.range(0)));
    auto db = db::Database::open(s.databasePath);
    const bool indexed = state.range(1) != 0;
    if (!indexed) db->executeScript("DROP INDEX IF EXISTS SPOOL_FileNumber; DROP INDEX IF EXISTS SPOOL_Sequence;");
    const vb::FixedClock clock{vb::DateTime{2001, 4, 5, 9, 8, 7}};
    for (auto _ : state) {
        db::Transaction tx(*db);
        benchmark::DoNotOptimize(core::RegistrarSpool(*db, "DEMO", "RPJ002", 6, "20511122233", clock));
    }
    db->executeScript(suite::SpoolIndexStatements());
}
BENCHMARK(BM_Numbering)->ArgNames({"earlier_reports", "indexed"})->ArgsProduct({kEarlierReports, {0, 1}})->Unit(benchmark::kMicrosecond);

// The search every receipt and print made (the whole folder, 0) beside what
// they make now (the pending folder, 1).
void BM_DeadTemporarySearch(benchmark::State& state) {
    Suite& s = suiteOf(static_cast<int>(state.range(0)));
    const std::string rpt = (s.suite / "RPT").string();
    const bool pending = state.range(1) != 0;
    for (auto _ : state) {
        if (pending)
            vb::PreparePendingFolder(rpt);
        else
            vb::RemoveDeadTemporaries(rpt);
    }
}
BENCHMARK(BM_DeadTemporarySearch)->ArgNames({"earlier_reports", "pending"})->ArgsProduct({kEarlierReports, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
