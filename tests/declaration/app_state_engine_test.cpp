/*
 * Checks that AppStateEngine exposes the program's global AppState to the declaration forms. It
 * reads and writes the globals, checks a RUC and opens an assistant through the state's form
 * factory. The engine holds the state itself rather than a snapshot, so a change made after
 * construction shows in the next read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app_state.h"
#include "declaration/app_state_engine.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_platform.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"

using namespace declaration;

namespace {

// Test assistant that copies the requested RUC into the caller's string and always reports a total
// of 75.
class FixedAssistant : public core::AssistantContract {
public:
    explicit FixedAssistant(std::string& ruc) : ruc_(ruc) {}
    void openModal(const core::AssistantRequest& q) override { ruc_ = q.sRuc; }
    double dTotal() const override { return 75; }

private:
    std::string& ruc_;
};

// The forms' context reads and writes the globals of the same names.
using AppStateEngineTest = test_support::AppFixture<>;

TEST_F(AppStateEngineTest, ReadsAndWritesTheProgramsGlobals) {
    core::AppState& state = this->state();
    state.gPeriodo = "2000";
    state.gFormulario = "0938";
    state.gCorrel = "0000000007";
    state.gEnviada = true;
    state.gIndiceDic2000 = vb::Currency::fromDouble(105.25);
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    std::string assistantRuc;
    // Any assistant kind gets the fixed assistant, so the engine's choice of form is tested only
    // through the form name it is given.
    state.formFactories.assistant = [&](core::Assistant) {
        return std::make_unique<FixedAssistant>(assistantRuc);
    };
    AppStateEngine engine(state);
    EXPECT_EQ(engine.gPeriodo(), "2000");
    EXPECT_EQ(engine.gFormulario(), "0938");
    EXPECT_EQ(engine.gCorrel(), "0000000007");
    EXPECT_TRUE(engine.gEnviada());
    // 105.25 comes back as 1052500, so the currency holds four decimal places.
    EXPECT_EQ(engine.gIndiceDic2000().scaled(), 1052500);
    // Read when asked: a later sending is seen at once.
    state.gCorrel = "0000000008";
    EXPECT_EQ(engine.gCorrel(), "0000000008");

    engine.setGSQL("SELECT 1");
    engine.setGMensajeRegla("rule");
    EXPECT_EQ(state.gSQL, "SELECT 1");
    EXPECT_EQ(state.gMensajeRegla, "rule");

    // Changing the correct check digit by one, modulo 10, must make the same ten digits fail.
    const int digit = suite::RucCheckDigit("2010007097");
    EXPECT_TRUE(engine.ValidaRuc("2010007097" + std::to_string(digit)));
    EXPECT_FALSE(engine.ValidaRuc("2010007097" + std::to_string((digit + 1) % 10)));

    // A known annex form opens the assistant and returns its total, while an unknown form name
    // returns no value at all.
    EXPECT_EQ(engine.AbrirAsistente("20100070970", 0, "frmAnexo150", "", ""), 75);
    EXPECT_EQ(assistantRuc, "20100070970");
    EXPECT_EQ(engine.AbrirAsistente("20100070970", 0, "frmAnexo999", "", ""), std::nullopt);
}

}  // namespace
