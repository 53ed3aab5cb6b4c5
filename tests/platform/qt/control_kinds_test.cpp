/*
 * Checks that the Qt renderer turns each remaining control kind of the form model into a widget
 * that follows the model both ways. `KindsForm` builds one control of each kind and appends a line
 * to `log` for every event it fires. `ControlKindsTest` shows that form as the active window and
 * clears the log before each test. Each test then works a widget through QTest, a signal or a
 * slider action, and compares the widget, the model and the log. Positions and sizes go from twips
 * to pixels at 15 to 1, as `units` does. The last test shows that a control class of its own is
 * drawn by the view registered for it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/menu.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/row_source.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

// A row source that ignores the query and its parameters and always returns the same two named
// columns and three rows. The grid tests count on these three rows.
class FixedRows : public forms::RowSource {
public:
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        return {{"Ruc", "Razon"},
                {{"20100000001", "Alfa S.A."}, {"20100000002", "Beta S.R.L."}, {"20100000003", "Gama"}}};
    }
};

// The other control kinds, one of each, with their events logged.
class KindsForm : public forms::Form {
public:
    // All the controls are members, so they exist before this body runs. The body only sets their
    // geometry, captions and handlers. Each handler writes one line to `log` that the tests
    // compare.
    explicit KindsForm(forms::Platform& p) : Form(p, "KindsForm") {
        move(0, 0, 12000, 9000);
        // The menu bar test reads this back as the item's `QKeySequence`.
        mnuSalir.setShortcut("Ctrl+S");
        mnuAyudaDeshabilitada.setEnabled(false);
        Toolbar1.setButtonSize(600, 600);
        Toolbar1.move(0, 0, 12000, 600);
        Toolbar1.addButton(forms::ToolButton(0, "Nueva", "nueva"));
        // The gap takes index 2, so buttons are numbered 1 to 3 and only 1 and 3 get a
        // `QToolButton`.
        Toolbar1.addButton(forms::ToolButton(0, "", "", forms::tbrPlaceholder));
        Toolbar1.addButton(forms::ToolButton(0, "Salir", "salir"));
        Toolbar1.ButtonClick = [this](int i) { log.push_back("ButtonClick " + std::to_string(i)); };
        mnuSalir.Click = [this] { log.push_back("Click mnuSalir"); };
        mnuArchivo.Click = [this] { log.push_back("Click mnuArchivo"); };

        fraZona.move(300, 900, 4000, 1500);
        fraZona.setCaption("Zona");
        // Frame-relative twips: 150 and 300 become the (10, 20) pixel position checked on the
        // radio button.
        OptZona0.move(150, 300, 1500, 255);
        OptZona0.setCaption("Frontera");
        OptZona1.move(150, 700, 1500, 255);
        OptZona1.setCaption("Amazonía");
        OptZona0.Click = [this] { log.push_back("Click OptZona0"); };
        OptZona1.Click = [this] { log.push_back("Click OptZona1"); };
        chkAnexo.move(4500, 900, 2000, 255);
        // The label covers 3000..4500 by 2100..2355 and the frame 300..4300 by 900..2400, so
        // (3500, 2200) lies in both.
        lblSobreMarco.move(3000, 2100, 1500, 255);  // overlaps the frame's corner
        lblSobreMarco.setCaption("Nota");
        chkAnexo.Click = [this] { log.push_back("Click chkAnexo " + std::to_string(chkAnexo.value())); };

        cboBanco.move(300, 2700, 3000, 315);
        cboBanco.setStyle(forms::vbComboDropdownList);
        for (const char* b : {"Banco Uno", "Banco Dos", "Banco Tres"}) cboBanco.addItem(b);
        cboBanco.Click = [this] { log.push_back("Click cboBanco " + std::to_string(cboBanco.listIndex())); };
        MkeFecha.move(3600, 2700, 1500, 315);
        // Each `#` takes one digit and the slashes stay fixed, so the empty field shows
        // `__/__/____`.
        MkeFecha.setMask("##/##/####");

        VScroll1.move(11000, 900, 255, 3000);
        VScroll1.setMax(100);
        // Small change 5 and large change 20 give the steps 0 to 5 to 25 seen in the scroll bar
        // test.
        VScroll1.setSmallChange(5);
        VScroll1.setLargeChange(20);
        VScroll1.Change = [this] { log.push_back("Change VScroll1 " + std::to_string(VScroll1.value())); };

        picHoja.move(300, 3300, 6000, 2000);
        picHoja.setBackColor(forms::kWhite);
        dtaLista.setRowSource(&rows);
        dtaLista.setRecordSource("SELECT Ruc, Razon FROM CONT");
        grdLista.move(300, 5500, 6000, 2000);
        grdLista.setDataSource(&dtaLista);
        // Widths are in twips: 1500 becomes the 100 pixels checked for the first column.
        grdLista.setColumns({forms::GridColumn("RUC", "Ruc", 1500), forms::GridColumn("Razón social", "Razon", 3000)});
        grdLista.RowColChange = [this](int, int) { log.push_back("RowColChange " + std::to_string(grdLista.row())); };
        grdLista.DblClick = [this] { log.push_back("DblClick grdLista"); };
    }

    // Declared before every control, so `rows` and `log` exist before any control that refers to
    // them.
    FixedRows rows;
    std::vector<std::string> log;
    forms::Menu mnuArchivo{*this, "mnuArchivo", "&Archivo"};
    forms::Menu mnuNueva{mnuArchivo, "mnuNueva", "&Nueva"};
    // A caption of `-` makes a separator, which shows as the second action of the Archivo menu.
    forms::Menu mnuSep{mnuArchivo, "mnuSep", "-"};
    forms::Menu mnuSalir{mnuArchivo, "mnuSalir", "&Salir"};
    forms::Menu mnuAyuda{*this, "mnuAyuda", "A&yuda"};
    forms::Menu mnuAyudaDeshabilitada{mnuAyuda, "mnuAyudaDeshabilitada", "&Contenido"};
    forms::Toolbar Toolbar1{*this, "Toolbar1"};
    forms::Frame fraZona{*this, "fraZona"};
    forms::OptionButton OptZona0{fraZona, "OptZona0"};
    forms::OptionButton OptZona1{fraZona, "OptZona1"};
    forms::CheckBox chkAnexo{*this, "chkAnexo"};
    // Made after `fraZona`, so it is stacked over the frame where the two overlap.
    forms::Label lblSobreMarco{*this, "lblSobreMarco"};
    forms::ComboBox cboBanco{*this, "cboBanco"};
    forms::MaskedEdit MkeFecha{*this, "MkeFecha"};
    forms::ScrollBar VScroll1{*this, "VScroll1", forms::Orientation::Vertical};
    forms::PictureBox picHoja{*this, "picHoja"};
    // Made before `grdLista`, which takes it as its data source.
    forms::DataControl dtaLista{*this, "dtaLista"};
    forms::DataGrid grdLista{*this, "grdLista"};
};

class ControlKindsTest : public ::testing::Test {
protected:
    // The log is cleared after showing, so events fired while the form first appears never reach a
    // test's expectations.
    void SetUp() override {
        qttest::app();
        f = std::make_unique<KindsForm>(platform);
        QWidget* w = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(w, nullptr);
        f->log.clear();
    }
    // Yields null when the control's widget is not a `W`, so each test asserts the pointer before
    // using it.
    template <class W>
    W* widget(const forms::Control& c) {
        return dynamic_cast<W*>(platform.renderer().widgetOf(c));
    }
    // Integer division, e.g. 3500 twips gives 233 pixels and 2200 gives 146.
    static int units(int twips) { return twips / 15; }
    qtui::QtPlatform platform;
    std::unique_ptr<KindsForm> f;
};

TEST_F(ControlKindsTest, OptionButtonsAreGroupedByTheModel) {
    auto* opt0 = widget<QRadioButton>(f->OptZona0);
    auto* opt1 = widget<QRadioButton>(f->OptZona1);
    ASSERT_TRUE(opt0 && opt1);
    // Inside the frame, at coordinates relative to it.
    EXPECT_EQ(opt0->parentWidget(), widget<QGroupBox>(f->fraZona));
    EXPECT_EQ(opt0->pos(), QPoint(10, 20));
    EXPECT_EQ(widget<QGroupBox>(f->fraZona)->title(), "Zona");

    // The second click moves the choice, so the model and both widgets agree that only OptZona1 is
    // on.
    QTest::mouseClick(opt0, Qt::LeftButton);
    QTest::mouseClick(opt1, Qt::LeftButton);
    EXPECT_FALSE(f->OptZona0.value());
    EXPECT_TRUE(f->OptZona1.value());
    EXPECT_FALSE(opt0->isChecked());
    EXPECT_TRUE(opt1->isChecked());
    // A click on the chosen one changes nothing and fires nothing.
    QTest::mouseClick(opt1, Qt::LeftButton);
    EXPECT_TRUE(opt1->isChecked());
    EXPECT_EQ(f->log, (std::vector<std::string>{"Click OptZona0", "Click OptZona1"}));
    // Cleared by code: the group has no choice at all.
    f->OptZona1.setValue(false);
    EXPECT_FALSE(opt0->isChecked());
    EXPECT_FALSE(opt1->isChecked());

    // The buttons are the frame's child widgets, so hiding the frame hides them too.
    f->fraZona.setVisible(false);
    EXPECT_FALSE(opt0->isVisible());
}

TEST_F(ControlKindsTest, ControlMadeLaterLiesOverTheOnesBefore) {
    QWidget* label = widget<QWidget>(f->lblSobreMarco);
    QWidget* client = label->parentWidget();
    // A point inside both the frame (300..4300, 900..2400) and the label.
    QPoint inBoth(units(3500), units(2200));
    // `childAt` returns the topmost widget at the point; getting the label proves the later
    // control lies on top.
    EXPECT_EQ(client->childAt(inBoth), label);
}

TEST_F(ControlKindsTest, CheckBoxTogglesThroughTheModelAndShowsGrayed) {
    auto* chk = widget<QCheckBox>(f->chkAnexo);
    ASSERT_NE(chk, nullptr);
    QTest::mouseClick(chk, Qt::LeftButton);
    EXPECT_EQ(f->chkAnexo.value(), forms::vbChecked);
    EXPECT_EQ(chk->checkState(), Qt::Checked);
    // Gray comes only from code here, and it shows as Qt's partial state.
    f->chkAnexo.setValue(forms::vbGrayed);
    EXPECT_EQ(chk->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(chk, Qt::LeftButton);
    // A click on a grayed box lands on whatever value the model chooses, and the widget must match
    // it.
    EXPECT_EQ(chk->checkState(), f->chkAnexo.value() == 1 ? Qt::Checked : Qt::Unchecked);
    // The first logged click carries the value 1, which is vbChecked.
    EXPECT_EQ(f->log.front(), "Click chkAnexo 1");
}

TEST_F(ControlKindsTest, ComboChoiceGoesToTheModelWhichMayRefuseIt) {
    auto* combo = widget<QComboBox>(f->cboBanco);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // A drop-down list starts with no item chosen, so the index is -1.
    EXPECT_EQ(combo->currentIndex(), -1);
    f->cboBanco.setListIndex(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    f->log.clear();

    // Sets the index and then emits `activated`, as a user's pick does, since the model acts on
    // `activated`.
    combo->setCurrentIndex(1);  // what a pick in the opened list does
    emit combo->activated(1);
    EXPECT_EQ(f->cboBanco.listIndex(), 1);
    EXPECT_EQ(f->log, std::vector<std::string>{"Click cboBanco 1"});

    // A locked combo refuses the pick: the model keeps 1 and the widget is turned back to 1.
    f->cboBanco.setLocked(true);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(f->cboBanco.listIndex(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);

    f->cboBanco.clear();
    EXPECT_EQ(combo->count(), 0);
}

TEST_F(ControlKindsTest, MaskedEditShowsTheModelsPromptsAndTypedDigits) {
    auto* edit = widget<QLineEdit>(f->MkeFecha);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "__/__/____");
    f->MkeFecha.setFocus();
    // The `a` falls on a digit place and is refused; the remaining eight digits fill the places in
    // order.
    QTest::keyClicks(edit, "15a012000");
    EXPECT_EQ(f->MkeFecha.text(), "15/01/2000");
    EXPECT_EQ(edit->text(), "15/01/2000");
}

TEST_F(ControlKindsTest, ScrollBarStepsAreTheModels) {
    auto* bar = widget<QScrollBar>(f->VScroll1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    // Each step logs one Change, with the value reached, through the model.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f->VScroll1.value(), 5);
    EXPECT_EQ(bar->value(), 5);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(f->VScroll1.value(), 25);
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(f->log, (std::vector<std::string>{"Change VScroll1 5", "Change VScroll1 25"}));
    f->VScroll1.setValue(100);
    // At the maximum a further step is clamped, so both values stay at 100.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f->VScroll1.value(), 100);
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(ControlKindsTest, PictureBoxPaintsItsKeptDrawing) {
    QWidget* pic = widget<QWidget>(f->picHoja);
    ASSERT_NE(pic, nullptr);
    // Counts pixels with gray below 100, leaving a 2-pixel border out so the widget's frame is not
    // counted.
    auto darkPixels = [&] {
        QImage shot = pic->grab().toImage();
        int dark = 0;
        for (int y = 2; y < shot.height() - 2; ++y)
            for (int x = 2; x < shot.width() - 2; ++x)
                if (qGray(shot.pixel(x, y)) < 100) ++dark;
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0);
    // The drawing is kept by the surface and painted into the widget, so grabbing after the calls
    // shows text and line.
    f->picHoja.surface().setFontName("Courier new");
    f->picHoja.surface().drawText(300, 300, "RUC 20100000001");
    f->picHoja.surface().line(0, 1500, 6000, 1500);
    EXPECT_GT(darkPixels(), 50);
    // `cls` erases the kept drawing, so the grab is all background again.
    f->picHoja.cls();
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(ControlKindsTest, GridShowsTheRowsAndAClickMovesTheModelsRow) {
    // The grid has no rows until the data control is refreshed.
    f->dtaLista.refresh();
    auto* grid = widget<QTableView>(f->grdLista);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Razón social");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Beta S.R.L.");
    EXPECT_EQ(grid->columnWidth(0), 100);
    f->log.clear();

    QRect cell = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f->grdLista.row(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(f->log.back(), "RowColChange 2");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f->log.back(), "DblClick grdLista");

    // A hidden column is taken out of the Qt model, so the second column becomes column 0.
    f->grdLista.setColumnVisible(0, false);
    EXPECT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Alfa S.A.");
}

// A column the user drags wider stays so when the rows are read again (as
// after each preview) and when other columns change.
TEST_F(ControlKindsTest, AColumnDraggedWiderKeepsItsWidthWhileTheWindowIsOpen) {
    f->dtaLista.refresh();
    auto* grid = widget<QTableView>(f->grdLista);
    ASSERT_NE(grid, nullptr);
    const int before = grid->columnWidth(1);
    // Resizing the header section is what a drag does; the model keeps the width in twips, 15 per
    // pixel.
    grid->horizontalHeader()->resizeSection(1, before + 40);  // as a drag does
    EXPECT_EQ(f->grdLista.column(1).width, (before + 40) * 15);
    // Neither a new read of the rows nor a grid refresh puts the width back to its design value.
    f->dtaLista.refresh();
    f->grdLista.refresh();
    EXPECT_EQ(grid->columnWidth(1), before + 40);
    f->grdLista.setColumnVisible(0, false);
    // With RUC hidden, Razón social is column 0 and still has the dragged width.
    EXPECT_EQ(grid->columnWidth(0), before + 40);
}

TEST_F(ControlKindsTest, RecordSelectorsMarkTheCurrentRowInANarrowColumn) {
    f->dtaLista.refresh();
    auto* grid = widget<QTableView>(f->grdLista);
    ASSERT_NE(grid, nullptr);
    QHeaderView* selectors = grid->verticalHeader();
    ASSERT_TRUE(selectors->isVisible());
    // The vertical header serves as record selectors; its labels are empty, so it only needs room
    // for a marker.
    EXPECT_LE(selectors->width(), 18);  // a marker's width, not room for numbers
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        EXPECT_EQ(grid->model()->headerData(r, Qt::Vertical).toString(), "") << r;
    // Dark pixels of each row's selector: only the current row's has the marker.
    auto marked = [&] {
        QImage shot = selectors->grab().toImage();
        std::vector<int> rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const int top = selectors->sectionViewportPosition(r);
            int dark = 0;
            for (int y = top + 2; y < top + selectors->sectionSize(r) - 2; ++y)
                for (int x = 2; x < shot.width() - 2; ++x)
                    if (qGray(shot.pixel(x, y)) < 100) ++dark;
            if (dark > 5) rows.push_back(r);
        }
        return rows;
    };
    f->grdLista.setRow(1);
    EXPECT_EQ(marked(), std::vector<int>{1});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 0)).center());
    EXPECT_EQ(marked(), std::vector<int>{2});

    f->grdLista.setRecordSelectors(false);
    EXPECT_FALSE(selectors->isVisible());
}

TEST_F(ControlKindsTest, ArrowKeysWalkTheGridsRowsWithinItsEnds) {
    f->dtaLista.refresh();
    auto* grid = widget<QTableView>(f->grdLista);
    f->grdLista.setRow(0);
    f->grdLista.setFocus();
    f->log.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    // On the last row Down does nothing and logs no RowColChange, so only two entries appear.
    QTest::keyClick(grid, Qt::Key_Down);  // already on the last row
    EXPECT_EQ(f->grdLista.row(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(f->log, (std::vector<std::string>{"RowColChange 1", "RowColChange 2"}));
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(f->grdLista.row(), 0);
}

TEST_F(ControlKindsTest, ToolbarButtonsAndPlaceholders) {
    auto* bar = widget<QToolBar>(f->Toolbar1);
    ASSERT_NE(bar, nullptr);
    // Buttons are found by the control's name and their 1-based index.
    auto* quit = bar->findChild<QToolButton*>("Toolbar1_3");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->toolTip(), "Salir");
    QTest::mouseClick(quit, Qt::LeftButton);
    EXPECT_EQ(f->log, std::vector<std::string>{"ButtonClick 3"});
    f->Toolbar1.setButtonEnabled(3, false);
    // Looked up again by name after the change, so the check does not rest on the earlier pointer.
    quit = bar->findChild<QToolButton*>("Toolbar1_3");
    EXPECT_FALSE(quit->isEnabled());
    EXPECT_EQ(bar->findChild<QToolButton*>("Toolbar1_2"), nullptr);  // a gap, not a button
}

TEST_F(ControlKindsTest, ADockedToolbarSpansTheClientAreaBelowTheMenuBar) {
    auto* window = dynamic_cast<qtui::FormWindow*>(platform.renderer().windowOf(*f));
    ASSERT_NE(window, nullptr);
    // The design's client area: the sizable frame and the menu bar's allowance out.
    EXPECT_EQ(window->client()->size(), QSize(units(12000 - 120), units(9000 - 405 - 285)));
    EXPECT_EQ(widget<QToolBar>(f->Toolbar1)->width(), window->client()->width());
    // After the window shrinks and events are handled, the docked toolbar still fills the client
    // width.
    window->resize(window->width() - 100, window->height());
    QApplication::processEvents();
    EXPECT_EQ(widget<QToolBar>(f->Toolbar1)->width(), window->client()->width());
}

TEST_F(ControlKindsTest, MenuBarHasTheTitlesItemsAndSeparators) {
    auto* window = dynamic_cast<qtui::FormWindow*>(platform.renderer().windowOf(*f));
    ASSERT_NE(window, nullptr);
    QList<QAction*> titles = window->menuBar()->actions();
    // Only the two top-level menus are titles; their items are actions of the submenus.
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->text(), "&Archivo");
    EXPECT_EQ(titles[1]->text(), "A&yuda");
    QList<QAction*> items = titles[0]->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Nueva");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_FALSE(titles[1]->menu()->actions()[0]->isEnabled());

    // Triggering the action is what the menu item or its shortcut does, and it reaches mnuSalir's
    // Click.
    items[2]->trigger();
    EXPECT_EQ(f->log, std::vector<std::string>{"Click mnuSalir"});
    f->mnuNueva.setVisible(false);
    EXPECT_FALSE(items[0]->isVisible());
    f->mnuSalir.setCaption("&Terminar");
    EXPECT_EQ(items[2]->text(), "&Terminar");
}

// A control class the renderer does not know, with a view of its own.
class StatusStrip : public forms::Control {
public:
    // A control of kind Custom that takes no focus.
    StatusStrip(forms::Form& f, std::string name) : Control(f, forms::ControlKind::Custom, std::move(name)) {}
    bool acceptsFocus() const override { return false; }
};

class StatusStripView : public qtui::ControlView {
public:
    // The view only wraps a label that shows `listo`; `widget()` hands that label to the renderer.
    StatusStripView(forms::Control& c, qtui::FormView& owner) : ControlView(c, owner), label_(new QLabel("listo")) {}
    QWidget* widget() const override { return label_; }
    QLabel* label_;
};

TEST(CustomControls, UseTheViewRegisteredForTheirClass) {
    qttest::app();
    qtui::QtPlatform platform;
    // The factory is registered by class before the form is shown, then the test looks up the
    // control's widget.
    platform.renderer().registerView<StatusStrip>(
        [](forms::Control& c, qtui::FormView& owner) { return std::make_unique<StatusStripView>(c, owner); });
    forms::Form form(platform, "frmEstado");
    StatusStrip strip(form, "BarraEstado");
    strip.move(0, 300, 3000, 300);
    form.show();
    auto* label = dynamic_cast<QLabel*>(platform.renderer().widgetOf(strip));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "listo");
    // 0, 300, 3000 and 300 twips give the pixel rectangle (0, 20, 200, 20).
    EXPECT_EQ(label->geometry(), QRect(0, 20, 200, 20));
}

}  // namespace
