// "&Validar" by one member of a shared suite after another: the list the
// other left is replaced whenever the folder lets it, written in place where
// a sticky folder keeps it its owner's, and what cannot be written is said
// naming the list and what stands in its way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "frm938_fixture.h"
#include "tests/support/as_user.h"

namespace {

namespace fs = std::filesystem;
using frm938test::Frm938Fixture;

TEST_F(Frm938Fixture, AMemberValidatesWhateverAnotherLeftAtTheListsName) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    decemberIndex("100");
    ::chmod(dir_.path().c_str(), 0711);
    const fs::path suite = dir_.path() / "suite938";
    fs::create_directory(suite);
    ASSERT_TRUE(test_support::ShareWithGroup(suite));
    state().gSysPath = suite.string() + "/";
    const fs::path list = suite / "Mens.txt";
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string said;  // the message Validar ends with
    } cases[] = {
        {"another member's list, writable by its owner alone",
         [&] {
             std::ofstream(list, std::ios::binary) << "old\r\n";
             ::chmod(list.c_str(), 0644);
         },
         "Debe seleccionar un Contribuyente."},
        {"a folder", [&] { fs::create_directory(list); },
         "Error de acceso a la ruta o al archivo (con ese nombre hay una carpeta, que no se reemplaza): " +
             list.string() + "\n75"},
    };
    for (const Case& c : cases) {
        fs::remove_all(list);
        c.plant();
        auto f = openForm(0);
        platform_.clearMessages();
        EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                      f->CmdValidar.userClick();
                      if (platform_.prompts().empty()) return 1;
                      return platform_.prompts().back() == c.said ? 0 : 2;
                  }),
                  0)
            << c.what;
        f->unload();
    }
}

// A system folder with the sticky bit (3775): only a file's owner may
// replace it there. The first member validates, then the second, then the
// first again: each time the list is written (in place, the first member's
// file with its bits), and Validar goes on. A list the group may not write
// is said naming its owner.
TEST_F(Frm938Fixture, EveryMemberValidatesAfterAnotherInAStickySystemFolder) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    decemberIndex("100");
    ::chmod(dir_.path().c_str(), 0711);
    const fs::path suite = dir_.path() / "suite938";
    fs::create_directory(suite);
    ASSERT_TRUE(test_support::ShareWithGroup(suite, 03775));
    state().gSysPath = suite.string() + "/";
    const fs::path list = suite / "Mens.txt";
    const auto validateAs = [&](uid_t user) {
        auto f = openForm(0);
        platform_.clearMessages();
        // Where the child may write: the suite folder, its group's.
        const fs::path saidFile = suite / ("said-" + std::to_string(user) + ".txt");
        std::string said;
        const int status = test_support::RunAsUser(user, 022, [&] {
            f->CmdValidar.userClick();
            if (platform_.prompts().empty()) return 1;
            // What Validar ended with, for the parent to read.
            std::ofstream(saidFile, std::ios::binary) << platform_.prompts().back();
            return 0;
        });
        f->unload();
        {
            std::ifstream in(saidFile, std::ios::binary);
            said.assign(std::istreambuf_iterator<char>(in), {});
        }
        fs::remove(saidFile);
        EXPECT_EQ(status, 0);
        return said;
    };
    const auto plantAs = [&](uid_t user, const std::string& bytes) {
        ASSERT_EQ(test_support::RunAsUser(user, 022, [&] {
                      std::ofstream(list, std::ios::binary | std::ios::trunc) << bytes;
                      return 0;
                  }),
                  0);
    };
    EXPECT_EQ(validateAs(test_support::kFirstUser), "Debe seleccionar un Contribuyente.");
    struct stat first{};
    ASSERT_EQ(::lstat(list.c_str(), &first), 0);
    const std::string written = [&] {
        std::ifstream in(list, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (uid_t user : {test_support::kSecondUser, test_support::kFirstUser, test_support::kSecondUser}) {
        SCOPED_TRACE(user);
        plantAs(test_support::kFirstUser, "stale list of an earlier run\r\n");
        EXPECT_EQ(validateAs(user), "Debe seleccionar un Contribuyente.");
        std::ifstream in(list, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), written);
        struct stat now{};
        ASSERT_EQ(::lstat(list.c_str(), &now), 0);
        EXPECT_EQ(now.st_uid, test_support::kFirstUser);
        EXPECT_EQ(now.st_mode & 0777, first.st_mode & 0777);
    }
    ::chmod(list.c_str(), 0644);
    EXPECT_EQ(validateAs(test_support::kSecondUser),
              "Permiso denegado\n" + list.string() + " no se pudo escribir: Permiso denegado (es de " +
                  std::to_string(test_support::kFirstUser) +
                  " y su carpeta tiene el bit de permanencia (sticky): solo su dueño o el de la carpeta pueden "
                  "reemplazarlo, y este usuario no puede escribir en él); el anterior de ese nombre quedó como "
                  "estaba.\n70");
    // What is no file to write into, or a file with another name too, is
    // said as what stands there: the group may write the entry, not this.
    const std::string owner = std::to_string(test_support::kFirstUser);
    const std::string sticky = "la carpeta donde está tiene el bit de permanencia (sticky): solo su dueño o el de esa "
                               "carpeta pueden quitarlo";
    const std::string refused = "Permiso denegado\n" + list.string() + " no se pudo escribir: Permiso denegado (";
    const std::string kept = "); el anterior de ese nombre quedó como estaba.\n70";
    const struct Case {
        const char* what;
        std::function<int()> plant;
        std::string said;
    } cases[] = {
        {"a pipe", [&] { return ::mkfifo(list.c_str(), 0664); },
         refused + "con ese nombre hay una tubería con nombre de " + owner + ", y " + sticky + kept},
        {"a folder", [&] { return ::mkdir(list.c_str(), 0775); },
         "Error de acceso a la ruta o al archivo (con ese nombre hay una carpeta, que no se reemplaza): " +
             list.string() + "\n75"},
        {"a second name of a file",
         [&] {
             std::ofstream(suite / "his.txt") << "his";
             return ::link((suite / "his.txt").c_str(), list.c_str());
         },
         refused + "es un archivo de " + owner +
             " que tiene también otro nombre (un enlace duro), y su carpeta tiene el bit de permanencia (sticky): "
             "solo su dueño o el de la carpeta pueden reemplazarlo; no se escribe en él, pues lo escrito se vería "
             "también con su otro nombre" + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(list);
        fs::remove(suite / "his.txt");
        ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 002, [&] { return c.plant() == 0 ? 0 : 1; }), 0);
        EXPECT_EQ(validateAs(test_support::kSecondUser), c.said);
    }
}

}  // namespace
