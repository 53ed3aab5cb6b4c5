#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/folder_listing.h"
#include "receipt/existe_archivo.h"
#include "receipt/imprime_reporte.h"
#include "tests/receipt/receipt_fixture.h"
#include "tests/support/as_user.h"

namespace {

namespace fs = std::filesystem;
using receipt_test::WriteBytes;
using receipt_test::ReadBytes;

class Conversion : public receipt_test::ReceiptFixture {};

TEST_F(Conversion, LineRules) {
    struct TestCase {
        const char* label;
        std::string report;
        std::string textValue;
    } testCases[] = {
        {"empty report", "", ""},
        {"plain lines, the last without an ending", "uno\r\ndos", "uno\r\ndos\r\n"},
        {"empty and all-space lines become one blank", "a\r\n\r\n   \r\nb\r\n", "a\r\n \r\n \r\nb\r\n"},
        {"blanks at the ends are kept", "  a  \r\n", "  a  \r\n"},
        {"tabs are not blanks", "\t\t\r\n", "\t\t\r\n"},
        {"page break before the next written line", "<!np!>\r\nlinea\r\n", "\x0F\r\nlinea\r\n"},
        {"text around the tag: the line is dropped, the break kept", "x<!np!>y\r\nlinea\r\n",
         "\x0F\r\nlinea\r\n"},
        {"two breaks in a row give one marker", "<!np!>\r\n<!np!>\r\nlinea\r\n", "\x0F\r\nlinea\r\n"},
        {"a break at the end writes nothing", "linea\r\n<!np!>\r\n", "linea\r\n"},
        {"the marker precedes a blank line too", "<!np!>\r\n\r\n", "\x0F\r\n \r\n"},
        {"capital page break is no break", "<!NP!>\r\nlinea\r\n", "linea\r\n"},
        {"<!> is a whole tag", "a<!>b\r\nlinea\r\n", "linea\r\n"},
        {"style and unknown tags are dropped",
         "<!font!>Courier New<!/font!>\r\n<!bold!>\r\n<!nHojas!>1<!/nHojas!>\r\ntexto\r\n", "texto\r\n"},
        {"only the first tag of a line counts", "<!bold!><!np!>\r\nA\r\n", "A\r\n"},
        {"an unclosed tag drops its line", "<!np\r\nA\r\n", "A\r\n"},
        {"bytes of the code page pass unchanged", "caf\xE9 \x80\r\n", "caf\xE9 \x80\r\n"},
        {"character 15 inside a line is no page break", "\x0F\r\na\x0F" "b\r\n", " \r\na b\r\n"},
        {"positioned lines are ordinary text", "pPos|300|350|05/04/2001|True|10|0|\r\n",
         "pPos|300|350|05/04/2001|True|10|0|\r\n"},
    };
    for (const TestCase& testCase : testCases) {
        state().gNuevaPagina = false;
        WriteBytes(rpt("R.PRN"), testCase.report);
        receipt::Conversion r = receipt::ImprimeReporte("R.PRN");
        EXPECT_FALSE(r.reportMissing) << testCase.label;
        EXPECT_TRUE(r.text.inPlace()) << testCase.label;
        EXPECT_EQ(ReadBytes(rpt("R.txt")), testCase.textValue) << testCase.label;
        EXPECT_EQ(state().files.OpenCount(), 0u) << testCase.label;
    }
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(state().gDestino, "ARCHIVO");
}

TEST_F(Conversion, MissingReportIsReportedAndWritesNoTextFile) {
    receipt::Conversion r = receipt::ImprimeReporte("NOESTA.PRN");
    EXPECT_TRUE(r.reportMissing);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Archivo Físico del Reporte no Existe");
    EXPECT_EQ(platform.lastMessage().title, "Error al Imprimir");
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform.lastMessage().buttons(), forms::vbOKOnly);
    EXPECT_FALSE(fs::exists(rpt("NOESTA.txt")));
    // An earlier text file of that name stays as it was.
    WriteBytes(rpt("NOESTA.txt"), "earlier\r\n");
    EXPECT_TRUE(receipt::ImprimeReporte("NOESTA.PRN").reportMissing);
    EXPECT_EQ(ReadBytes(rpt("NOESTA.txt")), "earlier\r\n");
    EXPECT_EQ(state().files.OpenCount(), 0u);
    EXPECT_EQ(test_support::ListedNames(systemFolder() / "RPT").size(), 1u);
}

