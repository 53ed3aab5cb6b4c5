#include "receipt/genera_constancia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>

#include "platform/vb/runtime_error.h"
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
    // The names in RPT, temporary files included.
    std::vector<std::string> Nombres() {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(systemFolder() / "RPT")) nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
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
    receipt::Constancia c = Generar();
    ASSERT_EQ(c.omittedLines.size(), 2u);  // in each receipt
    EXPECT_EQ(c.omittedLines[1].caption, "BANCO");
    EXPECT_EQ(c.omittedLines[1].receipt, "plana");
    EXPECT_EQ(c.omittedLines[1].number, 94);
    EXPECT_EQ(c.omittedLines[1].text, "Uso no válido de Null");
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

TEST_F(GeneraConstancia, NoHeaderRowWritesNoReceiptAndLeavesAnEarlierOneAsItWas) {
    receipt_test::EscribirBytes(rpt("0938200000X12345678.PRN"), "earlier receipt\r\n");
    receipt::Constancia c = Generar();
    EXPECT_EQ(c.filasCab, 0);
    EXPECT_FALSE(c.plainWritten);
    EXPECT_EQ(c.base, "0938200000X12345678");
    EXPECT_EQ(Plano(), "earlier receipt\r\n");
    // Its file is not written for a missing declaration, and its row is
    // taken back with it.
    EXPECT_FALSE(fs::exists(rpt(c.archivoSpool)));
    EXPECT_FALSE(c.spoolKept);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"0938200000X12345678.PRN"}));
    EXPECT_EQ(state().archivos.OpenCount(), 0u);
    EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
}

TEST_F(GeneraConstancia, ATaxpayerNameCannotBreakAReceiptLine) {
    base().execute("UPDATE CONT SET Nombre = ?", {std::string("ALTOMAR | PIPE|TRUE|99\r\nS.A.")});
    AgregarCab({});
    receipt::Constancia c = Generar();
    EXPECT_NE(Posicionado(c).find("\r\npPos|300|1750|RAZON SOCIAL    : ALTOMAR   PIPE TRUE 99  S.A.|False|10|0|\r\n"),
              std::string::npos)
        << Posicionado(c);
    EXPECT_NE(Plano().find("\r\nRAZON SOCIAL   : ALTOMAR | PIPE|TRUE|99  S.A.\r\n"), std::string::npos) << Plano();
}

// Whichever step of the positioned receipt fails, its row goes with it;
// written whole, the row is there with its file.
TEST_F(GeneraConstancia, TheRowIsKeptOnlyWithThePositionedReceipt) {
    AgregarCab({});
    const vb::FileTable::Step pasos[] = {vb::FileTable::Step::Open, vb::FileTable::Step::Write,
                                         vb::FileTable::Step::Close};
    for (vb::FileTable::Step falla : pasos) {
        state().archivos.injectFaults([&](vb::FileTable::Step paso, const std::string& ruta) {
            return paso == falla && ruta.ends_with("00000001.PRN") ? ENOSPC : 0;
        });
        receipt::Constancia c = Generar();
        state().archivos.injectFaults(nullptr);
        EXPECT_FALSE(c.spoolKept);
        EXPECT_FALSE(fs::exists(rpt("00000001.PRN")));
        EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
    }
    receipt::Constancia c = Generar();
    EXPECT_TRUE(c.spoolKept);
    EXPECT_TRUE(fs::exists(rpt(c.archivoSpool)));
    EXPECT_EQ(base().query("SELECT Archivo FROM SPOOL")[0].text(), c.archivoSpool);
}

