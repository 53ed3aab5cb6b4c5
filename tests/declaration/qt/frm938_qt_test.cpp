// Both declaration forms in real widgets, offscreen, over the demo suite:
// every tab, inner tab, panel and partner page shown, no caption cut.
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "core/app_state.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_data.h"
#include "suite/demo_suite.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/declaration/qt/demo_qt_fixture.h"

namespace {


// Strips the access-key ampersands from a caption so it can be measured or compared as shown, e.g.
// "&Pasivo y Patrimonio" becomes "Pasivo y Patrimonio". A doubled "&&" is parked under a marker
// character first, so the single-ampersand removal leaves it as one literal "&": "A && B" becomes
// "A & B".
QString noAccess(QString s) {
    s.replace("&&", "\x01");
    s.remove('&');
    s.replace("\x01", "&");
    return s;
}

// What a user would see cut on the shown widgets of a window.
std::vector<std::string> cutTexts(QWidget& topWindow) {
    std::vector<std::string> out;
    for (QLabel* l : topWindow.findChildren<QLabel*>()) {
        // Hidden labels and empty captions cannot be seen cut, so they are skipped.
        if (!l->isVisible() || l->text().isEmpty()) continue;
        const QFontMetrics fm(l->font());
        const QRect r = l->contentsRect();
        const QString text = noAccess(l->text());
        // A word-wrapped label is held to its height, with its text wrapped into the label's width
        // and 3 px of slack. A single-line label is held to its width.
        const bool fits = l->wordWrap()
                              ? fm.boundingRect(QRect(0, 0, r.width(), INT_MAX),
                                                Qt::TextWordWrap, text).height() <= r.height() + 3
                              : fm.horizontalAdvance(text) <= r.width();
        if (!fits) out.push_back(l->objectName().toStdString() + ": " + text.toStdString());
    }
    for (QAbstractButton* b : topWindow.findChildren<QAbstractButton*>()) {
        // Buttons whose parent is a tab bar are left to the tab-bar check below.
        if (!b->isVisible() || b->text().isEmpty() || qobject_cast<QTabBar*>(b->parent())) continue;
        const QFontMetrics fm(b->font());
        // The width allowance is 18 px for radio buttons and check boxes, which draw an indicator
        // beside their text, and 6 px for other buttons.
        const int extra = b->inherits("QRadioButton") || b->inherits("QCheckBox") ? 18 : 6;
        if (fm.horizontalAdvance(noAccess(b->text())) + extra > b->width())
            out.push_back(b->objectName().toStdString() + ": " + b->text().toStdString());
    }
    for (QTabBar* bar : topWindow.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        const QFontMetrics fm(bar->font());
        // The rows of a multi-row bar are estimated as the bar's height over the first tab's
        // height, at least 1. For example, a bar 60 px high with 20 px tabs gives 3 rows. With 7
        // tabs that is (7+2)/3 = 3 per row, and a 600 px bar gives each caption 600/3-6 = 194 px
        // to wrap into.
        const int rowList = std::max(1, bar->height() / std::max(1, bar->tabRect(0).height()));
        const int perRow = (bar->count() + rowList - 1) / rowList;
        const int widthValue = bar->width() / std::max(1, perRow) - 6;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = noAccess(bar->tabText(i));
            const int textHeight = fm.boundingRect(QRect(0, 0, widthValue, INT_MAX), Qt::TextWordWrap, text)
                                 .height();
            // Every tab's wrapped caption is held to the first tab's height.
            if (textHeight > bar->tabRect(0).height())
                out.push_back(bar->parentWidget()->objectName().toStdString() + " tab " +
                              std::to_string(i) + ": " + text.toStdString());
        }
    }
    // Each column header caption, wrapped into its section's width less 6 px, must fit the
    // header's height.
    for (QTableView* t : topWindow.findChildren<QTableView*>()) {
        if (!t->isVisible()) continue;
        const QHeaderView* head = t->horizontalHeader();
        const QFontMetrics fm(head->font());
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const QString text = t->model()->headerData(c, Qt::Horizontal).toString();
            const int textHeight = fm.boundingRect(QRect(0, 0, head->sectionSize(c) - 6, INT_MAX),
                                             Qt::TextWordWrap, text).height();
            if (textHeight > head->height())
                out.push_back(t->objectName().toStdString() + " head " + std::to_string(c) + ": " +
                              text.toStdString());
        }
    }
    // The list is empty when nothing is cut. Each entry names the widget by its object name,
    // followed by the cut text.
    return out;
}

