// The sent-declaration view in real widgets, offscreen, over the demo
// suite: opened from the sent list, an order number typed and registered,
// the view left; the list then shows the number.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "apps/velmora-demo/demo_declaration.h"
#include "core/app_state.h"
#include "core/declaration_row.h"
#include "core/frm_cont_abrir_env.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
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

// Fixture over the demo suite with the demo sendings written, whose factory hook records each
// Frm938E the sent list builds, so a test can reach the view the list opened.
class Frm938EQt : public declaration_qt::DemoSuiteQt {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        velmora_demo::writeDemoSendings(*demo);
        state().gOpcionMenu = 1;
        // Each call builds a fresh view and keeps only a raw pointer in `view`; the caller owns
        // it, so `view` must not be used after the list drops that view.
        state().formFactories.Frm938E = [this]() -> std::unique_ptr<core::Frm938EContract> {
            auto v = std::make_unique<declaration::Frm938E>(platform, state());
            view = v.get();
            return v;
        };
    }
    // Null until the list opens a view; tests read it only once the view is on the screen.
    declaration::Frm938E* view = nullptr;   // the view the list opened last

    // The user clicks the header of the view's main tab that holds `control`;
    // that tab, -1 for none.
    int clickTabOf(declaration::Frm938E& v, forms::Control& control) {
        int tab = -1;
        // Walks out through the containers of `control`; the tab kept is that of the ancestor
        // placed directly on SSTab1, so a control inside a frame inside a tab still finds its tab.
        for (forms::Control* c = &control; c && c->container(); c = c->container())
            if (c->container() == &v.SSTab1) tab = c->containerTab();
        // Only a tab bar that is a direct child of SSTab1's widget is used, so a nested tab
        // control's bar is never clicked.
        auto* bar = widget<QWidget>(v.SSTab1)->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar && tab >= 0) {
            // The bar's "headerRects" property holds one rectangle per tab, indexed like
            // containerTab(); the click lands at the centre of that header.
            const QRect r = bar->property("headerRects").toList().at(tab).toRect();
            QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
            // Lets the click's tab change reach SSTab1 before the caller compares SSTab1.tab()
            // with the tab returned.
            QCoreApplication::processEvents();
        }
        return tab;
    }
};

