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
#include <QTableView>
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
#include "tests/declaration/qt/demo_qt_fixture.h"

namespace {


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

class Frm938EQt : public declaration_qt::DemoSuiteQt {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        state().gOpcionMenu = 1;
        state().formas.Frm938E = [this]() -> std::unique_ptr<core::Frm938EContrato> {
            auto v = std::make_unique<declaration::Frm938E>(platform, state());
            vista = v.get();
            return v;
        };
    }
    declaration::Frm938E* vista = nullptr;  // the view the list opened last
};

TEST_F(Frm938EQt, RegisteredOrderNumberShowsInTheSentList) {
    core::FrmContAbrirEnv lista(platform);
    std::string mensaje, columna4;
    bool vistaAbierta = false;
    luego([&] {
        auto* tabla = widget<QTableView>(lista.grdContrib);
        ASSERT_NE(tabla, nullptr);
        ASSERT_GE(lista.grdContrib.rowCount(), 2);
        const int fila = lista.grdContrib.rowCount() - 1;  // the last sending
        lista.grdContrib.setRow(fila);
        // The view's load yields to the event loop: wait until it is on the screen.
        std::function<void()> enLaVista = [&] {
            QWidget* ventana = vista ? platform.renderer().windowOf(*vista) : nullptr;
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
        tabla = widget<QTableView>(lista.grdContrib);
        ASSERT_NE(tabla, nullptr);
        columna4 = tabla->model()->index(fila, 4).data().toString().toStdString();
        lista.unload();
    });
    lista.showModal();
    EXPECT_TRUE(vistaAbierta);
    EXPECT_EQ(mensaje, "El número de orden fue registrado satisfactoriamente.");
    EXPECT_EQ(columna4, "7777");
}

}  // namespace
