/*
 * Builds the demo suite in a fresh temporary folder for each test and runs the real acuse938
 * binary against it. SetUp writes the suite, reads the database path from its INI file and seeds a
 * company and a bank row. base() opens that database on demand, and Run closes it first, so the
 * test's connection is shut while the program runs. Registered reads back what the program
 * spooled, and Normalize with Golden let its output be compared with stored files.
 */
#include "tests/receipt/program_fixture.h"

#include <regex>

#include "core/settings.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "suite/demo_suite.h"

namespace receipt_test {

void ProgramTest::SetUp() {
    dir = TemporaryFolder("acuse938");
    windows = dir / "windows";
    suite = dir / "suite";
    run = dir / "run";
    fs::create_directories(windows);
    fs::create_directories(run);
    suite::WriteSuiteDemo(suite.string(), windows.string(), {});
    // base() needs this path, so it is read before the seeding below.
    databasePath = core::ReadConfigIni((windows / "QZ512.INI").string()).database;
    db::Database& b = base();
    b.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (?, ?, ?, ?)",
              {6, "20511122233", "IMPORTADORA EL ROBLE S.A.C.", "DEMO"});
    // The 15-character name plus 22 spaces puts "BCO PRUEBA" at offset 37 of the value.
    std::string banco = "BANCO DE PRUEBA" + std::string(22, ' ') + "BCO PRUEBA";
    b.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '97', ?)", {banco});
}

void ProgramTest::TearDown() {
    // The database is closed before the folder holding it is removed.
    base_.reset();
    fs::remove_all(dir);
}

db::Database& ProgramTest::base() {
    if (!base_) base_ = db::Database::open(databasePath);
    return *base_;
}

void ProgramTest::AddCashDeclaration() {
    HeaderRow f;
    f.ruc = "20511122233";
    f.efectivo = "1500000";
    AddHeader(f);
}

void ProgramTest::AddHeader(const HeaderRow& f, int typeCode) {
    base().execute(
        "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
        "cheque, efectivo, estado, rectifica, cNumero) VALUES (?, ?, ?, '0938', '01/04/2001', ?, ?, ?, ?, 0, ?, "
        "'123456')",
        {f.ruc, typeCode, f.periodo, f.bcolibrad, f.nrocheque, f.cheque, f.efectivo, f.rectifica});
}

std::map<std::string, std::string> ProgramTest::Environment() const {
    // An empty value makes Start drop the variable, so the program sees no display and writes its
    // messages to standard error.
    return {{"WINDIR", windows.string()}, {"XDG_RUNTIME_DIR", run.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
}

Output ProgramTest::Run(const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& changes, std::chrono::milliseconds bound) {
    Close();
    std::map<std::string, std::string> environment = Environment();
    // Each change overrides the base environment, and an empty value removes that variable
    // instead.
    for (const auto& [nameText, valueText] : changes) environment[nameText] = valueText;
    return Execute(DECL_BINARY_DIR "/apps/acuse938/acuse938", arguments, environment, (dir / "stderr.txt").string(),
                   bound);
}

std::vector<std::string> ProgramTest::Registered() {
    std::vector<std::string> names;
    db::Recordset rs = base().query("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ002' ORDER BY Secuencia");
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs["Archivo"].text());
    return names;
}

std::string Today() { return vb::Format(vb::systemClock().now(), "dd/mm/yyyy"); }

std::string Normalize(std::string bytes) {
    static const std::regex clockTime(R"(pPos\|300\|600\|\d\d:\d\d:\d\d\|)");
    bytes = std::regex_replace(bytes, clockTime, "pPos|300|600|{HORA}|");
    const std::string todayDate = Today();
    // The search resumes where the replacement starts. "{FECHA}" holds no digit or slash, so it
    // never matches again. For example, 05/04/2001 becomes {FECHA} only when that is today's date.
    for (auto i = bytes.find(todayDate); i != std::string::npos; i = bytes.find(todayDate, i)) bytes.replace(i, todayDate.size(), "{FECHA}");
    return bytes;
}

std::string Golden(const std::string& nameText) {
    return ReadBytes(fs::path(DECL_SOURCE_DIR) / "tests" / "receipt" / "golden" / nameText);
}

}  // namespace receipt_test