// showModal runs its own loop, and the queued lambda runs inside it. It selects the last sending
// and queues the view's work. The Opciones click then blocks while the view is open. After the
// view closes, the grid is read and the list unloaded, which ends showModal.
TEST_F(Frm938EQt, RegisteredOrderNumberShowsInTheSentList) {
    core::FrmContAbrirEnv listControl(platform);
    std::string message, column4;
    bool openView = false;
    then([&] {
        auto* table = widget<QTableView>(listControl.grdContrib);
        ASSERT_NE(table, nullptr);
        // At least two sendings are needed; only the last one is edited.
        ASSERT_GE(listControl.grdContrib.rowCount(), 2);
        const int gridRow = listControl.grdContrib.rowCount() - 1;  // the last sending
        listControl.grdContrib.setRow(gridRow);
        // The view's load yields to the event loop: wait until it is on the screen.
        std::function<void()> inTheView = [&] {
            QWidget* topWindow = view ? platform.renderer().windowOf(*view) : nullptr;
            // Re-polls every 10 ms until the view has a window that is visible and modal.
            if (!topWindow || !topWindow->isVisible() || !view->isModal()) {
                QTimer::singleShot(10, inTheView);
                return;
            }
            openView = true;
            auto* orderNumber = widget<QLineEdit>(view->TxtNumOrdenE[0]);
            // The view is unloaded before the assertion returns, so a missing box does not leave
            // its modal loop waiting forever.
            if (!orderNumber) view->unload();
            ASSERT_NE(orderNumber, nullptr);
            view->TxtNumOrdenE[0].setFocus();
            // Typing "7x7-77" must leave "7777": the box keeps only the digits the user types.
            QTest::keyClicks(orderNumber, "7x7-77");
            EXPECT_EQ(view->TxtNumOrdenE[0].text(), "7777");
            // Queued before the Grabar click, because the confirmation box is modal and the click
            // does not return until that box is answered.
            acceptMessage(message);
            QTest::mouseClick(widget<QPushButton>(view->CmdGrabar), Qt::LeftButton);
            // Cancelar leaves the view, which lets the Opciones click below return.
            QTest::mouseClick(widget<QPushButton>(view->CmdCancelar), Qt::LeftButton);
        };
        then(inTheView);
        QTest::mouseClick(widget<QPushButton>(listControl.CmdOpciones[0]), Qt::LeftButton);
        // The table is fetched again after the view has closed, and column 4 of the edited row is
        // read from its model, as the screen shows it.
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

// Each demo sending shows in "Forma de Pago" the kind its box 599 holds and
// the bank and cheque of its header, and takes no change there.
TEST_F(Frm938EQt, EachSendingShowsItsPaymentReadOnly) {
    // Box 599 is LEFT JOINed, so a sending without it still appears, with an empty kind.
    db::Recordset sendings = state().gDB->query(
        "SELECT H.doc_id_d, C.Nombre, H.norden, H.CONTROL, H.CORREL, H.bcolibrad, H.nrocheque, D.i_valor "
        "FROM HCAB AS H JOIN CONT AS C ON C.Doc_id_d = H.doc_id_d "
        "LEFT JOIN HDET AS D ON D.doc_id_d = H.doc_id_d AND D.CORREL = H.CORREL AND D.Casilla = '599' "
        "ORDER BY H.CORREL");
    // writeDemoSendings writes two sendings in SetUp; both are walked in CORREL order.
    ASSERT_EQ(sendings.recordCount(), 2u);
    std::set<std::string> kinds;
    for (; !sendings.eof(); sendings.moveNext()) {
        const std::string kind = sendings["i_valor"].text();
        const std::string bank = sendings["bcolibrad"].text();
        const std::string cheque = sendings["nrocheque"].text();
        kinds.insert(kind);
        SCOPED_TRACE("sending " + sendings["CORREL"].text() + " kind " + kind);
        // A cheque carries its bank and number; cash carries neither.
        EXPECT_EQ(kind == "C", vb::Trim(bank) != "" && vb::Trim(cheque) != "");
        // The same row shape is used in both data tests: taxpayer, name, two fixed fields, order
        // number, an empty field, control and correlative.
        const std::vector<std::string> row = {sendings["doc_id_d"].text(), sendings["Nombre"].text(),
                                              "2000", "0938", sendings["norden"].text(), "",
                                              sendings["CONTROL"].text(), sendings["CORREL"].text()};
        // A fresh view for each sending, opened directly rather than through the sent list.
        declaration::Frm938E v(platform, state());
        bool seen = false;
        std::function<void()> inTheView = [&] {
            QWidget* topWindow = platform.renderer().windowOf(v);
            if (!topWindow || !topWindow->isVisible() || !v.isModal()) {
                QTimer::singleShot(10, inTheView);
                return;
            }
            seen = true;
            suite::FormaDePagoVXD& pago = v.FormaDePagoVXD1;
            const int paymentTab = clickTabOf(v, pago);
            EXPECT_EQ(v.SSTab1.tab(), paymentTab);
            auto* byCheque = widget<QRadioButton>(pago.OptCheque);
            auto* inCash = widget<QRadioButton>(pago.OptEfectivo);
            auto* banks = widget<QComboBox>(pago.CboBanco);
            auto* number = widget<QLineEdit>(pago.TxtNumCheque);
            // A missing widget is reported once instead of dereferencing null.
            if (byCheque && inCash && banks && number) {
                EXPECT_TRUE(byCheque->isVisible());
                EXPECT_EQ(byCheque->isChecked(), kind == "C");
                EXPECT_EQ(inCash->isChecked(), kind == "E");
                EXPECT_FALSE(byCheque->isEnabled());
                EXPECT_FALSE(inCash->isEnabled());
                if (kind == "C") {
                    // For a cheque, the bank entry starts with the trimmed stored code followed by
                    // two spaces, and its text from position 4 on must not be blank.
                    EXPECT_TRUE(banks->currentText().startsWith(QString::fromStdString(vb::Trim(bank)) + "  "))
                        << banks->currentText().toStdString();
                    EXPECT_FALSE(banks->currentText().mid(4).trimmed().isEmpty());
                    EXPECT_EQ(number->text().toStdString(), vb::Trim(cheque));
                } else {
                    EXPECT_EQ(banks->currentText().toStdString(), "");
                    EXPECT_EQ(number->text().toStdString(), "");
                }
                // Read-only: a click and typed keys change nothing.
                QTest::mouseClick(kind == "C" ? inCash : byCheque, Qt::LeftButton);
                number->setFocus();
                QTest::keyClicks(number, "9");
                QCoreApplication::processEvents();
                EXPECT_EQ(pago.formapago(), kind);
                EXPECT_EQ(pago.numcheque(), kind == "C" ? vb::Trim(cheque) : "");
                EXPECT_EQ(number->text().toStdString(), kind == "C" ? vb::Trim(cheque) : "");
            } else {
                ADD_FAILURE() << "the payment's widgets are missing";
            }
            // Cleared before the unload, so the attempted edits do not count as a change.
            v.bCambio = false;
            v.unload();
        };
        then(inTheView);
        // openModal blocks until inTheView unloads the view; `seen` proves the checks ran.
        v.openModal(core::DeclarationRowOf(row));
        EXPECT_TRUE(seen);
    }
    // Together, the sendings must cover both kinds, "C" and "E".
    EXPECT_EQ(kinds, (std::set<std::string>{"C", "E"}));
}

// A sending whose taxpayer has no balance in his favour (box 138 stored as
// 0) shows box 138 as "0" on the screen, as the declaration form computes
// it, never "(0)"; box 139 beside it shows the balance owed.
TEST_F(Frm938EQt, NoBalanceInTheTaxpayersFavourShowsZero) {
    // Inner joins keep only sendings that have both box 138 and box 139 rows, with box 138 stored
    // as '0'.
    db::Recordset sendings = state().gDB->query(
        "SELECT H.doc_id_d, C.Nombre, H.norden, H.CONTROL, H.CORREL, B.i_valor AS owed FROM HCAB AS H "
        "JOIN CONT AS C ON C.Doc_id_d = H.doc_id_d "
        "JOIN HDET AS D ON D.doc_id_d = H.doc_id_d AND D.CORREL = H.CORREL AND D.Casilla = '138' "
        "JOIN HDET AS B ON B.doc_id_d = H.doc_id_d AND B.CORREL = H.CORREL AND B.Casilla = '139' "
        "WHERE D.i_valor = '0' ORDER BY H.CORREL");
    ASSERT_FALSE(sendings.empty());
    for (; !sendings.eof(); sendings.moveNext()) {
        SCOPED_TRACE("sending " + sendings["CORREL"].text());
        const std::vector<std::string> row = {sendings["doc_id_d"].text(), sendings["Nombre"].text(),
                                              "2000", "0938", sendings["norden"].text(), "",
                                              sendings["CONTROL"].text(), sendings["CORREL"].text()};
        const double owed = vb::Val(sendings["owed"].text());
        // A positive amount owed keeps box 139 apart from the zero in box 138.
        ASSERT_GT(owed, 0);
        declaration::Frm938E v(platform, state());
        std::string shown138, shown139;
        std::function<void()> inTheView = [&] {
            QWidget* topWindow = platform.renderer().windowOf(v);
            if (!topWindow || !topWindow->isVisible() || !v.isModal()) {
                QTimer::singleShot(10, inTheView);
                return;
            }
            // The tab clicked is the one holding box 138; both boxes are read from their widgets,
            // which is what the screen shows.
            EXPECT_EQ(v.SSTab1.tab(), clickTabOf(v, v.TxtValor(138)));
            if (auto* box = widget<QPlainTextEdit>(v.TxtValor(138))) shown138 = box->toPlainText().toStdString();
            if (auto* box = widget<QPlainTextEdit>(v.TxtValor(139))) shown139 = box->toPlainText().toStdString();
            v.bCambio = false;
            v.unload();
        };
        then(inTheView);
        v.openModal(core::DeclarationRowOf(row));
        EXPECT_EQ(shown138, "0");
        // Box 139 must match the owed amount in digit groups of three with no decimals, so 1234567
        // would show as 1,234,567 under a comma separator.
        EXPECT_EQ(shown139, vb::Format(owed, "###,###,###,##0"));
    }
}

}  // namespace
