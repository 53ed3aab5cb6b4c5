#pragma once
// The state an assistant's window needs, in real widgets: period "2000",
// form "0938", the suite's utility component and an empty database.
#include <memory>

#include "core/app_state.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_app_fixture.h"

class AnnexQtFixture : public test_support::QtAppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        useEmptyDatabase();
    }
};
