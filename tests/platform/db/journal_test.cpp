// The journal beside the database in a suite folder the members of a group
// share, sticky as an administrator may set it: a member killed while he
// commits leaves the next member working, and whatever still blocks is said
// with its file and whose it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/as_user.h"
#include "tests/support/private_mount.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::kFirstUser;
using test_support::kSecondUser;

constexpr int kRows = 200;

std::string said(const vb::RuntimeError& e) { return std::to_string(e.number) + " " + vb::DescribeError(e); }

// What `body` says when run as `user` (a RuntimeError said by its number
// and text); "" when all went as it should.
std::string saidAs(uid_t user, const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const int status = test_support::RunAsUser(user, 022, [&] {
        ::close(out[0]);
        std::string words;
        try {
            words = body();
        } catch (const vb::RuntimeError& e) {
            words = said(e);
        }
        (void)!::write(out[1], words.data(), words.size());
        return 0;
    });
    ::close(out[1]);
    std::string words;
    char buffer[1024];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) words.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (status != 0) words += " (status " + std::to_string(status) + ")";
    return words;
}

// A suite's DATA folder shared by the group with `bits`, and its database
// (root's, the group's to write) with a table of kRows rows.
struct SharedData {
    explicit SharedData(mode_t bits) {
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(folder);
        EXPECT_TRUE(test_support::ShareWithGroup(folder, bits));
        {
            auto db = db::Database::create(database);
            db->executeScript(
                "CREATE TABLE T (n INTEGER, v TEXT);"
                "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200)"
                " INSERT INTO T SELECT i, printf('%.300c', 'x') FROM k;");
        }
        EXPECT_EQ(::chown(database.c_str(), 0, test_support::kSuiteGroup), 0);
        EXPECT_EQ(::chmod(database.c_str(), 0664), 0);
    }
    long long count(const char* where) const {
        return db::Database::open(database)->query(std::string("SELECT count(*) FROM T WHERE ") + where)[0].integer();
    }
    TempDir dir;
    fs::path folder = dir.path() / "DATA";
    std::string database = (folder / "velmora.db").string();
    std::string journal = database + "-journal";
};

// The first member's commit: every row changed and as many added;
// `beforeCommit` heard once they are written, before the commit.
void firstMembersCommit(db::Database& db, const std::function<void()>& beforeCommit = {}) {
    db::Transaction tx(db);
    db.execute("UPDATE T SET v = 'first'");
    db.execute("INSERT INTO T SELECT n + 1000, 'first' FROM T");
    if (beforeCommit) beforeCommit();
    tx.commit();
}

std::string secondMembersCommit(const std::string& database) {
    auto db = db::Database::open(database);
    db::Transaction tx(*db);
    db->execute("INSERT INTO T VALUES (-1, 'second')");
    tx.commit();
    return "";
}

