// The expenses with non-domiciled beneficiaries on the stored demo
// declaration, in real widgets: the grid and its totals show the stored row
// however the user reaches its tab, by a click on a header or by keys, from
// each other tab.
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include "apps/velmora-demo/demo_declaration.h"
#include "declaration/frm938.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "suite/demo_data.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_message_answers.h"

namespace {

// How the user goes from the starting inner tab to the expenses' tab.
enum class Way { ClickHeader, RightArrow, CtrlTab, CtrlShiftTab };

struct Entry {
    const char* name;
    int fromTab;  // the inner tab shown first (-1: the expenses' tab is already the inner tab shown)
    Way way;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class AnnexGridsQt : public declaration_qt::DemoSuiteQt,
                     public testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        velmora_demo::writeDemoDeclaration(*demo);
    }

    // The stored demo declaration, opened as "Modificar" opens it, its
    // window the active one.
    std::unique_ptr<declaration::Frm938> openDemo() {
        auto f = std::make_unique<declaration::Frm938>(platform, state());
        openAsModified(*f);
        f->show();
        QWidget* top = platform.renderer().windowOf(*f);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        return f;
    }

    // Unloads the form however the test ends, as the user's "&Salir" would.
    struct UnloadAtEnd {
        declaration::Frm938& f;
        ~UnloadAtEnd() {
            f.AlgunCambio = false;
            f.unload();
        }
    };

