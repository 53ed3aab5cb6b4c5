// A tab chosen by the user whose GotFocus calls DoEvents half-way: the
// handler runs to its end as before, but the window is painted once, in the
// state the handler leaves, not also in the half-made state of the DoEvents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"

namespace {

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    // Counts every Paint event that reaches any object this filter is installed on. It starts at 0
    // and is never reset.
    int paints = 0;

protected:
    // Returns false so the Paint event still reaches the widget: counting never suppresses the
    // painting itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The text box sits on page 0 and the label on page 1, at the same offsets, so only one of them
// shows at a time. `TxtPrimero` comes before `SSTab1` in tab order.
class TwoTabs : public forms::Form {
public:
    explicit TwoTabs(forms::Platform& p) : Form(p, "TwoTabs") {
        setBorderStyle(forms::vbFixedDialog);
        move(0, 0, 6000, 4000);
        SSTab1.move(150, 150, 5500, 3000);
        TxtPrimero.move(300, 600, 2000, 315);
        TxtPrimero.setTabIndex(0);
        SSTab1.setTabIndex(1);
        lblSegundo.move(300, 600, 2000, 255);
        // "Antes" is the caption before the handler replaces it with "Después". The tests check
        // that the replacement is what ends up on screen.
        lblSegundo.setCaption("Antes");
    }
    forms::TabControl SSTab1{*this, "SSTab1", 2};
    forms::TextBox TxtPrimero{SSTab1, 0, "TxtPrimero"};
    forms::Label lblSegundo{SSTab1, 1, "lblSegundo"};
};

class ThreeRows : public forms::RowSource {
public:
    // Ignores the query and its parameters and always returns one column header and three rows.
    // This is why the grid holds exactly three rows whatever the record source says.
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        return {{"Beneficiario"}, {{"Alfa"}, {"Beta"}, {"Gama"}}};
    }
};

// A grid whose RowColChange shows a total and calls DoEvents half-way.
class GridForm : public forms::Form {
public:
    explicit GridForm(forms::Platform& p) : Form(p, "GridForm") {
        setBorderStyle(forms::vbFixedDialog);
        move(0, 0, 6000, 4000);
        dtaGastos.setRowSource(&rows);
        // This string reaches `ThreeRows::fetch`, which ignores it.
        dtaGastos.setRecordSource("SELECT Beneficiario FROM F938NODOMIC");
        grdGastos.move(150, 150, 5000, 2000);
        grdGastos.setDataSource(&dtaGastos);
        grdGastos.setColumns({forms::GridColumn("Beneficiario", "Beneficiario", 3000)});
        lblTotal.move(150, 2400, 2000, 255);
        lblTotal.setCaption("Antes");
    }
    ThreeRows rows;
    forms::DataControl dtaGastos{*this, "dtaGastos"};
    forms::DataGrid grdGastos{*this, "grdGastos"};
    forms::Label lblTotal{*this, "lblTotal"};
};

class TabSwitchPaintTest : public ::testing::Test {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

TEST_F(TabSwitchPaintTest, DoEventsInTheUsersTabSwitchPaintsNothingAndTheEndStateIsPainted) {
    TwoTabs f(platform);
    PaintCount count;
    std::vector<std::string> log;
    // The filter is installed inside GotFocus, so only paints from this point onward are counted.
    // `update()` schedules a paint that an ordinary `doEvents()` would deliver (see the last
    // test). Here the count read straight after `doEvents()` is expected to stay 0.
    f.SSTab1.GotFocus = [&] {
        log.push_back("GotFocus " + std::to_string(f.SSTab1.tab()));
        QWidget* label = platform.renderer().widgetOf(f.lblSegundo);
        label->installEventFilter(&count);
        label->update();
        platform.doEvents();
        log.push_back("paints in DoEvents " + std::to_string(count.paints));
        f.lblSegundo.setCaption("Después");
    };
    f.show();
    QWidget* window = platform.renderer().windowOf(f);
    // Waits until the window is exposed, so the click below lands on a visible tab bar.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* bar = platform.renderer().widgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The tab bar publishes its header rectangles as a dynamic property. Element 1 is the second
    // tab, and its centre is clicked as a user would.
    const QRect second = bar->property("headerRects").toList().at(1).toRect();
    QTest::mouseClick(bar, Qt::LeftButton, {}, second.center());

    EXPECT_EQ(f.SSTab1.tab(), 1);
    // Both entries show that the handler ran to its end, and the second shows that no paint
    // arrived during its `doEvents()`.
    EXPECT_EQ(log, (std::vector<std::string>{"GotFocus 1", "paints in DoEvents 0"}));
    // Painted once the switch is over, with what the handler left.
    for (int i = 0; i < 50 && count.paints == 0; ++i) QTest::qWait(10);
    EXPECT_GE(count.paints, 1);
    auto* label = qobject_cast<QLabel*>(platform.renderer().widgetOf(f.lblSegundo));
    EXPECT_TRUE(label->isVisible());
    // Page 1 is now selected, so the label is visible and must already carry the caption the
    // handler left.
    EXPECT_EQ(label->text(), QString::fromUtf8("Después"));
    f.unload();
}

TEST_F(TabSwitchPaintTest, DoEventsInTheUsersMoveOfAGridsRowPaintsNothingAndTheEndStateIsPainted) {
    GridForm f(platform);
    PaintCount count;
    std::vector<std::string> log;
    f.show();
    QWidget* window = platform.renderer().windowOf(f);
    window->activateWindow();
    // Waits for the window to become active before clicking into the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Loads the three rows from `ThreeRows`, which the `rowCount` check below relies on.
    f.dtaGastos.refresh();
    QWidget* label = platform.renderer().widgetOf(f.lblTotal);
    // Unlike the tab test, the filter is installed before the click, so any paint during the whole
    // row move counts.
    label->installEventFilter(&count);
    // Assigned after `refresh()`, so whatever that load fires does not reach this handler or its
    // log.
    f.grdGastos.RowColChange = [&](int, int) {
        log.push_back("RowColChange " + std::to_string(f.grdGastos.row()));
        label->update();
        platform.doEvents();
        log.push_back("paints in DoEvents " + std::to_string(count.paints));
        f.lblTotal.setCaption("Después");
    };
    auto* table = qobject_cast<QTableView*>(platform.renderer().widgetOf(f.grdGastos));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    const QRect third = table->visualRect(table->model()->index(2, 0));
    // Clicks the third row, index 2, which is why the handler logs "RowColChange 2".
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());

    EXPECT_EQ(log, (std::vector<std::string>{"RowColChange 2", "paints in DoEvents 0"}));
    for (int i = 0; i < 50 && count.paints == 0; ++i) QTest::qWait(10);
    EXPECT_GE(count.paints, 1);
    EXPECT_EQ(qobject_cast<QLabel*>(label)->text(), QString::fromUtf8("Después"));
    f.unload();
}

TEST_F(TabSwitchPaintTest, DoEventsOutsideATabSwitchStillPaints) {
    TwoTabs f(platform);
    f.show();
    QWidget* window = platform.renderer().windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Outside any tab switch, `doEvents()` is expected to deliver the pending paint at once, with
    // no polling.
    QWidget* label = platform.renderer().widgetOf(f.TxtPrimero);
    PaintCount count;
    label->installEventFilter(&count);
    label->update();
    platform.doEvents();
    EXPECT_GE(count.paints, 1);
    f.unload();
}

}  // namespace
