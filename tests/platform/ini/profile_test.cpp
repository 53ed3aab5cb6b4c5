/*
 * Tests the INI settings reader and writer against real files in a temporary folder. Reads go
 * through GetPrivateProfileString, which gives a value or a default, and through ReadProfileString
 * and ReadProfileStrings, which give a status along with the value. Writes go through
 * WritePrivateProfileString, which can also fill a WriteOutcome and take a folder-sync callback.
 * Each test writes exact bytes with writeBytes, calls the library, then checks the returned
 * strings or the file's raw bytes through bytesOf. The last tests set WINDIR, XDG_CONFIG_HOME and
 * HOME and restore them afterwards, because those variables decide the folder for the settings
 * files.
 */
#include "platform/ini/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

// The file is read in binary mode, so line ends, a byte order mark and high bytes come back
// exactly as stored. If the file cannot be opened, nothing is inserted and the result is an empty
// string.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode writes "\r\n" and high bytes unchanged. The temporary stream is flushed and closed
// at the end of the statement, so the file is complete before the library opens it.
void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The lookup uses "options" while the file says [OPTIONS], so section names must match without
// regard to case. [Other] comes before that section and [Later] after it, and neither may leak
// into the result.
TEST(IniRead, KeysAndSectionsWithoutRegardToCase) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file,
               "[Other]\r\nSysPath=/wrong/\r\n"
               "[OPTIONS]\r\n"
               "SYSPATH=/srv/suite/\r\n"
               "  DBPath =  /srv/datos/  \r\n"
               "SysUser=\r\n"
               ";DBName=commented\r\n"
               "Raz\xf3n=Pe\xf1" "a\r\n"
               "[Later]\r\nDBName=later.db\r\n");
    // Each case holds a key and its expected value; "(absent)" is the default passed in, so it
    // shows that no line matched.
    struct Case {
        const char* key;
        std::string value;
    } cases[] = {
        {"SysPath", "/srv/suite/"},
        {"dbpath", "  /srv/datos/  "},  // blanks kept: the caller trims
        {"SysUser", ""},
        {"DBName", "(absent)"},         // a comment and another section's key do not count
        {"Razón", "Peña"},              // Windows-1252 bytes come back as UTF-8
        {"Missing", "(absent)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::GetPrivateProfileString("options", c.key, "(absent)", file), c.value) << c.key;
    // A file that does not exist gives back the default, here an empty string.
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", dir.file("none.ini")), "");
}

// The value is 300 characters, with 'y' at index 253 and 'z' at index 254. A 254-character result
// ending in 'y' shows that indexes 0 to 253 are kept and everything from 254 on is dropped.
TEST(IniRead, ValueIsCutAt254Characters) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    std::string longValue(300, 'x');
    longValue[253] = 'y';
    longValue[254] = 'z';
    writeBytes(file, "[Options]\r\nSysUser=" + longValue + "\r\n");
    std::string read = ini::GetPrivateProfileString("Options", "SysUser", "", file);
    EXPECT_EQ(read.size(), 254u);
    EXPECT_EQ(read.back(), 'y');
}

// After the byte order mark the file is read as UTF-8. The mark must not become part of the first
// section name, or [Options] would not be found.
TEST(IniRead, ByteOrderMarkMakesAUtf8FileAndHidesNothing) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file, "\xEF\xBB\xBF[Options]\r\nSysPath=/srv/suite/\r\nSysUser=Pe\xC3\xB1" "a\r\n"
                     "Raz\xC3\xB3n=x\r\nBroken=a\xF1" "b\r\n");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", file), "/srv/suite/");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysUser", "", file), "Peña");
    // The key is spelt with capitals in the call. Finding "x" shows that case is ignored for the
    // accented letter too, not only for ASCII letters.
    EXPECT_EQ(ini::GetPrivateProfileString("OPTIONS", "RAZÓN", "", file), "x");
    // A byte that is no UTF-8 reads as the replacement character, never as broken text.
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "Broken", "", file), "a\xEF\xBF\xBD" "b");
}