// A disk that fills up at any line: the file being written keeps its
// earlier contents, the failure is listed with its number and text, and the
// other receipt file is written whole.
TEST_F(GeneraConstancia, AWriteFailureLeavesThatFileAsItWasAndIsListed) {
    AgregarCab({});
    const std::string plano = "0938200000X12345678.PRN";
    const std::string posicionado = "00000001.PRN";
    receipt::Constancia limpia = Generar();
    ASSERT_EQ(limpia.archivoSpool, posicionado);
    const std::string posicionadoEntero = LeerBytes(rpt(posicionado));
    const std::string planoEntero = Plano();
    // 14 lines in the positioned receipt, then 8 in the plain one.
    const int casos[] = {1, 7, 14, 15, 18, 22};
    for (int n : casos) {
        base().execute("DELETE FROM SPOOL");
        receipt_test::EscribirBytes(rpt(posicionado), "earlier positioned\r\n");
        receipt_test::EscribirBytes(rpt(plano), "earlier plain\r\n");
        int escritas = 0;
        state().archivos.injectFaults([&](vb::FileTable::Step paso, const std::string& ruta) {
            bool recibo = ruta.find("/RPT/") != std::string::npos;
            return paso == vb::FileTable::Step::Write && recibo && ++escritas == n ? ENOSPC : 0;
        });
        receipt::Constancia c = Generar();
        state().archivos.injectFaults(nullptr);
        const bool fallaPlano = n > 14;
        ASSERT_EQ(c.failedFiles.size(), 1u) << n;
        EXPECT_EQ(c.failedFiles[0].path, rpt(fallaPlano ? plano : posicionado).string()) << n;
        EXPECT_EQ(c.failedFiles[0].number, 61) << n;
        EXPECT_EQ(c.failedFiles[0].text, "Disco lleno") << n;
        EXPECT_EQ(c.plainWritten, !fallaPlano) << n;
        EXPECT_EQ(LeerBytes(rpt(posicionado)), fallaPlano ? posicionadoEntero : "earlier positioned\r\n") << n;
        EXPECT_EQ(Plano(), fallaPlano ? "earlier plain\r\n" : planoEntero) << n;
        EXPECT_EQ(Nombres(), (std::vector<std::string>{posicionado, plano})) << n;
        EXPECT_EQ(state().archivos.OpenCount(), 0u) << n;
    }
}

TEST_F(GeneraConstancia, AFileThatCannotBeOpenedOrClosedIsListed) {
    AgregarCab({});
    const vb::FileTable::Step pasos[] = {vb::FileTable::Step::Open, vb::FileTable::Step::Close};
    for (vb::FileTable::Step falla : pasos) {
        base().execute("DELETE FROM SPOOL");
        receipt_test::EscribirBytes(rpt("0938200000X12345678.PRN"), "earlier plain\r\n");
        state().archivos.injectFaults([&](vb::FileTable::Step paso, const std::string& ruta) {
            return paso == falla && ruta.ends_with("X12345678.PRN") ? EIO : 0;
        });
        receipt::Constancia c = Generar();
        state().archivos.injectFaults(nullptr);
        ASSERT_EQ(c.failedFiles.size(), 1u);
        EXPECT_EQ(c.failedFiles[0].number, falla == vb::FileTable::Step::Open ? 75 : 57);
        EXPECT_FALSE(c.plainWritten);
        EXPECT_EQ(Plano(), "earlier plain\r\n");
        EXPECT_NE(LeerBytes(rpt(c.archivoSpool)).find("CONSTANCIA DE PRESENTACION"), std::string::npos);
    }
}

