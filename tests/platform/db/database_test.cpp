#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/db/errors.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::RuntimeError& e) {
        return e.number;
    }
    return 0;
}

std::string makeDatabase(const TempDir& dir, const std::string& name = "suite.db") {
    std::string path = dir.file(name);
    auto db = db::Database::create(path);
    db->executeScript(
        "CREATE TABLE T (a TEXT COLLATE NOCASE, b INTEGER, c REAL);"
        "INSERT INTO T VALUES ('uno', 1, 1.5), ('Dos', NULL, NULL), ('', 3, 0);");
    return path;
}

TEST(DatabaseOpen, FailuresCarryTheEngineNumbers) {
    TempDir dir;
    std::string good = makeDatabase(dir);
    std::string text = dir.file("notes.txt");
    std::ofstream(text) << "this is not a database file, only a few words of text\n";
    const std::string link = dir.file("link.db");
    std::filesystem::create_symlink(good, link);
    const std::string fifo = dir.file("fifo.db");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int number;
    } cases[] = {
        // A link in the shared folder is refused, never followed, and said
        // as a link; a pipe is no database, and never waited on.
        {link, db::kLinkedFile},
        {fifo, db::kNotADatabase},
        {dir.file("missing.db"), db::kFileNotFound},
        {"", db::kFileNotFound},
        {dir.path().string(), db::kFileNotFound},
        {text, db::kNotADatabase},
        {good, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { db::Database::open(c.path); }), c.number) << c.path;
}

// A pipe at the database's name is no database, also to a user the pipe's
// bits keep from opening it for reading and writing.
TEST(DatabaseOpen, APipeTheUserMayNotOpenIsNoDatabaseEither) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    for (const mode_t bits : {0600, 0644, 0660}) {
        const std::string fifo = dir.file("fifo" + std::to_string(bits) + ".db");
        ASSERT_EQ(::mkfifo(fifo.c_str(), bits), 0);
        ASSERT_EQ(::chmod(fifo.c_str(), bits), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022,
                                          [&] { return errorOf([&] { db::Database::open(fifo); }) == db::kNotADatabase ? 0 : 1; }),
                  0)
            << std::oct << bits;
    }
}

// A link at the database's name, or on the way to it, is said as a link,
// naming it and what it names, not as a database in use or locked: in a
// shared folder and in the user's own alike.
TEST(DatabaseOpen, ALinkAtItsNameOrOnItsWayIsSaidAsALinkWithWhatItNames) {
    TempDir dir;
    const std::string good = makeDatabase(dir);
    std::filesystem::create_directory(dir.path() / "own");
    const std::string link = dir.file("link.db"), ownLink = dir.file("own/link.db");
    std::filesystem::create_symlink(good, link);
    std::filesystem::create_symlink(good, ownLink);
    std::filesystem::create_symlink(dir.path(), dir.path() / "folder");
    const std::string ending = ", y una base de datos se abre sólo por su propio nombre, nunca a través de un enlace.";
    const struct Case {
        std::string path, said;
    } cases[] = {
        {link, "No se abre la base de datos '" + link + "': es un enlace a '" + good + "'" + ending},
        // The user's own folder: its links are followed for the settings,
        // never for the database.
        {ownLink, "No se abre la base de datos '" + ownLink + "': es un enlace a '" + good + "'" + ending},
        {dir.file("folder/suite.db"), "No se abre la base de datos '" + dir.file("folder/suite.db") + "': '" +
                                          dir.file("folder") + "', en su ruta, es un enlace a '" +
                                          dir.path().string() + "'" + ending},
    };
    ::setenv("WINDIR", (dir.path() / "own").c_str(), 1);
    for (const Case& c : cases) {
        try {
            db::Database::open(c.path);
            ADD_FAILURE() << "a link was opened: " << c.path;
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, db::kLinkedFile);
            EXPECT_EQ(vb::DescribeError(e), c.said);
        }
    }
    ::unsetenv("WINDIR");
}

TEST(DatabaseOpen, AnEmptyFileOrAnotherProgramsDatabaseIsNoDatabase) {
    TempDir dir;
    std::string good = makeDatabase(dir);
    std::string empty = dir.file("empty.db");
    std::ofstream{empty};
    db::Database::open(good)->execute("CREATE VIEW V AS SELECT a FROM T");
    struct Case {
        std::string path, requiredTable;
        int number;
    } cases[] = {
        // The engine alone would take an empty file for a new database.
        {empty, "", db::kNotADatabase},
        {empty, "T", db::kNotADatabase},
        {good, "CAB", db::kNotADatabase},
        {good, "T", 0},
        {good, "t", 0},  // table names compare without regard to case
        {good, "V", db::kNotADatabase},  // a view of that name is no table
        {good, "", 0},
    };
    for (const auto& c : cases) {
        try {
            db::Database::open(c.path, db::kDefaultBusyTimeoutMs, c.requiredTable);
            EXPECT_EQ(c.number, 0) << c.path << " " << c.requiredTable;
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, c.number) << c.path << " " << c.requiredTable;
            EXPECT_EQ(e.description, "Formato de base de datos no reconocido '" + c.path + "'.");
        }
    }
    // Nothing was written into the empty file.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

