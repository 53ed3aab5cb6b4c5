/*
 * Checks the demo suite writer, which makes the suite's folders, an INI naming them, and a
 * database with every schema table and sample rows. The writer refuses an existing suite unless
 * asked to replace it, and it refuses to write its INI through a link in a shared folder. In a
 * folder the group shares, it gives its folders and database the group and the folder's bits. The
 * SuiteDemo fixture writes a fresh suite into a temporary folder before each test and keeps its
 * database open for the queries.
 */
#include "suite/demo_suite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "platform/vb/strings.h"
#include "suite/schema.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

class SuiteDemo : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (dir.path() / "demo").string();
        windows = (dir.path() / "windows").string();
        suite = suite::WriteSuiteDemo(folder, windows);
        db = db::Database::open(suite.database);
    }
    // Returns the width characters of PARAM's Funcion text from the 1-based position start, for
    // the row with that Numero and Argumento. It returns "(no row)" when no row matches, so a
    // missing row fails the comparison with a readable value.
    std::string fieldName(const std::string& numberValue, const std::string& argument, std::size_t start,
                      std::size_t width) {
        auto rs = db->query("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {numberValue, argument});
        if (rs.empty()) return "(no row)";
        return vb::Mid(rs["Funcion"].text(), start, width);
    }
    TempDir dir;
    std::string folder, windows;
    suite::SuiteDemo suite;
    std::unique_ptr<db::Database> db;
};

TEST_F(SuiteDemo, FoldersIniAndDatabaseWithEveryTable) {
    // The folder is given without a trailing slash, but sysPath ends with one.
    EXPECT_EQ(suite.sysPath, folder + "/");
    for (const char* sub : {"DATA", "RPT", "TMP", "0938"})
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + sub)) << sub;
    std::string ini = windows + "/QZ512.INI";
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", ini), folder + "/");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "DBPath", "", ini), folder + "/DATA/");
    // DBPath and DBName joined give the database's path, so the INI alone is enough to find the
    // database.
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "DBPath", "", ini) +
                  ini::GetPrivateProfileString("Options", "DBName", "", ini),
              suite.database);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysUser", "", ini), "DEMO");
    // Columns are compared as ordered lists, so each table must have its schema's columns in the
    // schema's order.
    for (const auto& table : suite::SuiteTables()) {
        std::vector<std::string> expected;
        for (const auto& c : table.columns) expected.push_back(c.name);
        EXPECT_EQ(db->columns(table.name), expected) << table.name;
    }
}

TEST_F(SuiteDemo, TaxpayersHaveValidRucsAndBelongToTwoUsers) {
    auto rs = db->query("SELECT Doc_id_d, Nombre, Usuario FROM CONT WHERE Tip_doc_d = 6");
    // At least ten taxpayers with a RUC (Tip_doc_d 6) are written.
    EXPECT_GE(rs.recordCount(), 10u);
    suite::cUtilitarios util;
    std::set<std::string> users;
    for (const auto& gridRow : rs.rows()) {
        std::string ruc = gridRow[0].text();
        EXPECT_TRUE(util.ValidaRuc(ruc)) << ruc;
        // The check digit computed from the first ten digits must equal the eleventh digit;
        // ruc[10] - '0' turns that character into its number.
        EXPECT_EQ(suite::RucCheckDigit(ruc.substr(0, 10)), ruc[10] - '0') << ruc;
        users.insert(gridRow[2].text());
    }
    EXPECT_EQ(users, (std::set<std::string>{"CONTADOR2", "DEMO"}));
    // DEMO is the only user of type 1, and exactly one user has type 0.
    EXPECT_EQ(db->query("SELECT Tipo FROM CLAVES WHERE Usuario = 'DEMO'")["Tipo"].text(), "1");
    EXPECT_EQ(db->query("SELECT count(*) AS n FROM CLAVES WHERE Tipo = '0'")["n"].integer(), 1);
    for (const char* codigo : {"0039", "0151", "0152"})
        EXPECT_FALSE(db->query("SELECT DescError FROM ERROR WHERE CodError = ?", {codigo})["DescError"].text().empty());
}

