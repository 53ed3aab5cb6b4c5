// The sent-declaration view in real widgets, offscreen, over the demo
// suite: opened from the sent list, an order number typed and registered,
// the view left; the list then shows the number.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/app_state.h"
#include "core/frm_cont_abrir_env.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"

namespace {

QApplication& aplicacion() {
    if (auto* existente = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existente;
    static int argc = 1;
    static char nombre[] = "declaration_qt_tests";
    static char* argv[] = {nombre, nullptr};
    return *new QApplication(argc, argv);
}

// Runs `accion` once the event loop turns again (inside a modal window).
void luego(std::function<void()> accion) { QTimer::singleShot(0, std::move(accion)); }

// Presses the first button of the message box on the screen.
void aceptarMensaje(std::string& visto) {
    luego([&visto] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                visto = box->text().toStdString();
                box->buttons().front()->click();
                return;
            }
        ADD_FAILURE() << "no message box shown";
    });
}

class Frm938EQt : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacion();
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "frm938e-qt-XXXXXX").string();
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
        estado.gOpcionMenu = 1;
        estado.formas.Frm938E = [this]() -> std::unique_ptr<core::Frm938EContrato> {
            auto v = std::make_unique<declaration::Frm938E>(plataforma, estado);
            vista = v.get();
            return v;
        };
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
    declaration::Frm938E* vista = nullptr;  // the view the list opened last
    qtui::QtPlatform plataforma;
};

TEST_F(Frm938EQt, RegisteredOrderNumberShowsInTheSentList) {
    core::FrmContAbrirEnv lista(plataforma);
    std::string mensaje, columna4;
    bool vistaAbierta = false;
    luego([&] {
        auto* tabla = widget<QTableWidget>(lista.grdContrib);
        ASSERT_NE(tabla, nullptr);
        ASSERT_GE(lista.grdContrib.rowCount(), 2);
        const int fila = lista.grdContrib.rowCount() - 1;  // the last sending
        lista.grdContrib.setRow(fila);
        // The view's load yields to the event loop: wait until it is on the screen.
        std::function<void()> enLaVista = [&] {
            QWidget* ventana = vista ? plataforma.renderer().windowOf(*vista) : nullptr;
            if (!ventana || !ventana->isVisible() || !vista->isModal()) {
                QTimer::singleShot(10, enLaVista);
                return;
            }
            vistaAbierta = true;
            auto* orden = widget<QLineEdit>(vista->TxtNumOrdenE[0]);
            if (!orden) vista->unload();
            ASSERT_NE(orden, nullptr);
            vista->TxtNumOrdenE[0].setFocus();
            QTest::keyClicks(orden, "7x7-77");
            EXPECT_EQ(vista->TxtNumOrdenE[0].text(), "7777");
            aceptarMensaje(mensaje);
            QTest::mouseClick(widget<QPushButton>(vista->CmdGrabar), Qt::LeftButton);
            QTest::mouseClick(widget<QPushButton>(vista->CmdCancelar), Qt::LeftButton);
        };
        luego(enLaVista);
        QTest::mouseClick(widget<QPushButton>(lista.CmdOpciones[0]), Qt::LeftButton);
        tabla = widget<QTableWidget>(lista.grdContrib);
        ASSERT_NE(tabla, nullptr);
        columna4 = tabla->item(fila, 4)->text().toStdString();
        lista.unload();
    });
    lista.showModal();
    EXPECT_TRUE(vistaAbierta);
    EXPECT_EQ(mensaje, "El número de orden fue registrado satisfactoriamente.");
    EXPECT_EQ(columna4, "7777");
}

}  // namespace
