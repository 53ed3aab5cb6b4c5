#pragma once
// The declaration forms in real widgets, offscreen: one QApplication for the
// whole test program and a fixture over a demo suite of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "platform/qt/renderer.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_app_fixture.h"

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
};

}  // namespace declaration_qt
