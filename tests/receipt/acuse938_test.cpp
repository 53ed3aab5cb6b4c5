// The real acuse938 program, run as a process against a demo suite.
#include <gtest/gtest.h>

#if DECL_CON_ACUSE938

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <thread>

#include "core/registrar_spool.h"
#include "platform/desktop/single_instance.h"
#include "platform/ini/profile.h"
#include "platform/vb/clock.h"
#include "platform/vb/win1252.h"
#include "receipt/main_recibo.h"
#include "tests/receipt/programa_fixture.h"

namespace {

using receipt_test::FilaCab;
using receipt_test::Golden;
using receipt_test::LeerBytes;
using receipt_test::Normalizar;
namespace fs = std::filesystem;

const std::string kArgumento = "0620511122233    0938200000A00012345";

std::string Lineas(std::initializer_list<std::string> lineas) {
    std::string bytes;
    for (const std::string& linea : lineas) bytes += vb::ToWin1252(linea) + "\r\n";
    return bytes;
}

class Acuse938 : public receipt_test::ProgramaTest {};

TEST_F(Acuse938, CashReceiptFilesTextCopyRegistrationAndTrace) {
    FilaCab f;
    f.ruc = "20511122233";
    f.efectivo = "1500000";
    AgregarCab(f);
    // The user is registered as the INI file spells it, blanks included.
    ini::WritePrivateProfileString("Options", "SysUser", "  DEMO  ", (windows / "QZ512.INI").string());
    receipt_test::Salida s = Correr({kArgumento});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.errores, "");

    std::vector<std::string> registrados = Registrados();
    ASSERT_EQ(registrados.size(), 1u);
    db::Recordset spool = base().query(
        "SELECT CodRep, Secuencia, Archivo, Usuario, Tip_doc_d, doc_id_d FROM SPOOL WHERE Archivo = ?",
        {registrados[0]});
    EXPECT_EQ(spool["Secuencia"].text(), "000001");
    EXPECT_EQ(spool["Usuario"].text(), "  DEMO  ");
    EXPECT_EQ(spool["Tip_doc_d"].integer(), 6);
    EXPECT_EQ(spool["doc_id_d"].text(), "20511122233    ");
    EXPECT_EQ(spool["Archivo"].text().size(), 12u);

    EXPECT_EQ(Normalizar(LeerBytes(rpt(registrados[0]))), Golden("efectivo_posicionado.PRN"));
    EXPECT_EQ(Normalizar(LeerBytes(rpt("0938200000A00012345.PRN"))), Golden("efectivo_plano.PRN"));
    // The text file holds the plain receipt's lines (it has no tags) and the
    // TMP folder gets exactly that file.
    EXPECT_EQ(Normalizar(LeerBytes(rpt("0938200000A00012345.txt"))), Golden("efectivo_plano.PRN"));
    EXPECT_EQ(LeerBytes(tmp("0938200000A00012345.TXT")), LeerBytes(rpt("0938200000A00012345.txt")));

    const std::string consulta =
        "SELECT * FROM CAB WHERE Tip_doc_d= 6 AND Doc_id_d='20511122233'  AND PERIODO='2000' AND "
        "Formulario='0938'";
    EXPECT_EQ(LeerBytes(suite / "Trace.txt"), Lineas({consulta, consulta}));
}

TEST_F(Acuse938, ChequeReceiptAndASecondRunThatReplacesTheCopy) {
    FilaCab f;
    f.ruc = "20511122233";
    f.efectivo = " ";
    f.cheque = "2500000";
    f.bcolibrad = "97";
    f.nrocheque = "00456789";
    f.rectifica = "1";
    AgregarCab(f);
    receipt_test::EscribirBytes(tmp("0938200000A00012345.TXT"), "an older copy\r\n");
    ASSERT_EQ(Correr({kArgumento}).estado, 0);
    ASSERT_EQ(Correr({kArgumento}).estado, 0);
    std::vector<std::string> registrados = Registrados();
    ASSERT_EQ(registrados.size(), 2u);
    EXPECT_NE(registrados[0], registrados[1]);
    EXPECT_EQ(Normalizar(LeerBytes(rpt(registrados[1]))), Golden("cheque_posicionado.PRN"));
    EXPECT_EQ(Normalizar(LeerBytes(rpt("0938200000A00012345.PRN"))), Golden("cheque_plano.PRN"));
    EXPECT_EQ(Normalizar(LeerBytes(tmp("0938200000A00012345.TXT"))), Golden("cheque_plano.PRN"));
    db::Recordset sec = base().query("SELECT Secuencia FROM SPOOL WHERE Archivo = ?", {registrados[1]});
    EXPECT_EQ(sec["Secuencia"].text(), "000002");
    // Every run appends its query twice.
    std::string traza = LeerBytes(suite / "Trace.txt");
    std::string linea = traza.substr(0, traza.find("\r\n") + 2);
    EXPECT_EQ(traza, linea + linea + linea + linea);
}

