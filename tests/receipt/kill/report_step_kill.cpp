// Kills the print and the receipt program at each step of keeping a report
// after its row is committed, by the step hook of their test children: right
// after the commit and after each file moved out of its pending folder. The
// next run of either program (a print session's start, or a real receipt)
// must then leave every SPOOL row with all its files (a print's spool file
// and PDF, a receipt's spool file), each with the bytes its run wrote (the
// dead run's as it left them, a spool file as an unkilled run writes it but
// for the date and time a receipt is printed at), and
// nothing waiting in a pending folder. A print's PDF waits in its session's
// own folder, which the receipt program does not know: after a receipt it
// must still wait whole, and the session's next start puts it in place.
//   report_step_kill --child <imprimir_child> --receipt-child <acuse938_child> --receipt <acuse938>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/report_steps.h"
#include "platform/db/database.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/kill_harness.h"
#include "tests/support/receipt_suite.h"
#include "tests/support/report_register.h"
#include "tests/support/report_step_signal.h"

namespace fs = std::filesystem;

namespace {

using core::ReportStep;
using kill_harness::exitCode;
using kill_harness::fail;
using kill_harness::waitFor;

enum class Program { Print, Receipt };

// A report's file: its folder in the suite and its extension.
struct FileOutcome {
    const char* folder;
    const char* extension;
};

struct Kind {
    const char* name;
    const char* codRep;
    const char* firstLine;
    std::vector<FileOutcome> files;  // in the order they are moved into place
};

const Kind& kindOf(Program p) {
    static const Kind print{"print", "RPJ003", "<!nHojas!>", {{"RPT", ".PRN"}, {"PDF", ".pdf"}}};
    static const Kind receipt{"receipt", "RPJ002", "<!font!>", {{"RPT", ".PRN"}}};
    return p == Program::Print ? print : receipt;
}

struct Case {
    Program killed;
    ReportStep step;
    int count;
    Program next;
};

// Every step after the commit of each program, followed by either program.
constexpr Case kCases[] = {
    {Program::Print, ReportStep::Committed, 1, Program::Print},
    {Program::Print, ReportStep::Committed, 1, Program::Receipt},
    {Program::Print, ReportStep::Moved, 1, Program::Print},
    {Program::Print, ReportStep::Moved, 1, Program::Receipt},
    {Program::Print, ReportStep::Moved, 2, Program::Print},
    {Program::Print, ReportStep::Moved, 2, Program::Receipt},
    {Program::Receipt, ReportStep::Committed, 1, Program::Print},
    {Program::Receipt, ReportStep::Committed, 1, Program::Receipt},
    {Program::Receipt, ReportStep::Moved, 1, Program::Print},
    {Program::Receipt, ReportStep::Moved, 1, Program::Receipt},
};

struct Harness {
    std::string child, receiptChild, receipt;
    kill_harness::ReceiptSuite suite;
    // Each registered file's bytes as its run wrote them, once seen.
    std::map<fs::path, std::string> written;
    // A spool file of each report code as an unkilled run writes it.
    std::map<std::string, std::string> unkilledSpool;
    int receipts = 0;
    bool plainFilesOwed = false;
};

fs::path folderOf(const Harness& h, const FileOutcome& f) { return h.suite.folder / f.folder; }

// Runs a print session (one print, or "0": its start alone) with the step
// to kill it at, if any; its wait status.
int runPrint(const Harness& h, const std::string& times, const std::string& killAt = "") {
    if (!killAt.empty()) setenv(kill_harness::kKillAtStep, killAt.c_str(), 1);
    const pid_t p = kill_harness::launchReady(h.child, {h.suite.folder.string(), times, "-", "PDF", "DEMO"});
    unsetenv(kill_harness::kKillAtStep);
    return waitFor(p);
}

// Runs a receipt: the real program, or the test child killed at a step.
// Each files a receipt number of its own, so that its plain files are its
// own, never a later run's of that number.
int runReceipt(Harness& h, const std::string& killAt = "") {
    kill_harness::ReceiptSuite s = h.suite;
    if (!killAt.empty()) s.environment.push_back(std::string(kill_harness::kKillAtStep) + "=" + killAt);
    // A receipt killed after its commit leaves its plain files to the next
    // receipt; a print does not write them.
    h.plainFilesOwed = !killAt.empty();
    return waitFor(kill_harness::launchReceipt(killAt.empty() ? h.receipt : h.receiptChild, s,
                                               kill_harness::receiptArgument(h.receipts++)));
}

struct Row {
    std::string number, codRep;
};

std::vector<Row> rows(const Harness& h) {
    auto db = kill_harness::openWhole(h.suite.database);
    std::vector<Row> all;
    const db::Recordset spool = db->query("SELECT Archivo, CodRep FROM SPOOL ORDER BY Archivo");
    for (const auto& r : spool.rows())
        all.push_back({r.at(0).text().substr(0, 8), r.at(1).text()});
    return all;
}

// The files waiting in `folder`'s pending folder under `number`.
std::vector<fs::path> waitingOf(const fs::path& folder, const std::string& number) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(files::PendingFolder(folder.string()), ec))
        if (e.path().filename().string().starts_with(number + ".")) found.push_back(e.path());
    return found;
}

