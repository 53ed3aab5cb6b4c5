// Pastes into the declaration form's text fields in real widgets,
// offscreen: Shift+Insert enters what typing the same characters would,
// Ctrl+V stays cancelled where the field's filter refuses it, and neither a
// drop nor a context menu brings text past the filters.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/tab_control.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "tests/declaration/qt/demo_qt_fixture.h"

namespace {

using declaration::Frm938;

class PasteQt : public declaration_qt::DemoSuiteQt {
protected:
    // The stored-declaration form of a demo taxpayer, shown and active.
    std::unique_ptr<Frm938> openShown() {
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        auto f = std::make_unique<Frm938>(platform, state());
        f->iAccion = 1;
        f->sRuc = state().gDB->query("SELECT Doc_id_d FROM CONT WHERE Tip_doc_d = 6")[0].text();
        f->sRazon = "EMPRESA DE PRUEBA";
        f->show();
        QWidget* window = platform.renderer().windowOf(*f);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return f;
    }
    // The field's tab chosen and the focus in its widget, empty.
    // Its frames open and its tabs chosen by code, so that no check of the
    // tab left behind runs; the first tab's telephone filled.
    QLineEdit* reach(Frm938& f, forms::TextBox& box) {
        if (&box != &f.TxtTelefono) f.TxtTelefono.setText("4411234");
        for (forms::Control* c = &box; c; c = c->container()) {
            c->setEnabled(true);
            c->setVisible(true);
            if (auto* tabs = dynamic_cast<forms::TabControl*>(c->container()); tabs && c->containerTab() >= 0)
                tabs->setTab(c->containerTab());
        }
        box.setText("");
        box.setFocus();
        QCoreApplication::processEvents();
        auto* line = widget<QLineEdit>(box);
        if (line) line->setFocus();
        QCoreApplication::processEvents();
        return line;
    }
    static bool aMenuIsShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) && w->isVisible()) return true;
        return false;
    }
};

TEST_F(PasteQt, EveryPastePathGoesThroughTheFieldsFilter) {
    auto f = openShown();
    struct Case {
        const char* name;
        forms::TextBox Frm938::*field;
        const char* clip;
        const char* shiftInsert;  // what the field holds after Shift+Insert
    } cases[] = {
        {"816 name", &Frm938::TxtNombreN, "O'BRIEN \"JR\"; A|B\tC\x01" "D", "OBRIEN JR ABCD"},
        {"817 surname", &Frm938::txtApellidoRL, "DÍAZ 😀 王;", "DAZ  "},
        {"818 name", &Frm938::txtNombreRL, "ANA|MARÍA", "ANAMARA"},
        {"028 telephone", &Frm938::TxtTelefono, "01-441 2345 anexo\t9😀", "0144123"},  // seven at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::TextBox& box = (*f).*c.field;
        QLineEdit* line = reach(*f, box);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(box.hasFocus());
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));

        QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box.text(), c.shiftInsert);
        EXPECT_EQ(line->text().toStdString(), c.shiftInsert);

        // The field's filter refuses Ctrl+V itself, as it refuses it typed.
        box.setText("");
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), "");
        EXPECT_EQ(line->text().toStdString(), "");

        // A drop of the same text and the context menu bring nothing in.
        QMimeData mime;
        mime.setText(QString::fromUtf8(c.clip));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &drop);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), line->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(line, &menu);
        QCoreApplication::processEvents();
        EXPECT_FALSE(aMenuIsShown());
        EXPECT_EQ(box.text(), "");
        EXPECT_EQ(line->text().toStdString(), "");
    }
    f->AlgunCambio = false;
    f->unload();
    state().mdiFrm.reset();
}

}  // namespace
