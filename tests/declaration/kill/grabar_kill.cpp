// Kills the saving child at random moments and checks after each kill
// that the database is whole and holds one complete declaration, the one
// saved before or the one being saved, with the assistants' rows intact.
//   grabar_kill --child <grabar_child> [--kills N] [--seed S] [--seconds T]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "suite/schema.h"
#include "tests/support/kill_harness.h"

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<db::Value>>;

namespace {

constexpr const char* kRuc = "20100070970";
// A second taxpayer, whose declaration is saved once and must never change.
constexpr const char* kOtherRuc = "20100080975";
std::string child;

using kill_harness::fail;
using kill_harness::waitFor;

// Starts the child on the database; returns its pid once it has said
// `readySignal` ("listo": the database is open; "grabando": a save's write
// begins).
pid_t launch(const std::string& base, const std::vector<std::string>& args,
             const std::string& readySignal = "listo\n") {
    std::vector<std::string> all{base};
    all.insert(all.end(), args.begin(), args.end());
    return kill_harness::launchReady(child, all, readySignal);
}

void run(const std::string& base, const std::vector<std::string>& args) {
    const int estado = waitFor(launch(base, args));
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) fail("the child's save failed");
}

struct StoredState {
    Rows cab, detail, record;
    bool operator==(const StoredState&) const = default;
};

StoredState readState(const std::string& base, const char* ruc = kRuc) {
    auto db = kill_harness::openWhole(base);
    StoredState e;
    e.cab = db->query("SELECT * FROM CAB WHERE doc_id_d=?", {ruc}).rows();
    e.detail = db->query("SELECT * FROM DET WHERE doc_id_d=? ORDER BY Casilla", {ruc}).rows();
    e.record = db->query("SELECT * FROM ACTA WHERE doc_id_d=? ORDER BY per_pag", {ruc}).rows();
    return e;
}

std::string gridRow(const std::vector<db::Value>& f) {
    std::string out;
    for (const db::Value& v : f) out += "[" + v.text() + "]";
    return out;
}

// The first difference from a snapshot, for the failure's message.
std::string difference(const StoredState& e, const StoredState& s) {
    if (e.cab != s.cab) return "CAB " + (e.cab.empty() ? "-" : gridRow(e.cab[0])) + " vs " +
                               (s.cab.empty() ? "-" : gridRow(s.cab[0]));
    if (e.detail.size() != s.detail.size())
        return "DET " + std::to_string(e.detail.size()) + " rows vs " + std::to_string(s.detail.size());
    for (std::size_t i = 0; i < e.detail.size(); ++i)
        if (e.detail[i] != s.detail[i]) return "DET " + gridRow(e.detail[i]) + " vs " + gridRow(s.detail[i]);
    return e.record != s.record ? "ACTA" : "equal";
}

// The state without the rows of one box.
StoredState noBox(StoredState e, const std::string& boxNumber) {
    std::erase_if(e.detail, [&](const std::vector<db::Value>& f) { return f[4].text() == boxNumber; });
    return e;
}

void pattern(const std::string& base) {
    auto db = db::Database::create(base);
    suite::CreateSchema(*db);
    db->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', '200012', '100')");
    db->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                {std::string(45, ' ') + "11" + std::string(80, ' ') + "1 1"});
    db->execute(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
        "VALUES (6, ?, '', 'EMPRESA UNO S.A.', 'DEMO')",
        {kRuc});
    db->execute(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
        "VALUES (6, ?, '', 'EMPRESA DOS S.A.', 'DEMO')",
        {kOtherRuc});
    // The assistants' rows, which no save may touch.
    for (const char* boxNumber : {"520", "537", "546", "553", "554"})
        db->execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, '900', '01', '123456')",
            {kRuc, boxNumber});
    for (const char* month : {"200001", "200002"})
        db->execute(
            "INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, tipo_asist, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, '4', '1')",
            {kRuc, month});
}

}  // namespace

