#include "apps/velmora-demo/demo_declaration.h"

#include "apps/velmora-demo/windowless_platform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"
#include "suite/demo_suite.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"

namespace velmora_demo {

namespace {

// Brings a control into view as the user does: every tab that holds it
// chosen, outermost first.
void mostrar(forms::Control& control) {
    std::vector<std::pair<forms::TabControl*, int>> pestanas;
    for (forms::Control* c = &control; c && c->container(); c = c->container())
        if (c->containerTab() >= 0)
            if (auto* tabs = dynamic_cast<forms::TabControl*>(c->container()))
                pestanas.emplace_back(tabs, c->containerTab());
    for (auto it = pestanas.rbegin(); it != pestanas.rend(); ++it)
        if (it->first->tab() != it->second) it->first->userSelectTab(it->second);
}

// A control the writer cannot reach is a fault of the writer, not a gap
// in the declaration.
void alcanzar(forms::Control& control) {
    mostrar(control);
    control.userSetFocus();
    if (!control.hasFocus())
        throw suite::ErrorSuiteDemo(
            "La demostración no alcanza el control " + control.name() +
            (control.index() >= 0 ? "(" + std::to_string(control.index()) + ")" : "") + " de " +
            control.form().name() + ".");
}

// What a user types: the focus first, then each key through the control's
// own filters.
void teclear(forms::Control& control, const std::string& texto) {
    alcanzar(control);
    for (char32_t c : vb::decodeUtf8(texto)) control.userTypeKey(static_cast<int>(c));
}

void responder(forms::ControlArray<forms::OptionButton>& opciones, int indice) {
    mostrar(opciones[indice]);
    opciones[indice].userClick();
}

// The balance sheet (historical column; the adjusted one, box + 100, is
// the same but for the fixed assets and their depreciation) and the income
// statement. Box 328 and the deductions are typed as plain amounts.
struct Importe {
    int casilla;
    const char* historico;
    const char* ajustado;  // nullptr: no second column
};
const Importe kImportes[] = {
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
const std::pair<int, const char*> kAdiciones[] = {{0, "18500"}, {4, "7200"}};
constexpr const char* kPagoMensual = "9800";
// The losses of earlier years offset in box 108.
constexpr const char* kPerdidaCompensada = "50000";

// The dialogs a click on the form opens, driven as the user would fill
// them: the real dialog is loaded, typed into and accepted.
template <class Dialogo>
class AsistenteEscrito : public core::AsistenteContrato {
public:
    using Llenar = void (*)(Dialogo&);
    AsistenteEscrito(forms::Platform& p, core::AppState& s, Llenar llenar) : f_(p, s), llenar_(llenar) {}
    void setSRuc(const std::string& v) override { f_.sRuc = v; }
    void setIAccion(int v) override { f_.iAccion = static_cast<int16_t>(v); }
    void setSCasilla481(const std::string& v) override { f_.sCasilla481 = v; }
    void setSCasilla483(const std::string& v) override { f_.sCasilla483 = v; }
    void MostrarModal() override {
        f_.load();
        llenar_(f_);
        f_.CmdGrabar.userClick();
    }
    double dTotal() const override { return f_.dTotal; }

private:
    Dialogo f_;
    Llenar llenar_;
};

void llenar103(annexes::FrmAnexo103& f) {
    for (const auto& [fila, monto] : kAdiciones) teclear(f.TxtMonto[fila], monto);
}

void llenar128(annexes::FrmAnexo128& f) {
    for (int mes = 1; mes <= 12; ++mes) teclear(f.TxtPagos[mes], kPagoMensual);
}

class RegistroGasto : public core::RegistroContrato {
public:
    RegistroGasto(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void MostrarModal() override {
        f_.load();
        teclear(f_.TxtBeneficiario, "CONSULTORES ANDINOS LTDA");
        if (f_.cboPais.listCount() > 0) f_.cboPais.userChoose(0);
        teclear(f_.txtDireccion, "CALLE 45 NRO 12 BOGOTA");
        teclear(f_.txtTipoDoc, "NIT");
        teclear(f_.txtNumDoc, "8001234567");
        teclear(f_.txtSinRetencion, "0");
        teclear(f_.txtConRetencion, "24000");
        teclear(f_.txtMontoRetenido, "7200");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmNoDomic f_;
};

class RegistroPerdida : public core::RegistroContrato {
public:
    RegistroPerdida(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void MostrarModal() override {
        f_.load();
        teclear(f_.MkeAnho, "1999");
        teclear(f_.txtImporte, "64000");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmPerdidaEjercAnt f_;
};

// The form factories in place while the declaration is typed; the
// program's own come back afterwards.
class FabricasDeLaDemo {
public:
    FabricasDeLaDemo(core::AppState& s, forms::Platform& p) : s_(s), antes_(s.formas) {
        s.formas.asistente = [&s, &p](core::Asistente cual) -> std::unique_ptr<core::AsistenteContrato> {
            if (cual == core::Asistente::Anexo103)
                return std::make_unique<AsistenteEscrito<annexes::FrmAnexo103>>(p, s, llenar103);
            if (cual == core::Asistente::Anexo128)
                return std::make_unique<AsistenteEscrito<annexes::FrmAnexo128>>(p, s, llenar128);
            return nullptr;
        };
        s.formas.registro = [&s, &p](core::Registro cual) -> std::unique_ptr<core::RegistroContrato> {
            if (cual == core::Registro::NoDomic) return std::make_unique<RegistroGasto>(p, s);
            return std::make_unique<RegistroPerdida>(p, s);
        };
    }
    ~FabricasDeLaDemo() { s_.formas = std::move(antes_); }
    FabricasDeLaDemo(const FabricasDeLaDemo&) = delete;
    FabricasDeLaDemo& operator=(const FabricasDeLaDemo&) = delete;

private:
    core::AppState& s_;
    core::FabricasFormularios antes_;
};

void escribirGeneralidades(declaration::Frm938& f) {
    f.SSTab1.userSelectTab(0);
    teclear(f.TxtTelefono, "4417730");
    responder(f.OptRectifica, 0);
    responder(f.OptAgraria, 0);
    responder(f.OptTipoCont, 0);
    responder(f.OptConvEstab, 0);
    responder(f.OptDomiciliado, 1);
    responder(f.OptUbicAmazonia, 0);
    responder(f.OptLeyAmazonia, 0);
}

// A box of the statements: its tab chosen, then its half of the panel
// scrolled into view when the panel's bar hides it.
forms::TextBox& casilla(declaration::Frm938& f, int n) {
    forms::TextBox& caja = f.TxtValor(n);
    mostrar(caja);
    for (forms::ScrollBar* barra : {&f.VScroll1, &f.VScroll2})
        for (int valor : {barra->min(), barra->max()}) {
            if (caja.canFocus() || !barra->isShown()) break;
            barra->userDragTo(valor);
            barra->userReleaseAt(valor);
        }
    return caja;
}

void escribirEstados(declaration::Frm938& f) {
    for (const Importe& i : kImportes) {
        teclear(casilla(f, i.casilla), i.historico);
        if (i.ajustado) teclear(casilla(f, i.casilla + 100), i.ajustado);
    }
}

}  // namespace

std::string demoDeclarationRuc() {
    const std::string diez = "2050318264";  // COMERCIAL LOS ÁLAMOS, never sent
    return diez + std::to_string(suite::DigitoVerificadorRuc(diez));
}

void writeDemoDeclaration(core::AppState& s, forms::Platform& p) {
    FabricasDeLaDemo fabricas(s, p);
    declaration::Frm938 f(p, s);
    f.iAccion = 0;
    f.load();
    const std::string ruc = demoDeclarationRuc();
    int elegido = -1;
    for (int i = 0; i < f.CmbRuc.listCount(); ++i)
        if (vb::Left(f.CmbRuc.list(i), 11) == ruc) elegido = i;
    if (elegido < 0)
        throw suite::ErrorSuiteDemo("El contribuyente " + ruc + " no está en la lista de la demostración.");
    f.CmbRuc.userChoose(elegido);

    escribirGeneralidades(f);
    escribirEstados(f);
    // Enter in the assistant boxes opens their dialogs.
    for (int n : {103, 128}) {
        alcanzar(casilla(f, n));
        f.TxtValor(n).userTypeKey(forms::vbKeyReturn);
    }
    // The losses of earlier years opens the losses register's tab.
    teclear(casilla(f, 108), kPerdidaCompensada);
    // One row of each register, added from its tab.
    for (forms::CommandButton* agregar : {&f.cmdNoDomic[0], &f.cmdPerdida[0]}) {
        alcanzar(*agregar);
        agregar->userClick();
    }

    // The amount to pay as the form shows the final balance, paid in cash.
    // The legal representative is left out: the one gap "&Validar" lists.
    teclear(casilla(f, 180), vb::Format(f.TxtValor.text(146), "###########0"));
    mostrar(f.FormaDePagoVXD1.OptEfectivo);
    f.FormaDePagoVXD1.OptEfectivo.userClick();

    if (!f.grabar())
        throw suite::ErrorSuiteDemo("La declaración de demostración no se pudo grabar.");
    f.AlgunCambio = false;
    f.unload();
}

void writeDemoDeclaration(const suite::SuiteDemo& suite) {
    WindowlessPlatform platform;
    core::AppState state;
    state.gSysPath = suite.sysPath;
    state.gBaseDatos = suite.baseDatos;
    state.gUsuario = suite.usuario;
    state.gPeriodo = "2000";
    state.gFormulario = "0938";
    state.gDirRpt = suite.sysPath + "RPT";
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    state.gDB = db::Database::open(suite.baseDatos);
    state.platform = &platform;
    core::AppState* anterior = core::hasApp() ? &core::app() : nullptr;
    core::install(&state);
    try {
        writeDemoDeclaration(state, platform);
    } catch (...) {
        core::install(anterior);
        throw;
    }
    core::install(anterior);
}

}  // namespace velmora_demo
