// "&Validar" by one member of a shared suite after another: the list the
// other left is replaced whenever the folder lets it, and what cannot be
// replaced is said naming the list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
         "Error de acceso a la ruta o al archivo: " + list.string() + "\n75"},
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

}  // namespace