// A disk that fills up during the conversion: the message gives the
// error's number and text, and an earlier text file stays whole.
TEST_F(Conversion, AWriteFailureKeepsTheEarlierTextFile) {
    WriteBytes(rpt("R.PRN"), "uno\r\ndos\r\ntres\r\n");
    WriteBytes(rpt("R.txt"), "earlier\r\n");
    int written = 0;
    state().files.injectFaults([&](files::FileTable::Step step, const std::string&) {
        return step == files::FileTable::Step::Write && ++written == 1 ? ENOSPC : 0;
    });
    receipt::Conversion r = receipt::ImprimeReporte("R.PRN");
    state().files.injectFaults(nullptr);
    EXPECT_FALSE(r.reportMissing);
    EXPECT_FALSE(r.text.inPlace());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Error Técnico : ( 61) Disco lleno\n" + rpt("R.txt").string() +
                                                 " no se pudo escribir: Error 61: Disco lleno; el anterior de ese "
                                                 "nombre quedó como estaba.");
    EXPECT_EQ(platform.lastMessage().title, "Impresión");
    EXPECT_EQ(ReadBytes(rpt("R.txt")), "earlier\r\n");
    EXPECT_EQ(state().files.OpenCount(), 0u);
    // Nothing of the failed file stays, beside it or in the pending folder.
    EXPECT_EQ(test_support::ListedNames(systemFolder() / "RPT"), (std::vector<std::string>{"R.PRN", "R.txt"}));
}

// Others may write in the report folder: a link put in place of the report
// is refused, so no file of the user is copied into the text file.
TEST_F(Conversion, AReportReplacedByALinkIsRefused) {
    WriteBytes((systemFolder() / "secreto").string(), "clave\r\n");
    fs::create_symlink(systemFolder() / "secreto", rpt("R.PRN"));
    WriteBytes(rpt("R.txt"), "earlier\r\n");
    receipt::Conversion r = receipt::ImprimeReporte("R.PRN");
    EXPECT_FALSE(r.reportMissing);
    EXPECT_FALSE(r.text.inPlace());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Error Técnico : ( 75) Error de acceso a la ruta o al archivo: " + rpt("R.PRN").string());
    EXPECT_EQ(platform.lastMessage().title, "Impresión");
    EXPECT_EQ(ReadBytes(rpt("R.txt")), "earlier\r\n");
    EXPECT_EQ(state().files.OpenCount(), 0u);
}

// A folder at the text file's name: the message names that file and says
// what stands there.
TEST_F(Conversion, ATextFileThatCannotBeWrittenIsNamed) {
    WriteBytes(rpt("R.PRN"), "x\r\n");
    fs::create_directory(rpt("R.txt"));
    receipt::Conversion r = receipt::ImprimeReporte("R.PRN");
    EXPECT_FALSE(r.text.inPlace());
    ASSERT_EQ(platform.messages().size(), 1u);
    const std::string stands = "Error de acceso a la ruta o al archivo (con ese nombre hay una carpeta, que no se "
                               "reemplaza)";
    EXPECT_EQ(platform.lastMessage().prompt, "Error Técnico : ( 75) " + stands + "\n" + rpt("R.txt").string() +
                                                 " no se pudo escribir: Error 75: " + stands +
                                                 "; el anterior de ese nombre quedó como estaba.");
    EXPECT_TRUE(fs::is_directory(rpt("R.txt")));
}

TEST_F(Conversion, TextFileIsNamedUpToTheFirstDot) {
    WriteBytes(rpt("A.B.PRN"), "x\r\n");
    EXPECT_FALSE(receipt::ImprimeReporte("A.B.PRN").reportMissing);
    EXPECT_EQ(ReadBytes(rpt("A.txt")), "x\r\n");
    EXPECT_EQ(receipt::TextFile(".PRN"), state().gRutaRpt + ".txt");
}

TEST_F(Conversion, MissingReportFolderEndsWithATechnicalError) {
    fs::remove_all(systemFolder() / "RPT");
    receipt::Conversion r = receipt::ImprimeReporte("R.PRN");
    EXPECT_FALSE(r.reportMissing);
    EXPECT_FALSE(r.text.inPlace());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt,
              "Error Técnico : ( 76) No se ha encontrado la ruta de acceso\n" + rpt("R.txt").string() +
                  " no se pudo escribir: Error 76: No se ha encontrado la ruta de acceso: " +
                  (systemFolder() / "RPT").string() + "; el anterior de ese nombre quedó como estaba.");
    EXPECT_EQ(platform.lastMessage().title, "Impresión");
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(state().files.OpenCount(), 0u);
}