std::string pathOf(int fd) {
    char buffer[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Where the first member's run is killed: with his rows written, before
// he commits; as his journal is truncated (the commit's last step, the
// database's pages written); or right after.
enum class KillAt { BeforeCommit, BeforeTruncation, AfterTruncation };
KillAt killAt = KillAt::BeforeTruncation;  // set in the child only

int truncateAndDie(int fd, off_t length) {
    const bool commitPoint = length == 0 && pathOf(fd).ends_with("-journal");
    if (commitPoint && killAt == KillAt::BeforeTruncation) ::raise(SIGKILL);
    const int result = ::ftruncate(fd, length);
    if (commitPoint && killAt == KillAt::AfterTruncation) ::raise(SIGKILL);
    return result;
}

TEST(SharedJournal, AMemberKilledWhileHeCommitsLeavesTheNextOneWorkingAndHisCommitWholeOrNone) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* what;
        KillAt at;
        long long firstRows;  // the first member's rows found after
    } cases[] = {
        {"killed before he commits", KillAt::BeforeCommit, 0},
        {"killed before his commit landed", KillAt::BeforeTruncation, 0},
        {"killed once it landed", KillAt::AfterTruncation, 2 * kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData data(03775);
        const std::string killed = saidAs(kFirstUser, [&] {
            auto db = db::Database::open(data.database);
            killAt = c.at;
            sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
            vfs->xSetSystemCall(vfs, "ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&truncateAndDie));
            firstMembersCommit(*db, [&] {
                if (c.at == KillAt::BeforeCommit) ::raise(SIGKILL);
            });
            return std::string("not killed");
        });
        EXPECT_EQ(killed, " (status " + std::to_string(256 + SIGKILL) + ")");
        struct stat left{};
        ASSERT_EQ(::lstat(data.journal.c_str(), &left), 0);
        EXPECT_EQ(left.st_uid, kFirstUser);
        if (c.at != KillAt::AfterTruncation) {
            EXPECT_GT(left.st_size, 0);
        }
        // The next member opens, finds the database as it was before or
        // after that commit, and commits his own.
        EXPECT_EQ(saidAs(kSecondUser, [&] { return secondMembersCommit(data.database); }), "");
        EXPECT_EQ(db::Database::open(data.database)->query("PRAGMA integrity_check")[0].text(), "ok");
        EXPECT_EQ(data.count("v = 'first'"), c.firstRows);
        EXPECT_EQ(data.count("v = 'second'"), 1);
        EXPECT_EQ(data.count("1"), kRows + c.firstRows / 2 + 1);
        // The journal stays, its owner's, emptied.
        struct stat after{};
        ASSERT_EQ(::lstat(data.journal.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, kFirstUser);
        EXPECT_EQ(after.st_size, 0);
    }
}

// Wherever it is made (a folder that hands on no group, or another group
// than the database's), the journal takes the database's group and never
// more bits than it: the next member writes after the first, and nobody
// writes the journal who may not write the database.
TEST(SharedJournal, TheJournalTakesItsDatabasesGroupAndBitsWhereverItIsMade) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    // A database others may not read keeps its pages from them in the
    // journal too.
    const struct Case {
        mode_t folderBits, databaseBits, journalBits;
        gid_t databaseGroup;
    } cases[] = {{01775, 0664, 0664, test_support::kSuiteGroup},
                 {0775, 0664, 0664, test_support::kSuiteGroup},
                 {03775, 0664, 0664, test_support::kSuiteGroup},
                 {02775, 0660, 0660, test_support::kSuiteGroup},
                 {03775, 0664, 0664, kFirstUser}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.folderBits) + " " + std::to_string(c.databaseBits) + " " +
                     std::to_string(c.databaseGroup));
        SharedData data(c.folderBits);
        ASSERT_EQ(::chown(data.database.c_str(), 0, c.databaseGroup), 0);
        ASSERT_EQ(::chmod(data.database.c_str(), c.databaseBits), 0);
        // Made anew by the member's run, not left from the database's making.
        fs::remove(data.journal);
        EXPECT_EQ(saidAs(kFirstUser,
                         [&] {
                             auto db = db::Database::open(data.database);
                             firstMembersCommit(*db);
                             return std::string();
                         }),
                  "");
        struct stat made{};
        ASSERT_EQ(::lstat(data.journal.c_str(), &made), 0);
        EXPECT_EQ(made.st_gid, c.databaseGroup);
        EXPECT_EQ(made.st_mode & 07777, c.journalBits);
        if (c.databaseGroup != test_support::kSuiteGroup) continue;
        EXPECT_EQ(saidAs(kSecondUser, [&] { return secondMembersCommit(data.database); }), "");
        EXPECT_EQ(data.count("v = 'second'"), 1);
    }
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A journal that someone may write who may not write the database is
// never rolled into it: the open is refused, naming the journal and whose
// it is, and neither file changes.
TEST(SharedJournal, AJournalWiderThanItsDatabaseIsNeverPlayedBack) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* what;
        uid_t journalOwner;
        gid_t journalGroup;
        mode_t journalBits;
        uid_t databaseOwner;
        gid_t databaseGroup;
        mode_t databaseBits;
        uid_t opener;
    } cases[] = {
        {"the group may write the journal, not the database", kFirstUser, test_support::kSuiteGroup, 0664, 0,
         test_support::kSuiteGroup, 0644, 0},
        {"everyone may write the journal", kFirstUser, test_support::kSuiteGroup, 0666, 0, test_support::kSuiteGroup,
         0664, kSecondUser},
        {"another group may write the journal", kFirstUser, kFirstUser, 0664, 0, test_support::kSuiteGroup, 0664,
         kSecondUser},
        {"another's journal over a database he may not write", kSecondUser, kSecondUser, 0644, kFirstUser, kFirstUser,
         0644, kFirstUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData data(03775);
        // A commit killed once its pages reached the database: the journal
        // left holds the pages that would undo it.
        EXPECT_EQ(saidAs(kFirstUser,
                         [&] {
                             auto db = db::Database::open(data.database);
                             killAt = KillAt::BeforeTruncation;
                             sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
                             vfs->xSetSystemCall(vfs, "ftruncate",
                                                 reinterpret_cast<sqlite3_syscall_ptr>(&truncateAndDie));
                             firstMembersCommit(*db);
                             return std::string("not killed");
                         }),
                  " (status " + std::to_string(256 + SIGKILL) + ")");
        ASSERT_EQ(::chown(data.journal.c_str(), c.journalOwner, c.journalGroup), 0);
        ASSERT_EQ(::chmod(data.journal.c_str(), c.journalBits), 0);
        ASSERT_EQ(::chown(data.database.c_str(), c.databaseOwner, c.databaseGroup), 0);
        ASSERT_EQ(::chmod(data.database.c_str(), c.databaseBits), 0);
        const std::string database = bytesOf(data.database), journal = bytesOf(data.journal);
        ASSERT_GT(journal.size(), 0u);
        EXPECT_EQ(saidAs(c.opener, [&] { return secondMembersCommit(data.database); }),
                  "3051 No se puede abrir el archivo '" + data.database +
                      "': está en uso por otro usuario o no tiene permiso para leerlo o escribir en él. No se usa el "
                      "diario de la base de datos, '" +
                      data.journal + "', que es del usuario " + std::to_string(c.journalOwner) + " y del grupo " +
                      std::to_string(c.journalGroup) +
                      ": puede escribir en él quien no puede escribir en la base de datos, y lo que tuviera se "
                      "pondría en ella. Quien administre la carpeta debe revisarlo y quitarlo.");
        EXPECT_TRUE(bytesOf(data.database) == database);
        EXPECT_TRUE(bytesOf(data.journal) == journal);
    }
}

