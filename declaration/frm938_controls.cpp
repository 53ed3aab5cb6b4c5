/*
 * Implements what both forms share. The box array's events are wired to the change handler, the
 * key handler and the array itself. Accessors map a partner row to its named combo or masked edit.
 * A Context lets the box engine read the form's answers and drive its tabs, payment control and
 * scroll bars. Context reads the option pairs, the kept sResp answers and the controls at each
 * call, and creates its AppStateEngine on first request.
 */
#include "declaration/frm938_controls.h"

#include "core/app_state.h"
#include "declaration/app_state_engine.h"

namespace declaration {

namespace {

// Index1 is checked first, so if both buttons read as set it wins; with neither set the result is
// None.
OptionChoice choice(const forms::ControlArray<forms::OptionButton>& pair) {
    if (pair[1].value()) return OptionChoice::Index1;
    if (pair[0].value()) return OptionChoice::Index0;
    return OptionChoice::None;
}

}  // namespace

Frm938Controls::Frm938Controls(forms::Platform& platform, core::AppState& state, std::string name,
                               FormVariant variant)
    : Form(platform, std::move(name)), state_(state), variant_(variant) {}

Frm938Controls::~Frm938Controls() = default;

void Frm938Controls::wireBoxes() {
    auto& a = TxtValor.elements();
    a.Change = [this](int n) { changeHandler.Change(n); };
    a.KeyPress = [this](int n, int& key) { keys.KeyPress(n, key); };
    a.GotFocus = [this](int n) { TxtValor.GotFocus(n); };
    a.LostFocus = [this](int n) { TxtValor.LostFocus(n); };
    a.MouseDown = [this](int n, int button, int shift, double x, double y) {
        TxtValor.MouseDown(n, button, shift, x, y);
    };
    // The clipboard guard of the keys belongs to the declaration form only.
    if (variant_ == FormVariant::Frm938)
        a.KeyDown = [this](int n, int& code, int shift) { TxtValor.KeyDown(n, code, shift); };
}

forms::ComboBox& Frm938Controls::cboTipoSocio(int k) {
    // k must be 0–4; the index is not checked.
    forms::ComboBox* c[] = {&cboTipoSocio240, &cboTipoSocio241, &cboTipoSocio242,
                            &cboTipoSocio243, &cboTipoSocio244};
    return *c[k];
}

forms::ComboBox& Frm938Controls::CmbTipDoc(int k) {
    forms::ComboBox* c[] = {&CmbTipDoc245, &CmbTipDoc246, &CmbTipDoc247, &CmbTipDoc248,
                            &CmbTipDoc249};
    return *c[k];
}

forms::ComboBox& Frm938Controls::cboPais(int k) {
    forms::ComboBox* c[] = {&cboPais260, &cboPais261, &cboPais262, &cboPais263, &cboPais264};
    return *c[k];
}

forms::MaskedEdit& Frm938Controls::MaskEdBox(int n) {
    forms::MaskedEdit* c[] = {&MaskEdBox1, &MaskEdBox2, &MaskEdBox3, &MaskEdBox4, &MaskEdBox5,
                              &MaskEdBox6, &MaskEdBox7, &MaskEdBox8, &MaskEdBox9, &MaskEdBox10};
    // n runs from 1 to 10: MaskEdBox(1) is MaskEdBox1 and MaskEdBox(10) is MaskEdBox10; anything
    // else is out of range.
    return *c[n - 1];
}

// --- The box engine's questions -----------------------------------------

OptionChoice Frm938Controls::Context::regimeAnswer(RegimeQuestion q) const {
    switch (q) {
        case RegimeQuestion::OptTipoCont: return choice(f_.OptTipoCont);
        case RegimeQuestion::OptConvEstab: return choice(f_.OptConvEstab);
        case RegimeQuestion::OptDomiciliado: return choice(f_.OptDomiciliado);
        case RegimeQuestion::OptAgraria: return choice(f_.OptAgraria);
        case RegimeQuestion::OptUbicAmazonia: return choice(f_.OptUbicAmazonia);
        case RegimeQuestion::OptLeyAmazonia: return choice(f_.OptLeyAmazonia);
        case RegimeQuestion::OptDomFiscal: return choice(f_.OptDomFiscal);
        case RegimeQuestion::OptZona: return choice(f_.OptZona);
    }
    // Reached only for a value outside the listed enumerators.
    return OptionChoice::None;
}

std::string Frm938Controls::Context::keptAnswer(int box) const {
    // Only these nine boxes keep an answer; any other box, such as 806, gives an empty string.
    switch (box) {
        case 802: return f_.sResp802;
        case 803: return f_.sResp803;
        case 804: return f_.sResp804;
        case 805: return f_.sResp805;
        case 807: return f_.sResp807;
        case 809: return f_.sResp809;
        case 810: return f_.sResp810;
        case 811: return f_.sResp811;
        case 860: return f_.sResp860;
        default: return {};
    }
}

bool Frm938Controls::Context::amazoniaTabVisible() const { return f_.SSTab2.tabVisible(2); }

std::string Frm938Controls::Context::txtNumRuc() const { return f_.TxtNumRuc.text(); }

BoxEngineContext& Frm938Controls::Context::engine() {
    // Built on the first call and reused afterwards; it works on the same AppState as the form.
    if (!engine_) engine_ = std::make_unique<AppStateEngine>(f_.state_);
    return *engine_;
}

void Frm938Controls::Context::setMainTab(int tab) { f_.SSTab1.setTab(tab); }
void Frm938Controls::Context::setComplementaryTab(int tab) { f_.SSTab4.setTab(tab); }
void Frm938Controls::Context::setComplementaryTabVisible(int tab, bool visible) {
    f_.SSTab4.setTabVisible(tab, visible);
}
void Frm938Controls::Context::setPaymentKind(const std::string& kind) {
    f_.FormaDePagoVXD1.setFormapago(kind);
}
void Frm938Controls::Context::setImporte(const std::string& amount) {
    f_.FormaDePagoVXD1.setImporte(amount);
}

std::string Frm938Controls::Context::docTypeText(int box) const {
    if (box == 226) return f_.cboTipDocRepLegal.text();
    // Boxes 250–254 map to partner rows 0–4. For example, box 252 reads CmbTipDoc(2), which is
    // CmbTipDoc247. Any other box gives an empty string.
    if (box >= 250 && box <= 254) return f_.CmbTipDoc(box - 250).text();
    return {};
}

void Frm938Controls::Context::setPanelScroll(int bar, int value) {
    (bar == 1 ? f_.VScroll1 : f_.VScroll2).setValue(value);
}

}  // namespace declaration
