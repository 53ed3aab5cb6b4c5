// A declaration left by keys that were typed ahead while a box's assistant
// was open: the keys arrive while the box's key is still being handled, and
// nothing of the form is used once it has closed.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "annexes/annex_forms.h"
#include "apps/velmora-demo/demo_declaration.h"
#include "suite/demo_data.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_active_window.h"

namespace {

class LeaveInABurstQt : public declaration_qt::DemoSuiteQt {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        velmora_demo::writeDemoDeclaration(*demo);
        annexes::RegisterAnnexForms(state());
    }
    // Box `n` of the stored declaration; "-" when it has no row.
    std::string stored(const std::string& n) {
        db::Recordset rs = state().gDB->query("SELECT i_valor FROM DET WHERE doc_id_d = ? AND Casilla = ?",
                                              {velmora_demo::demoDeclarationRuc(), n});
        return rs.empty() ? std::string("-") : rs[0].text();
    }
};

// Box 128's digit opens its assistant; Alt+C ("&Cancelar") and Alt+S
// ("&Salir") come in one burst, the second still waiting while the
// assistant closes; Alt+N answers "No" to saving. The form closes inside
// the box's key, unsaved.
TEST_F(LeaveInABurstQt, TheFormLeftWhileABoxKeyRunsClosesCleanly) {
    const std::string before = stored("128");
    qttest::MessageAnswers leave([](const std::string& text) {
        return text.find("desea guardar") != std::string::npos ? Qt::Key_N : Qt::Key_Return;
    });
    // The stored declaration, opened as "Modificar" opens it.
    declaration::Frm938 f(platform, state());
    openAsModified(f);
    QPointer<QWidget> window = qttest::showActive(platform.renderer(), f);
    ASSERT_NE(window, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);  // "&Créditos ..."
    QCoreApplication::processEvents();
    QWidget* box = widget<QWidget>(f.TxtValor(128));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible()) << "the tab of box 128";
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(f.TxtValor(128).hasFocus());

    // The burst, typed while the assistant is on the screen.
    bool typedAhead = false;
    QTimer assistantUp;
    QObject::connect(&assistantUp, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (typedAhead || !modal || modal == window || qobject_cast<QMessageBox*>(modal)) return;
        typedAhead = true;
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_C, Qt::AltModifier);
        // Waits in the queue until events are let through again.
        QTimer::singleShot(0, [window] {
            if (!window) return;
            QWidget* at = window->focusWidget() ? window->focusWidget() : window.data();
            QTest::keyClick(at, Qt::Key_S, Qt::AltModifier);
        });
    });
    assistantUp.start(20);
    QTest::keyClick(box, Qt::Key_1);
    QCoreApplication::processEvents();
    assistantUp.stop();

    EXPECT_TRUE(typedAhead) << "the assistant opened";
    EXPECT_FALSE(f.isLoaded()) << "Alt+S left the form";
    ASSERT_EQ(leave.texts.size(), 1u);
    EXPECT_NE(leave.texts[0].find("desea guardar"), std::string::npos) << leave.texts[0];
    EXPECT_EQ(stored("128"), before) << "nothing was saved";
}

}  // namespace
