// The real acuse938 program, run as a process against a demo suite.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/resource.h>

#if DECL_WITH_ACUSE938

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
#include "platform/files/file_table.h"
#include "tests/receipt/program_fixture.h"
#include "tests/support/folder_listing.h"

namespace {

using receipt_test::HeaderRow;
using receipt_test::Golden;
using receipt_test::ReadBytes;
using receipt_test::Normalize;
namespace fs = std::filesystem;

const std::string kArgument = "0620511122233    0938200000A00012345";

std::string Lines(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& lineText : lines) bytes += vb::ToWin1252(lineText) + "\r\n";
    return bytes;
}

class Acuse938 : public receipt_test::ProgramTest {};

TEST_F(Acuse938, CashReceiptFilesTextCopyRegistrationAndTrace) {
    HeaderRow f;
    f.ruc = "20511122233";
    f.efectivo = "1500000";
    AddHeader(f);
    // The user is registered as the INI file spells it, blanks included.
    ini::WritePrivateProfileString("Options", "SysUser", "  DEMO  ", (windows / "QZ512.INI").string());
    receipt_test::Output s = Run({kArgument});
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_EQ(s.errors, "");

    std::vector<std::string> registered = Registered();
    ASSERT_EQ(registered.size(), 1u);
    db::Recordset spool = base().query(
        "SELECT CodRep, Secuencia, Archivo, Usuario, Tip_doc_d, doc_id_d FROM SPOOL WHERE Archivo = ?",
        {registered[0]});
    EXPECT_EQ(spool["Secuencia"].text(), "000001");
    EXPECT_EQ(spool["Usuario"].text(), "  DEMO  ");
    EXPECT_EQ(spool["Tip_doc_d"].integer(), 6);
    EXPECT_EQ(spool["doc_id_d"].text(), "20511122233    ");
    EXPECT_EQ(spool["Archivo"].text().size(), 12u);

    EXPECT_EQ(Normalize(ReadBytes(rpt(registered[0]))), Golden("efectivo_posicionado.PRN"));
    EXPECT_EQ(Normalize(ReadBytes(rpt("0938200000A00012345.PRN"))), Golden("efectivo_plano.PRN"));
    // The text file holds the plain receipt's lines (it has no tags) and the
    // TMP folder gets exactly that file.
    EXPECT_EQ(Normalize(ReadBytes(rpt("0938200000A00012345.txt"))), Golden("efectivo_plano.PRN"));
    EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), ReadBytes(rpt("0938200000A00012345.txt")));

    const std::string sqlQuery =
        "SELECT * FROM CAB WHERE Tip_doc_d= 6 AND Doc_id_d='20511122233'  AND PERIODO='2000' AND "
        "Formulario='0938'";
    EXPECT_EQ(ReadBytes(suite / "Trace.txt"), Lines({sqlQuery, sqlQuery}));
}

TEST_F(Acuse938, ChequeReceiptAndASecondRunThatReplacesTheCopy) {
    HeaderRow f;
    f.ruc = "20511122233";
    f.efectivo = " ";
    f.cheque = "2500000";
    f.bcolibrad = "97";
    f.nrocheque = "00456789";
    f.rectifica = "1";
    AddHeader(f);
    receipt_test::WriteBytes(tmp("0938200000A00012345.TXT"), "an older copy\r\n");
    ASSERT_EQ(Run({kArgument}).exitCode, 0);
    ASSERT_EQ(Run({kArgument}).exitCode, 0);
    std::vector<std::string> registered = Registered();
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_NE(registered[0], registered[1]);
    EXPECT_EQ(Normalize(ReadBytes(rpt(registered[1]))), Golden("cheque_posicionado.PRN"));
    EXPECT_EQ(Normalize(ReadBytes(rpt("0938200000A00012345.PRN"))), Golden("cheque_plano.PRN"));
    EXPECT_EQ(Normalize(ReadBytes(tmp("0938200000A00012345.TXT"))), Golden("cheque_plano.PRN"));
    db::Recordset sec = base().query("SELECT Secuencia FROM SPOOL WHERE Archivo = ?", {registered[1]});
    EXPECT_EQ(sec["Secuencia"].text(), "000002");
    // Every run appends its query twice.
    std::string trace = ReadBytes(suite / "Trace.txt");
    std::string lineText = trace.substr(0, trace.find("\r\n") + 2);
    EXPECT_EQ(trace, lineText + lineText + lineText + lineText);
}