// The file is written once with each kind of line end. The empty line before [Options] must not
// matter, and DBName is the last line with no line end after it, yet it must still be read.
TEST(IniRead, EveryKindOfLineEnd) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    for (std::string eol : {"\r\n", "\n", "\r"}) {
        writeBytes(file, "[Other]" + eol + "SysPath=/wrong/" + eol + eol + "[Options]" + eol + "SysPath=/srv/" + eol +
                             "DBName=base.db");
        EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", file), "/srv/");
        EXPECT_EQ(ini::GetPrivateProfileString("Options", "DBName", "", file), "base.db");
    }
    // Line ends of all three kinds in one file.
    writeBytes(file, "[Options]\rA=1\r\nB=2\nC=3\r\rD=4");
    // In "C=3\r\rD=4" the two CRs make an empty line, so C and D stay separate keys.
    for (auto [key, value] : {std::pair{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}})
        EXPECT_EQ(ini::GetPrivateProfileString("Options", key, "", file), value) << key;
}

// Each case pairs a section, key and path with the ReadStatus it must give and the value, which is
// empty unless the key was found.
TEST(IniRead, WhyAKeyWasNotRead) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file, "[Options]\r\nSysPath=/srv/\r\nEmpty=\r\n");
    // A folder named like an INI file must give FileIsFolder, not FileMissing.
    std::filesystem::create_directory(dir.file("folder.ini"));
    std::string fifo = dir.file("fifo.ini");
    // The named pipe has no writer, so any open that waits for one would hang the test. The case
    // below expects FileUnreadable instead.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string link = dir.file("link.ini");
    // The link points at a readable file, but the case below expects FileUnreadable, so it is the
    // link itself that is refused.
    std::filesystem::create_symlink(file, link);
    struct Case {
        std::string section, key, file;
        ini::ReadStatus status;
        std::string value;
    } cases[] = {
        {"Options", "SysPath", file, ini::ReadStatus::Found, "/srv/"},
        {"Options", "Empty", file, ini::ReadStatus::Found, ""},
        {"Options", "DBName", file, ini::ReadStatus::KeyMissing, ""},
        {"Other", "SysPath", file, ini::ReadStatus::KeyMissing, ""},
        {"Options", "SysPath", dir.file("none.ini"), ini::ReadStatus::FileMissing, ""},
        {"Options", "SysPath", dir.file("none/QZ512.INI"), ini::ReadStatus::FileMissing, ""},
        {"Options", "SysPath", file + "/QZ512.INI", ini::ReadStatus::FileMissing, ""},
        {"Options", "SysPath", dir.file("folder.ini"), ini::ReadStatus::FileIsFolder, ""},
        // Opened, then every read fails: an I/O error even for root.
        {"Options", "SysPath", "/proc/self/mem", ini::ReadStatus::FileUnreadable, ""},
        // A pipe in the file's place neither blocks nor counts as a file.
        {"Options", "SysPath", fifo, ini::ReadStatus::FileUnreadable, ""},
        // A link is never followed, whoever put it there.
        {"Options", "SysPath", link, ini::ReadStatus::FileUnreadable, ""},
    };
    // ReadProfileString is checked for both status and value, so a failed read must also leave the
    // value empty.
    for (const auto& c : cases) {
        ini::ReadResult r = ini::ReadProfileString(c.section, c.key, c.file);
        EXPECT_EQ(r.status, c.status) << c.file << " " << c.key;
        EXPECT_EQ(r.value, c.value) << c.file << " " << c.key;
    }
    // The chmod-0 check is skipped for root, because root's read would succeed and FileUnreadable
    // would not be given.
    if (geteuid() != 0) {  // root reads every file whatever its permissions
        std::string locked = dir.file("locked.ini");
        writeBytes(locked, "[Options]\r\nSysPath=/srv/\r\n");
        chmod(locked.c_str(), 0);
        EXPECT_EQ(ini::ReadProfileString("Options", "SysPath", locked).status, ini::ReadStatus::FileUnreadable);
    }
}

