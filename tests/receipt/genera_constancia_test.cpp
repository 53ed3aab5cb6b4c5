#include "receipt/genera_constancia.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/vb/win1252.h"
#include "tests/receipt/base_fixture.h"

namespace {

namespace fs = std::filesystem;
using receipt_test::FilaCab;
using receipt_test::LeerBytes;

// Lines as the receipt files hold them: Windows-1252, each ended by CR LF.
std::string Lineas(std::initializer_list<std::string> lineas) {
    std::string bytes;
    for (const std::string& linea : lineas) bytes += vb::ToWin1252(linea) + "\r\n";
    return bytes;
}

const char* const kArgTipo = "06";
const char* const kArgRuc = "20100066603    ";

class GeneraConstancia : public receipt_test::ReceiptDatabaseFixture {
protected:
    receipt::Constancia Generar(const std::string& periodo = "200000", const std::string& ruc = kArgRuc) {
        return receipt::GeneraConstancia(kArgTipo, ruc, "0938", periodo, "12345678", "X");
    }
    std::string Plano(const std::string& periodo = "200000") {
        return LeerBytes(rpt("0938" + periodo + "X12345678.PRN"));
    }
    std::string Posicionado(const receipt::Constancia& c) { return LeerBytes(rpt(c.archivoSpool)); }
};

TEST_F(GeneraConstancia, WritesBothReceiptsOfACashDeclaration) {
    AgregarCab({});
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.base, "0938200000X12345678");
    EXPECT_EQ(c.archivoSpool, "00000001.PRN");
    EXPECT_EQ(c.filasCab, 1);
    EXPECT_EQ(Posicionado(c), Lineas({
        "<!font!>Courier New<!/font!>",
        "<!nHojas!>1<!/nHojas!>",
        "<!Orientacion!>V<!/Orientacion!>",
        "<!Color!>&H80000005&<!/Color!>",
        "pPos|300|350|05/04/2001|True|10|0|",
        "pPos|300|600|09:08:07|True|10|0|",
        "pPos|4000|850|CONSTANCIA DE PRESENTACION|True|10|0|",
        "pPos|300|1500|DOCUMENTO       : RUC  20100066603|False|10|0|",
        "pPos|300|1750|RAZON SOCIAL    : COMERCIAL LOS ANDES S.A.|False|10|0|",
        "pPos|300|2000|FORMULARIO      : 0938-VXD Renta Anual 2000|False|10|0|",
        "pPos|300|2250|PERIODO         : 2000|False|10|0|",
        "pPos|300|2500|FORMA DE PAGO   : EFECTIVO|False|10|0|",
        "pPos|300|2750|IMPORTE A PAGAR : S/. 1,234,567|False|10|0|",
        "pPos|300|4000|NC 12345678  Fec.Generación: 05/04/2001|False|10|0|",
    }));
    EXPECT_EQ(Plano(), Lineas({
        "DOCUMENTO      : RUC  20100066603",
        "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.",
        "FORMULARIO     : 0938-VXD Renta Anual 2000",
        "PERIODO        : 2000",
        "FORMA DE PAGO  : EFECTIVO",
        "IMPORTE A PAGAR: S/. 1,234,567",
        " ",
        "NC 12345678  Fec.Generación: 05/04/2001",
    }));
    EXPECT_EQ(state().archivos.OpenCount(), 0u);
    EXPECT_EQ(state().gDestino, "ARCHIVO");
    EXPECT_TRUE(platform.messages().empty());
}

