/*
 * Builds the two step lists that the fiscal-domicile answers "No" (index 0) and "Si" (index 1)
 * run, in the variant for the declaration form or for the sent-declaration view, and handles the
 * zone options, the "Ubigeo" button and the location-code field. steps() builds both lists on its
 * first call and caches them. OptDomFiscal_Click records sResp860 and then runs the list for the
 * answer. The zone and code handlers keep sResp811 and the shared gUbigeo in step, and on Frm938
 * they mark the declaration changed.
 */
#include "declaration/fiscal_domicile.h"

#include "core/app_state.h"
#include "core/frm_ubigeo.h"
#include "declaration/frm938_controls.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using F = Frm938Controls;

// The "Ubigeo" button starts disabled with no zone selected; OptZona_Click enables it once a zone
// is picked.
AnswerStepList declarationYes(F& f) {
    AnswerSteps s;
    s.enable(f.Frame22).enable(f.Frame23).enable(f.Label1[13]);
    s.deselect(f.OptZona).disable(f.CmdZona1).enable(f.OptZona);
    for (int l : {14, 20, 18, 19, 22}) s.enable(f.Label1[l]);
    for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento}) s.open(*t);
    s.enable(f.Label1[24]).enable(f.Label1[23]).open(f.TxtActFijAmazonia);
    s.mark().calc113();
    return s.steps;
}

// Empties the location code in gUbigeo and in TxtUbigeo before the domicile parts are disabled, so
// a "No" leaves no code behind.
AnswerStepList declarationNo(F& f) {
    AnswerSteps s;
    s.emptyUbigeo().empty(f.TxtUbigeo);
    s.disable(f.Frame22).disable(f.Frame23).disable(f.Label1[13]);
    s.deselect(f.OptZona).disable(f.CmdZona1).disable(f.OptZona);
    for (int l : {14, 20, 18, 19, 22}) s.disable(f.Label1[l]);
    for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento}) s.close(*t);
    s.disable(f.Label1[24]).disable(f.Label1[23]).close(f.TxtActFijAmazonia);
    s.mark().calc113();
    return s.steps;
}

// The view: the zone buttons keep their state, no field is enabled or coloured.
AnswerStepList viewYes(F& f) {
    AnswerSteps s;
    s.enable(f.Frame22).enable(f.Frame23).enable(f.Label1[13]);
    s.deselect(f.OptZona).disable(f.CmdZona1);
    for (int l : {14, 20, 18, 19, 22, 24, 23}) s.enable(f.Label1[l]);
    s.mark().calc113();
    return s.steps;
}

AnswerStepList viewNo(F& f) {
    AnswerSteps s;
    s.emptyUbigeo().empty(f.TxtUbigeo);
    s.disable(f.Frame22).disable(f.Frame23).disable(f.Label1[13]);
    s.deselect(f.OptZona).disable(f.CmdZona1);
    for (int l : {14, 20, 18, 19, 22}) s.disable(f.Label1[l]);
    // Unlike declarationNo, the registry and fixed-asset fields are emptied rather than closed,
    // and OptZona's enabled state is left as it was.
    for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento}) s.empty(*t);
    s.disable(f.Label1[24]).disable(f.Label1[23]).empty(f.TxtActFijAmazonia);
    s.mark().calc113();
    return s.steps;
}

}  // namespace

FiscalDomicile::FiscalDomicile(Frm938Controls& form) : f_(form) {}
FiscalDomicile::~FiscalDomicile() = default;

// Index must be 0 or 1, matching the array order {No, Yes}; it is used directly as the array
// index.
const AnswerStepList& FiscalDomicile::steps(int Index) {
    if (!lists_) {
        const bool view = f_.variant() == FormVariant::Frm938E;
        lists_ = std::make_unique<std::array<AnswerStepList, 2>>(std::array<AnswerStepList, 2>{
            view ? viewNo(f_) : declarationNo(f_), view ? viewYes(f_) : declarationYes(f_)});
    }
    return (*lists_)[Index];
}

void FiscalDomicile::OptDomFiscal_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    // The flag is set first, so the steps and the computation at their end already see the new
    // answer.
    f_.sResp860 = Index == 1 ? "1" : "0";
    runSteps(f_, steps(Index));
}

void FiscalDomicile::OptZona_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    core::AppState& s = f_.state();
    // The code belongs to the zone recorded so far: another zone drops it.
    const char* other = Index == 1 ? "0" : "1";
    // Example: sResp811 "0" (Zona 1) and a click on index 1 makes other "0", which matches, so
    // gUbigeo is cleared. Clicking the recorded zone again, or a first pick with sResp811 empty,
    // keeps the code.
    if (f_.sResp811 == other) s.gUbigeo.clear();
    f_.sResp811 = Index == 1 ? "1" : "0";
    f_.TxtUbigeo.setText(s.gUbigeo);
    const bool isFrm938 = f_.variant() == FormVariant::Frm938;
    if (isFrm938) {
        f_.CmdZona1.setEnabled(true);
        // A new zone is a change the user must be asked to save.
        f_.setChanged();
    }
    f_.Calcular113();
}

void FiscalDomicile::CmdZona1_Click() {
    core::AppState& s = f_.state();
    // The picker's zone is "1" for OptZona[0] and "2" for OptZona[1], unlike sResp811's "0"/"1";
    // it is empty when neither is selected.
    s.gZonaUbigeo = f_.OptZona[0].value() ? "1" : f_.OptZona[1].value() ? "2" : "";
    core::frmUbigeo picker(f_.platform());
    picker.load();
    picker.setCaption("Ubigeo Zona " + s.gZonaUbigeo);
    picker.showModal();
}

void FiscalDomicile::TxtUbigeo_Change() {
    // The code is stored trimmed in the shared state, where the picker's result also lands.
    f_.state().gUbigeo = vb::Trim(f_.TxtUbigeo.text());
    // On the declaration form a new location code is a change to save.
    if (f_.variant() == FormVariant::Frm938) f_.setChanged();
}

}  // namespace declaration