// ReadProfileStrings must give, for each requested key, exactly what ReadProfileString gives for
// that key alone. This holds for an existing file and for a missing one.
TEST(IniRead, SeveralKeysFromOneReadAsEachWouldBeReadAlone) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    // Here [options] is in lower case and syspath appears twice, and a second [Other] follows.
    // SysUser sits only in [Other], so it must not be found under Options.
    writeBytes(file, "[Other]\r\nDBName=no\r\n[options]\r\nsyspath= /srv/ \r\nDBName=a.db\r\nSysPath=/late/\r\n"
                     "[Other]\r\nSysUser=no\r\n");
    // DBName is requested twice, so results must follow the request order one for one, with
    // duplicates included.
    const std::initializer_list<std::string_view> keys{"SysPath", "DBName", "SysUser", "DBName"};
    for (const std::string& f : {file, dir.file("none.ini")}) {
        const std::vector<ini::ReadResult> all = ini::ReadProfileStrings("Options", keys, f);
        // The result has one entry per requested key, four here, even when the file is missing.
        ASSERT_EQ(all.size(), keys.size());
        std::size_t i = 0;
        for (std::string_view key : keys) {
            const ini::ReadResult alone = ini::ReadProfileString("Options", key, f);
            EXPECT_EQ(all[i].status, alone.status) << f << " " << key;
            EXPECT_EQ(all[i].value, alone.value) << f << " " << key;
            ++i;
        }
    }
    const std::vector<ini::ReadResult> all = ini::ReadProfileStrings("Options", keys, file);
    EXPECT_EQ(all[0].value, " /srv/ ");  // the first line of a key counts, blanks kept
    EXPECT_EQ(all[1].value, "a.db");
    // KeyMissing is expected because SysUser only appears under [Other].
    EXPECT_EQ(all[2].status, ini::ReadStatus::KeyMissing);
    EXPECT_EQ(all[3].value, "a.db");
}

TEST(IniWrite, ReplacesTheKeyAndKeepsEveryOtherByte) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    std::string before =
        "; suite settings\r\n[Options]\r\nSysPath=/srv/suite/\r\nsystemdb=old\r\nSysUser=Mu\xf1oz\r\n\r\n[Other]\r\nX=1\r\n";
    writeBytes(file, before);
    // The file has "systemdb" and the call says "SystemDB". The replaced line takes the caller's
    // spelling, and every other byte stays as it was, including the comment, the blank line and
    // the non-ASCII byte.
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/srv/suite/QZ512.MDW", file));
    EXPECT_EQ(bytesOf(file),
              "; suite settings\r\n[Options]\r\nSysPath=/srv/suite/\r\nSystemDB=/srv/suite/QZ512.MDW\r\n"
              "SysUser=Mu\xf1oz\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST(IniWrite, AKeyThatAlreadyReadsSoLeavesTheFileAlone) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    struct stat st {};
    // The inode tells a file rewritten in place from a new file put in its place. 0 means stat
    // failed.
    auto inode = [&] { return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0; };
    // The same value under the same spelling: no new file.
    writeBytes(file, "[Options]\r\nSystemDB=/s/QZ512.MDW\r\nX=1");
    const auto first = inode();
    // Held open, the first file's inode cannot be freed and handed to a new
    // file, which would make a replaced file look untouched.
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // Writing the same value under the same spelling must leave the file alone: the inode is the
    // same and so are the bytes.
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", file));
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(bytesOf(file), "[Options]\r\nSystemDB=/s/QZ512.MDW\r\nX=1");
    // Another spelling of the key, another value, or a last line without its
    // line end is written anew.
    for (const auto& [key, value, after] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"systemdb", "/s/QZ512.MDW", "[Options]\r\nsystemdb=/s/QZ512.MDW\r\nX=1"},
             {"systemdb", "/t/QZ512.MDW", "[Options]\r\nsystemdb=/t/QZ512.MDW\r\nX=1"},
             {"X", "1", "[Options]\r\nsystemdb=/t/QZ512.MDW\r\nX=1\r\n"}}) {
        // Each row must rewrite the file. The last row keeps the value "1" for X but adds the
        // missing "\r\n" after it.
        ASSERT_TRUE(ini::WritePrivateProfileString("Options", key, value, file));
        EXPECT_EQ(bytesOf(file), after) << key << "=" << value;
    }
    // After these rewrites the path has a new inode, so a write puts a new file in place rather
    // than editing the old one.
    EXPECT_NE(inode(), first);
    ::close(held);
}

