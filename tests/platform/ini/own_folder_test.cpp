// The INI in the user's own folder and in the folders an office shares, as
// two members of one group (a member and a co-user) find them.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/ini/profile.h"
#include "platform/files/account_names.h"
#include "platform/files/file_words.h"
#include "platform/files/shared_files.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::kFirstUser;
using test_support::kSecondUser;
using test_support::kSuiteGroup;
using Why = files::Outcome::Refusal;

constexpr uid_t kMember = kFirstUser, kCoUser = kSecondUser;
const std::string kIni = "[Options]\r\nSysPath=/s/\r\n";

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Inside a run as the member: SysPath read and SystemDB written through
// `ini`, 0 when the write landed in `real`, else which step failed.
int ReadAndWrite(const std::string& ini, const fs::path& real) {
    if (ini::GetPrivateProfileString("Options", "SysPath", "", ini) != "/s/") return 1;
    ini::WriteOutcome outcome;
    if (!ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", ini, &outcome)) return 2;
    return outcome.written == real.string() ? 0 : 3;
}

// Runs `body` in a child process of root's; without the power to give a
// file away (CAP_CHOWN) when `mayGiveFiles` is false. Its exit status.
int RunAsRoot(const std::function<int()>& body, bool mayGiveFiles = true) {
    return test_support::RunInChild(
        [&] {
            if (mayGiveFiles) return true;
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2]{};
            if (::syscall(SYS_capget, &header, data) != 0) return false;
            data[0].effective &= ~(1u << CAP_CHOWN);
            return ::syscall(SYS_capset, &header, data) == 0;
        },
        body);
}

struct stat lookAt(const fs::path& file) {
    struct stat st{};
    ::lstat(file.c_str(), &st);
    return st;
}

class OwnFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
        ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
        home = folder(dir.path() / "member", kMember, 0755);
        dotfiles = folder(home / "dotfiles", kMember, 0755);
        windows = folder(dir.path() / "office", 0, 0755) / "WINDOWS";
        folder(windows, 0, 02775, kSuiteGroup);
    }

    // A folder made for `owner` with these bits and group (the owner's own
    // group unless said).
    static fs::path folder(const fs::path& path, uid_t owner, mode_t bits, gid_t group = 0) {
        fs::create_directories(path);
        EXPECT_EQ(::chown(path.c_str(), owner, group ? group : owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), bits), 0);
        return path;
    }
    static fs::path file(const fs::path& path, const std::string& bytes, uid_t owner, mode_t bits,
                         gid_t group = 0) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(::chown(path.c_str(), owner, group ? group : owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), bits), 0);
        return path;
    }
    static void link(const fs::path& to, const fs::path& at, uid_t owner) {
        fs::remove(at);
        fs::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), owner, owner), 0);
    }

    // The member's write of SystemDB into the INI of the Windows folder
    // `windir`, in a process of his: 0 when it is refused at the link `link`
    // leading to `leadsTo` (for `why`), and its read is refused the same way.
    int refusedForMember(const fs::path& windir, const fs::path& link, const fs::path& leadsTo, Why why) {
        return refusedForMember(windir, files::Outcome::ofLink(why, link.string(), leadsTo.string()), ELOOP);
    }
    // The same for any refusal (another's file: `link` the file, `owner`
    // whose), with its cause.
    int refusedForMember(const fs::path& windir, const files::Outcome& wanted, int cause) {
        const fs::path link = wanted.link, leadsTo = wanted.leadsTo;
        return test_support::RunAsUser(kMember, 022, [&] {
            ::setenv("WINDIR", windir.c_str(), 1);
            const std::string ini = ini::InWindowsFolder("QZ512.INI");
            ini::WriteOutcome outcome;
            if (ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", ini, &outcome)) return 1;
            if (outcome.cause != cause) return 2;
            const files::Outcome& r = outcome.refused;
            if (r.link != wanted.link || r.leadsTo != wanted.leadsTo || r.refusal != wanted.refusal ||
                r.owner != wanted.owner)
                return 3;
            const std::string said = files::DescribeRefusedLink(r);
            if (said.find(link.string()) == std::string::npos || said.find(leadsTo.string()) == std::string::npos)
                return 4;
            // Whose file or link decided it is said.
            if (wanted.owner != files::Outcome::kNoOwner && said.find(files::UserName(wanted.owner)) == std::string::npos)
                return 6;
            const ini::ReadResult read = ini::ReadProfileString("Options", "SysPath", ini);
            return read.status == ini::ReadStatus::FileUnreadable && read.refused.link == r.link ? 0 : 5;
        });
    }

    TempDir dir;
    fs::path home, dotfiles, windows;
};

