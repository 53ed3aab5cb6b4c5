#pragma once
// The program's state over a demo suite of the test's own, ready for the
// declaration forms: period 2000, form 0938, the utility object, the main
// window for the status bar, and the first demo taxpayer.
#include <memory>
#include <string>

#include "core/mdi_frm.h"
#include "suite/demo_data.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"

namespace declaration_test {

class DemoTaxpayerFixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        demo = &useDemoSuite();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        const auto& c = suite::demo::kTaxpayers.front();
        ruc = std::string(c.ruc10) + std::to_string(suite::RucCheckDigit(c.ruc10));
        taxpayerName = c.name;
    }
    void TearDown() override {
        state().mdiFrm.reset();
        AppFixture::TearDown();
    }

    const suite::SuiteDemo* demo = nullptr;
    // The first demo taxpayer: its RUC and name.
    std::string ruc, taxpayerName;
};

}  // namespace declaration_test
