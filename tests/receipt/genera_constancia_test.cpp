/*
 * Tests receipt::GeneraConstancia, which reads a declaration's CAB rows, with the names from PARAM
 * and CONT, out of a test database and writes two receipts into RPT. The positioned receipt (four
 * tags, then "pPos|x|y|text|bold|size|0|" lines) is named by the number of the SPOOL row it
 * registers. The plain receipt is named from form, period, letter and number. The fixture's
 * helpers call it with fixed arguments and read both files back. Cases plant rows, drop columns or
 * tables, or inject file faults through state().files, then compare bytes, the returned Receipt's
 * lists, the SPOOL table and Trace.txt.
 */
#include "tests/support/folder_listing.h"
#include "receipt/genera_constancia.h"
#include "receipt/imprime_reporte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>

#include "platform/files/pending_folder.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/win1252.h"
#include "tests/receipt/base_fixture.h"

namespace {

namespace fs = std::filesystem;
using receipt_test::HeaderRow;
using receipt_test::ReadBytes;

// Lines as the receipt files hold them: Windows-1252, each ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string bytes;
    // Every line, the last included, ends in CR LF, and is converted to Windows-1252 so that
    // "Generación" matches the receipt's single-byte é; an empty list gives an empty string.
    for (const std::string& lineText : lines) bytes += vb::ToWin1252(lineText) + "\r\n";
    return bytes;
}

const char* const kArgType = "06";
// The RUC argument keeps its trailing blanks: SPOOL's doc_id_d stores them as given, while the
// traced CAB query uses the number without them.
const char* const kArgRuc = "20100066603    ";

// Each case starts on the fixture's planted PARAM and CONT rows with an empty CAB and SPOOL, so
// the first positioned receipt of a case is always "00000001.PRN".
class GeneraConstancia : public receipt_test::ReceiptDatabaseFixture {
protected:
    // The receipt's base name joins form, period, letter and number: "0938" + "200000" + "X" +
    // "12345678" gives "0938200000X12345678".
    receipt::Receipt Generate(const std::string& periodo = "200000", const std::string& ruc = kArgRuc) {
        return receipt::GeneraConstancia(kArgType, ruc, "0938", periodo, "12345678", "X");
    }
    // Must be given the same period as the Generate call it follows, since the period is part of
    // the plain receipt's name.
    std::string Plain(const std::string& periodo = "200000") {
        return ReadBytes(rpt("0938" + periodo + "X12345678.PRN"));
    }
    // fileSpool holds only the file name, so it is resolved inside RPT here.
    std::string Positioned(const receipt::Receipt& c) { return ReadBytes(rpt(c.fileSpool)); }
    // The names in RPT, temporary and waiting files included.
    std::vector<std::string> Names() { return test_support::ListedNames(systemFolder() / "RPT"); }
};

