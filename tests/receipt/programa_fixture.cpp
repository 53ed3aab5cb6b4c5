/*
 * Builds a demo suite in a temporary folder for each test and runs acuse938 against it through
 * Ejecutar. SetUp seeds a company and a bank row through base(), which opens the database on
 * demand. Correr closes the database before each run and waits with no time bound. Registrados,
 * Normalizar and Golden read back the results.
 */
#include "tests/receipt/programa_fixture.h"

#include <regex>

#include "core/configuracion.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "suite/demo_suite.h"

namespace receipt_test {

void ProgramaTest::SetUp() {
    dir = CarpetaTemporal("acuse938");
    windows = dir / "windows";
    suite = dir / "suite";
    run = dir / "run";
    fs::create_directories(windows);
    fs::create_directories(run);
    suite::EscribirSuiteDemo(suite.string(), windows.string(), {});
    // base() opens this path, so it must be read before the seeding below.
    rutaBase = core::LeerConfigIni((windows / "QZ512.INI").string()).baseDatos;
    db::Database& b = base();
    b.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (?, ?, ?, ?)",
              {6, "20511122233", "IMPORTADORA EL ROBLE S.A.C.", "DEMO"});
    std::string banco = "BANCO DE PRUEBA" + std::string(22, ' ') + "BCO PRUEBA";
    b.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '97', ?)", {banco});
}

void ProgramaTest::TearDown() {
    // The database is closed before the folder holding its file is removed.
    base_.reset();
    fs::remove_all(dir);
}

db::Database& ProgramaTest::base() {
    if (!base_) base_ = db::Database::open(rutaBase);
    return *base_;
}

void ProgramaTest::AgregarCab(const FilaCab& f, int tipo) {
    base().execute(
        "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
        "cheque, efectivo, estado, rectifica, cNumero) VALUES (?, ?, ?, '0938', '01/04/2001', ?, ?, ?, ?, 0, ?, "
        "'123456')",
        {f.ruc, tipo, f.periodo, f.bcolibrad, f.nrocheque, f.cheque, f.efectivo, f.rectifica});
}

std::map<std::string, std::string> ProgramaTest::Entorno() const {
    // Empty values make Ejecutar drop DISPLAY and WAYLAND_DISPLAY, so messages go to standard
    // error.
    return {{"WINDIR", windows.string()}, {"XDG_RUNTIME_DIR", run.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
}

Salida ProgramaTest::Correr(const std::vector<std::string>& argumentos) {
    // The test's connection is closed so that it is not open while the program uses the database;
    // base() reopens it afterwards.
    Cerrar();
    return Ejecutar(DECL_BINARY_DIR "/apps/acuse938/acuse938", argumentos, Entorno(), (dir / "stderr.txt").string());
}

std::vector<std::string> ProgramaTest::Registrados() {
    std::vector<std::string> nombres;
    db::Recordset rs = base().query("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ002' ORDER BY Secuencia");
    for (; !rs.eof(); rs.moveNext()) nombres.push_back(rs["Archivo"].text());
    return nombres;
}

std::string Hoy() { return vb::Format(vb::systemClock().now(), "dd/mm/yyyy"); }

std::string Normalizar(std::string bytes) {
    static const std::regex hora(R"(pPos\|300\|600\|\d\d:\d\d:\d\d\|)");
    bytes = std::regex_replace(bytes, hora, "pPos|300|600|{HORA}|");
    const std::string hoy = Hoy();
    // Each match is replaced in place and the search goes on from there. "{FECHA}" holds no digit
    // or slash, so it is never matched again.
    for (auto i = bytes.find(hoy); i != std::string::npos; i = bytes.find(hoy, i)) bytes.replace(i, hoy.size(), "{FECHA}");
    return bytes;
}

std::string Golden(const std::string& nombre) {
    return LeerBytes(fs::path(DECL_SOURCE_DIR) / "tests" / "receipt" / "golden" / nombre);
}

}  // namespace receipt_test