// A spool file with the date and time it was written at (a receipt's
// "15/12/2026" and "20:54:55") and a receipt's number ("NC 00012345")
// blanked: what is the same for every run.
std::string withoutClock(const std::string& bytes) {
    static const std::regex clock(R"([0-9]{2}/[0-9]{2}/[0-9]{4}|[0-9]{2}:[0-9]{2}:[0-9]{2}|NC [0-9]{8})");
    return std::regex_replace(bytes, clock, "#");
}

// Fails unless `file` holds what its run wrote; notes it the first time.
void expectWritten(Harness& h, const fs::path& file, const std::string& codRep, const std::string& when) {
    const std::string bytes = report_register::bytesOf(file);
    const auto [seen, first] = h.written.try_emplace(file, bytes);
    if (!first && seen->second != bytes) fail(when + ": " + file.filename().string() + " changed");
    if (file.extension() == ".PRN" && withoutClock(bytes) != withoutClock(h.unkilledSpool.at(codRep)))
        fail(when + ": " + file.filename().string() + " is not the spool file an unkilled run writes");
}

// Every row with all its files, each as its run wrote it (a receipt with its
// plain files once a receipt ran to its end since one was killed); no file without
// its row; nothing waiting.
void expectAllInPlace(Harness& h, const std::string& when) {
    for (const Row& row : rows(h)) {
        const Program program = row.codRep == kindOf(Program::Print).codRep ? Program::Print : Program::Receipt;
        if (row.codRep != kindOf(program).codRep) fail(when + ": a row of report " + row.codRep);
        for (const FileOutcome& f : kindOf(program).files) {
            const fs::path file = folderOf(h, f) / (row.number + f.extension);
            if (!fs::exists(file))
                fail(when + ": row " + row.number + " without " + f.folder + "/" + file.filename().string());
            expectWritten(h, file, row.codRep, when);
        }
    }
    for (const char* folder : {"RPT", "PDF"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(files::PendingFolder((h.suite.folder / folder).string()), ec))
            fail(when + ": " + e.path().filename().string() + " waits in " + folder);
    }
    auto db = kill_harness::openWhole(h.suite.database);
    for (Program p : {Program::Print, Program::Receipt}) {
        const Kind& k = kindOf(p);
        const report_register::State s = report_register::inspect(
            *db, h.suite.folder / "RPT", p == Program::Print ? h.suite.folder / "PDF" : fs::path(), k.codRep, k.firstLine);
        if (!s.problem.empty()) fail(when + ": " + s.problem);
    }
    if (!h.plainFilesOwed)
        if (const std::string problem = kill_harness::plainReceiptsProblem(h.suite); !problem.empty())
            fail(when + ": " + problem);
}