// The member's own folder holds his INI as a link to the office's; a co-user
// puts at the office's name a link to a file of his own that runs as its
// owner (setuid). The member's write never reaches it: the chain leaves
// the member's own folders at the office's, and is refused there, named.
TEST_F(OwnFolder, ACoUsersSetuidFileReachedThroughAMembersLinkStaysHisUntouched) {
    const fs::path win = folder(home / "win", kMember, 0755);
    const fs::path officeIni = file(windows / "QZ512.INI", kIni, 0, 0664, kSuiteGroup);
    link(officeIni, win / "QZ512.INI", kMember);
    const std::string program = "\x7f" "ELF the id program\n[Options]\r\n";
    const fs::path tool = windows / "tool";
    ASSERT_EQ(test_support::RunAsUser(kCoUser, 022, [&] {
                  std::ofstream(tool, std::ios::binary) << program;
                  if (::chmod(tool.c_str(), 04777) != 0) return 1;
                  fs::remove(officeIni);
                  fs::create_symlink(tool, officeIni);
                  return 0;
              }),
              0);
    EXPECT_EQ(refusedForMember(win, win / "QZ512.INI", officeIni, Why::LeavesUsersOwn), 0);
    const struct stat st = lookAt(tool);
    EXPECT_EQ(st.st_uid, kCoUser);
    EXPECT_EQ(st.st_mode & 07777, 04777u);
    EXPECT_EQ(bytesOf(tool), program);
    EXPECT_TRUE(fs::is_symlink(officeIni));
}

// The member's Windows folder is the office's, which the group writes: a
// co-user's link there to the member's notes is never followed, and the
// refusal names it and where it leads.
TEST_F(OwnFolder, AMembersNotesLinkedFromASharedWindowsFolderAreNeverWritten) {
    const fs::path notes = file(home / "notes.txt", "mis notas\n", kMember, 0600);
    ASSERT_EQ(test_support::RunAsUser(kCoUser, 022, [&] {
                  fs::create_symlink(notes, windows / "QZ512.INI");
                  return 0;
              }),
              0);
    EXPECT_EQ(refusedForMember(windows, windows / "QZ512.INI", notes, Why::InSharedFolder), 0);
    EXPECT_EQ(bytesOf(notes), "mis notas\n");
    EXPECT_EQ(lookAt(notes).st_mode & 07777, 0600u);
}

// A Windows folder that the group or others may write, or that another
// user owns, or that is named through a folder others may change, is a
// shared one whatever its name: a link there is refused, also one to the
// member's own file.
TEST_F(OwnFolder, AWindowsFolderOthersMayWriteOrAnotherOwnsIsShared) {
    const fs::path real = dotfiles / "QZ512.INI";
    const fs::path coFolder = folder(dir.path() / "co", kCoUser, 0777);
    struct Case {
        const char* what;
        uid_t owner;
        mode_t bits;
        gid_t group;
        bool throughCoUsersLink;  // WINDIR named through the co-user's link to it
    } cases[] = {
        {"the member's, written by the group", kMember, 0775, kSuiteGroup, false},
        {"the member's, written by others", kMember, 0757, 0, false},
        {"the administrator's", 0, 0755, 0, false},
        {"the co-user's", kCoUser, 0755, 0, false},
        {"the member's, named through the co-user's link", kMember, 0755, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home / "win");
        const fs::path win = folder(home / "win", c.owner, c.bits, c.group);
        file(real, kIni, kMember, 0644);
        link(real, win / "QZ512.INI", kMember);
        fs::path windir = win;
        if (c.throughCoUsersLink) {
            windir = coFolder / "win";
            link(win, windir, kCoUser);
        }
        EXPECT_EQ(refusedForMember(windir, windir / "QZ512.INI", real, Why::InSharedFolder), 0);
        EXPECT_EQ(bytesOf(real), kIni);
    }
}