// The upkeep run under the open's lock is committed whole or not at all, and
// a failing one still opens the database as it is.
TEST(DatabaseOpen, UpkeepIsKeptWholeAndNeverStopsTheOpen) {
    TempDir dir;
    const std::string path = makeDatabase(dir);
    const auto indexes = [&] {
        std::string names;
        const db::Recordset rs =
            db::Database::open(path)->query("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
        for (const auto& r : rs.rows()) names += r.at(0).text() + " ";
        return names;
    };
    struct Case {
        const char* upkeep;
        const char* indexesAfter;
    } cases[] = {
        {"CREATE INDEX IF NOT EXISTS T_a ON T (a); CREATE INDEX IF NOT EXISTS T_b ON T (b);", "T_a T_b "},
        {"CREATE INDEX IF NOT EXISTS T_a ON T (a); CREATE INDEX IF NOT EXISTS T_b ON T (b);", "T_a T_b "},
        // The second statement fails: the first is not kept either.
        {"CREATE INDEX T_c ON T (c); CREATE INDEX M_a ON Missing (a);", "T_a T_b "},
        {"", "T_a T_b "},
    };
    for (const Case& c : cases) {
        std::unique_ptr<db::Database> db;
        EXPECT_EQ(errorOf([&] { db = db::Database::open(path, db::kDefaultBusyTimeoutMs, "T", c.upkeep); }), 0)
            << c.upkeep;
        ASSERT_TRUE(db);
        EXPECT_EQ(db->query("SELECT * FROM T").recordCount(), 3u);
        db.reset();
        EXPECT_EQ(indexes(), c.indexesAfter) << c.upkeep;
    }
}

TEST(DatabaseOpen, NeverCreatesAFile) {
    TempDir dir;
    std::string path = dir.file("absent.db");
    EXPECT_EQ(errorOf([&] { db::Database::open(path); }), db::kFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DatabaseOpen, CreateRefusesAnExistingFile) {
    TempDir dir;
    std::string path = makeDatabase(dir);
    EXPECT_EQ(errorOf([&] { db::Database::create(path); }), db::kDatabaseExists);
    auto db = db::Database::open(path);
    EXPECT_EQ(db->query("SELECT * FROM T").recordCount(), 3u);
}

// The lock is held by another process: a child that keeps an exclusive lock
// until the parent has tried to open the file.
TEST(DatabaseOpen, DatabaseHeldByAnotherProcessIs3051) {
    TempDir dir;
    std::string path = makeDatabase(dir);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 1;
        std::unique_ptr<db::Database> db;
        try {
            db = db::Database::open(path);
            db->executeScript("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
            status = 0;
        } catch (...) {
        }
        char c = static_cast<char>(status);
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(status);
    }
    char c = 1;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 0);
    int number = errorOf([&] { db::Database::open(path, 200); });
    (void)!write(release[1], &c, 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(number, db::kDatabaseLocked);
    // Once the other process has gone the database opens again.
    EXPECT_EQ(errorOf([&] { db::Database::open(path, 200); }), 0);
}

// File permissions are checked as an unprivileged user would meet them: the
// open runs in a child process that gives up root first.
TEST(DatabaseOpen, FileWithoutWriteOrReadPermissionIs3051) {
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::string readOnly = makeDatabase(dir, "readonly.db");
    std::string unreadable = makeDatabase(dir, "unreadable.db");
    std::string writable = makeDatabase(dir, "writable.db");
    chmod(readOnly.c_str(), 0444);
    chmod(unreadable.c_str(), 0200);
    chmod(writable.c_str(), 0666);
    auto numberAsOtherUser = [](const std::string& path) {
        pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
            int n = errorOf([&] { db::Database::open(path, 100); });
            _exit(n == 0 ? 0 : n == db::kDatabaseLocked ? 1 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(numberAsOtherUser(readOnly), 1);
    EXPECT_EQ(numberAsOtherUser(unreadable), 1);
    EXPECT_EQ(numberAsOtherUser(writable), 0);
}

TEST(DatabaseQuery, ColumnsByNameWithoutCaseOrByPositionAndNullIsNotEmpty) {
    TempDir dir;
    auto db = db::Database::open(makeDatabase(dir));
    auto rs = db->query("SELECT a, b, c FROM T WHERE a = ?", {db::Value("DOS")});
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["A"].text(), "Dos");
    EXPECT_TRUE(rs["b"].isNull());
    EXPECT_EQ(rs[1].text(), "");
    rs = db->query("SELECT a, b FROM T WHERE b = ?", {db::Value(3)});
    EXPECT_FALSE(rs["a"].isNull());
    EXPECT_EQ(rs["a"].text(), "");
    EXPECT_EQ(errorOf([&] { (void)rs["nothing"]; }), db::kItemNotFound);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { (void)rs["a"]; }), db::kNoCurrentRecord);
}

TEST(DatabaseQuery, ValuesNeverBecomeSqlText) {
    TempDir dir;
    auto db = db::Database::open(makeDatabase(dir));
    std::string hostile = "x' OR '1'='1";
    EXPECT_EQ(db->query("SELECT * FROM T WHERE a = ?", {db::Value(hostile)}).recordCount(), 0u);
    EXPECT_EQ(db->execute("DELETE FROM T WHERE a = ?", {db::Value(hostile)}), 0);
    // A second statement after the first is refused, not run.
    EXPECT_NE(errorOf([&] { db->execute("DELETE FROM T WHERE b = 1; DROP TABLE T"); }), 0);
    EXPECT_EQ(db->query("SELECT * FROM T").recordCount(), 3u);
    // So is a wrong number of values.
    EXPECT_NE(errorOf([&] { db->query("SELECT * FROM T WHERE a = ?"); }), 0);
}

TEST(DatabaseQuery, ValReadsTextsAsTheLanguageDoes) {
    TempDir dir;
    auto db = db::Database::create(dir.file("v.db"));
    struct Case {
        db::Value in;
        double out;
    } cases[] = {
        {db::Value("0520"), 520}, {db::Value(" 12abc"), 12}, {db::Value("abc"), 0},
        {db::Value("1,234"), 1},  {db::Value("-7.5"), -7.5}, {db::Value(""), 0},
        {db::Value(42), 42},      {db::Value(2.5), 2.5},
    };
    for (const auto& c : cases) {
        auto rs = db->query("SELECT VAL(?) AS v", {c.in});
        EXPECT_DOUBLE_EQ(rs["v"].number(), c.out) << c.in.text();
    }
    EXPECT_TRUE(db->query("SELECT VAL(NULL) AS v")["v"].isNull());

    db->executeScript("CREATE TABLE DET (Casilla TEXT); "
                      "INSERT INTO DET VALUES ('519'),('520'),('545'),('546'),('100'),('554'),('555');");
    auto rs = db->query("SELECT Casilla FROM DET WHERE VAL(CASILLA) < ? OR VAL(CASILLA) > ? ORDER BY 1",
                        {db::Value(520), db::Value(554)});
    std::vector<std::string> kept;
    for (const auto& row : rs.rows()) kept.push_back(row[0].text());
    EXPECT_EQ(kept, (std::vector<std::string>{"100", "519", "555"}));
}

TEST(DatabaseQuery, ColumnsInTableOrder) {
    TempDir dir;
    auto db = db::Database::open(makeDatabase(dir));
    EXPECT_EQ(db->columns("t"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(db->columns("absent").empty());
}

// Statements run are kept prepared unless the program asks otherwise; then
// none stays, and every query still gives the same rows.
TEST(DatabaseQuery, StatementsAreKeptOnlyWhenAsked) {
    TempDir dir;
    auto db = db::Database::open(makeDatabase(dir));
    const auto prepared = [&] {
        int n = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(db->handle(), nullptr); st; st = sqlite3_next_stmt(db->handle(), st))
            ++n;
        return n;
    };
    const auto run = [&] {
        EXPECT_EQ(db->query("SELECT b FROM T WHERE a = ?", {"uno"}).rows().at(0).at(0).integer(), 1);
        EXPECT_EQ(db->execute("UPDATE T SET c = ? WHERE a = ?", {2.5, "uno"}), 1);
        EXPECT_EQ(db->query("SELECT c FROM T WHERE a = ?", {"uno"}).rows().at(0).at(0).text(), "2.5");
    };
    run();
    EXPECT_EQ(prepared(), 3);
    db->keepStatements(false);
    EXPECT_EQ(prepared(), 0);
    run();
    run();
    EXPECT_EQ(prepared(), 0);
    db->keepStatements(true);
    run();
    EXPECT_EQ(prepared(), 3);
}

TEST(DatabaseQuery, ClosedDatabaseRefusesStatements) {
    TempDir dir;
    auto db = db::Database::open(makeDatabase(dir));
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(errorOf([&] { db->query("SELECT 1"); }), db::kClosed);
}

}  // namespace

namespace {

// A list read again with nothing changed is not run again; any change, by
// this connection or another, or to the schema, reads it anew.
TEST(SharedQuery, ReadAgainOnlyAfterAChange) {
    TempDir dir;
    std::string path = makeDatabase(dir);
    auto db = db::Database::open(path);
    auto other = db::Database::open(path);
    const std::string sql = "SELECT a FROM T WHERE b >= ? ORDER BY a";
    auto count = [&](int from) { return db->queryShared(sql, {from})->recordCount(); };

    auto first = db->queryShared(sql, {0});
    EXPECT_EQ(first->recordCount(), 2u);
    EXPECT_EQ(db->queryShared(sql, {0}), first);  // the same rows, not read again
    EXPECT_EQ(count(2), 1u);                      // other values: read

    struct Change {
        const char* what;
        std::function<void()> make;
        std::size_t rows;
    } changes[] = {
        {"insert here", [&] { db->execute("INSERT INTO T VALUES ('tres', 5, 0)"); }, 2},
        {"update here", [&] { db->execute("UPDATE T SET b = 1 WHERE a = 'tres'"); }, 1},
        {"commit elsewhere", [&] { other->execute("UPDATE T SET b = 7 WHERE a = 'tres'"); }, 2},
        {"delete elsewhere in a transaction",
         [&] {
             db::Transaction tx(*other);
             other->execute("DELETE FROM T WHERE a = 'tres'");
             tx.commit();
         },
         1},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(count(2), c.rows) << c.what;
    }
    // Schema changes with no row changed: here, then elsewhere.
    db->executeScript("ALTER TABLE T RENAME TO T2");
    EXPECT_EQ(errorOf([&] { db->queryShared(sql, {0}); }), db::kTableNotFound);
    other->executeScript("ALTER TABLE T2 RENAME TO T");
    EXPECT_EQ(count(2), 1u);
    other->executeScript("DROP TABLE T");
    EXPECT_EQ(errorOf([&] { db->queryShared(sql, {0}); }), db::kTableNotFound);
}

TEST(SpanishCollation, NamesSortInSpanishOrderOnEveryConnection) {
    TempDir dir;
    std::string path = makeDatabase(dir);
    {
        auto db = db::Database::open(path);
        db->execute("DELETE FROM T");
        for (const char* name : {"Zambia", "ÑANDÚ", "MÉXICO", "ÁFRICA DEL SUR", "NORUEGA", "nicaragua", "Alemania",
                                 "africa", "México", "ÑANDU", "zanzíbar", "  BLANCOS"})
            db->execute("INSERT INTO T (a) VALUES (?)", {std::string(name)});
    }
    // Accents with their base letter (ties broken by the accent), "Ñ" after
    // "N", case never counts; leading blanks first.
    const std::vector<std::string> expected = {"  BLANCOS", "africa",    "ÁFRICA DEL SUR", "Alemania",
                                               "MÉXICO",    "México",    "nicaragua",      "NORUEGA",
                                               "ÑANDU",     "ÑANDÚ",     "Zambia",         "zanzíbar"};
    // A second connection to the same file sorts the same way.
    for (int connection = 0; connection < 2; ++connection) {
        auto db = db::Database::open(path);
        db::Recordset rs = db->query("SELECT a FROM T ORDER BY a COLLATE SPANISH, rowid");
        std::vector<std::string> names;
        for (; !rs.eof(); rs.moveNext()) names.push_back(rs[0].text());
        EXPECT_EQ(names, expected);
    }
    auto db = db::Database::open(path);
    // Equal without regard to case; an accent still tells two names apart.
    db::Recordset rs = db->query("SELECT 'méxico' = 'MÉXICO' COLLATE SPANISH, 'MEXICO' = 'MÉXICO' COLLATE SPANISH");
    const auto& row = rs.rows()[0];
    EXPECT_EQ(row[0].integer(), 1);
    EXPECT_EQ(row[1].integer(), 0);
}

}  // namespace

// A link met in the middle of a relative path is found on the folders
// walked from the current one, and named from the root as that one is.
TEST(DatabaseOpen, ALinkInTheMiddleOfARelativePathIsNamedFromTheRoot) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "a" / "real" / "c");
    const std::string good = makeDatabase(dir);
    std::filesystem::rename(good, dir.path() / "a" / "real" / "c" / "suite.db");
    std::filesystem::create_symlink("real", dir.path() / "a" / "b");
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    std::string said;
    try {
        db::Database::open("a/b/c/suite.db");
    } catch (const vb::RuntimeError& e) {
        said = std::to_string(e.number) + " " + vb::DescribeError(e);
    }
    EXPECT_EQ(::chdir(here), 0);
    EXPECT_EQ(said, "3044 No se abre la base de datos 'a/b/c/suite.db': '" + dir.file("a/b") +
                        "', en su ruta, es un enlace a 'real', y una base de datos se abre sólo por su propio "
                        "nombre, nunca a través de un enlace.");
}
