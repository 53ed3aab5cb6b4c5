#include "apps/velmora-demo/demo_declaration.h"

#include "apps/velmora-demo/user_reach.h"
#include "apps/velmora-demo/windowless_platform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annexes/annex_forms.h"
#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/demo_suite.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"

namespace velmora_demo {

namespace {

// A control the writer cannot reach is a fault of the writer, not a gap
// in the declaration.
void reachControl(forms::Control& control) {
    if (!reach(control))
        throw suite::ErrorSuiteDemo(
            "La demostración no alcanza el control " + control.name() +
            (control.index() >= 0 ? "(" + std::to_string(control.index()) + ")" : "") + " de " +
            control.form().name() + ".");
}

// What a user types: the focus first, then each key through the control's
// own filters.
void keyIn(forms::Control& control, const std::string& textValue) {
    reachControl(control);
    typeKeys(control, textValue);
}

void answer(forms::ControlArray<forms::OptionButton>& optionList, int choice) {
    bringIntoView(optionList[choice]);
    optionList[choice].userClick();
}

// The balance sheet (historical column; the adjusted one, box + 100, is
// the same but for the fixed assets and their depreciation) and the income
// statement. Box 328 and the deductions are typed as plain amounts.
struct Importe {
    int boxNumber;
    const char* historical;
    const char* adjusted;  // nullptr: no second column
};
const Importe kAmounts[] = {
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

// Two additions of box 103 (rows of its assistant) and the monthly
// payments on account of box 128.
const std::pair<int, const char*> kAdditions[] = {{0, "18500"}, {4, "7200"}};
constexpr const char* kMonthlyPayment = "9800";
// The losses of earlier years offset in box 108.
constexpr const char* kOffsetLoss = "50000";

// The dialogs a click on the form opens, driven as the user would fill
// them: the real dialog is loaded, typed into and accepted.
template <class Dialog>
class WrittenAssistant : public core::AssistantContract {
public:
    using Fill = void (*)(Dialog&);
    WrittenAssistant(forms::Platform& p, core::AppState& s, Fill filler) : f_(p, s), filler_(filler) {}
    void openModal(const core::AssistantRequest& request) override {
        annexes::takeRequest(f_, request);
        f_.load();
        filler_(f_);
        f_.CmdGrabar.userClick();
    }
    double dTotal() const override { return f_.dTotal; }

private:
    Dialog f_;
    Fill filler_;
};

void fill103(annexes::FrmAnexo103& f) {
    for (const auto& [gridRow, amount] : kAdditions) keyIn(f.TxtMonto[gridRow], amount);
}

void fill128(annexes::FrmAnexo128& f) {
    for (int month = 1; month <= 12; ++month) keyIn(f.TxtPagos[month], kMonthlyPayment);
}

class ExpenseRegister : public core::RegisterContract {
public:
    ExpenseRegister(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void openModal() override {
        f_.load();
        keyIn(f_.TxtBeneficiario, "CONSULTORES ANDINOS LTDA");
        if (f_.cboPais.listCount() > 0) f_.cboPais.userChoose(0);
        keyIn(f_.txtDireccion, "CALLE 45 NRO 12 BOGOTA");
        keyIn(f_.txtTipoDoc, "NIT");
        keyIn(f_.txtNumDoc, "8001234567");
        keyIn(f_.txtSinRetencion, "0");
        keyIn(f_.txtConRetencion, "24000");
        keyIn(f_.txtMontoRetenido, "7200");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmNoDomic f_;
};

class LossRegister : public core::RegisterContract {
public:
    LossRegister(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void openModal() override {
        f_.load();
        keyIn(f_.MkeAnho, "1999");
        keyIn(f_.txtImporte, "64000");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmPerdidaEjercAnt f_;
};

// The form factories in place while the declaration is typed; the
// program's own come back afterwards.
class DemoFactories {
public:
    DemoFactories(core::AppState& s, forms::Platform& p) : s_(s), saved_(s.formFactories) {
        s.formFactories.assistant = [&s, &p](core::Assistant which) -> std::unique_ptr<core::AssistantContract> {
            if (which == core::Assistant::Annex103)
                return std::make_unique<WrittenAssistant<annexes::FrmAnexo103>>(p, s, fill103);
            if (which == core::Assistant::Annex128)
                return std::make_unique<WrittenAssistant<annexes::FrmAnexo128>>(p, s, fill128);
            return nullptr;
        };
        s.formFactories.registration = [&s, &p](core::Register which) -> std::unique_ptr<core::RegisterContract> {
            if (which == core::Register::NoDomic) return std::make_unique<ExpenseRegister>(p, s);
            return std::make_unique<LossRegister>(p, s);
        };
    }
    ~DemoFactories() { s_.formFactories = std::move(saved_); }
    DemoFactories(const DemoFactories&) = delete;
    DemoFactories& operator=(const DemoFactories&) = delete;

private:
    core::AppState& s_;
    core::FormFactories saved_;
};

void writeGeneralities(declaration::Frm938& f) {
    f.SSTab1.userSelectTab(0);
    keyIn(f.TxtTelefono, "4417730");
    answer(f.OptRectifica, 0);
    answer(f.OptAgraria, 0);
    answer(f.OptTipoCont, 0);
    answer(f.OptConvEstab, 0);
    answer(f.OptDomiciliado, 1);
    answer(f.OptUbicAmazonia, 0);
    answer(f.OptLeyAmazonia, 0);
}

void writeStates(declaration::Frm938& f) {
    for (const Importe& i : kAmounts) {
        keyIn(boxInView(f, i.boxNumber), i.historical);
        if (i.adjusted) keyIn(boxInView(f, i.boxNumber + 100), i.adjusted);
    }
}

}  // namespace

std::string demoDeclarationRuc() {
    const std::string ten = "2050318264";  // COMERCIAL LOS ÁLAMOS, never sent
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

void writeDemoDeclaration(core::AppState& s, forms::Platform& p) {
    DemoFactories factories(s, p);
    declaration::Frm938 f(p, s);
    f.iAccion = 0;
    f.load();
    const std::string ruc = demoDeclarationRuc();
    int chosen = -1;
    for (int i = 0; i < f.CmbRuc.listCount(); ++i)
        if (vb::Left(f.CmbRuc.list(i), 11) == ruc) chosen = i;
    if (chosen < 0)
        throw suite::ErrorSuiteDemo("El contribuyente " + ruc + " no está en la lista de la demostración.");
    f.CmbRuc.userChoose(chosen);

    writeGeneralities(f);
    writeStates(f);
    // Enter in the assistant boxes opens their dialogs.
    for (int n : {103, 128}) {
        reachControl(boxInView(f, n));
        f.TxtValor(n).userTypeKey(forms::vbKeyReturn);
    }
    // The losses of earlier years opens the losses register's tab.
    keyIn(boxInView(f, 108), kOffsetLoss);
    // One row of each register, added from its tab.
    for (forms::CommandButton* add : {&f.cmdNoDomic[0], &f.cmdPerdida[0]}) {
        reachControl(*add);
        add->userClick();
    }

    // The amount to pay as the form shows the final balance, paid in cash.
    // The legal representative is left out: the one gap "&Validar" lists.
    keyIn(boxInView(f, 180), vb::Format(f.TxtValor.text(146), "###########0"));
    bringIntoView(f.FormaDePagoVXD1.OptEfectivo);
    f.FormaDePagoVXD1.OptEfectivo.userClick();

    if (!f.save())
        throw suite::ErrorSuiteDemo("La declaración de demostración no se pudo grabar.");
    f.AlgunCambio = false;
    f.unload();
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

void writeDemoDeclaration(const suite::SuiteDemo& suite) {
    WindowlessPlatform platform;
    core::AppState state;
    fillDemoState(state, suite, platform);
    core::AppState* previous = core::hasApp() ? &core::app() : nullptr;
    core::install(&state);
    try {
        writeDemoDeclaration(state, platform);
    } catch (...) {
        core::install(previous);
        throw;
    }
    core::install(previous);
}

}  // namespace velmora_demo