class Frm938Qt : public declaration_qt::DemoSuiteQt {
protected:
    // Shows every page of the form and collects what is cut on each.
    std::vector<std::string> walk(declaration::Frm938Controls& f) {
        std::vector<std::string> everything;
        QWidget* w = platform.renderer().windowOf(f);
        if (!w) return {"no window"};
        // Pending events are processed first so the page just chosen is laid out before it is
        // measured. Each entry is prefixed with the page it was found on.
        const auto look = [&](const std::string& whereSql) {
            QCoreApplication::processEvents();
            for (const auto& c : cutTexts(*w)) everything.push_back(whereSql + " " + c);
        };
        // Six main tabs are walked. Tab 0 turns SSTab2's three inner tabs, tab 1 turns SSTab3's
        // three, each at both scroll positions, and tab 5 turns SSTab4's four. The other tabs are
        // looked at as they are.
        for (int t = 0; t < 6; ++t) {
            f.SSTab1.setTab(t);
            if (t == 0)
                for (int i = 0; i < 3; ++i) {
                    f.SSTab2.setTab(i);
                    look("SSTab2 " + std::to_string(i));
                }
            else if (t == 1)
                for (int i = 0; i < 3; ++i) {
                    f.SSTab3.setTab(i);
                    look("SSTab3 " + std::to_string(i));
                    // Both scroll bars set to 15 show the second panel, and setting them back to 1
                    // leaves the next inner tab starting from the first.
                    f.VScroll1.setValue(15);
                    f.VScroll2.setValue(15);
                    look("SSTab3 " + std::to_string(i) + " second panel");
                    f.VScroll1.setValue(1);
                    f.VScroll2.setValue(1);
                }
            else if (t == 5)
                for (int i = 0; i < 4; ++i) {
                    // Inner tabs of SSTab4 can be hidden, so each is made visible before it is
                    // chosen.
                    f.SSTab4.setTabVisible(i, true);
                    f.SSTab4.setTab(i);
                    look("SSTab4 " + std::to_string(i));
                }
            else
                look("SSTab1 " + std::to_string(t));
        }
        return everything;
    }
};

// Puts one entry per line, so a failing expectation prints every cut caption and an empty string
// means none.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST_F(Frm938Qt, EveryPageOfTheFormShowsItsCaptionsWhole) {
    declaration::Frm938 f(platform, state());
    f.show();
    EXPECT_EQ(join(walk(f)), "");
    // The longest help line fits its field.
    f.SSTab1.setTab(1);
    f.VScroll1.setValue(15);
    f.TxtValor_MouseMove(330);
    // The help field may be made as either a plain-text edit or a line edit, and whichever cast
    // succeeds is measured.
    auto* help = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(f.TxtAyuda1));
    auto* helpLine = qobject_cast<QLineEdit*>(platform.renderer().widgetOf(f.TxtAyuda1));
    QWidget* fieldName = help ? static_cast<QWidget*>(help) : helpLine;
    ASSERT_NE(fieldName, nullptr);
    const QFontMetrics fm(fieldName->font());
    // The help text must fit with 4 px to spare inside the field.
    EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(f.TxtAyuda1.text())),
              fieldName->width() - 4);
    f.unload();
}

TEST_F(Frm938Qt, EveryPageOfTheViewShowsItsCaptionsWhole) {
    declaration::Frm938E f(platform, state());
    f.show();
    EXPECT_EQ(join(walk(f)), "");
    f.unload();
}