TEST_F(SuiteDemo, ParameterListsHoldTheirFieldsAtTheirPositions) {
    struct Case {
        std::string numberValue, argument;
        std::size_t start, width;
        std::string valueText;
    } cases[] = {
        {"044", "6", 46, 2, "11"},   {"044", "6", 52, 1, "1"},  {"044", "6", 130, 1, "1"},
        {"044", "1", 32, 3, "DNI"},  {"044", "1", 46, 2, "08"}, {"044", "1", 82, 1, "1"},
        {"044", "0", 82, 1, "0"},    {"044", "4", 128, 1, "1"}, {"044", "7", 56, 2, "04"},
        {"404", "2000", 1, 4, "2900"}, {"004", "00", 1, 7, "NINGUNO"}, {"978", "04", 1, 8, "PERSONA "},
        {"030", "15", 1, 7, "CAPITAL"}, {"031", "1501", 1, 7, "CAPITAL"}, {"001", "150101", 1, 7, "CERCADO"},
    };
    // For example, the case {"044", "6", 46, 2, "11"} reads Mid(Funcion, 46, 2) of PARAM row 044/6
    // and expects "11".
    for (const auto& c : cases)
        EXPECT_EQ(fieldName(c.numberValue, c.argument, c.start, c.width), c.valueText) << c.numberValue << "/" << c.argument;
    // Banks: "00" and some with a name at 1-36 and a short name at 38-49.
    EXPECT_GE(db->query("SELECT * FROM PARAM WHERE Numero = '004' AND Argumento <> '00'").recordCount(), 3u);
    EXPECT_NE(vb::Trim(fieldName("004", "01", 38, 12)), "");
    EXPECT_GE(db->query("SELECT * FROM PARAM WHERE Numero = '976'").recordCount(), 12u);
    // Every month of 2000 and December 1999 has its price index.
    for (const char* month : {"199912", "200001", "200006", "200012"})
        EXPECT_GT(db->query("SELECT VAL(Funcion) AS i FROM PARAM WHERE Numero = '975' AND Argumento = ?",
                            {month})["i"].number(), 1000.0) << month;
    // There are thirteen index rows: December 1999 and the twelve months of 2000.
    EXPECT_EQ(db->query("SELECT count(*) AS n FROM PARAM WHERE Numero = '975'")["n"].integer(), 13);
    // Every row but the index list carries at least 130 characters.
    auto all = db->query("SELECT Numero, Funcion FROM PARAM WHERE Numero <> '975'");
    // A length of at least 130 is what lets the cases above read positions up to 130.
    for (const auto& gridRow : all.rows())
        EXPECT_GE(vb::Len(gridRow[1].text()), 130u) << gridRow[0].text();
}

// The declarations, sent and registered, are the demo program's: it types
// them through the forms. The suite writer leaves their tables empty.
TEST_F(SuiteDemo, NoDeclarationOfItsOwn) {
    // The count of rows is 0 in each declaration table.
    for (const char* table : {"CAB", "DET", "ACTA", "HCAB", "HDET", "HACTA", "F938PTCEA", "F938NODOMIC"})
        EXPECT_EQ(db->query(std::string("SELECT count(*) AS n FROM ") + table)["n"].integer(), 0) << table;
}