// In the member's own folder a chain of links is followed only while every
// hop stays in a folder of his own and the file reached is his: one that
// leaves them is refused at the link that leaves, named with where it leads.
TEST_F(OwnFolder, AChainThatLeavesTheUsersOwnIsRefusedAtTheLinkThatLeaves) {
    const fs::path win = folder(home / "win", kMember, 0755);
    const fs::path open = folder(dir.path() / "open", kMember, 0777);
    struct Case {
        const char* what;
        fs::path first;               // where the INI's link leads
        fs::path refusedAt, leadsTo;  // the link refused and where it leads
        fs::path untouched;
        uid_t owner;  // whose file the chain reached, as said
    } cases[] = {
        {"a second hop into the office's folder", dotfiles / "next", dotfiles / "next", windows / "QZ512.INI",
         windows / "QZ512.INI", 0},
        {"root's file in the office's folder", windows / "QZ512.INI", win / "QZ512.INI", windows / "QZ512.INI",
         windows / "QZ512.INI", 0},
        {"a co-user's file in the member's folder", dotfiles / "his.ini", win / "QZ512.INI", dotfiles / "his.ini",
         dotfiles / "his.ini", kCoUser},
        {"a member's folder others may write", open / "QZ512.INI", win / "QZ512.INI", open / "QZ512.INI",
         open / "QZ512.INI", files::Outcome::kNoOwner},
    };
    file(windows / "QZ512.INI", kIni, 0, 0664, kSuiteGroup);
    link(windows / "QZ512.INI", dotfiles / "next", kMember);
    file(dotfiles / "his.ini", kIni, kCoUser, 0666);
    file(open / "QZ512.INI", kIni, kMember, 0644);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link(c.first, win / "QZ512.INI", kMember);
        EXPECT_EQ(refusedForMember(
                      win, files::Outcome::ofLink(Why::LeavesUsersOwn, c.refusedAt.string(), c.leadsTo.string(), c.owner),
                      ELOOP),
                  0);
        EXPECT_EQ(bytesOf(c.untouched), kIni);
    }
}

// The member's own folder is his whatever name reaches it: named with a
// closing slash, through a link to it, or the INI named through another
// name than the Windows folder's. His linked INI is read and written where
// it points, and the file written is the one named.
TEST_F(OwnFolder, AWindowsFolderNamedWithASlashOrAnotherNameIsStillTheUsersOwn) {
    const fs::path own = folder(home / "win", kMember, 0755), real = dotfiles / "QZ512.INI";
    const fs::path alias = home / "alias";
    link(own, alias, kMember);
    struct Case {
        std::string windir;
        fs::path ini;  // empty: the Windows folder's
    } cases[] = {
        {own.string() + "/", {}},
        {alias.string(), {}},
        {own.string() + "/.", {}},
        {own.string(), alias / "QZ512.INI"},
        {alias.string() + "/", own / "QZ512.INI"},
    };
    link(real, own / "QZ512.INI", kMember);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windir + " " + c.ini.string());
        file(real, kIni, kMember, 0640);
        const int status = test_support::RunAsUser(kMember, 022, [&] {
            ::setenv("WINDIR", c.windir.c_str(), 1);
            return ReadAndWrite(c.ini.empty() ? ini::InWindowsFolder("QZ512.INI") : c.ini.string(), real);
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(bytesOf(real), kIni + "SystemDB=/s/QZ512.MDW\r\n");
        EXPECT_EQ(lookAt(real).st_mode & 07777, 0640u);
        EXPECT_TRUE(fs::is_symlink(own / "QZ512.INI"));
    }
}

