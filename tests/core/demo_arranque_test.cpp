// A demo suite opens cleanly with the program's own start-up routines.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/configuracion.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "suite/demo_suite.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SuiteDemoArranque, LeerIniAndAbrirBaseOpenTheDemoDatabase) {
    TempDir dir;
    auto antes = std::filesystem::current_path();
    suite::SuiteDemo demo = suite::EscribirSuiteDemo(dir.file("demo"), dir.file("windows"));
    core::AppState estado;
    std::vector<std::string> mensajes;
    core::Aviso aviso = [&](const std::string& t, const std::string&) { mensajes.push_back(t); };
    core::LeerIni(estado, demo.archivoIni, aviso);
    EXPECT_TRUE(core::AbrirBase(estado, demo.archivoIni, aviso));
    std::filesystem::current_path(antes);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(estado.gSysPath, demo.sysPath);
    EXPECT_EQ(estado.gBaseDatos, demo.baseDatos);
    EXPECT_EQ(estado.gDirRpt, demo.sysPath + "RPT");
    EXPECT_EQ(estado.gUsuario, "DEMO");
    EXPECT_GT(estado.gDB->query("SELECT count(*) AS n FROM CONT WHERE Usuario = ?", {estado.gUsuario})["n"].integer(), 0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", demo.archivoIni), demo.sysPath + "QZ512.MDW");
}

}  // namespace