// Variants of one run: the CAB rows, the argument, and the plain receipt's
// lines that are expected between the PERIODO line and the blank line.
TEST_F(Acuse938, ReceiptVariants) {
    struct Caso {
        const char* que;
        std::vector<std::pair<FilaCab, int>> filas;
        std::string argumento;
        std::string plano;    // file name of the plain receipt
        std::vector<std::string> lineas;  // whole plain receipt, "{FECHA}" for today
    };
    auto cab = [](db::Value efectivo, db::Value cheque, db::Value rectifica = "0", std::string periodo = "2000") {
        FilaCab f;
        f.ruc = "20511122233";
        f.efectivo = efectivo;
        f.cheque = cheque;
        f.rectifica = rectifica;
        f.periodo = periodo;
        f.bcolibrad = "97";
        f.nrocheque = "1";
        return std::pair<FilaCab, int>{f, 6};
    };
    const std::vector<std::string> inicio = {
        "DOCUMENTO      : RUC  20511122233", "RAZON SOCIAL   : IMPORTADORA EL ROBLE S.A.C.",
        "FORMULARIO     : 0938-VXD Renta Anual 2000", "PERIODO        : 2000"};
    auto con = [&](std::vector<std::string> medio, std::string nc = "00012345") {
        std::vector<std::string> l = inicio;
        l.insert(l.end(), medio.begin(), medio.end());
        l.push_back(" ");
        l.push_back("NC " + nc + "  Fec.Generación: {FECHA}");
        return l;
    };
    const std::string plano = "0938200000A00012345.PRN";
    FilaCab tipo9;
    tipo9.ruc = "20511122233";
    Caso casos[] = {
        {"both blank", {cab(" ", " ")}, kArgumento, plano,
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "})},
        {"both filled", {cab("10", "20")}, kArgumento, plano,
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 10", "FORMA DE PAGO  : CHEQUE",
              "BANCO          : 97 - BCO PRUEBA", "NUMERO CHEQUE  : 1", "IMPORTE A PAGAR: S/. 20"})},
        {"cash 0", {cab("0", " ")}, kArgumento, plano, con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 0"})},
        {"cash 00", {cab("00", " ")}, kArgumento, plano,
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "})},
        {"rectifica empty", {cab("5", " ", "")}, kArgumento, plano,
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 5"})},
        {"monthly period", {cab("5", " ", "0", "200012")}, "0620511122233    0938200012A00012345",
         "0938200012A00012345.PRN",
         {inicio[0], inicio[1], inicio[2], "PERIODO        : 12/2000", "FORMA DE PAGO  : EFECTIVO",
          "IMPORTE A PAGAR: S/. 5", " ", "NC 00012345  Fec.Generación: {FECHA}"}},
        {"thirty characters", {cab("5", " ")}, "0620511122233    0938200000A00", "0938200000A00.PRN",
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 5"}, "00")},
        {"several rows: the first", {cab("5", " "), cab("6", " ")}, kArgumento, plano,
         con({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 5"})},
        {"a type without PARAM 044 row nor taxpayer", {{tipo9, 9}}, "0920511122233    0938200000A00012345", plano,
         {"DOCUMENTO      : RUC  20511122233", "RAZON SOCIAL   : ", inicio[2], inicio[3],
          "FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567", " ",
          "NC 00012345  Fec.Generación: {FECHA}"}},
    };
    receipt_test::PermitirVariasCab(base());
    for (const Caso& caso : casos) {
        base().execute("DELETE FROM CAB");
        for (const auto& [fila, tipo] : caso.filas) AgregarCab(fila, tipo);
        receipt_test::Salida s = Correr({caso.argumento});
        EXPECT_EQ(s.estado, 0) << caso.que << ": " << s.errores;
        std::string esperado;
        for (const std::string& l : caso.lineas) esperado += vb::ToWin1252(l) + "\r\n";
        EXPECT_EQ(Normalizar(LeerBytes(rpt(caso.plano))), esperado) << caso.que;
        std::string texto = caso.plano.substr(0, caso.plano.size() - 4);
        EXPECT_EQ(Normalizar(LeerBytes(tmp(texto + ".TXT"))), esperado) << caso.que;
        std::string posicionado = LeerBytes(rpt(Registrados().back()));
        std::size_t receipts = 0;
        for (auto i = posicionado.find("CONSTANCIA DE PRESENTACION"); i != std::string::npos;
             i = posicionado.find("CONSTANCIA DE PRESENTACION", i + 1))
            ++receipts;
        EXPECT_EQ(receipts, caso.filas.size()) << caso.que;
    }
}

TEST_F(Acuse938, RefusedArgumentsWriteNothing) {
    AgregarCab({});
    struct Caso {
        std::vector<std::string> argumentos;
        std::string mensaje;
    } casos[] = {
        {{"0620511122233    0938200000/../../x"}, "Argumento no válido"},
        {{"0620511122233    0938/00000A00012345"}, "Argumento no válido"},
        {{"0620511122233    0938200000.00012345"}, "Argumento no válido"},
        {{"0620511122233", "0938200000A00012345"}, "un solo argumento"},
    };
    for (const Caso& caso : casos) {
        receipt_test::Salida s = Correr(caso.argumentos);
        EXPECT_NE(s.estado, 0) << caso.argumentos[0];
        EXPECT_NE(s.errores.find("Presentación Telemática: "), std::string::npos) << s.errores;
        EXPECT_NE(s.errores.find(caso.mensaje), std::string::npos) << s.errores;
    }
    EXPECT_TRUE(Registrados().empty());
    EXPECT_TRUE(fs::is_empty(suite / "RPT"));
    EXPECT_TRUE(fs::is_empty(suite / "TMP"));
    EXPECT_FALSE(fs::exists(suite / "Trace.txt"));
    EXPECT_FALSE(fs::exists(suite.parent_path() / "x"));
}

TEST_F(Acuse938, DeclarationWithoutHeaderRowIsReportedAsAFailure) {
    receipt_test::Salida s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("No existe la declaración"), std::string::npos) << s.errores;
    // No receipt file is written for it, and no row is left without its file.
    EXPECT_TRUE(Registrados().empty());
    EXPECT_TRUE(fs::is_empty(suite / "RPT"));
    EXPECT_TRUE(fs::is_empty(suite / "TMP"));
}

TEST_F(Acuse938, NoArgumentRunsWithEmptyFields) {
    receipt_test::Salida s = Correr({});
    EXPECT_EQ(s.estado, 1);
    // The empty document type cannot be registered and no declaration has
    // an empty key: nothing is written.
    EXPECT_TRUE(Registrados().empty());
    EXPECT_FALSE(fs::exists(rpt(".PRN")));
    EXPECT_FALSE(fs::exists(tmp(".TXT")));
}

// The receipt files of an earlier run, by name.
std::map<std::string, std::string> Contenido(const fs::path& carpeta) {
    std::map<std::string, std::string> archivos;
    for (const auto& e : fs::directory_iterator(carpeta))
        archivos[e.path().filename().string()] = LeerBytes(e.path());
    return archivos;
}

// Hidden files that runs which died left half written go at the next run;
// those of a process that still runs stay.
TEST_F(Acuse938, TheNextRunRemovesWhatDeadRunsLeftHalfWritten) {
    const pid_t muerto = ::fork();
    if (muerto == 0) ::_exit(0);
    ::waitpid(muerto, nullptr, 0);
    const std::string deMuerto = ".00000009.PRN." + std::to_string(muerto) + ".abcdefgh.tmp";
    const std::string deVivo = ".00000010.PRN." + std::to_string(::getpid()) + ".abcdefgh.tmp";
    for (const char* carpeta : {"RPT", "TMP"}) {
        std::ofstream(suite / carpeta / deMuerto) << "half";
        std::ofstream(suite / carpeta / deVivo) << "being written";
    }
    Correr({kArgumento});
    for (const char* carpeta : {"RPT", "TMP"}) {
        EXPECT_FALSE(fs::exists(suite / carpeta / deMuerto)) << carpeta;
        EXPECT_TRUE(fs::exists(suite / carpeta / deVivo)) << carpeta;
    }
}

TEST_F(Acuse938, AFailedRunLeavesTheEarlierReceiptAsItWas) {
    FilaCab f;
    f.ruc = "20511122233";
    AgregarCab(f);
    ASSERT_EQ(Correr({kArgumento}).estado, 0);
    const auto rptAntes = Contenido(suite / "RPT");
    const auto tmpAntes = Contenido(suite / "TMP");
    ASSERT_EQ(rptAntes.size(), 3u);  // positioned, plain and its text
    ASSERT_EQ(tmpAntes.size(), 1u);

    // The declaration is gone.
    base().execute("DELETE FROM CAB");
    receipt_test::Salida s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(Contenido(suite / "RPT"), rptAntes);
    EXPECT_EQ(Contenido(suite / "TMP"), tmpAntes);

    // The database is a 0-byte file.
    Cerrar();
    fs::resize_file(rutaBase, 0);
    s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1) << s.errores;
    EXPECT_EQ(Contenido(suite / "RPT"), rptAntes);
    EXPECT_EQ(Contenido(suite / "TMP"), tmpAntes);
}

TEST_F(Acuse938, PlantedLinksInRptAndTmpAreReplacedNeverFollowed) {
    FilaCab f;
    f.ruc = "20511122233";
    f.efectivo = "1500000";
    AgregarCab(f);
    const fs::path victima = dir / "victim";
    receipt_test::EscribirBytes(victima, "precious\r\n");
    for (const fs::path& p : {rpt("0938200000A00012345.PRN"), rpt("0938200000A00012345.txt"),
                              tmp("0938200000A00012345.TXT")})
        fs::create_symlink(victima, p);
    receipt_test::Salida s = Correr({kArgumento});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(LeerBytes(victima), "precious\r\n");
    EXPECT_FALSE(fs::is_symlink(rpt("0938200000A00012345.PRN")));
    EXPECT_EQ(Normalizar(LeerBytes(rpt("0938200000A00012345.PRN"))), Golden("efectivo_plano.PRN"));
    EXPECT_EQ(Normalizar(LeerBytes(tmp("0938200000A00012345.TXT"))), Golden("efectivo_plano.PRN"));
    // Only the receipt's files are left: no temporary ones.
    EXPECT_EQ(Contenido(suite / "RPT").size(), 3u);
    EXPECT_EQ(Contenido(suite / "TMP").size(), 1u);

    // The appended trace is never opened through a link.
    fs::remove(suite / "Trace.txt");
    fs::create_symlink(victima, suite / "Trace.txt");
    s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Trace.txt: Error 75: Error de acceso a la ruta o al archivo"), std::string::npos)
        << s.errores;
    EXPECT_EQ(LeerBytes(victima), "precious\r\n");
}

TEST_F(Acuse938, ALineThatCannotBeBuiltIsReportedAndTheRunFails) {
    FilaCab f;
    f.ruc = "20511122233";
    AgregarCab(f);
    base().execute("UPDATE CONT SET Nombre = NULL WHERE Doc_id_d = '20511122233'");
    receipt_test::Salida s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("RAZON SOCIAL (constancia plana): Error 94: Uso no válido de Null"), std::string::npos)
        << s.errores;
    EXPECT_NE(s.errores.find("RAZON SOCIAL (constancia posicionada)"), std::string::npos) << s.errores;
    // The other lines are written, converted and copied.
    const std::string texto = LeerBytes(tmp("0938200000A00012345.TXT"));
    EXPECT_NE(texto.find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("RAZON SOCIAL"), std::string::npos) << texto;
}

TEST_F(Acuse938, ASysPathThatIsRelativeOrUnclosedIsRefusedBeforeAnythingIsWritten) {
    FilaCab f;
    f.ruc = "20511122233";
    AgregarCab(f);
    const std::string ini = (windows / "QZ512.INI").string();
    const std::string bien = suite.string() + "/";
    struct Caso {
        std::string sysPath;
        std::string mensaje;
    } casos[] = {
        {suite.string(), "debe terminar con \"/\""},
        {"suite/", "no es una ruta completa"},
        {"./suite/", "no es una ruta completa"},
        {"suite", "no es una ruta completa"},
        {"  " + suite.string() + "  ", "debe terminar con \"/\""},
    };
    // Run from the suite's parent folder, so that the relative names name the
    // real suite folder.
    const fs::path previa = fs::current_path();
    fs::current_path(dir);
    for (const Caso& caso : casos) {
        ini::WritePrivateProfileString("Options", "SysPath", caso.sysPath, ini);
        receipt_test::Salida s = Correr({kArgumento});
        EXPECT_EQ(s.estado, 1) << caso.sysPath;
        EXPECT_NE(s.errores.find("Error de Configuración: "), std::string::npos) << s.errores;
        EXPECT_NE(s.errores.find(caso.mensaje), std::string::npos) << s.errores;
        EXPECT_TRUE(Registrados().empty()) << caso.sysPath;
        EXPECT_TRUE(fs::is_empty(suite / "RPT")) << caso.sysPath;
        EXPECT_FALSE(fs::exists(suite / "Trace.txt")) << caso.sysPath;
    }
    fs::current_path(previa);
    ini::WritePrivateProfileString("Options", "SysPath", bien, ini);
    EXPECT_EQ(Correr({kArgumento}).estado, 0);
}

// A small file system that fills up: the failure reaches the user with its
// number and text, the exit status is 1 and the earlier receipt stays.
// It needs a tmpfs mounted in a private mount namespace; where the machine
// does not allow that, the test is skipped.
TEST_F(Acuse938, AFullDiskIsAFailureThatKeepsTheEarlierReceipt) {
    const char* unshare = "/usr/bin/unshare";
    if (!fs::exists(unshare)) GTEST_SKIP() << "no unshare";
    FilaCab f;
    f.ruc = "20511122233";
    AgregarCab(f);
    ASSERT_EQ(Correr({kArgumento}).estado, 0);
    base().execute("UPDATE CAB SET efectivo = '999'");
    const auto rptAntes = Contenido(suite / "RPT");
    const auto tmpAntes = Contenido(suite / "TMP");
    Cerrar();
    const std::string guion = R"(
suite="$1"; prog="$2"; arg="$3"; lleno="$4"; out="$5"
for d in RPT TMP; do
  mkdir -p "$out/antes_$d" && cp -a "$suite/$d/." "$out/antes_$d/" || exit 97
  mount -t tmpfs -o size=1m tmpfs "$suite/$d" 2>/dev/null || exit 97
  cp -a "$out/antes_$d/." "$suite/$d/" || exit 97
done
dd if=/dev/zero of="$suite/$lleno/relleno" bs=4096 2>/dev/null
touch "$out/montado"
"$prog" "$arg"; estado=$?
rm -f "$suite/$lleno/relleno"
for d in RPT TMP; do mkdir -p "$out/$d" && cp -a "$suite/$d/." "$out/$d/"; done
exit $estado
)";
    for (const std::string lleno : {"RPT", "TMP"}) {
        const fs::path out = dir / ("lleno_" + lleno);
        fs::create_directories(out);
        std::vector<std::string> args;
        if (geteuid() != 0) args.push_back("-r");
        for (const char* a : {"-m", "--propagation", "private", "sh", "-c"}) args.push_back(a);
        args.insert(args.end(), {guion, "sh", suite.string(), DECL_BINARY_DIR "/apps/acuse938/acuse938", kArgumento,
                                 lleno, out.string()});
        receipt_test::Salida s = receipt_test::Ejecutar(unshare, args, Entorno(), (dir / "stderr.txt").string());
        if (!fs::exists(out / "montado")) GTEST_SKIP() << "cannot mount a tmpfs here: " << s.errores;
        EXPECT_EQ(s.estado, 1) << lleno << ": " << s.errores;
        EXPECT_NE(s.errores.find("Error 61: Disco lleno"), std::string::npos) << lleno << ": " << s.errores;
        EXPECT_EQ(Contenido(out / "TMP"), tmpAntes) << lleno;
        if (lleno == "RPT") {
            EXPECT_EQ(Contenido(out / "RPT"), rptAntes);
        } else {
            // The receipt itself was written; only its copy could not be.
            EXPECT_NE(s.errores.find("No se pudo copiar"), std::string::npos) << s.errores;
            EXPECT_NE(LeerBytes(out / "RPT" / "0938200000A00012345.PRN").find("S/. 999"), std::string::npos);
        }
    }
}

TEST_F(Acuse938, ASecondCopyIsRefused) {
    AgregarCab({});
    const char* previo = std::getenv("XDG_RUNTIME_DIR");
    const std::string guardado = previo ? previo : "";
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    desktop::SingleInstance otra;
    const bool tomado = otra.tryAcquire("acuse938");
    if (previo) setenv("XDG_RUNTIME_DIR", guardado.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(tomado);
    receipt_test::Salida s = Correr({kArgumento});
    otra.release();
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "Presentación Telemática: La aplicación ya se encuentra en Ejecución\n");
    EXPECT_TRUE(Registrados().empty());
    EXPECT_TRUE(fs::is_empty(suite / "RPT"));
}

TEST_F(Acuse938, ADatabaseThatCannotBeOpenedEndsTheProgram) {
    Cerrar();
    fs::remove(rutaBase);
    receipt_test::Salida s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Error de Conección: "), std::string::npos) << s.errores;
    EXPECT_TRUE(fs::is_empty(suite / "RPT"));
}

TEST_F(Acuse938, AMissingConfigurationEndsTheProgram) {
    fs::remove(windows / "QZ512.INI");
    receipt_test::Salida s = Correr({kArgumento});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("No se encontró el archivo de configuración"), std::string::npos) << s.errores;
    EXPECT_TRUE(fs::is_empty(suite / "RPT"));
    EXPECT_TRUE(Registrados().empty());
}

// The receipt program and the main program's registration share the file
// numbering: run together they never hand out one name twice.
TEST_F(Acuse938, RegistrationsOfBothProgramsAtOnceGetDistinctNames) {
    FilaCab f;
    f.ruc = "20511122233";
    AgregarCab(f);
    Cerrar();
    constexpr int kRecibos = 15;
    constexpr int kImpresiones = 150;
    std::thread recibos([&] {
        for (int i = 0; i < kRecibos; ++i) Correr({kArgumento});
    });
    {
        auto propia = db::Database::open(rutaBase);
        for (int i = 0; i < kImpresiones; ++i)
            core::RegistrarSpool(*propia, "DEMO", "RPJ001", 6, "20511122233", vb::systemClock());
    }
    recibos.join();
    db::Recordset rs = base().query("SELECT Archivo, CodRep, Secuencia FROM SPOOL");
    std::set<std::string> nombres;
    std::set<std::string> secuenciasRecibo;
    for (; !rs.eof(); rs.moveNext()) {
        nombres.insert(rs["Archivo"].text());
        if (rs["CodRep"].text() == "RPJ002") secuenciasRecibo.insert(rs["Secuencia"].text());
    }
    EXPECT_EQ(rs.recordCount(), static_cast<std::size_t>(kRecibos + kImpresiones));
    EXPECT_EQ(nombres.size(), rs.recordCount());
    EXPECT_EQ(secuenciasRecibo.size(), static_cast<std::size_t>(kRecibos));
    EXPECT_EQ(*secuenciasRecibo.rbegin(), "000015");
}

}  // namespace

#endif  // DECL_CON_ACUSE938