    QTabBar* headers(forms::TabControl& tabs) {
        return platform.renderer().widgetOf(tabs)->findChild<QTabBar*>(QString(),
                                                                       Qt::FindDirectChildrenOnly);
    }
    // A left click on the header of tab i, as the user gives it.
    void clickHeader(forms::TabControl& tabs, int i) {
        QTabBar* bar = headers(tabs);
        ASSERT_NE(bar, nullptr) << tabs.name();
        const QRect r = bar->property("headerRects").toList().at(i).toRect();
        ASSERT_FALSE(r.isEmpty()) << tabs.name() << " tab " << i;
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    // A key where the user's keyboard focus is.
    void press(forms::Form& f, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        forms::Control* c = f.activeControl();
        ASSERT_NE(c, nullptr);
        qtui::ControlView* v = platform.renderer().viewOf(f)->viewOf(*c);
        ASSERT_NE(v, nullptr) << c->name();
        QTest::keyClick(v->focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }
    std::string shown(const forms::Control& c) {
        QWidget* w = platform.renderer().widgetOf(c);
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().toStdString();
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText().toStdString();
        return "?";
    }
};

TEST_P(AnnexGridsQt, TheStoredExpenseAndItsTotalsShowHoweverTheTabIsReached) {
    const Entry e = GetParam();
    auto f = openDemo();
    UnloadAtEnd unload{*f};
    clickHeader(f->SSTab1, 5);
    ASSERT_EQ(f->SSTab1.tab(), 5);
    ASSERT_TRUE(f->SSTab4.tabVisible(2)) << "box 108 shows the losses' tab";
    if (e.fromTab >= 0) {
        clickHeader(f->SSTab4, e.fromTab);
        ASSERT_EQ(f->SSTab4.tab(), e.fromTab);
        switch (e.way) {
            case Way::ClickHeader: clickHeader(f->SSTab4, 3); break;
            case Way::RightArrow: press(*f, Qt::Key_Right); break;
            case Way::CtrlTab: press(*f, Qt::Key_Tab, Qt::ControlModifier); break;
            case Way::CtrlShiftTab:
                press(*f, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
        }
    } else {
        // The expenses' tab left shown on another main tab, then the main
        // tab's header clicked again.
        clickHeader(f->SSTab4, 3);
        clickHeader(f->SSTab1, 4);
        clickHeader(f->SSTab1, 5);
    }
    ASSERT_EQ(f->SSTab4.tab(), 3);

    auto* table = qobject_cast<QTableView*>(platform.renderer().widgetOf(f->grdGastos));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(table->model()->index(0, 0).data().toString().toStdString(), "CONSULTORES ANDINOS LTDA");
    EXPECT_EQ(shown(f->txtTotalSujeto), "24,000");
    EXPECT_EQ(shown(f->txtTotalNoSujeto), "0");
}

// The register the "Modificar" button opens, as a record of the row it
// was handed.
class RecordedRegister : public core::RegisterContract {
public:
    explicit RecordedRegister(std::string& opened) : opened_(opened) {}
    void openModal() override { opened_ = core::app().gBeneficiarioReg; }

private:
    std::string& opened_;
};

class RegisterGridQt : public AnnexGridsQt {};

// A press on the first expense, held and released on the second, then
// "Modificar" or "Eliminar" ("Sí"): the register opens on, or the database
// loses, the expense shown chosen, and only it.
TEST_F(RegisterGridQt, ItsButtonsActOnTheExpenseShownChosen) {
    const std::string ruc = velmora_demo::demoDeclarationRuc();
    // A second expense, listed after the stored one.
    state().gDB->execute(
        "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc, nro_doc,"
        " beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido, cNumero)"
        " SELECT doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc, '99887766',"
        " 'ZETA SERVICIOS GMBH', cod_pais, direccion, No_retencion, retencion, mto_retenido, cNumero"
        " FROM F938NODOMIC WHERE doc_id_d = ?",
        {ruc});
    std::string opened;
    state().formFactories.registration = [&opened](core::Register) {
        return std::make_unique<RecordedRegister>(opened);
    };
    const auto stored = [&] {
        std::vector<std::string> names;
        const db::Recordset rs = state().gDB->query(
            "SELECT beneficiario FROM F938NODOMIC WHERE doc_id_d = ? ORDER BY beneficiario", {ruc});
        for (const auto& r : rs.rows()) names.push_back(r[0].text());
        return names;
    };
    ASSERT_EQ(stored().size(), 2u);
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "Modificar" : "Eliminar");
        auto f = openDemo();
        UnloadAtEnd unload{*f};
        clickHeader(f->SSTab1, 5);
        clickHeader(f->SSTab4, 3);
        auto* table = qobject_cast<QTableView*>(platform.renderer().widgetOf(f->grdGastos));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->model()->rowCount(), 2);
        QWidget* area = table->viewport();
        const QPoint first = table->visualRect(table->model()->index(0, 0)).center();
        const QPoint second = table->visualRect(table->model()->index(1, 0)).center();
        QTest::mousePress(area, Qt::LeftButton, {}, first);
        QTest::mouseMove(area, second);
        QTest::mouseRelease(area, Qt::LeftButton, {}, second);
        QCoreApplication::processEvents();
        const QModelIndexList chosen = table->selectionModel()->selectedRows();
        ASSERT_EQ(chosen.size(), 1);
        const std::string chosenName = chosen[0].data().toString().toStdString();
        opened.clear();
        {
            qttest::MessageAnswers answers([](const std::string&) { return Qt::Key_S; });
            QTest::mouseClick(platform.renderer().widgetOf(f->cmdNoDomic[button]), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        if (button == 1) {
            EXPECT_EQ(opened, chosenName);
            EXPECT_EQ(stored().size(), 2u);
        } else {
            const std::vector<std::string> left = stored();
            ASSERT_EQ(left.size(), 1u);
            EXPECT_NE(left[0], chosenName) << "the expense shown chosen is the one deleted";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachWayIn, AnnexGridsQt,
    testing::Values(Entry{"ClickFromGeneral", 0, Way::ClickHeader},
                    Entry{"ClickFromPartners", 1, Way::ClickHeader},
                    Entry{"ClickFromLosses", 2, Way::ClickHeader},
                    Entry{"RightArrowFromLosses", 2, Way::RightArrow},
                    Entry{"CtrlTabFromLosses", 2, Way::CtrlTab},
                    Entry{"CtrlShiftTabFromGeneral", 0, Way::CtrlShiftTab},
                    Entry{"MainTabAgain", -1, Way::ClickHeader}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