// Variants of one run: the CAB rows, the argument, and the plain receipt's
// lines that are expected between the PERIODO line and the blank line.
TEST_F(Acuse938, ReceiptVariants) {
    struct TestCase {
        const char* label;
        std::vector<std::pair<HeaderRow, int>> rowList;
        std::string argument;
        std::string plain;    // file name of the plain receipt
        std::vector<std::string> lines;  // whole plain receipt, "{FECHA}" for today
    };
    auto cab = [](db::Value efectivo, db::Value cheque, db::Value rectifica = "0", std::string periodo = "2000") {
        HeaderRow f;
        f.ruc = "20511122233";
        f.efectivo = efectivo;
        f.cheque = cheque;
        f.rectifica = rectifica;
        f.periodo = periodo;
        f.bcolibrad = "97";
        f.nrocheque = "1";
        return std::pair<HeaderRow, int>{f, 6};
    };
    const std::vector<std::string> start = {
        "DOCUMENTO      : RUC  20511122233", "RAZON SOCIAL   : IMPORTADORA EL ROBLE S.A.C.",
        "FORMULARIO     : 0938-VXD Renta Anual 2000", "PERIODO        : 2000"};
    auto linesWith = [&](std::vector<std::string> middle, std::string receiptNumber = "00012345") {
        std::vector<std::string> l = start;
        l.insert(l.end(), middle.begin(), middle.end());
        l.push_back(" ");
        l.push_back("NC " + receiptNumber + "  Fec.Generación: {FECHA}");
        return l;
    };
    const std::string plain = "0938200000A00012345.PRN";
    HeaderRow type9;
    type9.ruc = "20511122233";
    TestCase testCases[] = {
        {"both blank", {cab(" ", " ")}, kArgument, plain,
         linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "})},
        {"both filled", {cab("10", "20")}, kArgument, plain,
         linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 10", "FORMA DE PAGO  : CHEQUE",
              "BANCO          : 97 - BCO PRUEBA", "NUMERO CHEQUE  : 1", "IMPORTE A PAGAR: S/. 20"})},
        {"cash 0", {cab("0", " ")}, kArgument, plain, linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 0"})},
        {"cash 00", {cab("00", " ")}, kArgument, plain,
         linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. "})},
        {"rectifica empty", {cab("5", " ", "")}, kArgument, plain,
         linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 5"})},
        {"monthly period", {cab("5", " ", "0", "200012")}, "0620511122233    0938200012A00012345",
         "0938200012A00012345.PRN",
         {start[0], start[1], start[2], "PERIODO        : 12/2000", "FORMA DE PAGO  : EFECTIVO",
          "IMPORTE A PAGAR: S/. 5", " ", "NC 00012345  Fec.Generación: {FECHA}"}},
        {"several rows: the first", {cab("5", " "), cab("6", " ")}, kArgument, plain,
         linesWith({"FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 5"})},
        {"a type without PARAM 044 row nor taxpayer", {{type9, 9}}, "0920511122233    0938200000A00012345", plain,
         {"DOCUMENTO      : RUC  20511122233", "RAZON SOCIAL   : ", start[2], start[3],
          "FORMA DE PAGO  : EFECTIVO", "IMPORTE A PAGAR: S/. 1,234,567", " ",
          "NC 00012345  Fec.Generación: {FECHA}"}},
    };
    receipt_test::AllowSeveralHeaders(base());
    for (const TestCase& testCase : testCases) {
        base().execute("DELETE FROM CAB");
        for (const auto& [gridRow, typeCode] : testCase.rowList) AddHeader(gridRow, typeCode);
        receipt_test::Output s = Run({testCase.argument});
        EXPECT_EQ(s.exitCode, 0) << testCase.label << ": " << s.errors;
        std::string expectedText;
        for (const std::string& l : testCase.lines) expectedText += vb::ToWin1252(l) + "\r\n";
        EXPECT_EQ(Normalize(ReadBytes(rpt(testCase.plain))), expectedText) << testCase.label;
        std::string textValue = testCase.plain.substr(0, testCase.plain.size() - 4);
        EXPECT_EQ(Normalize(ReadBytes(tmp(textValue + ".TXT"))), expectedText) << testCase.label;
        std::string positioned = ReadBytes(rpt(Registered().back()));
        std::size_t receipts = 0;
        for (auto i = positioned.find("CONSTANCIA DE PRESENTACION"); i != std::string::npos;
             i = positioned.find("CONSTANCIA DE PRESENTACION", i + 1))
            ++receipts;
        EXPECT_EQ(receipts, testCase.rowList.size()) << testCase.label;
    }
}

// A refused argument is said once, naming it, before anything is read or
// written: no row, no receipt file, no copy, no trace.
TEST_F(Acuse938, RefusedArgumentsAreSaidOnceAndWriteNothing) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    const std::string tooShort = "0620511122233    0938200000A0001234";
    const std::string tooLong = kArgument + "9999";
    const std::string lettersInNumber = "0620511122233    0938200000AABCDEFGH";
    const std::string lettersInType = "AB20511122233    0938200000A00012345";
    const std::string outOfFolder = "0620511122233    0938200000/../../xx";
    const std::string dotInPeriod = "0620511122233    0938/00000A00012345";
    struct TestCase {
        std::vector<std::string> arguments;
        std::string message;
    } testCases[] = {
        {{tooShort}, "Argumento no válido \"" + tooShort + "\": tiene 35 caracteres y debe tener 36."},
        {{tooLong}, "Argumento no válido \"" + tooLong + "\": tiene 40 caracteres y debe tener 36."},
        {{""}, "Argumento no válido \"\": tiene 0 caracteres y debe tener 36."},
        {{}, "Argumento no válido \"\": tiene 0 caracteres y debe tener 36."},
        {{lettersInNumber}, "Argumento no válido \"" + lettersInNumber +
                                "\": el número de constancia (columnas 29 a 36) solo admite dígitos."},
        {{lettersInType}, "Argumento no válido \"" + lettersInType +
                              "\": el tipo de documento (columnas 1 y 2) solo admite dígitos."},
        {{outOfFolder}, "Argumento no válido \"" + outOfFolder +
                            "\": el carácter de la columna 28 solo admite letras, dígitos y blancos."},
        {{dotInPeriod}, "Argumento no válido \"" + dotInPeriod +
                            "\": el periodo (columnas 22 a 27) solo admite dígitos."},
        {{"0620511122233", "0938200000A00012345"},
         "El programa recibe un solo argumento: el texto de columnas fijas de la declaración."},
    };
    for (const TestCase& testCase : testCases) {
        const std::string label = ::testing::PrintToString(testCase.arguments);
        receipt_test::Output s = Run(testCase.arguments);
        EXPECT_EQ(s.exitCode, 1) << label;
        EXPECT_EQ(s.errors, "Presentación Telemática: " + testCase.message + "\n") << label;
        EXPECT_TRUE(Registered().empty()) << label;
        EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty()) << label;
        EXPECT_TRUE(test_support::ListedNames(suite / "TMP").empty()) << label;
        EXPECT_FALSE(fs::exists(suite / "Trace.txt")) << label;
        EXPECT_FALSE(fs::exists(suite.parent_path() / "xx")) << label;
    }
    // The same declaration with its whole argument is written.
    EXPECT_EQ(Run({kArgument}).exitCode, 0);
}