// A line that cannot be built is left out and listed; the lines that can be
// built are written, and a test that fails writes its own group only.
TEST_F(GeneraConstancia, LinesThatCannotBeBuiltAreListedAndTheOthersWritten) {
    struct Caso {
        const char* que;
        std::function<void(db::Database&)> prepara;
        FilaCab fila;
        std::vector<std::string> medio;    // plain lines between PERIODO and the blank line
        std::vector<std::string> omitidas;  // captions left out of the plain receipt
        int numero;
        std::string documento = "DOCUMENTO      : RUC  20100066603";
        std::string razon = "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.";
    };
    FilaCab efectivo;
    efectivo.efectivo = "1500";
    efectivo.rectifica = "1";
    FilaCab cheque;
    cheque.efectivo = " ";
    cheque.cheque = "50000";
    cheque.bcolibrad = "02";
    cheque.nrocheque = "9";
    const std::vector<std::string> lineasCheque = {"FORMA DE PAGO  : CHEQUE", "BANCO          : 02 - BCO ANDINO",
                                                   "NUMERO CHEQUE  : 9", "IMPORTE A PAGAR: S/. 50,000"};
    auto sin = [](const char* columna) {
        return [columna](db::Database& b) { b.execute(std::string("ALTER TABLE CAB DROP COLUMN ") + columna); };
    };
    auto nada = [](db::Database&) {};
    std::vector<Caso> casos = {
        {"no rectifica column: the cash lines stay", sin("rectifica"), efectivo,
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500"}, {"RECTIFICA A"}, 3265},
        {"no efectivo column: its groups are written without their amounts", sin("efectivo"), cheque,
         {"FORMA DE PAGO  : EFECTIVO", lineasCheque[0], lineasCheque[1], lineasCheque[2], lineasCheque[3],
          "FORMA DE PAGO  : EFECTIVO"},
         {"IMPORTE A PAGAR", "IMPORTE A PAGAR"}, 3265},
        {"no cheque column", sin("cheque"), efectivo,
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500", "FORMA DE PAGO  : CHEQUE",
          "BANCO          :  - ", "NUMERO CHEQUE  : ", "FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500",
          "RECTIFICA A    : 1"},
         {"IMPORTE A PAGAR"}, 3265},
        {"no CONT table", [](db::Database& b) { b.execute("DROP TABLE CONT"); }, FilaCab{},
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"RAZON SOCIAL"}, 3078, "DOCUMENTO      : RUC  20100066603", ""},
        {"Nombre Null", [](db::Database& b) { b.execute("UPDATE CONT SET Nombre = NULL"); }, FilaCab{},
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"RAZON SOCIAL"}, 94, "DOCUMENTO      : RUC  20100066603", ""},
        {"Funcion Null", [](db::Database& b) { b.execute("UPDATE PARAM SET Funcion = NULL WHERE Numero = '044'"); },
         FilaCab{}, {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"DOCUMENTO"}, 94, ""},
        {"bcolibrad Null", nada, [&] { FilaCab f = cheque; f.bcolibrad = nullptr; return f; }(),
         {lineasCheque[0], lineasCheque[2], lineasCheque[3]}, {"BANCO"}, 94},
    };
    int i = 0;
    for (const Caso& caso : casos) {
        NuevaBase("caso" + std::to_string(++i) + ".db");
        AgregarCab(caso.fila);
        caso.prepara(base());
        receipt::Constancia c = Generar();
        std::vector<std::string> lineas;
        if (!caso.documento.empty()) lineas.push_back(caso.documento);
        if (!caso.razon.empty()) lineas.push_back(caso.razon);
        lineas.push_back("FORMULARIO     : 0938-VXD Renta Anual 2000");
        lineas.push_back("PERIODO        : 2000");
        lineas.insert(lineas.end(), caso.medio.begin(), caso.medio.end());
        lineas.push_back(" ");
        lineas.push_back("NC 12345678  Fec.Generación: 05/04/2001");
        std::string esperado;
        for (const std::string& l : lineas) esperado += Lineas({l});
        EXPECT_TRUE(c.plainWritten) << caso.que;
        EXPECT_EQ(Plano(), esperado) << caso.que;
        std::vector<std::string> omitidas;
        for (const receipt::OmittedLine& l : c.omittedLines) {
            if (l.receipt != "plana") continue;
            omitidas.push_back(l.caption);
            if (caso.numero) {
                EXPECT_EQ(l.number, caso.numero) << caso.que;
            }
            EXPECT_FALSE(l.text.empty()) << caso.que;
            // The shared table's words for its number, whatever they name.
            EXPECT_FALSE(vb::ErrorText(l.number).empty()) << caso.que;
            EXPECT_EQ(vb::DescribeError(vb::RuntimeError(l.number, l.text)), l.text) << caso.que;
        }
        EXPECT_EQ(omitidas, caso.omitidas) << caso.que;
        EXPECT_TRUE(c.failedFiles.empty()) << caso.que;
    }
}

// Another user of a shared suite folder plants links where the run writes:
// the receipts replace them, the appended trace refuses them, and the file
// they point at is never touched.
TEST_F(GeneraConstancia, PlantedLinksAreReplacedOrRefusedNeverFollowed) {
    AgregarCab({});
    const fs::path victima = systemFolder() / "victim";
    receipt_test::EscribirBytes(victima, "precious\r\n");
    fs::create_symlink(victima, rpt("00000001.PRN"));
    fs::create_symlink(victima, rpt("0938200000X12345678.PRN"));
    fs::create_symlink(victima, systemFolder() / "Trace.txt");
    receipt::Constancia c = Generar();
    EXPECT_EQ(LeerBytes(victima), "precious\r\n");
    EXPECT_FALSE(fs::is_symlink(rpt("00000001.PRN")));
    EXPECT_FALSE(fs::is_symlink(rpt("0938200000X12345678.PRN")));
    EXPECT_NE(LeerBytes(rpt("00000001.PRN")).find("CONSTANCIA DE PRESENTACION"), std::string::npos);
    EXPECT_NE(Plano().find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos);
    EXPECT_TRUE(c.plainWritten);
    ASSERT_EQ(c.failedFiles.size(), 1u);
    EXPECT_EQ(fs::path(c.failedFiles[0].path).filename(), "Trace.txt");
    EXPECT_EQ(c.failedFiles[0].number, 75);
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
