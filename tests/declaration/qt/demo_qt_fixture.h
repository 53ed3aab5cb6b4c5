#pragma once
// The declaration forms in real widgets, offscreen: one QApplication for the
// whole test program and a fixture over a demo suite of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_test_app.h"

namespace declaration_qt {

inline QApplication& aplicacion() { return qttest::app(); }

// The program's state over the demo suite, installed, with the Qt platform.
class DemoSuiteQt : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacion();
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "declaration-qt-XXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        dir = plantilla;
        const suite::SuiteDemo demo =
            suite::EscribirSuiteDemo((dir / "suite").string(), (dir / "windows").string());
        core::install(&estado);
        estado.platform = &plataforma;
        estado.gPeriodo = "2000";
        estado.gFormulario = "0938";
        estado.gUsuario = demo.usuario;
        estado.gBaseDatos = demo.baseDatos;
        estado.gDB = db::Database::open(demo.baseDatos);
        estado.gUtil = std::make_unique<suite::cUtilitarios>();
    }
    void TearDown() override {
        core::install(nullptr);
        estado.gDB.reset();
        std::filesystem::remove_all(dir);
    }

    template <class W>
    W* widget(const forms::Control& c) {
        return qobject_cast<W*>(plataforma.renderer().widgetOf(c));
    }

    std::filesystem::path dir;
    core::AppState estado;
    qtui::QtPlatform plataforma;
};

}  // namespace declaration_qt