TEST_F(Conversion, ExisteArchivoNeedsTheFolderAndANormalFile) {
    WriteBytes(rpt("SI.PRN"), "");
    fs::create_directories(rpt("CARPETA"));
    struct TestCase {
        std::string filePath;
        bool doesExist;
    } testCases[] = {
        {rpt("SI.PRN").string(), true},
        {rpt("NO.PRN").string(), false},
        {rpt("CARPETA").string(), false},
        {(systemFolder() / "NOHAY" / "SI.PRN").string(), false},
        {"", false},
        // A path that runs through a file names nothing.
        {rpt("SI.PRN").string() + "/x", false},
        {rpt("SI.PRN").string() + "/", false},
        {rpt("SI.PRN").string() + "/x/SI.PRN", false},
    };
    for (const auto& testCase : testCases) EXPECT_EQ(receipt::ExisteArchivo(testCase.filePath), testCase.doesExist) << testCase.filePath;
    EXPECT_TRUE(platform.messages().empty());
}

// What stands at the report's name is looked at as itself, never waited
// on: a pipe is no report; a link is looked through, from its folder, for
// the answer alone (the read that follows refuses it).
TEST_F(Conversion, ExisteArchivoNeverWaitsAndLooksThroughALinkForTheAnswerOnly) {
    WriteBytes(rpt("SI.PRN"), "");
    fs::create_directories(rpt("CARPETA"));
    ASSERT_EQ(::mkfifo(rpt("TUBO.PRN").c_str(), 0600), 0);
    fs::create_symlink("SI.PRN", rpt("A-ARCHIVO.PRN"));
    fs::create_symlink("TUBO.PRN", rpt("A-TUBO.PRN"));
    fs::create_symlink("CARPETA", rpt("A-CARPETA.PRN"));
    fs::create_symlink("NOHAY.PRN", rpt("A-NADA.PRN"));
    const struct {
        const char* name;
        bool doesExist;
    } testCases[] = {
        {"TUBO.PRN", false}, {"A-ARCHIVO.PRN", true}, {"A-TUBO.PRN", false}, {"A-CARPETA.PRN", false}, {"A-NADA.PRN", false},
    };
    for (const auto& testCase : testCases)
        EXPECT_EQ(receipt::ExisteArchivo(rpt(testCase.name).string()), testCase.doesExist) << testCase.name;
    EXPECT_TRUE(platform.messages().empty());
}

// A lookup that fails for a reason of its own is said with the number of
// that reason: a folder the user may not search is 70, a link that names
// itself is any other cause, 75. The first runs as an unprivileged user, in
// a child process (the tests may run as root, whom no folder refuses).
TEST_F(Conversion, ExisteArchivoSaysAFailedLookupByItsCause) {
    fs::create_directories(rpt("CERRADA"));
    WriteBytes(rpt("CERRADA/X.PRN"), "");
    fs::permissions(rpt("CERRADA"), fs::perms::none);
    fs::create_symlink(rpt("BUCLE.PRN"), rpt("BUCLE.PRN"));
    struct TestCase {
        fs::path filePath;
        bool unprivileged;
        std::string said;
    } testCases[] = {
        {rpt("CERRADA/X.PRN"), true, "Error 70\nPermiso denegado"},
        {rpt("BUCLE.PRN"), false, "Error 75\nError de acceso a la ruta o al archivo"},
    };
    for (const TestCase& testCase : testCases) {
        platform.clearMessages();
        const pid_t child = ::fork();
        if (child == 0) {
            if (testCase.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const bool found = receipt::ExisteArchivo(testCase.filePath.string());
            const auto& said = platform.messages();
            ::_exit(!found && said.size() == 1 && said.front().prompt == testCase.said &&
                            said.front().title == "Error de Ejecución"
                        ? 0
                        : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testCase.filePath << " " << status;
    }
    fs::permissions(rpt("CERRADA"), fs::perms::owner_all);
}

// A lookup that a user may not make (a folder that user may not search) is
// said as the permission it lacks, 70, as that user meets it.
TEST_F(Conversion, ExisteArchivoSaysAFolderItMayNotSearchAsPermissionDenied) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(systemFolder(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(rpt("PRIVADO"));
    WriteBytes(rpt("PRIVADO") / "SI.PRN", "");
    fs::permissions(rpt(""), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(rpt("PRIVADO"), fs::perms::owner_all);
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  if (receipt::ExisteArchivo((rpt("PRIVADO") / "SI.PRN").string())) return 1;
                  if (platform.messages().empty()) return 2;
                  return platform.messages().front().prompt == "Error 70\nPermiso denegado" ? 0 : 3;
              }),
              0);
    // As its owner the same file is there.
    EXPECT_TRUE(receipt::ExisteArchivo((rpt("PRIVADO") / "SI.PRN").string()));
}

}  // namespace