TEST_F(Frm938Qt, PartnerPagesShowTheirColumns) {
    declaration::Frm938 f(platform, state());
    f.show();
    f.SSTab1.setTab(5);
    f.SSTab4.setTab(1);
    QWidget* w = platform.renderer().windowOf(f);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> everything;
    // Scroll values 1 to 4 page through the partner columns, and every page is checked after its
    // layout settles.
    for (int v = 1; v <= 4; ++v) {
        f.HScrollSocios.setValue(v);
        QCoreApplication::processEvents();
        for (const auto& c : cutTexts(*w)) everything.push_back("page " + std::to_string(v) + " " + c);
    }
    EXPECT_EQ(join(everything), "");
    f.unload();
}

}  // namespace

namespace {

// The check itself sees a caption that a narrower label would cut.
TEST_F(Frm938Qt, ANarrowedLabelIsSeenCut) {
    declaration::Frm938 f(platform, state());
    f.show();
    f.Label1[11].setWidth(900);
    QCoreApplication::processEvents();
    const auto everything = cutTexts(*platform.renderer().windowOf(f));
    // Exactly one entry is expected, so the check reports the changed label and nothing else on
    // the page.
    ASSERT_EQ(everything.size(), 1u);
    EXPECT_NE(everything[0].find("rectifica"), std::string::npos);
    f.unload();
}

TEST_F(Frm938Qt, CloseBoxOfAChangedDeclarationAsksBeforeLeaving) {
    declaration::Frm938 f(platform, state());
    f.show();
    f.AlgunCambio = true;
    QString question;
    // Answers "No" once the question is on the screen.
    qttest::MessagesAnsweredByTheTest answersTheTest;
    QTimer watchdog;
    // The question runs modally inside close(), so a timer polling every 20 ms answers it. It
    // stops itself before clicking, so it cannot act a second time, and matches "No" with the
    // access key stripped.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                watchdog.stop();
                question = box->text();
                for (QAbstractButton* b : box->buttons())
                    if (noAccess(b->text()) == "No") b->click();
                return;
            }
    });
    watchdog.start(20);
    QWidget* topWindow = platform.renderer().windowOf(f);
    ASSERT_NE(topWindow, nullptr);
    topWindow->close();
    EXPECT_EQ(question.toStdString(),
              "¿La declaración ha sido modificada, desea guardar los cambios?");
    // Answering "No" still leaves: the form ends unloaded.
    EXPECT_FALSE(f.isLoaded());
}

}  // namespace

namespace {

TEST_F(Frm938Qt, UbigeoOpensThePickerModallyAndTheAcceptedCodeShows) {
    declaration::Frm938 f(platform, state());
    f.show();
    f.OptLeyAmazonia[1].setValue(true);
    f.OptDomFiscal[1].setValue(true);
    f.OptZona[0].setValue(true);
    // The picker opens preset with the code the program holds.
    state().gUbigeo = "010101";
    std::string titleText;
    bool modal = false;
    // Queued with zero delay, this runs only when the event loop next turns, which is inside the
    // dialog's own loop started by the click below. If no widget is modal at that point, the test
    // fails.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        modal = true;
        titleText = dialog->windowTitle().toStdString();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "&Aceptar") {
                b->click();
                return;
            }
        ADD_FAILURE() << "no &Aceptar";
    });
    f.CmdZona1.fireClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modal);
    EXPECT_EQ(titleText, "Ubigeo Zona 1");
    auto* fieldName = qobject_cast<QLineEdit*>(platform.renderer().widgetOf(f.TxtUbigeo));
    ASSERT_NE(fieldName, nullptr);
    // The accepted code must reach both the widget on the screen and the model's text.
    EXPECT_EQ(fieldName->text().toStdString(), "010101");
    EXPECT_EQ(f.TxtUbigeo.text(), "010101");
    f.unload();
}

}  // namespace