// The payment and rectification lines of the plain receipt between the
// PERIODO line and the blank line.
TEST_F(GeneraConstancia, PaymentAndRectificationLines) {
    struct Caso {
        const char* que;
        FilaCab fila;
        std::vector<std::string> lineas;
    };
    auto cab = [](db::Value efectivo, db::Value cheque, db::Value rectifica = "0") {
        FilaCab f;
        f.efectivo = efectivo;
        f.cheque = cheque;
        f.rectifica = rectifica;
        f.bcolibrad = "02";
        f.nrocheque = " 000123 ";
        return f;
    };
    const std::vector<std::string> cheque = {"FORMA DE PAGO  : CHEQUE", "BANCO          : 02 - BCO ANDINO",
                                             "NUMERO CHEQUE  : 000123", "IMPORTE A PAGAR: S/. 50,000"};
    const Caso casos[] = {
        {"cash", cab("1500", " "), {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500"}},
        {"cheque", cab(" ", "50000"), cheque},
        {"both blank", cab(" ", " "), {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "}},
        {"both empty", cab("", ""), {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "}},
        {"both filled", cab("700", "50000"),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 700", cheque[0], cheque[1], cheque[2], cheque[3]}},
        {"cash 0", cab("0", " "), {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 0"}},
        {"cash 00", cab("00", " "), {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "}},
        {"cash with blanks", cab(" 1234567890 ", " "),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567,890"}},
        {"Null cash is neither filled nor empty", cab(nullptr, " "), {}},
        {"Null cash beside a cheque", cab(nullptr, "50000"), cheque},
        {"rectification", cab("1500", " ", "1"),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500", "RECTIFICA A    : 1"}},
        {"no rectification: empty", cab("1500", " ", ""),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500"}},
        {"no rectification: Null", cab("1500", " ", nullptr),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500"}},
        {"a rectification that is no number", cab("1500", " ", "S"),
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500", "RECTIFICA A    : S"}},
    };
    for (const Caso& caso : casos) {
        base().execute("DELETE FROM CAB");
        AgregarCab(caso.fila);
        Generar();
        std::string esperado = Lineas({"DOCUMENTO      : RUC  20100066603", "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.",
                                       "FORMULARIO     : 0938-VXD Renta Anual 2000", "PERIODO        : 2000"});
        for (const std::string& linea : caso.lineas) esperado += Lineas({linea});
        esperado += Lineas({" ", "NC 12345678  Fec.Generación: 05/04/2001"});
        EXPECT_EQ(Plano(), esperado) << caso.que;
    }
}

TEST_F(GeneraConstancia, PositionedLinesOfAChequeAndARectification) {
    FilaCab f;
    f.efectivo = " ";
    f.cheque = "50000";
    f.bcolibrad = "07";  // a bank the list does not hold
    f.nrocheque = "9";
    f.rectifica = "1";
    AgregarCab(f);
    std::string texto = Posicionado(Generar());
    EXPECT_NE(texto.find(Lineas({
                  "pPos|300|2250|PERIODO         : 2000|False|10|0|",
                  "pPos|300|2500|FORMA DE PAGO   : CHEQUE|False|10|0|",
                  "pPos|300|2750|BANCO           : 07 - |False|10|0|",
                  "pPos|300|3000|NUMERO CHEQUE   : 9|False|10|0|",
                  "pPos|300|3250|IMPORTE A PAGAR : S/. 50,000|False|10|0|",
                  "pPos|300|3500|RECTIFICA A     : 1|False|10|0|",
                  "pPos|300|4000|NC 12345678  Fec.Generación: 05/04/2001|False|10|0|",
              })),
              std::string::npos)
        << texto;
}

TEST_F(GeneraConstancia, MonthlyPeriodIsQueriedWholeAndShownAsMonthAndYear) {
    FilaCab anual;
    AgregarCab(anual);
    receipt::Constancia c = Generar("200012");
    EXPECT_EQ(c.filasCab, 0);  // the annual row is not the December one
    FilaCab mensual;
    mensual.periodo = "200012";
    AgregarCab(mensual);
    c = Generar("200012");
    EXPECT_EQ(c.filasCab, 1);
    EXPECT_NE(Plano("200012").find("PERIODO        : 12/2000\r\n"), std::string::npos);
}

TEST_F(GeneraConstancia, SeveralHeaderRowsGiveOneReceiptEachInThePositionedFileOnly) {
    FilaCab primera;
    FilaCab segunda;
    segunda.efectivo = "99";
    receipt_test::PermitirVariasCab(base());
    AgregarCab(primera);
    AgregarCab(segunda);
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.filasCab, 2);
    std::string posicionado = Posicionado(c);
    auto cuenta = [&](const std::string& parte) {
        int n = 0;
        for (auto i = posicionado.find(parte); i != std::string::npos; i = posicionado.find(parte, i + 1)) ++n;
        return n;
    };
    EXPECT_EQ(cuenta("<!font!>Courier New<!/font!>"), 2);
    EXPECT_EQ(cuenta("CONSTANCIA DE PRESENTACION"), 2);
    EXPECT_EQ(cuenta("pPos|300|2750|IMPORTE A PAGAR : S/. 1,234,567|"), 1);
    EXPECT_EQ(cuenta("pPos|300|2750|IMPORTE A PAGAR : S/. 99|"), 1);
    std::string plano = Plano();
    EXPECT_NE(plano.find("S/. 1,234,567"), std::string::npos);
    EXPECT_EQ(plano.find("S/. 99"), std::string::npos);
}

TEST_F(GeneraConstancia, MissingDocumentTypeAndTaxpayer) {
    base().execute("DELETE FROM PARAM WHERE Numero = '044'");
    base().execute("DELETE FROM CONT");
    AgregarCab({});
    Generar();
    std::string plano = Plano();
    EXPECT_TRUE(plano.starts_with(Lineas({"DOCUMENTO      : RUC  20100066603", "RAZON SOCIAL   : "}))) << plano;
}

TEST_F(GeneraConstancia, ALineThatCannotBeBuiltIsLeftOutNotReplacedByTheOneBefore) {
    // The bank's row has no Funcion: the bank line fails to build.
    base().execute("UPDATE PARAM SET Funcion = NULL WHERE Numero = '004' AND Argumento = '02'");
    FilaCab f;
    f.efectivo = " ";
    f.cheque = "50000";
    f.bcolibrad = "02";
    f.nrocheque = "9";
    AgregarCab(f);
    Generar();
    EXPECT_EQ(Plano(), Lineas({
                           "DOCUMENTO      : RUC  20100066603",
                           "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.",
                           "FORMULARIO     : 0938-VXD Renta Anual 2000",
                           "PERIODO        : 2000",
                           "FORMA DE PAGO  : CHEQUE",
                           "NUMERO CHEQUE  : 9",
                           "IMPORTE A PAGAR: S/. 50,000",
                           " ",
                           "NC 12345678  Fec.Generación: 05/04/2001",
                       }));
}

TEST_F(GeneraConstancia, NoHeaderRowLeavesEmptyClosedFilesAndTheRegistration) {
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.filasCab, 0);
    EXPECT_EQ(c.base, "0938200000X12345678");
    EXPECT_EQ(Posicionado(c), "");
    EXPECT_TRUE(fs::exists(rpt("0938200000X12345678.PRN")));
    EXPECT_EQ(Plano(), "");
    EXPECT_EQ(state().archivos.OpenCount(), 0u);
    db::Recordset spool = base().query("SELECT CodRep, Archivo FROM SPOOL");
    ASSERT_EQ(spool.recordCount(), 1u);
    EXPECT_EQ(spool["CodRep"].text(), "RPJ002");
}

TEST_F(GeneraConstancia, RegistersTheReceiptAndTracesTheQueryTwice) {
    state().gUsuario = " demo ";
    base().execute(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
        "VALUES ('RPJ001', '000004', '00000041.PRN', '2001-01-01 00:00:00', 'x', 6, 'y')");
    AgregarCab({});
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.archivoSpool, "00000042.PRN");
    db::Recordset spool =
        base().query("SELECT Secuencia, Usuario, Tip_doc_d, doc_id_d FROM SPOOL WHERE CodRep = 'RPJ002'");
    ASSERT_EQ(spool.recordCount(), 1u);
    EXPECT_EQ(spool["Secuencia"].text(), "000001");
    EXPECT_EQ(spool["Usuario"].text(), " demo ");
    EXPECT_EQ(spool["Tip_doc_d"].integer(), 6);
    EXPECT_EQ(spool["doc_id_d"].text(), kArgRuc);
    const std::string consulta =
        "SELECT * FROM CAB WHERE Tip_doc_d= 6 AND Doc_id_d='20100066603'  AND PERIODO='2000' AND "
        "Formulario='0938'";
    EXPECT_EQ(LeerBytes(systemFolder() / "Trace.txt"), Lineas({consulta, consulta}));
}

TEST_F(GeneraConstancia, ANumDocWithAQuoteIsOnlyAValue) {
    AgregarCab({});
    receipt::Constancia c = Generar("200000", "2010' OR '1'='1");
    EXPECT_EQ(c.filasCab, 0);
    EXPECT_TRUE(c.errorConsulta.empty());
}

TEST_F(GeneraConstancia, AFailedRegistrationStillWritesThePlainReceipt) {
    base().execute("DROP TABLE SPOOL");
    AgregarCab({});
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.archivoSpool, "");
    EXPECT_FALSE(c.errorRegistro.empty());
    EXPECT_NE(Plano().find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos);
    EXPECT_EQ(state().archivos.OpenCount(), 0u);
}

}  // namespace
