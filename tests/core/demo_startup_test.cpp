// A demo suite opens cleanly with the program's own start-up routines.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "suite/demo_suite.h"
#include "tests/support/app_fixture.h"

namespace {

// Relies on AppFixture as it is; the demo suite is written by the test itself.
class SuiteDemoStartup : public test_support::AppFixture<> {};

// LeerIni runs first so AbrirBase can open the database the ini file names; every notice lands in
// messageList, and an empty list shows both steps ran without a warning.
TEST_F(SuiteDemoStartup, LeerIniAndAbrirBaseOpenTheDemoDatabase) {
    const suite::SuiteDemo& demo = writeDemoSuite();
    std::vector<std::string> messageList;
    core::Notice notice = [&](const std::string& t, const std::string&) { messageList.push_back(t); };
    core::LeerIni(state(), demo.iniFile, notice);
    EXPECT_TRUE(core::AbrirBase(state(), demo.iniFile, notice));
    EXPECT_TRUE(messageList.empty());
    EXPECT_EQ(state().gSysPath, demo.sysPath);
    EXPECT_EQ(state().gBaseDatos, demo.database);
    EXPECT_EQ(state().gDirRpt, demo.sysPath + "RPT");
    EXPECT_EQ(state().gUsuario, "DEMO");
    // The DEMO user must own at least one taxpayer row in CONT.
    EXPECT_GT(state().gDB->query("SELECT count(*) AS n FROM CONT WHERE Usuario = ?", {state().gUsuario})["n"].integer(), 0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", demo.iniFile), demo.sysPath + "QZ512.MDW");
}

}  // namespace