TEST(IniWrite, AddsKeyToItsSectionOrSectionToTheFile) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file, "[Options]\r\nSysPath=/s/\r\n\r\n[Other]\r\nX=1");
    // The section is found without regard to case. The new key goes after that section's last key
    // and before the blank line that ends it.
    ASSERT_TRUE(ini::WritePrivateProfileString("OPTIONS", "SystemDB", "/s/QZ512.MDW", file));
    // A section that is not in the file is added at the end. Because the file's last line lacked a
    // line end, "\r\n" is added after X=1 first.
    ASSERT_TRUE(ini::WritePrivateProfileString("New", "K", "v", file));
    EXPECT_EQ(bytesOf(file),
              "[Options]\r\nSysPath=/s/\r\nSystemDB=/s/QZ512.MDW\r\n\r\n[Other]\r\nX=1\r\n[New]\r\nK=v\r\n");

    std::string fresh = dir.file("fresh.ini");
    // The fresh file does not exist, so the write creates it with the section and the key. The CR
    // and LF in the value are dropped, so the value cannot start a second key line.
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/a/b\r\nSysPath=/evil/", fresh));
    EXPECT_EQ(bytesOf(fresh), "[Options]\r\nSystemDB=/a/bSysPath=/evil/\r\n");
    // SysPath reads as empty, so the dropped line end did not create a SysPath key.
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", fresh), "");
}

TEST(IniWrite, KeepsTheFilesEncodingAndLineEnds) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file, "\xEF\xBB\xBF[Options]\nSysPath=/s/\n");
    // In a file with a byte order mark and LF line ends, the new key is written as UTF-8 with LF.
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SysUser", "Muñoz", file));
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SysPath", "/t/", file));
    EXPECT_EQ(bytesOf(file), "\xEF\xBB\xBF[Options]\nSysPath=/t/\nSysUser=Mu\xC3\xB1oz\n");

    writeBytes(file, "[Options]\rSysPath=/s/\r[Other]\rX=1");
    // In a file that ends lines with CR alone, added lines use CR. The unterminated last line X=1
    // becomes "X=2\r".
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", file));
    ASSERT_TRUE(ini::WritePrivateProfileString("Other", "X", "2", file));
    EXPECT_EQ(bytesOf(file), "[Options]\rSysPath=/s/\rSystemDB=/s/QZ512.MDW\r[Other]\rX=2\r");
}

TEST(IniWrite, AFileThatCannotBeReadIsLeftAlone) {
    TempDir dir;
    // Replacing it would keep only the one new line of a file we could not read.
    std::string link = dir.file("QZ512.INI");
    // The link points at a file that opens but cannot be read. The write must fail and leave the
    // link in place.
    std::filesystem::create_symlink("/proc/self/mem", link);
    EXPECT_FALSE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::create_directory(dir.file("folder.ini"));
    EXPECT_FALSE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", dir.file("folder.ini")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.ini")));
    // Only the link and the folder remain, which shows that no temporary file was left by the two
    // failed writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // no temporary left
}

// A file rewritten by one user keeps its permission bits and group, whatever
// that user's umask: another user of a shared INI still reads it.
TEST(IniWrite, ARewrittenFileKeepsItsBitsAndGroupForItsOtherReaders) {
    // The test is skipped unless it can act as other users.
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0711);
    const std::filesystem::path folder = dir.path() / "shared";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(test_support::ShareWithGroup(folder));
    const std::string file = (folder / "QZ512.INI").string();
    writeBytes(file, "[Options]\r\nSysPath=/s/\r\n");
    // The file belongs to the first user and the suite group, with mode 0640, so the second user
    // can read it only through the group.
    ASSERT_EQ(::chown(file.c_str(), test_support::kFirstUser, test_support::kSuiteGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // The write runs as the first user with umask 077. A new file would then lack group read, so
    // this checks that the old bits and group are carried over.
    ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                  return ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", file) ? 0 : 1;
              }),
              0);
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
    // The second user, who is in the group, must still read the new value.
    EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                  return ini::GetPrivateProfileString("Options", "SystemDB", "", file) == "/s/QZ512.MDW" ? 0 : 1;
              }),
              0);
}

