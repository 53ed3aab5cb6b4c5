/*
 * Builds the suite a receipt kill harness works on: a fresh folder with the demo suite, a contact
 * and a declaration header added to its database, and the environment its children get. Children
 * are started with fork and execve on that environment, their output discarded. After the kills,
 * plainReceiptsProblem checks that every registered receipt has its plain receipt, text file and
 * TMP copy. makeReceiptSuite comes first, since the other calls read its paths and environment.
 */
#include "tests/support/receipt_suite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "core/settings.h"
#include "platform/db/database.h"
#include "suite/demo_suite.h"
#include "tests/support/kill_harness.h"
#include "tests/support/report_register.h"

// The harness's own environment, copied below into the child's.
extern char** environ;

namespace kill_harness {

ReceiptSuite makeReceiptSuite(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    ReceiptSuite s;
    s.dir = dir;
    s.windows = s.dir / "windows";
    s.folder = s.dir / "suite";
    s.run = s.dir / "run";
    // The folder is made anew, so nothing from an earlier run is left in it.
    fs::remove_all(s.dir);
    fs::create_directories(s.windows);
    ownRuntimeFolder(s.run);
    suite::WriteSuiteDemo(s.folder.string(), s.windows.string(), {});
    s.database = core::ReadConfigIni((s.windows / "QZ512.INI").string()).database;
    {
        auto db = db::Database::open(s.database);
        db->execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, '20511122233', "
                    "'IMPORTADORA EL ROBLE S.A.C.', 'DEMO')");
        db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
                    "cheque, efectivo, estado, rectifica, cNumero) VALUES ('20511122233', 6, '2000', '0938', "
                    "'01/04/2001', ' ', ' ', ' ', '1500000', 0, '0', '123456')");
    }
    // The skipped entries are the display ones, which the child must lack, and the two folders
    // replaced just below by this suite's own.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
            entry.starts_with("WINDIR=") || entry.starts_with("XDG_RUNTIME_DIR="))
            continue;
        s.environment.push_back(entry);
    }
    s.environment.push_back("WINDIR=" + s.windows.string());
    s.environment.push_back("XDG_RUNTIME_DIR=" + s.run.string());
    return s;
}

pid_t launchReceipt(const std::string& program, const ReceiptSuite& s) {
    return launchReceipt(program, s, kReceiptArgument);
}

// For n = 1, 12345 + 1 is printed as "00012346" and replaces the argument's last eight characters:
// "...A00012346".
std::string receiptArgument(int n) {
    const std::string argument = kReceiptArgument;
    char number[16];
    std::snprintf(number, sizeof number, "%08d", 12345 + n);
    return argument.substr(0, argument.size() - 8) + number;
}

std::string plainReceiptsProblem(const ReceiptSuite& s) {
    namespace fs = std::filesystem;
    const fs::path rpt = s.folder / "RPT", tmp = s.folder / "TMP";
    // Form, period and column-28 character: the plain receipt's name but its number.
    const std::string prefix = std::string(kReceiptArgument).substr(17, 11);
    auto db = openWhole(s.database);
    if (db->query("SELECT count(*) FROM ReceiptFiles")[0].integer() != 0)
        return "a receipt's plain lines still wait for their files";
    const db::Recordset rows = db->query("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ002' ORDER BY Archivo");
    for (const auto& row : rows.rows()) {
        const std::string registered = row.at(0).text();
        const std::string positioned = report_register::bytesOf(rpt / registered);
        // A positioned receipt that is missing or empty is skipped here; the register's own check
        // counts it.
        if (positioned.empty()) continue;
        const std::size_t nc = positioned.find("|NC ");
        if (nc == std::string::npos) return "a receipt without its NC line: " + registered;
        // The eight characters after "|NC " are the receipt number, so the plain name comes out
        // as, for example, "0938200000A00012345".
        const std::string base = prefix + positioned.substr(nc + 4, 8);
        const std::string plain = report_register::bytesOf(rpt / (base + ".PRN"));
        if (!plain.starts_with("DOCUMENTO") || plain.find("\r\nNC " + positioned.substr(nc + 4, 8)) == std::string::npos ||
            !plain.ends_with("\r\n"))
            return "the receipt " + registered + " without its whole plain receipt " + base + ".PRN";
        // The text file and the TMP copy must equal the plain receipt byte for byte.
        if (report_register::bytesOf(rpt / (base + ".txt")) != plain)
            return "the receipt " + registered + " without its text file " + base + ".txt";
        if (report_register::bytesOf(tmp / (base + ".TXT")) != plain)
            return "the receipt " + registered + " without its copy TMP/" + base + ".TXT";
    }
    return "";
}

pid_t launchReceipt(const std::string& program, const ReceiptSuite& s, const std::string& receiptArgument) {
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        std::vector<std::string> env = s.environment;
        std::vector<char*> envp;
        // The pointers reach into `env`'s strings, which live until execve replaces the child.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string name = program, argument = receiptArgument;
        char* argv[] = {name.data(), argument.data(), nullptr};
        // Both of the child's output streams go to /dev/null.
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        dup2(quiet, STDOUT_FILENO);
        execve(argv[0], argv, envp.data());
        // When execve fails, the child ends with 127 through _exit, which runs none of the
        // parent's exit handlers in the child.
        _exit(127);
    }
    return pid;
}

}  // namespace kill_harness