TEST_F(Acuse938, DeclarationWithoutHeaderRowIsReportedAsAFailure) {
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_NE(s.errors.find("No existe la declaración"), std::string::npos) << s.errors;
    // No receipt file is written for it, and no row is left without its file.
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty());
    EXPECT_TRUE(test_support::ListedNames(suite / "TMP").empty());
}

// The receipt files of an earlier run, by name.
std::map<std::string, std::string> Content(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : test_support::ListedNames(folder))
        files[name] = name.starts_with("+") ? ReadBytes(fs::path(files::PendingFolder(folder.string())) / name.substr(1))
                                            : ReadBytes(folder / name);
    return files;
}

// Hidden files that runs which died left half written go at the next run;
// those a writer still holds (locked while it writes, wherever it runs) stay,
// whatever process number their name carries.
TEST_F(Acuse938, TheNextRunRemovesWhatDeadRunsLeftHalfWritten) {
    const std::string fromDead = ".00000009.PRN.abcdefghijkl.tmp";
    const std::string fromAlive = ".00000010.PRN.1.abcdefgh.tmp";
    std::vector<int> held;
    // They lie in the folders' pending folders, where files are written.
    for (const char* folder : {"RPT", "TMP"}) {
        const fs::path pending = files::PendingFolder((suite / folder).string());
        fs::create_directory(pending);
        std::ofstream(pending / fromDead) << "half";
        std::ofstream(pending / fromAlive) << "being written";
        held.push_back(::open((pending / fromAlive).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
    Run({kArgument});
    for (const char* folder : {"RPT", "TMP"}) {
        const fs::path pending = files::PendingFolder((suite / folder).string());
        EXPECT_FALSE(fs::exists(pending / fromDead)) << folder;
        EXPECT_TRUE(fs::exists(pending / fromAlive)) << folder;
    }
    for (int fd : held) ::close(fd);
}

TEST_F(Acuse938, AFailedRunLeavesTheEarlierReceiptAsItWas) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    ASSERT_EQ(Run({kArgument}).exitCode, 0);
    const auto rptBefore = Content(suite / "RPT");
    const auto tmpBefore = Content(suite / "TMP");
    ASSERT_EQ(rptBefore.size(), 3u);  // positioned, plain and its text
    ASSERT_EQ(tmpBefore.size(), 1u);

    // The declaration is gone.
    base().execute("DELETE FROM CAB");
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(Content(suite / "RPT"), rptBefore);
    EXPECT_EQ(Content(suite / "TMP"), tmpBefore);

    // The database is a 0-byte file.
    Close();
    fs::resize_file(databasePath, 0);
    s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1) << s.errors;
    EXPECT_EQ(Content(suite / "RPT"), rptBefore);
    EXPECT_EQ(Content(suite / "TMP"), tmpBefore);
}

TEST_F(Acuse938, PlantedLinksInRptAndTmpAreReplacedNeverFollowed) {
    HeaderRow f;
    f.ruc = "20511122233";
    f.efectivo = "1500000";
    AddHeader(f);
    const fs::path victim = dir / "victim";
    receipt_test::WriteBytes(victim, "precious\r\n");
    for (const fs::path& p : {rpt("0938200000A00012345.PRN"), rpt("0938200000A00012345.txt"),
                              tmp("0938200000A00012345.TXT")})
        fs::create_symlink(victim, p);
    receipt_test::Output s = Run({kArgument});
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_EQ(ReadBytes(victim), "precious\r\n");
    EXPECT_FALSE(fs::is_symlink(rpt("0938200000A00012345.PRN")));
    EXPECT_EQ(Normalize(ReadBytes(rpt("0938200000A00012345.PRN"))), Golden("efectivo_plano.PRN"));
    EXPECT_EQ(Normalize(ReadBytes(tmp("0938200000A00012345.TXT"))), Golden("efectivo_plano.PRN"));
    // Only the receipt's files are left: no temporary ones.
    EXPECT_EQ(Content(suite / "RPT").size(), 3u);
    EXPECT_EQ(Content(suite / "TMP").size(), 1u);

    // The appended trace is never opened through a link; that is said with
    // its cause, and the receipt, written with its row, is no failure for it.
    fs::remove(suite / "Trace.txt");
    fs::create_symlink(victim, suite / "Trace.txt");
    s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_NE(s.errors.find("Trace.txt no se pudo escribir: Error 75: Error de acceso a la ruta o al archivo (es un "
                            "enlace simbólico, que no se sigue)"),
              std::string::npos)
        << s.errors;
    EXPECT_EQ(ReadBytes(victim), "precious\r\n");
}

// Without its report folder the run says so, naming the folder for each
// receipt file, and still traces its queries.
TEST_F(Acuse938, AMissingReportFolderIsNamedAndTheQueriesAreTraced) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    fs::remove_all(suite / "RPT");
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.errors.find("Error inesperado"), std::string::npos) << s.errors;
    EXPECT_NE(s.errors.find("Error 76: No se ha encontrado la ruta de acceso: " + (suite / "RPT").string()),
              std::string::npos)
        << s.errors;
    EXPECT_TRUE(fs::exists(suite / "Trace.txt"));
    EXPECT_EQ(base().query("SELECT 1 FROM SPOOL").eof(), true);
}

