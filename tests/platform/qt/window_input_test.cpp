// What a window does with the user's input around its controls: clicks
// after a double click, keys that reach the window itself, modal loops
// ended by code, message boxes and the pointer, tab headers, grid columns
// and the placing of controls in pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/row_source.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/forms/types.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

// Returns the same two rows under the headers Ruc, Razon and Zona whatever query or parameters it
// gets, so the grid tests can rely on row 1 being the one that starts "20100000002".
class ThreeColumns : public forms::RowSource {
public:
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        return {{"Ruc", "Razon", "Zona"},
                {{"20100000001", "Alfa S.A.", "LIMA"}, {"20100000002", "Beta S.R.L.", "PIURA"}}};
    }
};

// Lays out one control of each kind the tests drive, in twips; its handlers only record into log
// and typed, so a test reads what happened without inspecting widgets.
class InputForm : public forms::Form {
public:
    explicit InputForm(forms::Platform& p) : Form(p, "InputForm") {
        move(0, 0, 9000, 6000);
        TxtNombre.move(300, 300, 3000, 315);
        CmdAceptar.move(300, 900, 1200, 375);
        CmdAceptar.setCaption("&Aceptar");
        CmdAceptar.Click = [this] { log.push_back("Click CmdAceptar"); };
        // 23 twips are 1.53 pixels, 1507 are 100.47: rounded, 2 and 100.
        lblMedida.move(23, 1500, 1507, 255);
        lblMedida.setCaption("Medida");
        SSTab1.move(300, 2000, 6000, 1200);
        // Gives the captions "Pestaña 1" to "Pestaña 3"; the hidden-tab test checks that the third
        // keeps its text once the second is hidden.
        for (int t = 0; t < 3; ++t) SSTab1.setTabCaption(t, "Pestaña " + std::to_string(t + 1));
        dtaLista.setRowSource(&rows);
        dtaLista.setRecordSource("SELECT Ruc, Razon, Zona FROM CONT");
        grdLista.move(300, 3400, 6000, 1500);
        grdLista.setDataSource(&dtaLista);
        // The second argument of each column names a header that ThreeColumns returns, and the
        // order here sets the grid's own column numbers 0, 1 and 2.
        grdLista.setColumns({forms::GridColumn("RUC", "Ruc", 1500),
                             forms::GridColumn("Razón social", "Razon", 2000),
                             forms::GridColumn("Zona", "Zona", 1500)});
        // Reads col() as the click is handled, so the entry shows which grid column the click was
        // credited with, not its place on screen.
        grdLista.Click = [this] { log.push_back("Click grdLista " + std::to_string(grdLista.col())); };
        // Records each KeyPress value and leaves it unchanged, so the key still goes on into the
        // box.
        TxtNombre.KeyPress = [this](int& k) { typed.push_back(k); };
    }
    // Declared before the controls, so it is built before them and destroyed after them, and
    // dtaLista never holds a dead row source.
    ThreeColumns rows;
    std::vector<std::string> log;
    std::vector<int> typed;  // what TxtNombre's KeyPress saw
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
    forms::Label lblMedida{*this, "lblMedida"};
    forms::TabControl SSTab1{*this, "SSTab1", 3};
    forms::DataControl dtaLista{*this, "dtaLista"};
    forms::DataGrid grdLista{*this, "grdLista"};
};

// Each test gets a fresh platform, with an InputForm shown as the active window and that window's
// top-level widget.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<InputForm>(platform);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
        // Called after the form is shown so the grid has rows before any test clicks them.
        f->dtaLista.refresh();
    }
    void TearDown() override {
        // Some tests may leave the form already unloaded, so it is unloaded only while still
        // loaded.
        if (f && f->isLoaded()) f->unload();
    }
    template <class W>
    W* widget(const forms::Control& c) {
        // qobject_cast gives null when the control has no widget or its widget is not a W, which
        // is why callers assert on the result before using it.
        return qobject_cast<W*>(platform.renderer().widgetOf(c));
    }
    // Runs `then` on the message box as soon as it shows.
    static void whenMessageBoxShows(std::function<void(QMessageBox&)> then) {
        // msgBox blocks the test inside its own loop, so only a timer event can reach the box; the
        // timer polls every 10 ms until a visible QMessageBox appears and frees itself with
        // deleteLater.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, then] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // Stops before then() runs, so a later tick cannot find the same box again
                    // while it is still closing.
                    timer->stop();
                    timer->deleteLater();
                    then(*box);
                    return;
                }
        });
        timer->start(10);
    }

    qtui::QtPlatform platform;
    std::unique_ptr<InputForm> f;
    QWidget* window = nullptr;
};

TEST_F(WindowInput, AClickRightAfterADoubleClickCountsOnce) {
    auto* button = widget<QPushButton>(f->CmdAceptar);
    ASSERT_NE(button, nullptr);
    QTest::mouseDClick(button, Qt::LeftButton);
    // Counting from the size after the double click leaves whatever the double click itself logged
    // outside the check.
    const std::size_t afterDouble = f->log.size();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(f->log.size(), afterDouble + 1);
}

