// A demo suite for the receipt benchmarks: the INI file, the database with
// the receipt's declaration (acuse938_floor.h's kRuc, kBase) and a number of
// earlier reports (a file in the report folder and its SPOOL row each), the
// environment the programs are started with, and the runs of acuse938 and of
// its floor program in pairs. Each run's own row and file are taken away
// again, untimed, so that every run meets the same folder and register,
// however many runs came before.
#pragma once
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "bench/acuse938_floor.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "suite/demo_suite.h"

extern char** environ;

namespace bench_receipt {

struct ReceiptSuite {
    std::filesystem::path dir, windows, suite;
    std::string databasePath;
    std::vector<std::string> environment;
    std::set<std::string> reportFiles;  // the report folder as prepared
    int64_t lastRow = 0;                // SPOOL's greatest rowid as prepared

    // A suite in a new temporary folder named after `name`.
    ReceiptSuite(const std::string& name, int earlierReports) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (name + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        windows = dir / "windows";
        suite = dir / "suite";
        fs::create_directories(windows);
        fs::create_directories(dir / "run");
        suite::WriteSuiteDemo(suite.string(), windows.string(), {});
        databasePath = core::ReadConfigIni((windows / "QZ512.INI").string()).database;
        auto db = db::Database::open(databasePath);
        db->execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, "
                    "'IMPORTADORA EL ROBLE S.A.C.', 'DEMO')",
                    {std::string(kRuc)});
        db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
                    "cheque, efectivo, estado, rectifica, cNumero) VALUES (?, 6, '2000', '0938', "
                    "'01/04/2001', ' ', ' ', ' ', '1500000', 0, '0', '123456')",
                    {std::string(kRuc)});
        addEarlierReports(*db, earlierReports);
        lastRow = db->query("SELECT coalesce(max(rowid), 0) FROM SPOOL").rows().at(0).at(0).integer();
        for (const auto& e : fs::directory_iterator(suite / "RPT")) reportFiles.insert(e.path().filename().string());
        // The pending folder the programs make stays, as in a suite in use.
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
    ReceiptSuite(const ReceiptSuite&) = delete;
    ReceiptSuite& operator=(const ReceiptSuite&) = delete;
    ~ReceiptSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Reports of the receipt and of the declaration's print-out.
    void addEarlierReports(db::Database& db, int count) {
        db::Transaction tx(db);
        for (int i = 1; i <= count; ++i) {
            char name[32], sequence[16];
            std::snprintf(name, sizeof name, "%08d.PRN", i);
            std::snprintf(sequence, sizeof sequence, "%06d", (i + 1) / 2);
            db.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
                       "VALUES (?, ?, ?, '2001-04-05 09:08:07', 'DEMO', 6, ?)",
                       {i % 2 ? "RPJ002" : "RPJ001", sequence, name, std::string(kRuc)});
            std::ofstream(suite / "RPT" / name, std::ios::binary) << "<!font!>Courier New<!/font!>\r\n";
        }
        tx.commit();
    }

    // The receipt's copy in TMP.
    std::filesystem::path copy() const { return suite / "TMP" / (std::string(kBase) + ".TXT"); }

    // Takes away what runs added to the report folder, to SPOOL and to TMP;
    // true when they added `addedRows` rows and at least as many files.
    bool restore(long long addedRows) {
        long long files = 0;
        for (const auto& e : std::filesystem::directory_iterator(suite / "RPT")) {
            if (!reportFiles.count(e.path().filename().string())) {
                std::filesystem::remove(e.path());
                ++files;
            }
        }
        std::error_code ec;
        std::filesystem::remove(copy(), ec);
        auto db = db::Database::open(databasePath);
        const long long rows =
            db->query("SELECT count(*) FROM SPOOL WHERE rowid > ?", {lastRow}).rows().at(0).at(0).integer();
        db->execute("DELETE FROM SPOOL WHERE rowid > ?", {lastRow});
        return rows == addedRows && files >= addedRows;
    }

    // Runs `program` with `args` in the suite's environment; its exit status.
    int run(const std::string& program, std::vector<std::string> args) {
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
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
    int runProduct() { return run(DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument}); }
    int runFloorProgram() { return run(DECL_BINARY_DIR "/bench/acuse938_floor_program", {kArgument}); }

    // One run that did its work: exit status 0, the copy in TMP, one row
    // and its file; the suite restored after it.
    bool ranWhole(int status) {
        const bool copied = std::filesystem::exists(copy());
        return restore(1) && status == 0 && copied;
    }
};

// A product and its floor run in pairs, each pair in the other order than
// the one before, so that both meet the machine in the same state: on a
// shared machine the load changes from one second to the next.
// `runSide(isProduct)` runs one side once and returns its seconds, or a
// negative number when it failed. The time is the product's; "ratio" is its
// summed time over the floor's, "floor_ms" the floor's mean.
template <class RunSide>
void pairedWithFloor(benchmark::State& state, RunSide&& runSide, const char* productFailed,
                     const char* floorFailed) {
    double productTime = 0, floorTime = 0;
    bool productFirst = true;
    for (auto _ : state) {
        for (const bool isProduct : {productFirst, !productFirst}) {
            const double seconds = runSide(isProduct);
            if (seconds < 0) {
                state.SkipWithError(isProduct ? productFailed : floorFailed);
                return;
            }
            (isProduct ? productTime : floorTime) += seconds;
            if (isProduct) state.SetIterationTime(seconds);
        }
        productFirst = !productFirst;
    }
    state.counters["floor_ms"] = benchmark::Counter(floorTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(productTime / floorTime);
}

// acuse938 and the floor program in pairs in suite `s`.
inline void receiptBesideFloor(benchmark::State& state, ReceiptSuite& s) {
    pairedWithFloor(
        state,
        [&](bool isProduct) {
            const auto start = std::chrono::steady_clock::now();
            const int status = isProduct ? s.runProduct() : s.runFloorProgram();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return s.ranWhole(status) ? seconds : -1.0;
        },
        "acuse938 failed", "acuse938_floor_program failed");
}

}  // namespace bench_receipt