// The receipt is registered all the same: its status says so.
TEST_F(Acuse938, ALineThatCannotBeBuiltIsReportedAndTheReceiptStaysRegistered) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    base().execute("UPDATE CONT SET Nombre = NULL WHERE Doc_id_d = '20511122233'");
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_EQ(Registered().size(), 1u);
    EXPECT_NE(s.errors.find("RAZON SOCIAL (constancia plana): Error 94: Uso no válido de Null"), std::string::npos)
        << s.errors;
    EXPECT_NE(s.errors.find("RAZON SOCIAL (constancia posicionada)"), std::string::npos) << s.errors;
    // The other lines are written, converted and copied.
    const std::string textValue = ReadBytes(tmp("0938200000A00012345.TXT"));
    EXPECT_NE(textValue.find("IMPORTE A PAGAR: S/. 1,234,567"), std::string::npos) << textValue;
    EXPECT_EQ(textValue.find("RAZON SOCIAL"), std::string::npos) << textValue;
}

// A display number no X server serves here: none has its lock file or
// its socket.
std::string UnservedDisplay() {
    for (int n = 4321;; ++n) {
        const std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X" + number + "-lock") && !fs::exists("/tmp/.X11-unix/X" + number))
            return ":" + number;
    }
}

// A display that does not answer is no display: each message is on standard
// error alone, the run ends as it would without one, and the plain receipt,
// its text and the text's copy agree.
TEST_F(Acuse938, ADisplayThatDoesNotAnswerIsLikeNoDisplay) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    const std::string display = UnservedDisplay();
    struct DisplayCase {
        const char* label;
        std::map<std::string, std::string> changes;
    } environments[] = {
        {"X display", {{"DISPLAY", display}}},
        {"Wayland display only", {{"WAYLAND_DISPLAY", "wayland-" + display.substr(1)}}},
    };
    struct TestCase {
        const char* label;
        std::string change;  // SQL run before the program
        int exitCode;
        std::string message;
    } testCases[] = {
        {"a whole receipt", "UPDATE CONT SET Nombre = 'IMPORTADORA EL ROBLE S.A.C.'", 0, ""},
        // Its message comes after the plain receipt is written and before
        // its text is.
        {"a line that cannot be built", "UPDATE CONT SET Nombre = NULL", 0,
         "RAZON SOCIAL (constancia plana): Error 94"},
        {"no declaration", "DELETE FROM CAB", 1, "No existe la declaración"},
    };
    for (const DisplayCase& environment : environments) {
        base().execute("DELETE FROM CAB");
        AddHeader(f);
        for (const TestCase& testCase : testCases) {
            const std::string label = std::string(environment.label) + ", " + testCase.label;
            base().execute(testCase.change);
            receipt_test::Output s = Run({kArgument}, environment.changes);
            EXPECT_EQ(s.exitCode, testCase.exitCode) << label << ": " << s.errors;
            if (testCase.message.empty()) {
                EXPECT_EQ(s.errors, "") << label;
            } else {
                EXPECT_NE(s.errors.find("Presentación Telemática: "), std::string::npos) << label << ": " << s.errors;
                EXPECT_NE(s.errors.find(testCase.message), std::string::npos) << label << ": " << s.errors;
            }
            const std::string plain = ReadBytes(rpt("0938200000A00012345.PRN"));
            EXPECT_NE(plain.find("NC 00012345"), std::string::npos) << label << ": " << plain;
            EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.txt")), plain) << label;
            EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), plain) << label;
        }
    }
}

