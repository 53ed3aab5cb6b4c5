#pragma once
// The declaration forms in real widgets, offscreen: one QApplication for the
// whole test program and a fixture over a demo suite of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QTest>

#include "core/app_state.h"
#include "apps/velmora-demo/demo_declaration.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/qt/renderer.h"
#include "suite/demo_data.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_app_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"

namespace declaration_qt {

// The program's state over the demo suite, installed, with the Qt platform.
class DemoSuiteQt : public test_support::QtAppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        demo = &useDemoSuite();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
    }

    const suite::SuiteDemo* demo = nullptr;

    template <class W>
    W* widget(const forms::Control& c) {
        return qobject_cast<W*>(platform.renderer().widgetOf(c));
    }

    // The demo's stored declaration, as "Modificar" opens it.
    static void openAsModified(declaration::Frm938& f) {
        f.iAccion = 1;
        f.sRuc = velmora_demo::demoDeclarationRuc();
        for (const auto& t : suite::demo::kTaxpayers)
            if (f.sRuc.rfind(t.ruc10, 0) == 0) f.sRazon = t.name;
    }
};

// A new declaration of a demo taxpayer that has none, typed in by keys:
// the main window behind it, its messages answered, its form closed after
// the test whatever happened.
class NewDeclarationQt : public DemoSuiteQt {
protected:
    void SetUp() override {
        DemoSuiteQt::SetUp();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        ruc = state()
                  .gDB->query("SELECT Doc_id_d FROM CONT WHERE Tip_doc_d = 6 AND Doc_id_d NOT IN "
                              "(SELECT doc_id_d FROM CAB)")[0]
                  .text();
        answers = std::make_unique<qttest::MessageAnswers>();
    }
    void TearDown() override {
        if (form && form->isLoaded()) form->unload();
        form.reset();
        answers.reset();
        state().mdiFrm.reset();
        DemoSuiteQt::TearDown();
    }

    // The taxpayer's new declaration on the screen, active.
    declaration::Frm938& showNewForm() {
        form = std::make_unique<declaration::Frm938>(platform, state());
        declaration::Frm938& f = *form;
        f.iAccion = 1;
        f.sRuc = ruc;
        f.sRazon = "EMPRESA DE PRUEBA";
        EXPECT_NE(qttest::showActive(platform.renderer(), f), nullptr);
        return f;
    }
    // Text typed where the user's keyboard focus is.
    static void type(const char* text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, QString::fromUtf8(text));
        QCoreApplication::processEvents();
    }
    // Box `n` as stored for the taxpayer; "-" when it has no row.
    std::string stored(const std::string& n) {
        db::Recordset rs =
            state().gDB->query("SELECT i_valor FROM DET WHERE doc_id_d = ? AND Casilla = ?", {ruc, n});
        return rs.empty() ? std::string("-") : rs[0].text();
    }

    std::string ruc;
    std::unique_ptr<qttest::MessageAnswers> answers;
    std::unique_ptr<declaration::Frm938> form;
};

}  // namespace declaration_qt
