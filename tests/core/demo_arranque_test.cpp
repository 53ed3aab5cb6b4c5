// A demo suite opens cleanly with the program's own start-up routines.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/configuracion.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "suite/demo_suite.h"
#include "tests/support/app_fixture.h"

namespace {

// Uses AppFixture's default set-up; the test writes and opens its own demo suite.
class SuiteDemoArranque : public test_support::AppFixture<> {};

// Runs the start-up pair in order: LeerIni loads the suite's ini file into the state, then
// AbrirBase opens the database it names; every notice is collected, so an empty list means neither
// step warned.
TEST_F(SuiteDemoArranque, LeerIniAndAbrirBaseOpenTheDemoDatabase) {
    const suite::SuiteDemo& demo = writeDemoSuite();
    std::vector<std::string> mensajes;
    core::Aviso aviso = [&](const std::string& t, const std::string&) { mensajes.push_back(t); };
    core::LeerIni(state(), demo.archivoIni, aviso);
    EXPECT_TRUE(core::AbrirBase(state(), demo.archivoIni, aviso));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(state().gSysPath, demo.sysPath);
    EXPECT_EQ(state().gBaseDatos, demo.baseDatos);
    // The report folder is RPT under the system path.
    EXPECT_EQ(state().gDirRpt, demo.sysPath + "RPT");
    EXPECT_EQ(state().gUsuario, "DEMO");
    EXPECT_GT(state().gDB->query("SELECT count(*) AS n FROM CONT WHERE Usuario = ?", {state().gUsuario})["n"].integer(), 0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", demo.archivoIni), demo.sysPath + "QZ512.MDW");
}

}  // namespace
