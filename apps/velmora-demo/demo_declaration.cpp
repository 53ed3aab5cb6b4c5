#include "apps/velmora-demo/demo_declaration.h"

#include "apps/velmora-demo/windowless_platform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/velmora-demo/typed_declaration.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "suite/demo_suite.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"

namespace velmora_demo {

namespace {

// The balance sheet (historical column; the adjusted one, box + 100, is
// the same but for the fixed assets and their depreciation) and the income
// statement. Box 328 and the deductions are typed as plain amounts.
const std::vector<TypedAmount> kAmounts = {
    {300, "185000", "185000"},   {301, "420000", "420000"},   {305, "610000", "610000"},
    {313, "35000", "35000"},     {319, "900000", "985000"},   {321, "480000", "512000"},
    {323, "95000", "101000"},    {328, "310000", "331000"},   {332, "62000", "62000"},
    {333, "48000", "48000"},     {335, "390000", "390000"},   {337, "40000", "40000"},
    {338, "75000", "75000"},     {344, "1200000", "1200000"}, {347, "0", "102000"},
    {349, "120000", "120000"},   {352, "197000", "197000"},   {354, "283000", "283000"},
    {461, "3850000", nullptr},   {462, "50000", nullptr},     {464, "2450000", nullptr},
    {468, "380000", nullptr},    {469, "420000", nullptr},    {472, "65000", nullptr},
    {473, "15000", nullptr},     {475, "20000", nullptr},     {480, "30000", nullptr},
    {490, "207000", nullptr},
};

}  // namespace

const std::vector<TypedAmount>& demoAmounts() { return kAmounts; }

std::string demoDeclarationRuc() {
    const std::string ten = "2050318264";  // COMERCIAL LOS ÁLAMOS, never sent
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

void writeDemoDeclaration(core::AppState& s, forms::Platform& p) {
    DeclarationPlan plan;
    plan.ruc = demoDeclarationRuc();
    plan.amounts = kAmounts;
    // Two additions of box 103 and the monthly payments on account of box 128.
    plan.additions103 = {{0, "18500"}, {4, "7200"}};
    plan.monthlyPayments.assign(12, "9800");
    plan.offsetLoss = "50000";
    plan.expenseRegister = true;
    // The legal representative is left out: the one gap "&Validar" lists.
    TypeAndStore(s, p, plan);
}

void fillDemoState(core::AppState& state, const suite::SuiteDemo& suite, forms::Platform& platform) {
    state.gSysPath = suite.sysPath;
    state.gBaseDatos = suite.database;
    state.gUsuario = suite.user;
    state.gPeriodo = "2000";
    state.gFormulario = "0938";
    state.gDirRpt = suite.sysPath + "RPT";
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    state.gDB = db::Database::open(suite.database);
    state.platform = &platform;
}

void asDemoProgram(const suite::SuiteDemo& suite, void (*write)(core::AppState&, forms::Platform&)) {
    WindowlessPlatform platform;
    core::AppState state;
    fillDemoState(state, suite, platform);
    core::AppState* previous = core::hasApp() ? &core::app() : nullptr;
    core::install(&state);
    try {
        write(state, platform);
    } catch (...) {
        core::install(previous);
        throw;
    }
    core::install(previous);
}

void writeDemoDeclaration(const suite::SuiteDemo& suite) {
    asDemoProgram(suite, [](core::AppState& s, forms::Platform& p) { writeDemoDeclaration(s, p); });
}

}  // namespace velmora_demo
