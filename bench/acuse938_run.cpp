// One run of acuse938 as a process (start to exit) against a demo suite,
// beside the floor of the same work (acuse938_floor.h) done in this process
// and as a program of its own. Also the cost of starting any process. Every
// run registers its spool row, so the runs number their files as the
// program does, and each run of either side finds the register as the
// program leaves it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/acuse938_floor.h"
#include "core/configuracion.h"
#include "platform/db/database.h"
#include "suite/demo_suite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kArgumento = "0620511122233    0938200000A00012345";

struct Suite {
    fs::path dir, windows, suite;
    std::string base;
    std::vector<std::string> entorno;

    Suite() {
        std::string plantilla = (fs::temp_directory_path() / "acuse938_bench_XXXXXX").string();
        if (!mkdtemp(plantilla.data())) std::abort();
        dir = plantilla;
        windows = dir / "windows";
        suite = dir / "suite";
        fs::create_directories(windows);
        fs::create_directories(dir / "run");
        suite::EscribirSuiteDemo(suite.string(), windows.string(), {});
        base = core::LeerConfigIni((windows / "QZ512.INI").string()).baseDatos;
        auto db = db::Database::open(base);
        db->execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, '20511122233', "
                    "'IMPORTADORA EL ROBLE S.A.C.', 'DEMO')");
        db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
                    "cheque, efectivo, estado, rectifica, cNumero) VALUES ('20511122233', 6, '2000', '0938', "
                    "'01/04/2001', ' ', ' ', ' ', '1500000', 0, '0', '123456')");
        for (char** e = environ; *e; ++e) {
            std::string par = *e;
            if (par.starts_with("DISPLAY=") || par.starts_with("WAYLAND_DISPLAY=") ||
                par.starts_with("WINDIR=") || par.starts_with("XDG_RUNTIME_DIR="))
                continue;
            entorno.push_back(par);
        }
        entorno.push_back("WINDIR=" + windows.string());
        entorno.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
    }
    ~Suite() { fs::remove_all(dir); }
};

Suite& suiteDemo() {
    static Suite s;
    return s;
}

int Correr(const std::string& programa, std::vector<std::string> args) {
    std::vector<std::string>& entorno = suiteDemo().entorno;
    std::vector<char*> envp;
    for (std::string& par : entorno) envp.push_back(par.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), programa);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_Acuse938Proceso(benchmark::State& state) {
    suiteDemo();
    for (auto _ : state) {
        if (Correr(DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgumento}) != 0) {
            state.SkipWithError("acuse938 failed");
            break;
        }
    }
}
BENCHMARK(BM_Acuse938Proceso)->Unit(benchmark::kMillisecond);

// The floor of the same work, in this process and as a program of its own
// (which pays for starting a process too); see acuse938_floor.h.
void BM_PisoMismoTrabajo(benchmark::State& state) {
    Suite& s = suiteDemo();
    for (auto _ : state) {
        if (bench_receipt::receiptFloor(s.base.c_str(), (s.suite / "RPT").string(),
                                        (s.dir / "run" / "Trace.txt").string()) != 0) {
            state.SkipWithError("the floor failed");
            break;
        }
    }
}
BENCHMARK(BM_PisoMismoTrabajo)->Unit(benchmark::kMillisecond);

void BM_PisoComoPrograma(benchmark::State& state) {
    Suite& s = suiteDemo();
    for (auto _ : state) {
        if (Correr(DECL_BINARY_DIR "/bench/acuse938_piso",
                   {s.base, (s.suite / "RPT").string(), (s.dir / "run" / "Trace.txt").string()}) != 0) {
            state.SkipWithError("acuse938_piso failed");
            break;
        }
    }
}
BENCHMARK(BM_PisoComoPrograma)->Unit(benchmark::kMillisecond);

void BM_ProcesoVacio(benchmark::State& state) {
    suiteDemo();
    for (auto _ : state) Correr("/bin/true", {});
}
BENCHMARK(BM_ProcesoVacio)->Unit(benchmark::kMillisecond);

}  // namespace