TEST_F(SuiteDemo, ExistingFolderIsRefusedUnlessReplacing) {
    // CONT is emptied and a report file is added, so the test can see whether the refused write
    // touched either. The database is closed before the second write.
    db->execute("DELETE FROM CONT");
    std::ofstream(folder + "/RPT/00000001.PRN") << "kept";
    db->close();
    // After the refusal, CONT is still empty, which shows the existing database was left as it
    // was.
    EXPECT_THROW(suite::WriteSuiteDemo(folder, windows), suite::ExistingFolder);
    EXPECT_EQ(db::Database::open(suite.database)->query("SELECT * FROM CONT").recordCount(), 0u);

    // Another INI line survives, the database is new, other files stay.
    ini::WritePrivateProfileString("Other", "Key", "value", suite.iniFile);
    suite::DemoOptions replace;
    replace.replace = true;
    // The same folder, given here with a trailing slash, is replaced. The result has a new
    // database with its sample taxpayers, and it keeps the report file and the INI's other
    // section.
    suite::WriteSuiteDemo(folder + "/", windows, replace);
    EXPECT_GE(db::Database::open(suite.database)->query("SELECT * FROM CONT").recordCount(), 10u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/RPT/00000001.PRN"));
    EXPECT_EQ(ini::GetPrivateProfileString("Other", "Key", "", suite.iniFile), "value");
    // No file is left at the database's name plus ".nueva".
    EXPECT_FALSE(std::filesystem::exists(suite.database + ".nueva"));
}

// The demo suite's INI written through a link of the user's own folder is
// named as the file it names; one a shared Windows folder links is refused,
// named with where it leads, and nothing is written through it.
TEST(SuiteDemoIni, NamedAsTheFileWrittenAndRefusedThroughASharedFolder) {
    TempDir dir;
    const std::filesystem::path windows = dir.path() / "windows", dotfiles = dir.path() / "dotfiles";
    // Both folders are 0755, so neither is shared and following the INI link is allowed.
    for (const auto& f : {windows, dotfiles}) {
        std::filesystem::create_directory(f);
        ASSERT_EQ(::chmod(f.c_str(), 0755), 0);
    }
    const std::string real = (dotfiles / "QZ512.INI").string(), link = (windows / "QZ512.INI").string();
    std::ofstream(real, std::ios::binary) << "[Options]\r\n";
    std::filesystem::create_symlink(real, link);
    const char* before = getenv("WINDIR");
    const std::string kept = before ? before : "";
    // WINDIR points at the test's windows folder during the writes. It is restored at the end, or
    // unset if it was unset before.
    setenv("WINDIR", windows.c_str(), 1);
    const suite::SuiteDemo made = suite::WriteSuiteDemo((dir.path() / "demo").string(), windows.string());
    // The reported INI file is the link's target, not the link.
    EXPECT_EQ(made.iniFile, real);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysUser", "", real), "DEMO");

    // Mode 0775 makes the windows folder group-writable, so it is shared. Removing the target
    // means any write through the link would recreate it, and the check after the refusal would
    // catch that.
    ASSERT_EQ(::chmod(windows.c_str(), 0775), 0);
    std::filesystem::remove(real);
    try {
        suite::WriteSuiteDemo((dir.path() / "demo2").string(), windows.string());
        ADD_FAILURE() << "written through a shared folder's link";
    } catch (const suite::ErrorSuiteDemo& e) {
        EXPECT_EQ(std::string(e.what()), "No se pudo escribir el archivo \"" + link + "\": " + link +
                                             " es un enlace simbólico a " + real +
                                             ", y en una carpeta compartida no se sigue ningún enlace.");
    }
    EXPECT_FALSE(std::filesystem::exists(real));
    if (before) setenv("WINDIR", kept.c_str(), 1);
    else unsetenv("WINDIR");
}

// Written in a folder the suite's group shares, the demo suite's folders and
// database are the group's, with the folder's bits, whatever the umask; a
// link planted at the database's name is replaced, never written through.
TEST(SuiteDemoShared, FoldersAndDatabaseTakeTheSharedFoldersBitsAndGroup) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to give a folder to the suite's group";
    TempDir dir;
    const std::filesystem::path shared = dir.path() / "shared", folder = shared / "demo";
    std::filesystem::create_directory(shared);
    ASSERT_TRUE(test_support::ShareWithGroup(shared));
    const std::string victim = dir.file("victim");
    std::ofstream(victim) << "kept";
    // A umask of 077 would strip every group bit, so the bits checked below come from the shared
    // folder, not from the umask. The old mask is put back after the write.
    const mode_t mask = ::umask(077);
    suite::WriteSuiteDemo(folder.string(), dir.file("windows"));
    // Links to the victim file are planted at the database's name and at its ".nueva" name.
    // Replacing must swap both out without writing through either.
    std::filesystem::create_symlink(victim, folder / "DATA" / "velmora.db.nueva");
    ::unlink((folder / "DATA" / "velmora.db").c_str());
    std::filesystem::create_symlink(victim, folder / "DATA" / "velmora.db");
    suite::DemoOptions replace;
    replace.replace = true;
    const suite::SuiteDemo made = suite::WriteSuiteDemo(folder.string(), dir.file("windows"), replace);
    ::umask(mask);
    for (const char* sub : {"", "DATA", "RPT", "TMP", "0938"}) {
        struct stat st{};
        ASSERT_EQ(::stat((folder / sub).c_str(), &st), 0) << sub;
        // Mode 02775 means the group may write and new entries inherit the group through setgid.
        EXPECT_EQ(st.st_mode & 07777, 02775u) << sub;
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup) << sub;
    }
    struct stat st{};
    ASSERT_EQ(::lstat(made.database.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The database is a regular file again, at mode 0664, in the suite's group.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
    EXPECT_GE(db::Database::open(made.database)->query("SELECT * FROM CONT").recordCount(), 10u);
    std::ifstream in(victim);
    // The victim still holds "kept", so nothing was written through the links.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    // symlink_status is used so that a leftover link counts even when its target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(made.database + ".nueva")));
}

TEST(SuiteDemoRefusals, AFileInPlaceOfTheFolderIsNeverReplaced) {
    TempDir dir;
    std::string targetFile = dir.file("file");
    std::ofstream(targetFile) << "data";
    suite::DemoOptions replace;
    replace.replace = true;
    // Even when replacing, a regular file standing where the folder should go makes the writer
    // throw and is left unchanged.
    EXPECT_THROW(suite::WriteSuiteDemo(targetFile, dir.file("w"), replace), suite::ErrorSuiteDemo);
    std::ifstream in(targetFile);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "data");
    // An empty folder name is refused as well.
    EXPECT_THROW(suite::WriteSuiteDemo("", dir.file("w")), suite::ErrorSuiteDemo);
}

}  // namespace