// A journal the member may not write (another's, made by a program that
// gave it no group to share) is said with its name and whose it is, at the
// open when it holds an unfinished write, at the write when it is empty.
TEST(SharedJournal, AJournalTheMemberCannotWriteIsNamedWithItsOwner) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"holding an unfinished write", std::string(4096, '\xd9')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData data(03775);
        std::ofstream(data.journal, std::ios::binary) << c.bytes;
        ASSERT_EQ(::chown(data.journal.c_str(), kFirstUser, test_support::kSuiteGroup), 0);
        ASSERT_EQ(::chmod(data.journal.c_str(), 0644), 0);
        const std::string words = saidAs(kSecondUser, [&] { return secondMembersCommit(data.database); });
        EXPECT_EQ(words, "3051 No se puede abrir el archivo '" + data.database +
                             "': está en uso por otro usuario o no tiene permiso para leerlo o escribir en él. Lo "
                             "impide el diario de la base de datos, '" +
                             data.journal + "', que es del usuario " + std::to_string(kFirstUser) + " y del grupo " +
                             std::to_string(test_support::kSuiteGroup) + ", y en el que este usuario no puede escribir.");
        EXPECT_EQ(data.count("v = 'second'"), 0);
    }
}

// A link at the journal's name is never written through: refused and said,
// whether it stood there before the open or was put there after it.
TEST(SharedJournal, ALinkAtTheJournalsNameIsRefusedAndSaid) {
    const struct Case {
        const char* what;
        bool afterOpen;
    } cases[] = {{"before the open", false}, {"after the open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData data(03775);
        const std::string target = data.dir.file("mine.txt");
        std::ofstream(target) << "mío";
        const auto plant = [&] {
            std::error_code ec;
            fs::remove(data.journal, ec);
            fs::create_symlink(target, data.journal);
        };
        if (!c.afterOpen) plant();
        std::string words;
        try {
            auto db = db::Database::open(data.database);
            plant();
            db::Transaction tx(*db);
            db->execute("INSERT INTO T VALUES (-1, 'second')");
            tx.commit();
        } catch (const vb::RuntimeError& e) {
            words = said(e);
        }
        EXPECT_EQ(words, "3044 No se abre la base de datos '" + data.database + "': su diario '" + data.journal +
                             "' es un enlace a '" + target +
                             "', y el diario se escribe sólo en un archivo con su propio nombre, nunca a través de "
                             "un enlace.");
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mío");
        fs::remove(data.journal);
        EXPECT_EQ(data.count("v = 'second'"), 0);
    }
}

// A pipe or a folder at the journal's name is said at once, never waited on.
TEST(SharedJournal, SomethingThatIsNoFileAtTheJournalsNameIsSaidAtOnce) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* what;
        std::function<int(const char*)> make;
    } cases[] = {
        {"a pipe", [](const char* at) { return ::mkfifo(at, 0666); }},
        {"a folder", [](const char* at) { return ::mkdir(at, 0777); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData data(03775);
        ASSERT_EQ(c.make(data.journal.c_str()), 0);
        EXPECT_EQ(saidAs(kFirstUser,
                         [&] {
                             ::alarm(20);
                             return secondMembersCommit(data.database);
                         }),
                  "3051 No se puede abrir el archivo '" + data.database +
                      "': está en uso por otro usuario o no tiene permiso para leerlo o escribir en él. En el lugar "
                      "del diario de la base de datos, '" +
                      data.journal + "', hay algo que no es un archivo, del usuario root (0) y del grupo " +
                      std::to_string(test_support::kSuiteGroup) + ".");
    }
}

// The device failing a read is said as a disk error naming the file, not
// as a damaged database, whether it fails every read or a single one.
int failingReads = 0;
ssize_t failingRead(int fd, void* buffer, size_t count) {
    if (failingReads > 0) return --failingReads, errno = EIO, -1;
    return ::read(fd, buffer, count);
}
ssize_t failingPread(int fd, void* buffer, size_t count, off_t at) {
    if (failingReads > 0) return --failingReads, errno = EIO, -1;
    return ::pread(fd, buffer, count, at);
}

TEST(SharedJournal, ADeviceThatFailsAReadIsADiskErrorNotADamagedFile) {
    for (const int reads : {1 << 30, 1}) {
        SCOPED_TRACE(reads == 1 ? "a single read fails" : "every read fails");
        SharedData data(02775);
        auto db = db::Database::open(data.database);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        for (const char* name : {"pread", "pread64"})
            vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(&failingPread));
        vfs->xSetSystemCall(vfs, "read", reinterpret_cast<sqlite3_syscall_ptr>(&failingRead));
        // Another connection's commit makes this one read the file again.
        db::Database::open(data.database)->execute("UPDATE T SET v = 'changed' WHERE n = 1");
        failingReads = reads;
        std::string words;
        try {
            db->query("SELECT count(*) FROM T WHERE v = 'x'");
        } catch (const vb::RuntimeError& e) {
            words = said(e);
        }
        failingReads = 0;
        for (const char* name : {"pread", "pread64", "read"}) vfs->xSetSystemCall(vfs, name, nullptr);
        EXPECT_EQ(words, "3043 Error del disco al leer o escribir la base de datos. No se pudo leer el archivo '" +
                             fs::canonical(data.database).string() + "': Error de E/S en el dispositivo.");
    }
}

}  // namespace

// Where the made journal cannot be given its name through the system's
// process files (out of reach here) by a member without root's power to
// link a descriptor itself, it is made under a temporary name of
// its own and linked in, with its database's group and bits all the same,
// rather than left for the engine, which would make it with its opener's
// group for anyone in that group to write into the database through it.
TEST(SharedJournal, AJournalIsMadeRightWithoutTheProcessFiles) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to give the database its group";
    SharedData data(02775);
    const test_support::PrivateTmpfs noProcesses("/proc", test_support::PrivateTmpfs::Access::ReadOnly);
    if (!noProcesses.mounted()) GTEST_SKIP() << noProcesses.problem();
    // A member, who may not link a descriptor itself as root may.
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022,
                                      [&] {
                                          db::Database::open(data.database);
                                          return 0;
                                      }),
              0);
    struct stat st{};
    ASSERT_EQ(::lstat(data.journal.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_nlink, 1u);
    for (const auto& e : fs::directory_iterator(data.folder))
        EXPECT_TRUE(e.path() == data.database || e.path() == data.journal) << e.path();
}