TEST_F(Acuse938, ASysPathThatIsRelativeOrUnclosedIsRefusedBeforeAnythingIsWritten) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    const std::string ini = (windows / "QZ512.INI").string();
    const std::string good = suite.string() + "/";
    struct TestCase {
        std::string sysPath;
        std::string message;
    } testCases[] = {
        {suite.string(), "debe terminar con \"/\""},
        {"suite/", "no es una ruta completa"},
        {"./suite/", "no es una ruta completa"},
        {"suite", "no es una ruta completa"},
        {"  " + suite.string() + "  ", "debe terminar con \"/\""},
    };
    // Run from the suite's parent folder, so that the relative names name the
    // real suite folder.
    const fs::path preview = fs::current_path();
    fs::current_path(dir);
    for (const TestCase& testCase : testCases) {
        ini::WritePrivateProfileString("Options", "SysPath", testCase.sysPath, ini);
        receipt_test::Output s = Run({kArgument});
        EXPECT_EQ(s.exitCode, 1) << testCase.sysPath;
        EXPECT_NE(s.errors.find("Error de Configuración: "), std::string::npos) << s.errors;
        EXPECT_NE(s.errors.find(testCase.message), std::string::npos) << s.errors;
        EXPECT_TRUE(Registered().empty()) << testCase.sysPath;
        EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty()) << testCase.sysPath;
        EXPECT_FALSE(fs::exists(suite / "Trace.txt")) << testCase.sysPath;
    }
    fs::current_path(preview);
    ini::WritePrivateProfileString("Options", "SysPath", good, ini);
    EXPECT_EQ(Run({kArgument}).exitCode, 0);
}