TEST_F(GeneraConstancia, WritesBothReceiptsOfACashDeclaration) {
    AddHeader({});
    receipt::Receipt c = Generate();
    EXPECT_EQ(c.base, "0938200000X12345678");
    // SPOOL is empty, so the register takes the first number.
    EXPECT_EQ(c.fileSpool, "00000001.PRN");
    EXPECT_EQ(c.headerRows, 1);
    // The header lines step down 250 units from y 1500 to 2750, while the NC line sits at 4000
    // whatever comes before it; labels here are padded one column wider than in the plain receipt.
    EXPECT_EQ(Positioned(c), Lines({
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
    // The plain receipt has no tags, date or title: six labelled lines, a line holding one blank,
    // then the NC line.
    EXPECT_EQ(Plain(), Lines({
        "DOCUMENTO      : RUC  20100066603",
        "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.",
        "FORMULARIO     : 0938-VXD Renta Anual 2000",
        "PERIODO        : 2000",
        "FORMA DE PAGO  : EFECTIVO",
        "IMPORTE A PAGAR: S/. 1,234,567",
        " ",
        "NC 12345678  Fec.Generación: 05/04/2001",
    }));
    // Every file opened during the call is closed again, on success as on failure (the later fault
    // cases check the same).
    EXPECT_EQ(state().files.OpenCount(), 0u);
    EXPECT_EQ(state().gDestino, "ARCHIVO");
    EXPECT_TRUE(platform.messages().empty());
}

// The receipt's files (the positioned and plain receipts, the text file
// converted from the plain one) are written through the report folder's
// pending folder, where a dead run's temporaries are found and removed:
// none is made beside them, where nothing ever would.
TEST_F(GeneraConstancia, ItsFilesAreWrittenThroughTheReportFoldersPendingFolder) {
    AddHeader({});
    std::vector<fs::path> temporaries;
    // The hook sees each temporary just before it is locked, so the list holds one path per file
    // written through a temporary.
    state().files.beforeTemporaryLock([&](const std::string& path) { temporaries.emplace_back(path); });
    const receipt::Receipt c = Generate();
    // ImprimeReporte converts the plain receipt into its .txt copy, which is the third file
    // counted below.
    EXPECT_TRUE(receipt::ImprimeReporte(c.base + ".PRN").text.inPlace());
    state().files.beforeTemporaryLock(nullptr);
    ASSERT_EQ(temporaries.size(), 3u);
    for (const fs::path& temporary : temporaries)
        EXPECT_EQ(temporary.parent_path(), fs::path(files::PendingFolder(state().gRutaRpt))) << temporary;
    // Only the three finished files are left in RPT: no temporary stays beside them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"00000001.PRN", "0938200000X12345678.PRN", "0938200000X12345678.txt"}));
}

// The payment and rectification lines of the plain receipt between the
// PERIODO line and the blank line.
TEST_F(GeneraConstancia, PaymentAndRectificationLines) {
    struct TestCase {
        const char* label;
        HeaderRow gridRow;
        std::vector<std::string> lines;
    };
    // The cheque number is planted with blanks around it; the cheque lines show it trimmed to
    // "000123".
    auto cab = [](db::Value efectivo, db::Value cheque, db::Value rectifica = "0") {
        HeaderRow f;
        f.efectivo = efectivo;
        f.cheque = cheque;
        f.rectifica = rectifica;
        f.bcolibrad = "02";
        // The default rectifica "0" prints no RECTIFICA line, as the cash case shows.
        f.nrocheque = " 000123 ";
        return f;
    };
    // The cheque group prints "50000" grouped by thousands as "50,000".
    const std::vector<std::string> cheque = {"FORMA DE PAGO  : CHEQUE", "BANCO          : 02 - BCO ANDINO",
                                             "NUMERO CHEQUE  : 000123", "IMPORTE A PAGAR: S/. 50,000"};
    // An amount is trimmed and grouped, " 1234567890 " giving "1,234,567,890". "0" prints as "0"
    // but "00" prints empty. A Null cash amount with a blank cheque writes no payment line at all,
    // and a rectifica that is not a number is still printed.
    const TestCase testCases[] = {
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
    for (const TestCase& testCase : testCases) {
        // CAB is cleared so that each case has one header row; SPOOL is not, so the positioned
        // name moves on, which these cases never read.
        base().execute("DELETE FROM CAB");
        AddHeader(testCase.gridRow);
        Generate();
        std::string expectedText = Lines({"DOCUMENTO      : RUC  20100066603", "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.",
                                       "FORMULARIO     : 0938-VXD Renta Anual 2000", "PERIODO        : 2000"});
        for (const std::string& lineText : testCase.lines) expectedText += Lines({lineText});
        expectedText += Lines({" ", "NC 12345678  Fec.Generación: 05/04/2001"});
        EXPECT_EQ(Plain(), expectedText) << testCase.label;
    }
}

TEST_F(GeneraConstancia, PositionedLinesOfAChequeAndARectification) {
    HeaderRow f;
    f.efectivo = " ";
    f.cheque = "50000";
    // With no PARAM 004 row for "07", the bank line keeps the code and leaves the name empty ("07
    // - ").
    f.bcolibrad = "07";  // a bank the list does not hold
    f.nrocheque = "9";
    f.rectifica = "1";
    AddHeader(f);
    // The cheque group and the rectification take the next 250-unit steps after PERIODO, up to
    // 3500, below the NC line's fixed 4000.
    std::string textValue = Positioned(Generate());
    EXPECT_NE(textValue.find(Lines({
                  "pPos|300|2250|PERIODO         : 2000|False|10|0|",
                  "pPos|300|2500|FORMA DE PAGO   : CHEQUE|False|10|0|",
                  "pPos|300|2750|BANCO           : 07 - |False|10|0|",
                  "pPos|300|3000|NUMERO CHEQUE   : 9|False|10|0|",
                  "pPos|300|3250|IMPORTE A PAGAR : S/. 50,000|False|10|0|",
                  "pPos|300|3500|RECTIFICA A     : 1|False|10|0|",
                  "pPos|300|4000|NC 12345678  Fec.Generación: 05/04/2001|False|10|0|",
              })),
              std::string::npos)
        << textValue;
}

TEST_F(GeneraConstancia, MonthlyPeriodIsQueriedWholeAndShownAsMonthAndYear) {
    HeaderRow annual;
    AddHeader(annual);
    receipt::Receipt c = Generate("200012");
    // The period is looked up whole: "200012" does not find the annual row, which the trace shows
    // is queried under "2000".
    EXPECT_EQ(c.headerRows, 0);  // the annual row is not the December one
    HeaderRow monthly;
    monthly.periodo = "200012";
    AddHeader(monthly);
    c = Generate("200012");
    EXPECT_EQ(c.headerRows, 1);
    // A monthly period "200012" is shown as "12/2000", while the annual "200000" is shown as
    // "2000".
    EXPECT_NE(Plain("200012").find("PERIODO        : 12/2000\r\n"), std::string::npos);
}

TEST_F(GeneraConstancia, TheHeaderIsLookedUpUnderTheArgumentsDocumentType) {
    struct Case {
        const char* name;
        db::Value stored;
        const char* argument;
        int rows;
    };
    // The document type is compared as a number: "01" and " 1" both find a row stored as 1, and
    // "06" finds none.
    const std::vector<Case> cases{
        {"a DNI under its own type", 1, "01", 1},
        {"a DNI asked for as a RUC", 1, "06", 0},
        {"a RUC asked for as a DNI", 6, "01", 0},
        {"the argument's blank before the type", 1, " 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base().execute("DELETE FROM CAB");
        HeaderRow f;
        f.tipoDoc = c.stored;
        AddHeader(f);
        const receipt::Receipt r = receipt::GeneraConstancia(c.argument, kArgRuc, "0938", "200000", "12345678", "X");
        EXPECT_EQ(r.headerRows, c.rows);
        // The plain receipt is written only when a header row is found.
        EXPECT_EQ(r.plain.inPlace(), c.rows > 0);
    }
}

TEST_F(GeneraConstancia, SeveralHeaderRowsGiveOneReceiptEachInThePositionedFileOnly) {
    HeaderRow firstOne;
    HeaderRow second;
    second.efectivo = "99";
    // Without this, CAB would take only one row of a declaration.
    receipt_test::AllowSeveralHeaders(base());
    AddHeader(firstOne);
    AddHeader(second);
    receipt::Receipt c = Generate();
    EXPECT_EQ(c.headerRows, 2);
    std::string positioned = Positioned(c);
    auto countOf = [&](const std::string& part) {
        int n = 0;
        for (auto i = positioned.find(part); i != std::string::npos; i = positioned.find(part, i + 1)) ++n;
        return n;
    };
    // The positioned file holds a whole receipt per row, tags included; the plain file is written
    // from the first row only, so the second row's 99 never appears there.
    EXPECT_EQ(countOf("<!font!>Courier New<!/font!>"), 2);
    EXPECT_EQ(countOf("CONSTANCIA DE PRESENTACION"), 2);
    EXPECT_EQ(countOf("pPos|300|2750|IMPORTE A PAGAR : S/. 1,234,567|"), 1);
    EXPECT_EQ(countOf("pPos|300|2750|IMPORTE A PAGAR : S/. 99|"), 1);
    std::string plain = Plain();
    EXPECT_NE(plain.find("S/. 1,234,567"), std::string::npos);
    EXPECT_EQ(plain.find("S/. 99"), std::string::npos);
}

TEST_F(GeneraConstancia, MissingDocumentTypeAndTaxpayer) {
    // With the PARAM and CONT rows missing altogether, both lines are still written: DOCUMENTO as
    // usual and RAZON SOCIAL with an empty name. A Null Funcion or Nombre instead leaves the line
    // out (see the cases further down).
    base().execute("DELETE FROM PARAM WHERE Numero = '044'");
    base().execute("DELETE FROM CONT");
    AddHeader({});
    Generate();
    std::string plain = Plain();
    EXPECT_TRUE(plain.starts_with(Lines({"DOCUMENTO      : RUC  20100066603", "RAZON SOCIAL   : "}))) << plain;
}

TEST_F(GeneraConstancia, ALineThatCannotBeBuiltIsLeftOutNotReplacedByTheOneBefore) {
    // The bank's row has no Funcion: the bank line fails to build.
    base().execute("UPDATE PARAM SET Funcion = NULL WHERE Numero = '004' AND Argumento = '02'");
    HeaderRow f;
    f.efectivo = " ";
    f.cheque = "50000";
    f.bcolibrad = "02";
    f.nrocheque = "9";
    AddHeader(f);
    receipt::Receipt c = Generate();
    // The failed line is listed once per receipt; the second entry is the plain one.
    ASSERT_EQ(c.omittedLines.size(), 2u);  // in each receipt
    EXPECT_EQ(c.omittedLines[1].caption, "BANCO");
    EXPECT_EQ(c.omittedLines[1].receipt, "plana");
    EXPECT_EQ(c.omittedLines[1].number, 94);
    EXPECT_EQ(c.omittedLines[1].text, "Uso no válido de Null");
    // The BANCO line is simply missing: NUMERO CHEQUE follows FORMA DE PAGO directly, and no
    // earlier text stands in its place.
    EXPECT_EQ(Plain(), Lines({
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
    // An earlier plain receipt under the same name must survive a run that finds no declaration.
    receipt_test::WriteBytes(rpt("0938200000X12345678.PRN"), "earlier receipt\r\n");
    receipt::Receipt c = Generate();
    EXPECT_EQ(c.headerRows, 0);
    EXPECT_FALSE(c.plain.inPlace());
    // The base name is still built from the arguments when no row is found.
    EXPECT_EQ(c.base, "0938200000X12345678");
    EXPECT_EQ(Plain(), "earlier receipt\r\n");
    // Its file is not written for a missing declaration, and its row is
    // taken back with it.
    EXPECT_FALSE(fs::exists(rpt(c.fileSpool)));
    EXPECT_FALSE(c.spoolKept);
    EXPECT_EQ(Names(), (std::vector<std::string>{"0938200000X12345678.PRN"}));
    EXPECT_EQ(state().files.OpenCount(), 0u);
    // Neither the positioned file nor its SPOOL row remains, so the number is free for the next
    // run.
    EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
}

TEST_F(GeneraConstancia, ATaxpayerNameCannotBreakAReceiptLine) {
    // A pipe would split a positioned line into extra fields, and CR LF would split any line.
    base().execute("UPDATE CONT SET Nombre = ?", {std::string("ALTOMAR | PIPE|TRUE|99\r\nS.A.")});
    AddHeader({});
    receipt::Receipt c = Generate();
    // In the positioned receipt each pipe and each of CR and LF becomes one blank, so "ALTOMAR |
    // PIPE" reads "ALTOMAR   PIPE" and the seven fields stay seven; the plain receipt keeps the
    // pipes and blanks only the line break.
    EXPECT_NE(Positioned(c).find("\r\npPos|300|1750|RAZON SOCIAL    : ALTOMAR   PIPE TRUE 99  S.A.|False|10|0|\r\n"),
              std::string::npos)
        << Positioned(c);
    EXPECT_NE(Plain().find("\r\nRAZON SOCIAL   : ALTOMAR | PIPE|TRUE|99  S.A.\r\n"), std::string::npos) << Plain();
}

// Whichever step of the positioned receipt fails, its row goes with it;
// written whole, the row is there with its file.
TEST_F(GeneraConstancia, TheRowIsKeptOnlyWithThePositionedReceipt) {
    AddHeader({});
    const files::FileTable::Step steps[] = {files::FileTable::Step::Open, files::FileTable::Step::Write,
                                         files::FileTable::Step::Close};
    // Each failing step, at opening, writing or closing the positioned file, must leave neither
    // the file nor its row. Because the row goes, the next run gets "00000001.PRN" again.
    for (files::FileTable::Step failure : steps) {
        state().files.injectFaults([&](files::FileTable::Step step, const std::string& filePath) {
            return step == failure && filePath.ends_with("00000001.PRN") ? ENOSPC : 0;
        });
        receipt::Receipt c = Generate();
        state().files.injectFaults(nullptr);
        EXPECT_FALSE(c.spoolKept);
        EXPECT_FALSE(fs::exists(rpt("00000001.PRN")));
        EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
    }
    // Run with no fault, the register and the file agree on the name.
    receipt::Receipt c = Generate();
    EXPECT_TRUE(c.spoolKept);
    EXPECT_TRUE(fs::exists(rpt(c.fileSpool)));
    EXPECT_EQ(base().query("SELECT Archivo FROM SPOOL")[0].text(), c.fileSpool);
}

// A disk that fills up while either receipt is written: the file being
// written keeps its earlier contents, the failure is listed with its number
// and text, and the other receipt file is written whole.
TEST_F(GeneraConstancia, AWriteFailureLeavesThatFileAsItWasAndIsListed) {
    AddHeader({});
    const std::string plain = "0938200000X12345678.PRN";
    const std::string positioned = "00000001.PRN";
    receipt::Receipt clean = Generate();
    ASSERT_EQ(clean.fileSpool, positioned);
    const std::string positionedInteger = ReadBytes(rpt(positioned));
    const std::string plainInteger = Plain();
    // Each receipt goes to the disk as one block: the positioned one first.
    const int testCases[] = {1, 2};
    for (int n : testCases) {
        // Clearing SPOOL and the positioned file lets every iteration reuse the name
        // "00000001.PRN".
        base().execute("DELETE FROM SPOOL");
        // The register's number is free again, and so is its name.
        fs::remove(rpt(positioned));
        // The plain file's earlier contents show whether a failed write replaced it.
        receipt_test::WriteBytes(rpt(plain), "earlier plain\r\n");
        int written = 0;
        state().files.injectFaults([&](files::FileTable::Step step, const std::string& filePath) {
            bool receiptText = filePath.find("/RPT/") != std::string::npos;
            return step == files::FileTable::Step::Write && receiptText && ++written == n ? ENOSPC : 0;
        });
        receipt::Receipt c = Generate();
        state().files.injectFaults(nullptr);
        const bool plainFailure = n == 2;
        ASSERT_EQ(c.files.size(), 1u) << n;
        EXPECT_EQ(c.files[0].target, rpt(plainFailure ? plain : positioned).string()) << n;
        // A full disk (ENOSPC) is reported as error 61, "Disco lleno".
        EXPECT_EQ(c.files[0].number(), 61) << n;
        // The positioned receipt waits for its row where it is written: that
        // entry is named.
        EXPECT_EQ(c.files[0].reason,
                  plainFailure ? "Error 61: Disco lleno"
                               : "Error 61: Disco lleno: " + (fs::path(files::PendingFolder(rpt("").parent_path().string())) /
                                                    positioned).string())
            << n;
        EXPECT_EQ(c.plain.inPlace(), !plainFailure) << n;
        if (plainFailure) {
            // When the plain write fails, the positioned receipt written before it is whole, byte
            // for byte as in the clean run.
            EXPECT_EQ(ReadBytes(rpt(positioned)), positionedInteger) << n;
        }
        EXPECT_EQ(Plain(), plainFailure ? "earlier plain\r\n" : plainInteger) << n;
        // A failed positioned write leaves no positioned file in RPT, only the plain one.
        EXPECT_EQ(Names(), plainFailure ? (std::vector<std::string>{positioned, plain}) : std::vector<std::string>{plain})
            << n;
        EXPECT_EQ(state().files.OpenCount(), 0u) << n;
    }
}

TEST_F(GeneraConstancia, AFileThatCannotBeOpenedOrClosedIsListed) {
    AddHeader({});
    const files::FileTable::Step steps[] = {files::FileTable::Step::Open, files::FileTable::Step::Close};
    for (files::FileTable::Step failure : steps) {
        base().execute("DELETE FROM SPOOL");
        receipt_test::WriteBytes(rpt("0938200000X12345678.PRN"), "earlier plain\r\n");
        state().files.injectFaults([&](files::FileTable::Step step, const std::string& filePath) {
            // The filter matches only the plain receipt's name, so the positioned receipt is
            // written normally.
            return step == failure && filePath.ends_with("X12345678.PRN") ? EIO : 0;
        });
        receipt::Receipt c = Generate();
        state().files.injectFaults(nullptr);
        ASSERT_EQ(c.files.size(), 1u);
        // A device's failure is said as one, at the opening as at the close.
        EXPECT_EQ(c.files[0].number(), 57);
        EXPECT_FALSE(c.plain.inPlace());
        EXPECT_EQ(Plain(), "earlier plain\r\n");
        EXPECT_NE(ReadBytes(rpt(c.fileSpool)).find("CONSTANCIA DE PRESENTACION"), std::string::npos);
    }
}

// A line that cannot be built is left out and listed; the lines that can be
// built are written, and a test that fails writes its own group only.
TEST_F(GeneraConstancia, LinesThatCannotBeBuiltAreListedAndTheOthersWritten) {
    struct TestCase {
        const char* label;
        std::function<void(db::Database&)> prepare;
        HeaderRow gridRow;
        std::vector<std::string> middle;    // plain lines between PERIODO and the blank line
        std::vector<std::string> omitted;  // captions left out of the plain receipt
        // The error number expected for each omitted line: 3265 for a missing column, 3078 for a
        // missing table, 94 for a Null.
        int numberValue;
        std::string document = "DOCUMENTO      : RUC  20100066603";
        std::string nameLine = "RAZON SOCIAL   : COMERCIAL LOS ANDES S.A.";
    };
    HeaderRow efectivo;
    efectivo.efectivo = "1500";
    efectivo.rectifica = "1";
    HeaderRow cheque;
    cheque.efectivo = " ";
    cheque.cheque = "50000";
    cheque.bcolibrad = "02";
    cheque.nrocheque = "9";
    const std::vector<std::string> chequeLines = {"FORMA DE PAGO  : CHEQUE", "BANCO          : 02 - BCO ANDINO",
                                                   "NUMERO CHEQUE  : 9", "IMPORTE A PAGAR: S/. 50,000"};
    // Dropping a column after the row is inserted makes every query that reads it fail at that
    // column only.
    auto without = [](const char* columnName) {
        return [columnName](db::Database& b) { b.execute(std::string("ALTER TABLE CAB DROP COLUMN ") + columnName); };
    };
    auto nothing = [](db::Database&) {};
    // In the efectivo and cheque cases the expected lines show which payment groups are still
    // written when one of their columns is gone. Only the amount lines that read the missing
    // column are listed as omitted.
    std::vector<TestCase> testCases = {
        {"no rectifica column: the cash lines stay", without("rectifica"), efectivo,
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500"}, {"RECTIFICA A"}, 3265},
        {"no efectivo column: its groups are written without their amounts", without("efectivo"), cheque,
         {"FORMA DE PAGO  : EFECTIVO", chequeLines[0], chequeLines[1], chequeLines[2], chequeLines[3],
          "FORMA DE PAGO  : EFECTIVO"},
         {"IMPORTE A PAGAR", "IMPORTE A PAGAR"}, 3265},
        {"no cheque column", without("cheque"), efectivo,
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500", "FORMA DE PAGO  : CHEQUE",
          "BANCO          :  - ", "NUMERO CHEQUE  : ", "FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,500",
          "RECTIFICA A    : 1"},
         {"IMPORTE A PAGAR"}, 3265},
        {"no CONT table", [](db::Database& b) { b.execute("DROP TABLE CONT"); }, HeaderRow{},
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"RAZON SOCIAL"}, 3078, "DOCUMENTO      : RUC  20100066603", ""},
        {"Nombre Null", [](db::Database& b) { b.execute("UPDATE CONT SET Nombre = NULL"); }, HeaderRow{},
         {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"RAZON SOCIAL"}, 94, "DOCUMENTO      : RUC  20100066603", ""},
        {"Funcion Null", [](db::Database& b) { b.execute("UPDATE PARAM SET Funcion = NULL WHERE Numero = '044'"); },
         HeaderRow{}, {"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567"}, {"DOCUMENTO"}, 94, ""},
        {"bcolibrad Null", nothing, [&] { HeaderRow f = cheque; f.bcolibrad = nullptr; return f; }(),
         {chequeLines[0], chequeLines[2], chequeLines[3]}, {"BANCO"}, 94},
    };
    int i = 0;
    for (const TestCase& testCase : testCases) {
        // A fresh base per case, since most cases change the schema and a later case must find the
        // usual tables.
        NewBase("caso" + std::to_string(++i) + ".db");
        AddHeader(testCase.gridRow);
        // The row is inserted first, while every column is still there.
        testCase.prepare(base());
        receipt::Receipt c = Generate();
        std::vector<std::string> lines;
        if (!testCase.document.empty()) lines.push_back(testCase.document);
        if (!testCase.nameLine.empty()) lines.push_back(testCase.nameLine);
        lines.push_back("FORMULARIO     : 0938-VXD Renta Anual 2000");
        lines.push_back("PERIODO        : 2000");
        lines.insert(lines.end(), testCase.middle.begin(), testCase.middle.end());
        lines.push_back(" ");
        lines.push_back("NC 12345678  Fec.Generación: 05/04/2001");
        std::string expectedText;
        for (const std::string& l : lines) expectedText += Lines({l});
        EXPECT_TRUE(c.plain.inPlace()) << testCase.label;
        EXPECT_EQ(Plain(), expectedText) << testCase.label;
        std::vector<std::string> omitted;
        for (const receipt::OmittedLine& l : c.omittedLines) {
            // Only the plain receipt's entries are compared here; the positioned receipt lists its
            // own.
            if (l.receipt != "plana") continue;
            omitted.push_back(l.caption);
            if (testCase.numberValue) {
                EXPECT_EQ(l.number, testCase.numberValue) << testCase.label;
            }
            EXPECT_FALSE(l.text.empty()) << testCase.label;
            // The shared table's words for its number, whatever they name.
            EXPECT_FALSE(vb::ErrorText(l.number).empty()) << testCase.label;
            // The listed text must be the one DescribeError gives for that number and text.
            EXPECT_EQ(vb::DescribeError(vb::RuntimeError(l.number, l.text)), l.text) << testCase.label;
        }
        EXPECT_EQ(omitted, testCase.omitted) << testCase.label;
        // A line that cannot be built is not a file failure, so the list of files that failed
        // stays empty.
        EXPECT_TRUE(c.files.empty()) << testCase.label;
    }
}

// Another user of a shared suite folder plants links where the run writes:
// the plain receipt replaces its own, the positioned receipt's number is
// passed over (a report never takes a name something else has), the
// appended trace refuses its link, and the file they point at is never
// touched.
TEST_F(GeneraConstancia, PlantedLinksAreReplacedOrRefusedNeverFollowed) {
    AddHeader({});
    const fs::path victim = systemFolder() / "victim";
    receipt_test::WriteBytes(victim, "precious\r\n");
    // Links already sit under both receipt names and under the trace file, all pointing at one
    // file outside RPT.
    fs::create_symlink(victim, rpt("00000001.PRN"));
    fs::create_symlink(victim, rpt("0938200000X12345678.PRN"));
    fs::create_symlink(victim, systemFolder() / "Trace.txt");
    receipt::Receipt c = Generate();
    EXPECT_EQ(ReadBytes(victim), "precious\r\n");
    // The positioned receipt passes over the taken name to the next number, and leaves the link as
    // it was.
    EXPECT_EQ(c.fileSpool, "00000002.PRN");
    EXPECT_TRUE(fs::is_symlink(rpt("00000001.PRN")));
    // The plain receipt's link is replaced by a regular file rather than written through.
    EXPECT_FALSE(fs::is_symlink(rpt("0938200000X12345678.PRN")));
    EXPECT_NE(ReadBytes(rpt("00000002.PRN")).find("CONSTANCIA DE PRESENTACION"), std::string::npos);
    EXPECT_NE(Plain().find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos);
    EXPECT_TRUE(c.plain.inPlace());
    EXPECT_TRUE(c.files.empty());
    ASSERT_EQ(c.trace.size(), 1u);
    EXPECT_EQ(fs::path(c.trace[0].target).filename(), "Trace.txt");
    // The trace refuses to append through its link, and the failure is listed under error 75.
    EXPECT_EQ(c.trace[0].number(), 75);
}

TEST_F(GeneraConstancia, RegistersTheReceiptAndTracesTheQueryTwice) {
    state().gUsuario = " demo ";
    // A row of another report with Archivo "00000041.PRN" already in SPOOL.
    base().execute(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
        "VALUES ('RPJ001', '000004', '00000041.PRN', '2001-01-01 00:00:00', 'x', 6, 'y')");
    AddHeader({});
    receipt::Receipt c = Generate();
    // The new file number follows that row's, 41 giving 42.
    EXPECT_EQ(c.fileSpool, "00000042.PRN");
    db::Recordset spool =
        base().query("SELECT Secuencia, Usuario, Tip_doc_d, doc_id_d FROM SPOOL WHERE CodRep = 'RPJ002'");
    ASSERT_EQ(spool.recordCount(), 1u);
    // Secuencia counts within the receipt's own CodRep, RPJ002, so it starts at "000001" despite
    // the RPJ001 row.
    EXPECT_EQ(spool["Secuencia"].text(), "000001");
    // The user's name is stored with its blanks.
    EXPECT_EQ(spool["Usuario"].text(), " demo ");
    EXPECT_EQ(spool["Tip_doc_d"].integer(), 6);
    EXPECT_EQ(spool["doc_id_d"].text(), kArgRuc);
    const std::string sqlQuery =
        "SELECT * FROM CAB WHERE Tip_doc_d= 6 AND Doc_id_d='20100066603'  AND PERIODO='2000' AND "
        "Formulario='0938'";
    // The CAB query is traced twice, with the RUC trimmed and the annual period as "2000".
    EXPECT_EQ(ReadBytes(systemFolder() / "Trace.txt"), Lines({sqlQuery, sqlQuery}));
}

TEST_F(GeneraConstancia, ANumDocWithAQuoteIsOnlyAValue) {
    AddHeader({});
    // A RUC holding a quote finds no row and raises no query error.
    receipt::Receipt c = Generate("200000", "2010' OR '1'='1");
    EXPECT_EQ(c.headerRows, 0);
    EXPECT_TRUE(c.errorQuery.empty());
}

TEST_F(GeneraConstancia, AFailedRegistrationStillWritesThePlainReceipt) {
    base().execute("DROP TABLE SPOOL");
    AddHeader({});
    receipt::Receipt c = Generate();
    // With no SPOOL table the register fails, no positioned name is given, and the failure is kept
    // in errorRegister.
    EXPECT_EQ(c.fileSpool, "");
    EXPECT_FALSE(c.errorRegister.empty());
    EXPECT_NE(Plain().find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos);
    EXPECT_EQ(state().files.OpenCount(), 0u);
}

}  // namespace