// Kills the program at the case's step; checks its row is kept and its
// files lie where that step leaves them, and notes their bytes there.
// Returns the report's number.
std::string killAt(Harness& h, const Case& c, const std::string& label) {
    const Kind& kind = kindOf(c.killed);
    const std::size_t rowsBefore = rows(h).size();
    const std::string at = kill_harness::stepPoint(c.step, c.count);
    const int status = c.killed == Program::Print ? runPrint(h, "1", at) : runReceipt(h, at);
    if (!kill_harness::killedBySigkill(status)) fail(label + ": the " + kind.name + " ended without reaching its step");

    const std::vector<Row> after = rows(h);
    if (after.size() != rowsBefore + 1 || after.back().codRep != kind.codRep)
        fail(label + ": the killed " + kind.name + "'s row was not kept");
    const std::string number = after.back().number;
    const std::size_t moved = c.step == ReportStep::Moved ? static_cast<std::size_t>(c.count) : 0;
    for (std::size_t i = 0; i < kind.files.size(); ++i) {
        const FileOutcome& f = kind.files[i];
        const fs::path file = folderOf(h, f) / (number + f.extension);
        const std::vector<fs::path> waiting = waitingOf(folderOf(h, f), number);
        const bool landed = i < moved;
        if (landed != fs::exists(file) || waiting.size() != (landed ? 0u : 1u))
            fail(label + ": " + f.folder + "/" + number + f.extension + (landed ? " is not in place" : " does not wait"));
        // The bytes the dead run left, wherever they lie: what the next run
        // must put in place.
        const std::string bytes = report_register::bytesOf(landed ? file : waiting.front());
        if (f.extension == std::string(".pdf") && !report_register::wholePdf(landed ? file : waiting.front()))
            fail(label + ": the killed print's PDF is not whole");
        h.written[file] = bytes;
    }
    return number;
}

void runNext(Harness& h, Program next, const std::string& label) {
    const int code = exitCode(next == Program::Print ? runPrint(h, "0") : runReceipt(h));
    if (code != 0) fail(label + ": the next run failed (" + std::to_string(code) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    kill_harness::Options options = kill_harness::readOptions(
        {"report_step_kill",
         "report_step_kill --child <imprimir_child> --receipt-child <acuse938_child> --receipt <acuse938>",
         {"--child", "--receipt-child", "--receipt"},
         false},
        argc, argv);
    Harness h;
    h.child = options.program;
    h.receiptChild = options.values["--receipt-child"];
    h.receipt = options.values["--receipt"];

    try {
        h.suite = kill_harness::makeReceiptSuite(kill_harness::workFolder());
        fs::create_directories(h.suite.folder / "PDF");
        // What unkilled runs write.
        if (exitCode(runPrint(h, "1")) != 0) fail("the unkilled print failed");
        if (exitCode(runReceipt(h)) != 0) fail("the unkilled receipt failed");
        for (const Row& row : rows(h))
            h.unkilledSpool.try_emplace(row.codRep, report_register::bytesOf(h.suite.folder / "RPT" / (row.number + ".PRN")));
        if (h.unkilledSpool.size() != 2) fail("the unkilled runs did not register their reports");
        expectAllInPlace(h, "after unkilled runs");

        for (const Case& c : kCases) {
            const std::string label = std::string(kindOf(c.killed).name) + " killed at " +
                                      kill_harness::stepPoint(c.step, c.count) + ", then a " +
                                      (c.next == Program::Print ? "print's start" : "receipt");
            const std::string number = killAt(h, c, label);
            runNext(h, c.next, label);
            // The receipt program does not know a print session's folder:
            // the PDF waits, whole, for the session's next start.
            const fs::path pdfFolder = h.suite.folder / "PDF";
            const bool pdfWaited = c.killed == Program::Print && !fs::exists(pdfFolder / (number + ".pdf"));
            if (pdfWaited && c.next == Program::Receipt) {
                const std::vector<fs::path> waiting = waitingOf(pdfFolder, number);
                if (waiting.size() != 1 || report_register::bytesOf(waiting.front()) != h.written[pdfFolder / (number + ".pdf")])
                    fail(label + ": the print's PDF did not wait as it was written");
                const fs::path spool = h.suite.folder / "RPT" / (number + ".PRN");
                if (!fs::exists(spool)) fail(label + ": the receipt did not put the print's spool file in place");
                expectWritten(h, spool, "RPJ003", label);
                runNext(h, Program::Print, label + " and the print's start");
            }
            expectAllInPlace(h, label);
            std::printf("report_step_kill: %s: %s in place%s\n", label.c_str(),
                        c.killed == Program::Print ? ("RPT/" + number + ".PRN and PDF/" + number + ".pdf").c_str()
                                                   : ("RPT/" + number + ".PRN").c_str(),
                        pdfWaited && c.next == Program::Receipt ? " (the PDF by the print's start)" : "");
        }
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    fs::remove_all(h.suite.dir);
    return 0;
}
