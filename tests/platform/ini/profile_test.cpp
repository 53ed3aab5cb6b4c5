#include "platform/ini/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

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
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", dir.file("none.ini")), "");
}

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

TEST(IniWrite, ReplacesTheKeyAndKeepsEveryOtherByte) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    std::string before =
        "; suite settings\r\n[Options]\r\nSysPath=/srv/suite/\r\nsystemdb=old\r\nSysUser=Mu\xf1oz\r\n\r\n[Other]\r\nX=1\r\n";
    writeBytes(file, before);
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/srv/suite/QZ512.MDW", file));
    EXPECT_EQ(bytesOf(file),
              "; suite settings\r\n[Options]\r\nSysPath=/srv/suite/\r\nSystemDB=/srv/suite/QZ512.MDW\r\n"
              "SysUser=Mu\xf1oz\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST(IniWrite, AddsKeyToItsSectionOrSectionToTheFile) {
    TempDir dir;
    std::string file = dir.file("QZ512.INI");
    writeBytes(file, "[Options]\r\nSysPath=/s/\r\n\r\n[Other]\r\nX=1");
    ASSERT_TRUE(ini::WritePrivateProfileString("OPTIONS", "SystemDB", "/s/QZ512.MDW", file));
    ASSERT_TRUE(ini::WritePrivateProfileString("New", "K", "v", file));
    EXPECT_EQ(bytesOf(file),
              "[Options]\r\nSysPath=/s/\r\nSystemDB=/s/QZ512.MDW\r\n\r\n[Other]\r\nX=1\r\n[New]\r\nK=v\r\n");

    std::string fresh = dir.file("fresh.ini");
    ASSERT_TRUE(ini::WritePrivateProfileString("Options", "SystemDB", "/a/b\r\nSysPath=/evil/", fresh));
    EXPECT_EQ(bytesOf(fresh), "[Options]\r\nSystemDB=/a/bSysPath=/evil/\r\n");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysPath", "", fresh), "");
}

TEST(IniWrite, UnwritableFolderFailsAndLeavesNothing) {
    TempDir dir;
    EXPECT_FALSE(ini::WritePrivateProfileString("Options", "K", "v", dir.file("no/such/folder/x.ini")));
}

TEST(WindowsFolder, FromWindirElseTheUsersConfigFolder) {
    auto keep = [](const char* name) {
        const char* v = getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    auto windir = keep("WINDIR"), xdg = keep("XDG_CONFIG_HOME"), home = keep("HOME");

    setenv("WINDIR", "/opt/win", 1);
    EXPECT_EQ(ini::InWindowsFolder("QZ512.INI"), "/opt/win/QZ512.INI");
    unsetenv("WINDIR");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ini::WindowsFolder(), "/cfg/velmora");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(ini::InWindowsFolder("QZ512.INI"), "/home/ana/.config/velmora/QZ512.INI");

    for (auto [name, value] : {std::pair{"WINDIR", windir}, {"XDG_CONFIG_HOME", xdg}, {"HOME", home}}) {
        if (value.second)
            setenv(name, value.first.c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