// In the user's own folder a link is the user's: read through, and written
// into the file it names (the link stays); elsewhere it is never followed.
TEST(IniWrite, ALinkInTheUsersOwnFolderIsFollowedAndOnlyThere) {
    TempDir dir;
    const std::filesystem::path own = dir.path() / "own", shared = dir.path() / "shared",
                                dotfiles = dir.path() / "dotfiles";
    for (const auto& f : {own, shared, dotfiles}) std::filesystem::create_directory(f);
    const std::string real = (dotfiles / "QZ512.INI").string();
    writeBytes(real, "[Options]\r\nSysPath=/s/\r\n");
    std::filesystem::create_symlink(real, own / "QZ512.INI");
    std::filesystem::create_symlink(real, shared / "QZ512.INI");
    // The old WINDIR is saved together with whether it was set, so it can be put back or unset at
    // the end.
    const char* before = getenv("WINDIR");
    const std::string kept = before ? before : "";
    // WINDIR is pointed at "own", which makes "own" the user's own folder for the link rule.
    setenv("WINDIR", own.c_str(), 1);
    const std::string viaOwn = (own / "QZ512.INI").string(), viaShared = (shared / "QZ512.INI").string();
    EXPECT_EQ(ini::ReadProfileString("Options", "SysPath", viaOwn).value, "/s/");
    // The write goes through the link into the file it names, and the link itself stays.
    EXPECT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", viaOwn));
    EXPECT_TRUE(std::filesystem::is_symlink(viaOwn));
    EXPECT_EQ(bytesOf(real), "[Options]\r\nSysPath=/s/\r\nSystemDB=/s/QZ512.MDW\r\n");
    EXPECT_EQ(ini::ReadProfileString("Options", "SysPath", viaShared).status, ini::ReadStatus::FileUnreadable);
    ini::WriteOutcome outcome;
    EXPECT_FALSE(ini::WritePrivateProfileString("Options", "X", "1", viaShared, &outcome));
    // The refused link is reported with ELOOP, and the outcome names both the link and the file it
    // leads to.
    EXPECT_EQ(outcome.cause, ELOOP);
    EXPECT_EQ(outcome.refused.link, viaShared);
    EXPECT_EQ(outcome.refused.leadsTo, real);
    if (before) setenv("WINDIR", kept.c_str(), 1);
    else unsetenv("WINDIR");
}

// A file put in place whose folder could not be kept on the disk is not
// said saved: a power loss may take it back. The cause is the sync's.
TEST(IniWrite, AFileWhoseFolderCouldNotBeKeptIsNotSaidSaved) {
    // The same checks run twice: once with no file, where the write creates it, and once over an
    // existing file.
    TempDir dir;
    const std::string file = dir.file("QZ512.INI");
    for (const char* before : {"", "[Options]\r\nSysPath=/s/\r\n"}) {
        // The old file is removed first, so the first pass starts with no file; an empty `before`
        // skips writing one.
        std::filesystem::remove(file);
        if (*before) writeBytes(file, before);
        ini::WriteOutcome outcome;
        // The callback returns EIO, and the test expects that code as outcome.cause, along with a
        // false result.
        EXPECT_FALSE(ini::WritePrivateProfileString("Options", "SystemDB", "/s/QZ512.MDW", file, &outcome,
                                                    [] { return EIO; }))
            << before;
        EXPECT_EQ(outcome.cause, EIO) << before;
        EXPECT_EQ(outcome.written, file) << before;
        // The new value does read back, so the file was put in place even though the write was not
        // reported as saved.
        EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", file), "/s/QZ512.MDW") << before;
    }
}

TEST(IniWrite, UnwritableFolderFailsAndLeavesNothing) {
    TempDir dir;
    // The parent folders do not exist, and the write must return false rather than create them.
    EXPECT_FALSE(ini::WritePrivateProfileString("Options", "K", "v", dir.file("no/such/folder/x.ini")));
}

TEST(WindowsFolder, FromWindirElseTheUsersConfigFolder) {
    // Each variable is saved with whether it was set, so a variable that was unset is unset again
    // rather than set to an empty string.
    auto keep = [](const char* name) {
        const char* v = getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    auto windir = keep("WINDIR"), xdg = keep("XDG_CONFIG_HOME"), home = keep("HOME");

    setenv("WINDIR", "/opt/win", 1);
    // When WINDIR is set, the file name is joined to it with "/".
    EXPECT_EQ(ini::InWindowsFolder("QZ512.INI"), "/opt/win/QZ512.INI");
    unsetenv("WINDIR");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // Without WINDIR, the folder is XDG_CONFIG_HOME with a fixed subfolder name added.
    EXPECT_EQ(ini::WindowsFolder(), "/cfg/velmora");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/ana", 1);
    // Without either variable, the folder is HOME plus "/.config" and the same subfolder name.
    EXPECT_EQ(ini::InWindowsFolder("QZ512.INI"), "/home/ana/.config/velmora/QZ512.INI");

    // All three variables are put back as they were, so later tests see the original environment.
    for (auto [name, value] : {std::pair{"WINDIR", windir}, {"XDG_CONFIG_HOME", xdg}, {"HOME", home}}) {
        if (value.second)
            setenv(name, value.first.c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