// A co-user's folder anyone may write holds his link `sel` to a folder of
// the member's; the member's INI is a link through `sel`, named straight,
// from a folder above, or through a link of the member's own. Whatever
// folder of the member's `sel` is pointed at, the chain is refused at the
// link whose text goes through the co-user's folder, and no INI of the
// member's is read or written through it. A sticky folder does not help
// when the co-user owns it or the link in it.
TEST_F(OwnFolder, ACoUsersLinkOnTheWayNeverChoosesWhatTheMemberReadsOrWrites) {
    const fs::path win = folder(home / "win", kMember, 0755);
    const fs::path other = folder(home / "other", kMember, 0755), elsewhere = folder(home / "elsewhere", kMember, 0755);
    const fs::path coFolder = folder(dir.path() / "co", kCoUser, 0777);
    const fs::path coSticky = folder(dir.path() / "costicky", kCoUser, 01777);
    const fs::path rootSticky = folder(dir.path() / "rootsticky", 0, 01777);
    const fs::path alias = home / "alias";
    struct Case {
        const char* what;
        fs::path sel;         // the co-user's link
        std::string text;     // what the member's INI link says
        fs::path refusedAt;   // the link refused
        fs::path leadsTo;     // where it leads, as named
        bool atHisLink = false;  // refused at the co-user's link itself, named as his
    } cases[] = {
        {"named straight", coFolder / "sel", (coFolder / "sel" / "QZ512.INI").string(), win / "QZ512.INI",
         coFolder / "sel" / "QZ512.INI"},
        {"from a folder above", coFolder / "sel", "../../co/sel/QZ512.INI", win / "QZ512.INI",
         win / "../../co/sel/QZ512.INI"},
        {"through the member's own link", coFolder / "sel", "../alias/QZ512.INI", alias, coFolder / "sel"},
        {"in the co-user's sticky folder", coSticky / "sel", (coSticky / "sel" / "QZ512.INI").string(),
         win / "QZ512.INI", coSticky / "sel" / "QZ512.INI"},
        {"his link in root's sticky folder", rootSticky / "sel", (rootSticky / "sel" / "QZ512.INI").string(),
         rootSticky / "sel", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file(other / "QZ512.INI", kIni, kMember, 0644);
        file(elsewhere / "QZ512.INI", kIni, kMember, 0644);
        link(c.sel, alias, kMember);
        fs::remove(win / "QZ512.INI");
        fs::create_symlink(c.text, win / "QZ512.INI");
        ASSERT_EQ(::lchown((win / "QZ512.INI").c_str(), kMember, kMember), 0);
        for (const fs::path& pointed : {other, elsewhere}) {
            ASSERT_EQ(test_support::RunAsUser(kCoUser, 022, [&] {
                          fs::remove(c.sel);
                          fs::create_symlink(pointed, c.sel);
                          return 0;
                      }),
                      0);
            const files::Outcome wanted =
                c.atHisLink ? files::Outcome::ofLink(Why::AnothersLink, c.refusedAt.string(), pointed.string(), kCoUser)
                            : files::Outcome::ofLink(Why::LeavesUsersOwn, c.refusedAt.string(), c.leadsTo.string());
            EXPECT_EQ(refusedForMember(win, wanted, ELOOP), 0) << pointed;
        }
        EXPECT_EQ(bytesOf(other / "QZ512.INI"), kIni);
        EXPECT_EQ(bytesOf(elsewhere / "QZ512.INI"), kIni);
    }
}

// A file of another user's lying in the member's own folder itself (left
// from when the folder was the group's, or put there by the administrator)
// is neither read nor replaced, and the refusal says whose it is.
TEST_F(OwnFolder, AnothersFileInTheMembersOwnFolderIsRefusedAndSaidWhoseItIs) {
    const fs::path win = folder(home / "win", kMember, 0755);
    const fs::path ini = win / "QZ512.INI";
    for (const uid_t owner : {kCoUser, uid_t{0}}) {
        SCOPED_TRACE(owner);
        file(ini, kIni + "DBPath=/co/\r\n", owner, 0666);
        EXPECT_EQ(refusedForMember(win, files::Outcome::ofLink(Why::AnothersFile, ini.string(), {}, owner), EACCES), 0);
        EXPECT_EQ(bytesOf(ini), kIni + "DBPath=/co/\r\n");
        EXPECT_EQ(lookAt(ini).st_uid, owner);
    }
    EXPECT_EQ(files::DescribeRefusedLink(files::Outcome::ofLink(Why::AnothersFile, ini.string(), {}, kCoUser)),
              "el archivo " + ini.string() + " es del usuario " + std::to_string(kCoUser) +
                  ", no del usuario del programa, y en la carpeta propia del usuario no se usa un archivo ajeno");
    // His own is read and written as ever.
    file(ini, kIni, kMember, 0644);
    EXPECT_EQ(test_support::RunAsUser(kMember, 022, [&] {
                  ::setenv("WINDIR", win.c_str(), 1);
                  return ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", ini.string()) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(bytesOf(ini), kIni + "SystemDB=/s/QZ512.MDW\r\n");
}

// A relative link in the member's own folder is read from the link's own
// folder, whatever folder the program runs in (one where the same text
// names another INI of his), and a link of his own met on the way is
// followed: the file read and written, and named, is the one the chain
// reaches, no link and no ".." left in its name.
TEST_F(OwnFolder, ARelativeLinkIsReadFromItsOwnFolderNotTheProgramsAndTheFileWrittenNamed) {
    const fs::path win = folder(home / "win", kMember, 0755), real = dotfiles / "QZ512.INI";
    const fs::path decoy = folder(dir.path() / "decoy", kMember, 0755);
    const fs::path runIn = folder(decoy / "run", kMember, 0755);
    folder(decoy / "dotfiles", kMember, 0755);
    file(decoy / "dotfiles" / "QZ512.INI", "[Options]\r\nSysPath=/decoy/\r\n", kMember, 0644);
    link("dotfiles", home / "alias", kMember);
    for (const std::string text : {"../dotfiles/QZ512.INI", "../alias/QZ512.INI", "./../alias/../dotfiles/QZ512.INI"}) {
        SCOPED_TRACE(text);
        file(real, kIni, kMember, 0644);
        link(text, win / "QZ512.INI", kMember);
        const int status = test_support::RunAsUser(kMember, 022, [&] {
            ::setenv("WINDIR", win.c_str(), 1);
            if (::chdir(runIn.c_str()) != 0) return 9;
            return ReadAndWrite(ini::InWindowsFolder("QZ512.INI"), real);
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(bytesOf(real), kIni + "SystemDB=/s/QZ512.MDW\r\n");
        EXPECT_EQ(bytesOf(decoy / "dotfiles" / "QZ512.INI"), "[Options]\r\nSysPath=/decoy/\r\n");
    }
}

// Root runs the program with a member's Windows folder (sudo -E): the INI
// it writes there stays the member's, with its group and bits, or is made
// his when there was none, and the member's next run reads and writes it.
TEST_F(OwnFolder, RootsRunOverAMembersIniLeavesItHis) {
    const fs::path win = folder(home / "win", kMember, 0700), ini = win / "QZ512.INI";
    struct Case {
        const char* what;
        bool there;
        mode_t bits;
        gid_t group;
    } cases[] = {
        {"his INI, his alone", true, 0600, kMember},
        {"his INI, read by the group", true, 0640, kSuiteGroup},
        {"no INI yet", false, 0600, kMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini);
        if (c.there) file(ini, kIni, kMember, c.bits, c.group);
        EXPECT_EQ(RunAsRoot([&] {
                      ::setenv("WINDIR", win.c_str(), 1);
                      return ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW",
                                                            ini::InWindowsFolder("QZ512.INI"))
                                 ? 0
                                 : 1;
                  }),
                  0);
        const struct stat st = lookAt(ini);
        EXPECT_EQ(st.st_uid, kMember);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.bits);
        if (!c.there) file(ini, "[Options]\r\nSysPath=/s/\r\nSystemDB=/s/QZ512.MDW\r\n", kMember, 0600);
        EXPECT_EQ(test_support::RunAsUser(kMember, 022, [&] {
                      ::setenv("WINDIR", win.c_str(), 1);
                      return ReadAndWrite(ini::InWindowsFolder("QZ512.INI"), ini);
                  }),
                  0);
    }
    // A run that may write there but cannot give the file away replaces
    // nothing, and says whose folder it is.
    file(ini, kIni, kMember, 0600);
    EXPECT_EQ(RunAsRoot(
                  [&] {
                      ::setenv("WINDIR", win.c_str(), 1);
                      ini::WriteOutcome outcome;
                      if (ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW",
                                                         ini::InWindowsFolder("QZ512.INI"), &outcome))
                          return 1;
                      if (outcome.fate.refusal != files::Outcome::Refusal::NotLeftToOwner || outcome.fate.owner != kMember) return 2;
                      const std::string said = ini::DescribeWriteFailure(outcome);
                      return said.find("carpeta propia del usuario " + std::to_string(kMember)) != std::string::npos
                                 ? 0
                                 : 3;
                  },
                  false),
              0);
    EXPECT_EQ(bytesOf(ini), kIni);
    EXPECT_EQ(lookAt(ini).st_uid, kMember);
    EXPECT_EQ(fs::directory_iterator(win)->path(), ini);
}

// The member's own folder (his, written by nobody else) lies in a folder
// his group may write: it is shared for that, and the refusal of his link
// there names the folder others may change and says that it makes his
// Windows folder shared.
TEST_F(OwnFolder, AnOwnFolderInAFolderOthersMayChangeIsSaidSharedForThatFolder) {
    const fs::path open = folder(dir.path() / "group", kMember, 0775, kSuiteGroup);
    const fs::path win = folder(open / "win", kMember, 0700), real = dotfiles / "QZ512.INI";
    file(real, kIni, kMember, 0644);
    link(real, win / "QZ512.INI", kMember);
    EXPECT_EQ(test_support::RunAsUser(kMember, 022, [&] {
                  ::setenv("WINDIR", win.c_str(), 1);
                  ini::WriteOutcome outcome;
                  if (ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW",
                                                     ini::InWindowsFolder("QZ512.INI"), &outcome))
                      return 1;
                  if (outcome.refused.refusal != Why::InSharedFolder || outcome.refused.sharedBy != open.string()) return 2;
                  const std::string said = ini::DescribeWriteFailure(outcome);
                  return said.find("la carpeta " + win.string() + " es compartida porque está en la carpeta " +
                                   open.string() + ", que otros usuarios pueden cambiar") != std::string::npos
                             ? 0
                             : 3;
              }),
              0);
    EXPECT_EQ(bytesOf(real), kIni);
}

// A co-user's INI that all may read, in a sticky Windows folder the group
// shares: the member's setting cannot replace it, and the failure says
// whose file it is beside its cause.
TEST_F(OwnFolder, AnothersIniKeptByAStickyFolderIsSaidWhoseItIs) {
    const fs::path sticky = folder(dir.path() / "sticky", 0, 03775, kSuiteGroup);
    const fs::path ini = file(sticky / "QZ512.INI", kIni, kCoUser, 0644, kSuiteGroup);
    EXPECT_EQ(test_support::RunAsUser(kMember, 022, [&] {
                  ::setenv("WINDIR", sticky.c_str(), 1);
                  ini::WriteOutcome outcome;
                  if (ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW",
                                                     ini::InWindowsFolder("QZ512.INI"), &outcome))
                      return 1;
                  if (!outcome.fate.keptByOwner() || outcome.fate.owner != kCoUser) return 2;
                  const std::string said = ini::DescribeWriteFailure(outcome);
                  return said.find("Permiso denegado") != std::string::npos &&
                                 said.find("es de " + files::UserName(kCoUser)) != std::string::npos
                             ? 0
                             : 3;
              }),
              0);
    EXPECT_EQ(bytesOf(ini), kIni);
    EXPECT_EQ(lookAt(ini).st_uid, kCoUser);
}

}  // namespace
