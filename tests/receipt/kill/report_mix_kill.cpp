// Two decl938 sessions printing into PDF folders of their own and the
// receipt program, all on one suite and its one register: prints are killed
// at random moments, between receipts and the other session's prints, and
// each session then starts again and settles what it finds. After every
// round each PDF must be the print of its own row (a row of its session's
// user, a print's report code), no row may have more than one report file
// or more than one PDF, every row must have its files, and nothing may wait
// in a pending folder.
// Then rounds of two programs at the same moment: a print and a receipt, or
// the prints of both sessions, held by their step hooks: both between their
// commit and their moves at once and then let go on together, or one held
// there while the other registers, or while another session on the same PDF
// folder starts and settles it, and then killed or let go on.
//   report_mix_kill --child <imprimir_child> --receipt <acuse938>
//                   --receipt-child <acuse938_child> [--kills N] [--seed S] [--seconds T]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/kill_harness.h"
#include "tests/support/receipt_suite.h"
#include "tests/support/report_register.h"
#include "tests/support/report_step_signal.h"

namespace fs = std::filesystem;

namespace {

using kill_harness::exitCode;
using kill_harness::fail;
using kill_harness::waitFor;

struct Session {
    std::string pdfFolder, user;
};
const Session kSessions[] = {{"PDF", "DEMO"}, {"PDF2", "OTRO"}};

struct Mix {
    std::string child, receipt, receiptChild;
    kill_harness::ReceiptSuite receiptSuite;
    fs::path dir, suite;
    std::string database;
};

pid_t print(const Mix& m, const Session& s, const std::string& times) {
    return kill_harness::launchReady(m.child, {m.suite.string(), times, "-", s.pdfFolder, s.user});
}

int receipt(const Mix& m) { return exitCode(waitFor(kill_harness::launchReceipt(m.receipt, m.receiptSuite))); }

// Two programs at the same moment. Each is a session's print or the
// receipt; one paused at a step (REPORT_STEP_PAUSE) is held there while the
// round goes on, then killed or let go on; one with no step runs whole.
// Two held ones are let go one after the other (the first ends before the
// second goes on), or together.
// Start0 is another session's start on DEMO's PDF folder: it settles what
// it finds there and prints nothing.
enum class Who { Print0, Print1, Receipt, Start0 };
enum class Then { Kill, GoOn };
enum class Release { InTurn, Together };
struct Held {
    Who who;
    const char* pauseAt;  // "" to run whole
    Then then;
};
struct Together {
    Held first, second;
    Release release = Release::InTurn;
};
constexpr Together kTogether[] = {
    // Both between their commit and their moves at once, then both going on
    // from there at the same moment.
    {{Who::Print0, "committed:1", Then::GoOn}, {Who::Receipt, "committed:1", Then::GoOn}, Release::Together},
    {{Who::Print0, "committed:1", Then::GoOn}, {Who::Print1, "committed:1", Then::GoOn}, Release::Together},
    // One holds its files between commit and moves while the other
    // registers and settles the folders they share.
    {{Who::Print0, "committed:1", Then::GoOn}, {Who::Receipt, "", Then::GoOn}},
    {{Who::Receipt, "committed:1", Then::GoOn}, {Who::Print1, "", Then::GoOn}},
    {{Who::Print0, "committed:1", Then::Kill}, {Who::Print1, "committed:1", Then::Kill}},
    {{Who::Print0, "moved:1", Then::Kill}, {Who::Print1, "moved:2", Then::GoOn}},
    {{Who::Print1, "committed:1", Then::GoOn}, {Who::Print0, "moved:1", Then::Kill}},
    {{Who::Receipt, "committed:1", Then::Kill}, {Who::Print0, "committed:1", Then::GoOn}},
    {{Who::Print1, "moved:1", Then::Kill}, {Who::Receipt, "moved:1", Then::Kill}},
    // The other holds the register's lock, its own row not yet committed.
    {{Who::Print0, "committed:1", Then::GoOn}, {Who::Receipt, "committing:1", Then::Kill}},
    // Another session on the same PDF folder starts and settles it while a
    // print holds its files there between its commit and its moves.
    {{Who::Print0, "committed:1", Then::GoOn}, {Who::Start0, "", Then::GoOn}},
};

const char* nameOf(Who w) {
    switch (w) {
    case Who::Print0: return "DEMO's print";
    case Who::Print1: return "OTRO's print";
    case Who::Receipt: return "the receipt";
    case Who::Start0: return "another session's start on DEMO's PDF folder";
    }
    return "";
}

// Starts one; when it pauses, returns once it stands at its step.
pid_t launchHeld(const Mix& m, const Held& h) {
    pid_t p;
    if (h.who == Who::Receipt) {
        kill_harness::ReceiptSuite s = m.receiptSuite;
        if (*h.pauseAt) s.environment.push_back(std::string(kill_harness::kPauseAtStep) + "=" + h.pauseAt);
        p = kill_harness::launchReceipt(*h.pauseAt ? m.receiptChild : m.receipt, s);
    } else {
        if (*h.pauseAt) setenv(kill_harness::kPauseAtStep, h.pauseAt, 1);
        p = print(m, kSessions[h.who == Who::Print1 ? 1 : 0], h.who == Who::Start0 ? "0" : "1");
        unsetenv(kill_harness::kPauseAtStep);
    }
    int status = 0;
    if (*h.pauseAt) kill_harness::held(p);
    if (*h.pauseAt && !kill_harness::waitStopped(p, status))
        fail(std::string(nameOf(h.who)) + " ended (" + std::to_string(exitCode(status)) + ") before " + h.pauseAt);
    return p;
}

// Kills a held one or lets it go on from its step.
void letGo(pid_t p, const Held& h) {
    kill_harness::released(p);
    if (h.then == Then::Kill) kill(p, SIGKILL);
    else if (*h.pauseAt) kill(p, SIGCONT);
}

// Waits for one let go: killed, or ended whole.
void collect(pid_t p, const Held& h) {
    const int status = waitFor(p);
    if (h.then == Then::Kill) {
        if (!kill_harness::killedBySigkill(status)) fail(std::string(nameOf(h.who)) + " was not killed");
        return;
    }
    if (const int code = exitCode(status); code != 0)
        fail(std::string(nameOf(h.who)) + (*h.pauseAt ? " let go on from " + std::string(h.pauseAt) : std::string()) +
             " failed (" + std::to_string(code) + ")");
}

void finishHeld(pid_t p, const Held& h) {
    letGo(p, h);
    collect(p, h);
}

std::string describe(const Held& h) {
    std::string d = nameOf(h.who);
    if (*h.pauseAt) d += std::string(h.then == Then::Kill ? " killed at " : " held at ") + h.pauseAt;
    return d;
}

// The report number a file of the folders belongs to: eight digits and then
// its extension or a "-" ("00000001.pdf", "00000001-2.pdf"); "" for any
// other name (a receipt's "0938200000A00012345.PRN").
std::string rowOfFile(const std::string& name) {
    if (name.size() < 9 || (name[8] != '.' && name[8] != '-')) return "";
    for (int i = 0; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return "";
    return name.substr(0, 8);
}

// A SPOOL row, by its report number.
struct SpoolRow {
    std::string codRep, user;
};
using SpoolRows = std::map<std::string, SpoolRow>;

// A row with more than one report file or more than one PDF (in any
// session's folder), named with its files; "" when none has.
std::string secondFileOf(const Mix& m, const SpoolRows& rows) {
    std::vector<std::pair<std::string, std::vector<fs::path>>> kinds = {{"report files", {m.suite / "RPT"}},
                                                                        {"PDFs", {}}};
    for (const Session& s : kSessions) kinds[1].second.push_back(m.suite / s.pdfFolder);
    for (const auto& [kind, folders] : kinds) {
        std::map<std::string, std::vector<std::string>> filesOfRow;
        for (const fs::path& folder : folders)
            for (const auto& e : fs::directory_iterator(folder)) {
                const std::string name = e.path().filename().string();
                if (const std::string number = rowOfFile(name); rows.count(number))
                    filesOfRow[number].push_back(folder.filename().string() + "/" + name);
            }
        for (auto& [number, files] : filesOfRow) {
            if (files.size() < 2) continue;
            std::sort(files.begin(), files.end());
            std::string list;
            for (const std::string& f : files) list += (list.empty() ? "" : ", ") + f;
            return "row " + number + " has " + std::to_string(files.size()) + " " + kind + ": " + list;
        }
    }
    return "";
}

// The PDFs that are not the print of their own row, a row with more than
// one file of a kind, and anything else amiss between the register and the
// folders; "" when all is well.
std::string faultOf(const Mix& m) {
    auto db = kill_harness::openWhole(m.database);
    SpoolRows rows;
    const db::Recordset all = db->query("SELECT Archivo, CodRep, Usuario FROM SPOOL");
    for (const auto& r : all.rows()) rows[r.at(0).text().substr(0, 8)] = {r.at(1).text(), r.at(2).text()};
    if (const std::string second = secondFileOf(m, rows); !second.empty()) return second;
    for (const Session& s : kSessions) {
        const fs::path folder = m.suite / s.pdfFolder;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name == ".pending") continue;
            const std::string number = report_register::numberOf(name, ".pdf");
            const auto row = rows.find(number);
            if (number.empty() || name.size() != 12 || row == rows.end() || row->second.codRep != "RPJ003" ||
                row->second.user != s.user)
                return "a PDF that is not the print of its own row: " + s.pdfFolder + "/" + name +
                       (row == rows.end() ? " (no row)" : " (row " + row->second.codRep + " of " + row->second.user + ")");
            if (!report_register::wholePdf(e.path())) return "a PDF not whole: " + s.pdfFolder + "/" + name;
        }
        std::error_code ec;
        if (!fs::is_empty(files::PendingFolder(folder.string()), ec)) return "something waits in " + s.pdfFolder;
    }
    for (const auto& [number, row] : rows) {
        for (const Session& s : kSessions)
            if (row.codRep == "RPJ003" && row.user == s.user && !fs::exists(m.suite / s.pdfFolder / (number + ".pdf")))
                return "a print's row without its PDF: " + number + " in " + s.pdfFolder;
    }
    for (const auto& [code, firstLine] : {std::pair{"RPJ003", "<!nHojas!>"}, std::pair{"RPJ002", "<!font!>"}}) {
        const report_register::State state = report_register::inspect(*db, m.suite / "RPT", "", code, firstLine);
        if (!state.problem.empty()) return state.problem;
        if (state.waiting) return "something waits in RPT";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    kill_harness::Options options = kill_harness::readOptions(
        {"report_mix_kill",
         "report_mix_kill --child <imprimir_child> --receipt <acuse938> --receipt-child <acuse938_child>",
         {"--child", "--receipt", "--receipt-child"}},
        argc, argv);
    Mix m;
    m.child = options.program;
    m.receipt = options.values["--receipt"];
    m.receiptChild = options.values["--receipt-child"];
    std::mt19937 random(options.seed);

    try {
        m.receiptSuite = kill_harness::makeReceiptSuite(kill_harness::workFolder());
        m.dir = m.receiptSuite.dir;
        m.suite = m.receiptSuite.folder;
        m.database = m.receiptSuite.database;
        for (const Session& s : kSessions) fs::create_directories(m.suite / s.pdfFolder);
        // How long one print takes, to spread the kills over a few of them.
        const auto start = std::chrono::steady_clock::now();
        if (exitCode(waitFor(print(m, kSessions[0], "2"))) != 0) fail("the first session's prints failed");
        const auto perPrint = (std::chrono::steady_clock::now() - start) / 2;
        const auto killWindow = std::chrono::duration_cast<std::chrono::microseconds>(perPrint * 2);
        std::uniform_int_distribution<long> delay(0, killWindow.count());
        if (exitCode(waitFor(print(m, kSessions[1], "1"))) != 0) fail("the second session's print failed");
        if (receipt(m) != 0) fail("the receipt failed");
        if (const std::string fault = faultOf(m); !fault.empty()) fail("before any kill: " + fault);

        std::uniform_int_distribution<int> coin(0, 3);
        int receipts = 0, otherPrints = 0, made = 0;
        kill_harness::KillBudget budget(options);
        for (int k = 0; k < options.kills && budget.allows(k); ++k, ++made) {
            const int victim = coin(random) % 2;
            const pid_t p = print(m, kSessions[victim], "-1");
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            waitFor(p);
            // Others register next, each settling only the folders it knows.
            switch (coin(random)) {
            case 0:
            case 1:
                ++receipts;
                if (receipt(m) != 0) fail("a receipt after a kill failed");
                break;
            case 2:
                ++otherPrints;
                if (exitCode(waitFor(print(m, kSessions[1 - victim], "1"))) != 0)
                    fail("the other session's print after a kill failed");
                break;
            default: break;
            }
            // Each session starts again, in either order.
            const int first = coin(random) % 2;
            for (int s : {first, 1 - first})
                if (exitCode(waitFor(print(m, kSessions[s], "0"))) != 0) fail("a start after a kill failed");
            if (const std::string fault = faultOf(m); !fault.empty())
                fail("after kill " + std::to_string(k + 1) + ": " + fault);
        }
        std::printf("report_mix_kill: %d kills of prints, %d receipts and %d prints of the other session between "
                    "them; every PDF is the print of its own row\n",
                    made, receipts, otherPrints);

        for (const Together& t : kTogether) {
            const std::string round = describe(t.first) + " with " + describe(t.second) +
                                      (t.release == Release::Together ? ", let go together" : "");
            const pid_t first = launchHeld(m, t.first);
            const pid_t second = launchHeld(m, t.second);
            if (t.release == Release::Together) {
                letGo(first, t.first);
                letGo(second, t.second);
                collect(first, t.first);
                collect(second, t.second);
            } else if (*t.second.pauseAt) {
                finishHeld(first, t.first);
                finishHeld(second, t.second);
            } else {
                // The second runs whole and ends while the first is held.
                finishHeld(second, t.second);
                finishHeld(first, t.first);
            }
            // Each session starts again, in either order.
            const int firstSession = coin(random) % 2;
            for (int s : {firstSession, 1 - firstSession})
                if (exitCode(waitFor(print(m, kSessions[s], "0"))) != 0) fail(round + ": a start failed");
            if (const std::string fault = faultOf(m); !fault.empty()) fail(round + ": " + fault);
            std::printf("report_mix_kill: %s: every row has its files\n", round.c_str());
        }
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    fs::remove_all(m.dir);
    return 0;
}
