// Kills the printing child at random moments and checks after each kill
// that the suite holds no SPOOL row without its spool file and no PDF file
// that is not whole under its final name; the hidden files the dead runs
// left are removed by the next clean-up.
//   imprimir_kill --child <imprimir_child> [--kills N] [--seed S]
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

std::string childProgram;
unsigned seed = 0;

[[noreturn]] void fail(const std::string& label) {
    std::fprintf(stderr, "imprimir_kill: %s (seed %u)\n", label.c_str(), seed);
    std::exit(1);
}

// Starts the child; returns its pid once it has said "listo".
pid_t launch(const std::string& folder, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> allOf{childProgram, folder};
        allOf.insert(allOf.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : allOf) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string readBack;
    char c;
    while (readBack.find("listo\n") == std::string::npos && read(pipeFds[0], &c, 1) == 1) readBack += c;
    close(pipeFds[0]);
    if (readBack.find("listo\n") == std::string::npos) fail("the child did not start");
    return pid;
}

int waitFor(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return estado;
}

bool wholePdf(const fs::path& targetFile) {
    std::ifstream in(targetFile, std::ios::binary);
    const std::string everything{std::istreambuf_iterator<char>(in), {}};
    return everything.starts_with("%PDF") && everything.find("%%EOF", everything.size() > 32 ? everything.size() - 32 : 0) != std::string::npos;
}

struct FolderListing {
    std::vector<std::string> finished;  // names a reader may take
    std::vector<std::string> hidden;    // hidden temporary files
};

FolderListing listFolder(const fs::path& folder) {
    FolderListing c;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        (n.starts_with(".") ? c.hidden : c.finished).push_back(n);
    }
    return c;
}

// What a kill may leave: whole files under final names, rows with their
// files. Returns whether a print was being written (hidden files left).
bool inspect(const fs::path& suite, int k) {
    const fs::path rpt = suite / "RPT", pdf = suite / "PDF";
    auto db = db::Database::open((suite / "DATA/velmora.db").string());
    const db::Recordset integrity = db->query("PRAGMA integrity_check");
    if (integrity.empty() || integrity[0].text() != "ok") fail("integrity_check failed");
    const db::Recordset rowList = db->query("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ003'");
    for (const auto& f : rowList.rows()) {
        const fs::path targetFile = rpt / f[0].text();
        if (!fs::exists(targetFile)) fail("kill " + std::to_string(k) + ": a SPOOL row without its file: " + f[0].text());
        std::ifstream in(targetFile, std::ios::binary);
        const std::string everything{std::istreambuf_iterator<char>(in), {}};
        if (!everything.starts_with("<!nHojas!>") || !everything.ends_with("\r\n"))
            fail("kill " + std::to_string(k) + ": a spool file not whole: " + f[0].text());
    }
    const FolderListing pdfs = listFolder(pdf);
    for (const std::string& n : pdfs.finished)
        if (!wholePdf(pdf / n)) fail("kill " + std::to_string(k) + ": a PDF not whole under its name: " + n);
    return !pdfs.hidden.empty() || !listFolder(rpt).hidden.empty();
}

}  // namespace

int main(int argc, char** argv) {
    int deaths = 25;
    seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") deaths = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--child") childProgram = argv[i + 1];
    }
    if (childProgram.empty()) fail("--child is required");
    std::printf("imprimir_kill: seed %u, %d kills\n", seed, deaths);
    std::mt19937 random(seed);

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
        const int exitStatus = waitFor(launch(suite.string(), {std::to_string(calibration)}));
        if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) fail("the child's prints failed");
        const auto perPrint = (std::chrono::steady_clock::now() - start) / calibration;
        const auto killWindow = std::chrono::duration_cast<std::chrono::microseconds>(perPrint * 3);
        std::uniform_int_distribution<long> delay(0, killWindow.count());
        if (inspect(suite, -1)) fail("whole prints left hidden files");

        int inside = 0;  // kills that caught a print writing its files
        for (int k = 0; k < deaths; ++k) {
            const pid_t p = launch(suite.string(), {});
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            waitFor(p);
            if (inspect(suite, k)) ++inside;
        }
        std::printf("imprimir_kill: %d kills, %d inside a print, window %lld us\n", deaths, inside,
                    static_cast<long long>(killWindow.count()));
        if (inside * 10 < deaths) fail("fewer than a tenth of the kills landed inside a print");

        // The next run removes what the dead ones left, and prints whole.
        const int last = waitFor(launch(suite.string(), {"1"}));
        if (!WIFEXITED(last) || WEXITSTATUS(last) != 0) fail("the print after the kills failed");
        if (!listFolder(suite / "RPT").hidden.empty() || !listFolder(suite / "PDF").hidden.empty())
            fail("hidden files of dead runs were left after the next print");
        inspect(suite, deaths);
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    fs::remove_all(dir);
    return 0;
}