int main(int argc, char** argv) {
    const kill_harness::Options options = kill_harness::readOptions(
        {"grabar_kill", "grabar_kill --child <grabar_child>", {"--child"}}, argc, argv);
    const int deaths = options.kills;
    child = options.program;
    std::mt19937 random(options.seed);

    const fs::path dir = kill_harness::workFolder();
    try {
        const std::string base0 = (dir / "plantilla.db").string();
        pattern(base0);
        // The two declarations as complete saves leave them.
        StoredState snapshot[2];
        for (int v = 0; v < 2; ++v) {
            const std::string copy = (dir / ("snap" + std::to_string(v) + ".db")).string();
            fs::copy_file(base0, copy);
            run(copy, {v == 0 ? "A" : "B"});
            snapshot[v] = readState(copy);
            // A state the program writes: opened and saved once through the
            // form, it keeps every row.
            // The name of box 801 is left out: a new declaration stores the
            // name as the taxpayer list shows it (three blanks first), an
            // opened one as the list of declarations passes it.
            run(copy, {"releer"});
            const StoredState reread = noBox(readState(copy), "801");
            const StoredState saved = noBox(snapshot[v], "801");
            if (reread != saved)
                fail(std::string("declaration ") + (v == 0 ? "A" : "B") +
                       " changed when opened and saved again: " + difference(reread, saved));
        }
        if (snapshot[0].detail.size() < 200) fail("declaration A has too few rows");
        if (snapshot[0].cab == snapshot[1].cab) fail("A and B share their header");

        const std::string base = (dir / "kill.db").string();
        fs::copy_file(base0, base);
        run(base, {"otro"});
        const StoredState other = readState(base, kOtherRuc);
        if (other.detail.size() < 150) fail("the second taxpayer's declaration has too few rows");
        run(base, {"A"});
        // How long one save takes, to spread the kills over a few of them.
        const int calibration = 6;
        const pid_t pid = launch(base, {"alternar", std::to_string(calibration)});
        const auto start = std::chrono::steady_clock::now();
        const int output = waitFor(pid);
        if (!WIFEXITED(output) || WEXITSTATUS(output) != 0) fail("the child's saves failed");
        const auto bySave =
            (std::chrono::steady_clock::now() - start) / calibration;
        const auto topWindow = std::chrono::duration_cast<std::chrono::microseconds>(bySave / 2);
        std::uniform_int_distribution<long> delay(0, topWindow.count());

        int seenOnes[2] = {0, 0};
        // changes[from][to]: what a kill found after a run that began by
        // saving the declaration not stored, so that both directions,
        // A to B and B to A, are as common as each other.
        int changes[2][2] = {{0, 0}, {0, 0}};
        int stored = 0;  // A is stored: base holds it now
        int inTransaction = 0;  // kills that left a journal to roll back
        // On a loaded machine a save's calibration runs long and more kills
        // fall after the write: the kills go on, up to eight times as many,
        // until a tenth of those asked for have landed inside a write.
        int kills = 0;
        kill_harness::KillBudget budget(options);
        for (int k = 0; (k < deaths || (inTransaction * 10 < deaths && k < deaths * 8)) && budget.allows(k);
             ++k, ++kills) {
            // Typing takes most of a save: every other kill falls soon after
            // a write begins, mostly inside it; the others soon after the
            // run's first save is committed, so that the declaration stored
            // changes, A to B as often as B to A.
            const bool afterCommit = k % 2 == 1;
            const pid_t p = launch(base, {stored == 0 ? "alternar" : "alternarA"},
                                   afterCommit ? "grabado\n" : "grabando\n");
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            waitFor(p);
            const fs::path daily = base + "-journal";
            std::error_code ec;
            if (fs::exists(daily, ec) && fs::file_size(daily, ec) > 0) ++inTransaction;
            if (readState(base, kOtherRuc) != other)
                fail("kill " + std::to_string(k) + " changed the second taxpayer's declaration");
            const StoredState e = readState(base);
            const int before = stored;
            if (e == snapshot[0]) stored = 0;
            else if (e == snapshot[1]) stored = 1;
            else fail("kill " + std::to_string(k) + " left rows of neither declaration: " +
                        difference(e, snapshot[0]) + " / " + difference(e, snapshot[1]));
            ++seenOnes[stored];
            ++changes[before][stored];
        }
        std::printf("grabar_kill: %d kills, A %d, B %d, %d inside a write, window %lld us\n",
                    kills, seenOnes[0], seenOnes[1], inTransaction,
                    static_cast<long long>(topWindow.count()));
        std::printf("grabar_kill: A to B %d, B to A %d, A kept %d, B kept %d\n", changes[0][1],
                    changes[1][0], changes[0][0], changes[1][1]);
        // Kills that all miss the writes would test nothing.
        kill_harness::judgeTheTenthInside(inTransaction, budget.counted(kills), "write");
        // A kill after a commit always finds the other declaration stored.
        if (changes[0][1] == 0 || changes[1][0] == 0) fail("a direction of change was never seen");
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    }
    fs::remove_all(dir);
    return 0;
}
