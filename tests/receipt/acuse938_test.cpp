// The real acuse938 program, run as a process against a demo suite.
#include <gtest/gtest.h>

#if DECL_CON_ACUSE938

#include <initializer_list>
#include <set>
#include <thread>

#include "core/registrar_spool.h"
#include "platform/desktop/single_instance.h"
#include "platform/ini/profile.h"
#include "platform/vb/clock.h"
#include "platform/vb/win1252.h"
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
    // What callers rely on stays: the registration and the (empty) files.
    ASSERT_EQ(Registrados().size(), 1u);
    EXPECT_EQ(LeerBytes(rpt(Registrados()[0])), "");
    EXPECT_EQ(LeerBytes(rpt("0938200000A00012345.PRN")), "");
    EXPECT_TRUE(fs::exists(tmp("0938200000A00012345.TXT")));
}

TEST_F(Acuse938, NoArgumentRunsWithEmptyFields) {
    receipt_test::Salida s = Correr({});
    EXPECT_EQ(s.estado, 1);
    // The empty document type cannot be registered and no declaration has
    // an empty key; the plain receipt is ".PRN" and its text ".txt".
    EXPECT_TRUE(Registrados().empty());
    EXPECT_TRUE(fs::exists(rpt(".PRN")));
    EXPECT_TRUE(fs::exists(tmp(".TXT")));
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