// A small file system that fills up: the failure reaches the user with its
// number and text, the exit status is 1 and the earlier receipt stays.
// It needs a tmpfs mounted in a private mount namespace; where the machine
// does not allow that, the test is skipped.
TEST_F(Acuse938, AFullDiskIsAFailureThatKeepsTheEarlierReceipt) {
    const char* unshare = "/usr/bin/unshare";
    if (!fs::exists(unshare)) GTEST_SKIP() << "no unshare";
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    ASSERT_EQ(Run({kArgument}).exitCode, 0);
    base().execute("UPDATE CAB SET efectivo = '999'");
    const auto rptBefore = Content(suite / "RPT");
    const auto tmpBefore = Content(suite / "TMP");
    Close();
    const std::string script = R"(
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
    for (const std::string fullFolder : {"RPT", "TMP"}) {
        const fs::path out = dir / ("lleno_" + fullFolder);
        fs::create_directories(out);
        std::vector<std::string> args;
        if (geteuid() != 0) args.push_back("-r");
        for (const char* a : {"-m", "--propagation", "private", "sh", "-c"}) args.push_back(a);
        args.insert(args.end(), {script, "sh", suite.string(), DECL_BINARY_DIR "/apps/acuse938/acuse938", kArgument,
                                 fullFolder, out.string()});
        receipt_test::Output s = receipt_test::Execute(unshare, args, Environment(), (dir / "stderr.txt").string());
        if (!fs::exists(out / "montado")) GTEST_SKIP() << "cannot mount a tmpfs here: " << s.errors;
        // Registered only with its receipt written into RPT.
        EXPECT_EQ(s.exitCode, fullFolder == "RPT" ? 1 : 0) << fullFolder << ": " << s.errors;
        EXPECT_NE(s.errors.find("Error 61: Disco lleno"), std::string::npos) << fullFolder << ": " << s.errors;
        EXPECT_EQ(Content(out / "TMP"), tmpBefore) << fullFolder;
        if (fullFolder == "RPT") {
            EXPECT_EQ(Content(out / "RPT"), rptBefore);
        } else {
            // The receipt itself was written; only its copy could not be,
            // said with the run's other files.
            EXPECT_NE(s.errors.find("Estos archivos no quedaron como debían:\n" +
                                    (suite / "TMP" / "0938200000A00012345.TXT").string() +
                                    " no se pudo escribir: Error 61: Disco lleno"),
                      std::string::npos)
                << s.errors;
            EXPECT_NE(ReadBytes(out / "RPT" / "0938200000A00012345.PRN").find("S/. 999"), std::string::npos);
        }
    }
}

