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


// Runs `action` once the event loop turns again (inside a modal window).
void then(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

// Presses the first button of the message box on the screen.
void acceptMessage(std::string& wasSeen) {
    then([&wasSeen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                wasSeen = box->text().toStdString();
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
        state().formFactories.Frm938E = [this]() -> std::unique_ptr<core::Frm938EContract> {
            auto v = std::make_unique<declaration::Frm938E>(platform, state());
            view = v.get();
            return v;
        };
    }
    declaration::Frm938E* view = nullptr;   // the view the list opened last
};

TEST_F(Frm938EQt, RegisteredOrderNumberShowsInTheSentList) {
    core::FrmContAbrirEnv listControl(platform);
    std::string message, column4;
    bool openView = false;
    then([&] {
        auto* table = widget<QTableView>(listControl.grdContrib);
        ASSERT_NE(table, nullptr);
        ASSERT_GE(listControl.grdContrib.rowCount(), 2);
        const int gridRow = listControl.grdContrib.rowCount() - 1;  // the last sending
        listControl.grdContrib.setRow(gridRow);
        // The view's load yields to the event loop: wait until it is on the screen.
        std::function<void()> inTheView = [&] {
            QWidget* topWindow = view ? platform.renderer().windowOf(*view) : nullptr;
            if (!topWindow || !topWindow->isVisible() || !view->isModal()) {
                QTimer::singleShot(10, inTheView);
                return;
            }
            openView = true;
            auto* orderNumber = widget<QLineEdit>(view->TxtNumOrdenE[0]);
            if (!orderNumber) view->unload();
            ASSERT_NE(orderNumber, nullptr);
            view->TxtNumOrdenE[0].setFocus();
            QTest::keyClicks(orderNumber, "7x7-77");
            EXPECT_EQ(view->TxtNumOrdenE[0].text(), "7777");
            acceptMessage(message);
            QTest::mouseClick(widget<QPushButton>(view->CmdGrabar), Qt::LeftButton);
            QTest::mouseClick(widget<QPushButton>(view->CmdCancelar), Qt::LeftButton);
        };
        then(inTheView);
        QTest::mouseClick(widget<QPushButton>(listControl.CmdOpciones[0]), Qt::LeftButton);
        table = widget<QTableView>(listControl.grdContrib);
        ASSERT_NE(table, nullptr);
        column4 = table->model()->index(gridRow, 4).data().toString().toStdString();
        listControl.unload();
    });
    listControl.showModal();
    EXPECT_TRUE(openView);
    EXPECT_EQ(message, "El número de orden fue registrado satisfactoriamente.");
    EXPECT_EQ(column4, "7777");
}

}  // namespace