namespace {

// The widgets of a page are made when it is first shown: the boxes show
// what the model set while the page was not yet shown.
TEST_F(Frm938Qt, APageFirstShownShowsTheBoxesAsTheModelLeftThem) {
    declaration::Frm938 f(platform, state());
    f.show();
    qtui::FormView* view = platform.renderer().viewOf(f);
    ASSERT_NE(view, nullptr);
    // Before its page is shown, the box has no view.
    EXPECT_EQ(view->viewOf(f.TxtValor(300)), nullptr);
    f.TxtValor(300).setText("1,500");
    f.TxtValor(301).setEnabled(false);
    f.TxtValor(302).setBackColor(0x00FFFF);
    // Entering the tab by code shows the page; its frame comes with the
    // tab's entry handling, here by hand.
    f.SSTab1.setTab(1);
    f.SSTab3.setTab(0);
    // Choosing the tabs by code alone still makes no view, because the box's frame stays hidden
    // until the tab's entry handling would show it.
    EXPECT_EQ(view->viewOf(f.TxtValor(300)), nullptr);
    f.frame1[1].setVisible(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.TxtValor(300).isShown());
    auto* importe = qobject_cast<QPlainTextEdit*>(platform.renderer().widgetOf(f.TxtValor(300)));
    auto* disabled = platform.renderer().widgetOf(f.TxtValor(301));
    auto* yellow = platform.renderer().widgetOf(f.TxtValor(302));
    ASSERT_TRUE(importe && disabled && yellow);
    EXPECT_TRUE(importe->isVisible());
    EXPECT_EQ(importe->toPlainText(), "1,500");
    EXPECT_FALSE(disabled->isEnabled());
    // The back colour 0x00FFFF is expected to show as red 255, green 255, blue 0, so the value is
    // read with red in its low byte.
    EXPECT_EQ(yellow->palette().color(QPalette::Base), QColor(255, 255, 0));
    f.unload();
}

}  // namespace

namespace {

// Binding the list of earlier losses moves its row and marks nothing; the
// user's click on a row marks the declaration.
TEST_F(Frm938Qt, AClickOnARowOfTheLossesMarksTheDeclaration) {
    const auto& c = suite::demo::kTaxpayers.front();
    // The taxpayer's full number is its ten digits followed by the check digit computed from them.
    const std::string ruc = std::string(c.ruc10) + std::to_string(suite::RucCheckDigit(c.ruc10));
    // Two earlier-year losses are stored so the grid has a second row to click on.
    for (const char* year : {"1997", "1998"})
        state().gDB->execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, 1000, '')",
            {ruc, year});
    declaration::Frm938 f(platform, state());
    f.iAccion = 1;
    f.sRuc = ruc;
    f.sRazon = c.name;
    f.show();
    f.SSTab1.setTab(5);
    f.SSTab4.setTabVisible(2, true);
    f.SSTab4.setTab(2);
    // The focus handler of the inner tab binds the losses grid to the stored rows.
    f.SSTab4.fireGotFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.grdPerdidaTributaria.rowCount(), 2);
    // Binding the grid, which moves its current row, must not mark the declaration changed.
    EXPECT_FALSE(f.AlgunCambio);
    auto* table = widget<QAbstractItemView>(f.grdPerdidaTributaria);
    ASSERT_NE(table, nullptr);
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.grdPerdidaTributaria.row(), 1);
    EXPECT_TRUE(f.AlgunCambio);
    // The mark is cleared so that unloading does not stop to ask about saving.
    f.AlgunCambio = false;
    f.unload();
}

// The view's own captions stand beside the taxpayer's, on the screen.
TEST_F(Frm938Qt, TheViewShowsTheTaxpayerCaptionsBesideItsOwn) {
    // The same check runs on the form and on the view, each unloaded before the next is made.
    for (bool view : {false, true}) {
        std::unique_ptr<declaration::Frm938Controls> f;
        if (view) f = std::make_unique<declaration::Frm938E>(platform, state());
        else f = std::make_unique<declaration::Frm938>(platform, state());
        f->show();
        QCoreApplication::processEvents();
        QWidget* topWindow = platform.renderer().windowOf(*f);
        ASSERT_NE(topWindow, nullptr);
        QStringList seenOnes;
        for (QLabel* l : topWindow->findChildren<QLabel*>())
            if (l->isVisible()) seenOnes << noAccess(l->text());
        QStringList expected = {"RUC :", "Razón Social :", "Teléfono :"};
        // The view's extra captions are expected beside the taxpayer's three.
        if (view) expected << "Nro. Control :" << "-" << "004";
        for (const QString& e : expected)
            EXPECT_TRUE(seenOnes.contains(e)) << (view ? "view: " : "form: ") << e.toStdString();
        f->unload();
    }
}

}  // namespace