TEST_F(Acuse938, ASecondCopyIsRefused) {
    AddHeader({});
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    const std::string wasSaved = previous ? previous : "";
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    desktop::SingleInstance other;
    const bool taken = other.tryAcquire("acuse938");
    if (previous) setenv("XDG_RUNTIME_DIR", wasSaved.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(taken);
    receipt_test::Output s = Run({kArgument});
    other.release();
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.errors, "Presentación Telemática: La aplicación ya se encuentra en Ejecución\n");
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty());
}

TEST_F(Acuse938, ADatabaseThatCannotBeOpenedEndsTheProgram) {
    Close();
    fs::remove(databasePath);
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_NE(s.errors.find("Error de Conección: "), std::string::npos) << s.errors;
    EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty());
}

TEST_F(Acuse938, AMissingConfigurationEndsTheProgram) {
    fs::remove(windows / "QZ512.INI");
    receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_NE(s.errors.find("No se encontró el archivo de configuración"), std::string::npos) << s.errors;
    EXPECT_TRUE(test_support::ListedNames(suite / "RPT").empty());
    EXPECT_TRUE(Registered().empty());
}

// The receipt program and the main program's registration share the file
// numbering: run together they never hand out one name twice.
TEST_F(Acuse938, RegistrationsOfBothProgramsAtOnceGetDistinctNames) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    Close();
    constexpr int kReceipts = 15;
    constexpr int kPrints = 150;
    std::thread receiptList([&] {
        for (int i = 0; i < kReceipts; ++i) Run({kArgument});
    });
    {
        auto own = db::Database::open(databasePath);
        for (int i = 0; i < kPrints; ++i)
            core::RegistrarSpool(*own, "DEMO", "RPJ001", 6, "20511122233", vb::systemClock());
    }
    receiptList.join();
    db::Recordset rs = base().query("SELECT Archivo, CodRep, Secuencia FROM SPOOL");
    std::set<std::string> names;
    std::set<std::string> receiptSequences;
    for (; !rs.eof(); rs.moveNext()) {
        names.insert(rs["Archivo"].text());
        if (rs["CodRep"].text() == "RPJ002") receiptSequences.insert(rs["Secuencia"].text());
    }
    EXPECT_EQ(rs.recordCount(), static_cast<std::size_t>(kReceipts + kPrints));
    EXPECT_EQ(names.size(), rs.recordCount());
    EXPECT_EQ(receiptSequences.size(), static_cast<std::size_t>(kReceipts));
    EXPECT_EQ(*receiptSequences.rbegin(), "000015");
}


// A run out of descriptors (its limit set low, as a loaded session may find
// it) says that too many files are open, wherever that stops it: never a
// device's failure, a database in use or a refused folder.
TEST_F(Acuse938, ARunOutOfDescriptorsSaysSo) {
    HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    Close();
    struct rlimit own{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
    int failed = 0;
    for (rlim_t limit = 4; limit <= 32; ++limit) {
        const std::string errors = (dir / "stderr.txt").string();
        struct rlimit low = own;
        low.rlim_cur = limit;
        // Only the child starts under the low limit.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
        pid_t pid = -1;
        try {
            pid = receipt_test::Start(DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument}, Environment(), errors);
        } catch (...) {
        }
        setrlimit(RLIMIT_NOFILE, &own);
        ASSERT_GT(pid, 0);
        const receipt_test::Output s = receipt_test::Finish(pid, errors);
        // Too few to load the program's libraries or read its INI file, or
        // for a sanitizer's own checks (which open files of their own).
        if (s.exitCode == 127 || s.errors.starts_with("Error de Configuración") ||
            s.errors.find("runtime error:") != std::string::npos || s.errors.find("Sanitizer") != std::string::npos)
            continue;
        if (s.exitCode == 0) break;
        ++failed;
        EXPECT_NE(s.errors.find("Demasiados archivos abiertos"), std::string::npos) << limit << ": " << s.errors;
        for (const char* wrongCause : {"Error de E/S", "está en uso", "Error de acceso"})
            EXPECT_EQ(s.errors.find(wrongCause), std::string::npos) << limit << ": " << s.errors;
    }
    EXPECT_GT(failed, 0);
}

}  // namespace

#endif  // DECL_WITH_ACUSE938
