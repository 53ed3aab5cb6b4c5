// Kills the printing child at random moments and checks after each kill
// that the suite holds no SPOOL row without its spool file and no PDF file
// that is not whole under its final name; the hidden files the dead runs
// left are removed by the next clean-up.
//   imprimir_kill --child <imprimir_hijo> [--kills N] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"

namespace fs = std::filesystem;

namespace {

std::string hijo;
unsigned semilla = 0;

[[noreturn]] void fallar(const std::string& label) {
    std::fprintf(stderr, "imprimir_kill: %s (seed %u)\n", label.c_str(), semilla);
    std::exit(1);
}

// Starts the child; returns its pid once it has said "listo".
pid_t lanzar(const std::string& folder, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fallar("pipe");
    const pid_t pid = fork();
    if (pid < 0) fallar("fork");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> allOf{hijo, folder};
        allOf.insert(allOf.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : allOf) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string leido;
    char c;
    while (leido.find("listo\n") == std::string::npos && read(pipeFds[0], &c, 1) == 1) leido += c;
    close(pipeFds[0]);
    if (leido.find("listo\n") == std::string::npos) fallar("the child did not start");
    return pid;
}

int esperar(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return estado;
}

bool pdfEntero(const fs::path& targetFile) {
    std::ifstream in(targetFile, std::ios::binary);
    const std::string everything{std::istreambuf_iterator<char>(in), {}};
    return everything.starts_with("%PDF") && everything.find("%%EOF", everything.size() > 32 ? everything.size() - 32 : 0) != std::string::npos;
}

struct Carpetas {
    std::vector<std::string> finales;   // names a reader may take
    std::vector<std::string> ocultos;   // hidden temporary files
};

Carpetas listar(const fs::path& folder) {
    Carpetas c;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        (n.starts_with(".") ? c.ocultos : c.finales).push_back(n);
    }
    return c;
}

// What a kill may leave: whole files under final names, rows with their
// files. Returns whether a print was being written (hidden files left).
bool revisar(const fs::path& suite, int k) {
    const fs::path rpt = suite / "RPT", pdf = suite / "PDF";
    auto db = db::Database::open((suite / "DATA/velmora.db").string());
    const db::Recordset integrity = db->query("PRAGMA integrity_check");
    if (integrity.empty() || integrity[0].text() != "ok") fallar("integrity_check failed");
    const db::Recordset rowList = db->query("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ003'");
    for (const auto& f : rowList.rows()) {
        const fs::path targetFile = rpt / f[0].text();
        if (!fs::exists(targetFile)) fallar("kill " + std::to_string(k) + ": a SPOOL row without its file: " + f[0].text());
        std::ifstream in(targetFile, std::ios::binary);
        const std::string everything{std::istreambuf_iterator<char>(in), {}};
        if (!everything.starts_with("<!nHojas!>") || !everything.ends_with("\r\n"))
            fallar("kill " + std::to_string(k) + ": a spool file not whole: " + f[0].text());
    }
    const Carpetas pdfs = listar(pdf);
    for (const std::string& n : pdfs.finales)
        if (!pdfEntero(pdf / n)) fallar("kill " + std::to_string(k) + ": a PDF not whole under its name: " + n);
    return !pdfs.ocultos.empty() || !listar(rpt).ocultos.empty();
}

}  // namespace

int main(int argc, char** argv) {
    int deaths = 25;
    semilla = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") deaths = std::atoi(argv[i + 1]);
        else if (option == "--seed") semilla = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--child") hijo = argv[i + 1];
    }
    if (hijo.empty()) fallar("--child is required");
    std::printf("imprimir_kill: seed %u, %d kills\n", semilla, deaths);
    std::mt19937 random(semilla);

    const fs::path dir = fs::temp_directory_path() / ("imprimir_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path suite = dir / "suite";
    try {
        suite::WriteSuiteDemo(suite.string(), (dir / "WINDOWS").string());
        fs::create_directories(suite / "PDF");
        // How long one print takes, to spread the kills over a few of them.
        const int calibration = 3;
        const auto start = std::chrono::steady_clock::now();
        const int salida = esperar(lanzar(suite.string(), {std::to_string(calibration)}));
        if (!WIFEXITED(salida) || WEXITSTATUS(salida) != 0) fallar("the child's prints failed");
        const auto porImpresion = (std::chrono::steady_clock::now() - start) / calibration;
        const auto ventana = std::chrono::duration_cast<std::chrono::microseconds>(porImpresion * 3);
        std::uniform_int_distribution<long> delay(0, ventana.count());
        if (revisar(suite, -1)) fallar("whole prints left hidden files");

        int inside = 0;  // kills that caught a print writing its files
        for (int k = 0; k < deaths; ++k) {
            const pid_t p = lanzar(suite.string(), {});
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            esperar(p);
            if (revisar(suite, k)) ++inside;
        }
        std::printf("imprimir_kill: %d kills, %d inside a print, window %lld us\n", deaths, inside,
                    static_cast<long long>(ventana.count()));
        if (inside * 10 < deaths) fallar("fewer than a tenth of the kills landed inside a print");

        // The next run removes what the dead ones left, and prints whole.
        const int ultima = esperar(lanzar(suite.string(), {"1"}));
        if (!WIFEXITED(ultima) || WEXITSTATUS(ultima) != 0) fallar("the print after the kills failed");
        if (!listar(suite / "RPT").ocultos.empty() || !listar(suite / "PDF").ocultos.empty())
            fallar("hidden files of dead runs were left after the next print");
        revisar(suite, deaths);
    } catch (const vb::RuntimeError& e) {
        fallar(e.description);
    } catch (const std::exception& e) {
        fallar(e.what());
    }
    fs::remove_all(dir);
    return 0;
}