// A key no control took is typed into the active control: Enter and
// Escape too, which its KeyPress reads as 13 and 27 (a form's Enter moves
// on through it).
TEST_F(WindowInput, AKeyThatReachesTheWindowGoesToTheActiveControl) {
    const struct {
        const char* name;
        Qt::Key key;
        int keyAscii;
        const char* text;
    } cases[] = {
        {"Letter", Qt::Key_C, 'c', "abc"},
        {"Enter", Qt::Key_Return, forms::vbKeyReturn, "ab"},
        {"KeypadEnter", Qt::Key_Enter, forms::vbKeyReturn, "ab"},
        {"Escape", Qt::Key_Escape, forms::vbKeyEscape, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f->TxtNombre.setText("ab");
        f->TxtNombre.setFocus();
        // Puts the caret after "ab", so the letter case ends with "abc" rather than inserting the
        // letter at the start.
        f->TxtNombre.setSelStart(2);
        f->typed.clear();
        // The key is sent to the window, not to the box's widget, so the form has to pass it on to
        // the active control.
        QTest::keyClick(window, c.key);
        EXPECT_EQ(f->typed, std::vector<int>{c.keyAscii});
        EXPECT_EQ(f->TxtNombre.text(), c.text);
        // The widget's own text must match the model, so the screen cannot show something
        // different from what the program holds.
        EXPECT_EQ(widget<QWidget>(f->TxtNombre)->property("text").toString().toStdString(), c.text);
        // Escape reaching the window must not close the form.
        EXPECT_TRUE(f->isLoaded());
    }
}

TEST_F(WindowInput, ClosingAFormByCodeEndsItsModalLoop) {
    forms::Form dialog(platform, "Dialogo");
    dialog.move(1500, 1500, 4000, 3000);
    bool shown = false;
    // A zero-delay shot runs on the first pass of showModal's loop, so shown is true only if a
    // modal widget was already active by then.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() != nullptr;
        dialog.unload();
    });
    dialog.showModal();  // returns only when the loop ends
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A form loaded but not shown (its Load running, or hidden) does not own the
// message: the box stands over the form the user sees.
TEST_F(WindowInput, AMessageBoxWithAHiddenFormLoadedIsOverTheFormOnScreen) {
    forms::Form hidden(platform, "Oculto");
    // Placed far from InputForm, so a box centred over the hidden form would land clearly away
    // from the expected centre.
    hidden.move(9000, 9000, 3000, 2000);
    hidden.load();
    QPoint centre;
    qttest::MessagesAnsweredByTheTest answersTheTest;
    whenMessageBoxShows([&](QMessageBox& box) {
        centre = box.frameGeometry().center();
        box.buttons().front()->click();
    });
    platform.msgBox("Grabado", forms::vbInformation, "decl938");
    const QPoint expected = window->frameGeometry().center();
    // A 4-pixel Manhattan tolerance absorbs rounding in the frame geometry.
    EXPECT_LE((centre - expected).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " over " << expected.x() << "," << expected.y();
    hidden.unload();
}

TEST_F(WindowInput, ThePointerIsAnArrowOverAMessageBoxAndTheHourglassComesBack) {
    platform.setMousePointer(forms::vbHourglass);
    // BlankCursor stays only if no override cursor was set while the box was up, and the check
    // below fails on that value.
    Qt::CursorShape over = Qt::BlankCursor;
    qttest::MessagesAnsweredByTheTest answersTheTest;
    whenMessageBoxShows([&](QMessageBox& box) {
        if (QCursor* c = QGuiApplication::overrideCursor()) over = c->shape();
        box.buttons().front()->click();
    });
    platform.msgBox("Procesando", forms::vbInformation, "decl938");
    EXPECT_EQ(over, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // vbDefault removes the override cursor entirely instead of pushing an arrow on top of it.
    platform.setMousePointer(forms::vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowInput, AHiddenTabLeavesNoGapInTheHeaders) {
    f->SSTab1.setTabVisible(1, false);
    // Lets the tab bar lay itself out again before its rectangles are read.
    QCoreApplication::processEvents();
    QTabBar* bar = nullptr;
    // Keeps the last visible QTabBar under the window, which the test takes to be the one for
    // SSTab1.
    for (QTabBar* b : window->findChildren<QTabBar*>())
        if (b->isVisible()) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTabVisible(1));
    // The third header starts where the first ends.
    EXPECT_LE(std::abs(bar->tabRect(2).left() - (bar->tabRect(0).right() + 1)), 2)
        << bar->tabRect(0).right() << " then " << bar->tabRect(2).left();
    EXPECT_EQ(bar->tabText(2).toStdString(), "Pestaña 3");
}

TEST_F(WindowInput, AGridWithAHiddenColumnReportsTheGridColumnOnAClick) {
    f->grdLista.setColumnVisible(1, false);
    auto* grid = widget<QTableView>(f->grdLista);
    ASSERT_NE(grid, nullptr);
    QCoreApplication::processEvents();
    // Hiding a grid column drops it from the view's model, leaving the Ruc and Zona columns.
    ASSERT_EQ(grid->model()->columnCount(), 2);
    // The second column on screen is the grid's third.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f->grdLista.row(), 1);
    // Reports grid column 2 (Zona), not the model's column 1 that was clicked.
    EXPECT_EQ(f->grdLista.col(), 2);
    ASSERT_FALSE(f->log.empty());
    EXPECT_EQ(f->log.back(), "Click grdLista 2");
}

TEST_F(WindowInput, TwipsBecomePixelsRoundedNotCut) {
    // The expected pixel values assume 1440/96 = 15 twips per pixel; with truncation x would be 1
    // instead of 2.
    ASSERT_EQ(platform.renderer().units().dpi(), 96.0);
    QWidget* label = platform.renderer().widgetOf(f->lblMedida);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), 2);
    EXPECT_EQ(label->width(), 100);
    EXPECT_EQ(label->height(), 17);  // 255 twips
}

}  // namespace
