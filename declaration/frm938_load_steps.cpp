// The Load event both declaration forms run, from the window's geometry to
// the wait for input, and the choices a stored declaration's loaded boxes
// and flags select. Each form supplies its LoadVariant and its own steps.
#include <string>
#include <utility>
#include <vector>

#include "core/ancho_lista_combo.h"
#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/valida_num_doc.h"
#include "core/window_geometry.h"
#include "declaration/answer_steps.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938_design_builder.h"
#include "declaration/frm938_load_steps.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// Selects the first item whose key part equals the box's trimmed text; an
// empty box or no such item leaves the selection as it is.
template <class KeyPart>
void selectByKey(forms::ComboBox& combo, const std::string& boxText, KeyPart keyOf) {
    const std::string sought = vb::Trim(boxText);
    if (sought.empty()) return;
    for (int i = 0; i < combo.listCount(); ++i)
        if (keyOf(combo.list(i)) == sought) {
            combo.setListIndex(i);
            return;
        }
}

const LoadVariant& variantOf(FormVariant v) {
    return v == FormVariant::Frm938E ? kLoadFrm938E : kLoadFrm938;
}

}  // namespace

void Frm938Controls::runLoadSteps() {
    const LoadVariant& how = variantOf(variant_);
    core::AppState& s = state();
    // The stored 113 and 140 stay until the end of the Load event.
    const TxtValor::KeepStored keepStored(TxtValor);
    // 1. The window is 9615 x 6825 twips; the model keeps its client size.
    core::FijaGeometria(*this, 0, 0, design938::kClientHeight, design938::kClientWidth);
    core::CentrarForm(*this);
    // 2, 3. A location code another window left behind must not reach this
    // one (the sent view's leaving keeps it).
    platform().setMousePointer(forms::vbHourglass);
    s.gAceptaInconsistencias.clear();
    s.gEstadoProceso = 0;
    s.gUbigeo.clear();
    // 4, 5. aListaCasillas holds the box list since construction.
    SSTab1.setTab(0);
    iTabActual = 0;
    bCargando = true;
    s.gEnviada = how.gEnviada;
    identifyDeclaration();
    // 6. Drop-down widths: the partners' lists all 40 characters wide.
    const int partnerListWidth = core::AnchoListaCombo(*this, cboTipoSocio(0), 40);
    for (int k = 1; k < 5; ++k) cboTipoSocio(k).setDropDownWidth(partnerListWidth);
    for (int k = 0; k < 5; ++k) CmbTipDoc(k).setDropDownWidth(partnerListWidth);
    core::AnchoListaCombo(*this, cboTipDocRepLegal, how.repLegalListWidth);
    for (int k = 0; k < 5; ++k) cboPais(k).setDropDownWidth(partnerListWidth);
    // 7, 8. The lists; the five partners' combos of a kind hold the same
    // items, read once.
    pCargaZonas();
    const std::vector<std::string> partnerTypes = core::ItemsParam("978", "*", 30, 1);
    for (int k = 0; k < 5; ++k) core::FillCombo(cboTipoSocio(k), partnerTypes, how.blankPartnerItems);
    const std::vector<std::string> partnerDocTypes = core::DocTypeItems(52, true);
    for (int k = 0; k < 5; ++k) core::FillCombo(CmbTipDoc(k), partnerDocTypes, true);
    if (how.longRepLegalNames)
        core::LlenaComboTipoDocLargo(cboTipDocRepLegal, 82, true);
    else
        core::LlenaComboTipoDoc(cboTipDocRepLegal, 82, true);
    const std::vector<std::string> countries = core::ItemsParam("976", "*", 40, 1);
    for (int k = 0; k < 5; ++k) core::FillCombo(cboPais(k), countries, how.blankPartnerItems);
    // 9, 10. The payment control lists the banks of the suite.
    FormaDePagoVXD1.setBaseDatos(*s.gDB);
    setUpPayment();
    SSTab4.setTabVisible(2, false);
    // 11.
    setUpIdentification();
    // 12.
    for (forms::ScrollBar* bar : {&VScroll1, &VScroll2}) {
        bar->setMax(15);
        bar->setLargeChange(15);
        bar->setSmallChange(15);
    }
    // 13, 14, 15. A missing row, not an index of 0, is what each form
    // answers for itself.
    bCargando = false;
    s.gIndiceDic2000 = vb::Currency();
    s.gSQL = "SELECT argumento, funcion FROM PARAM WHERE numero=? AND ARGUMENTO=?";
    db::Recordset rs = s.gDB->query(s.gSQL, {"975", "200012"});
    const bool found = !rs.empty();
    if (found) s.gIndiceDic2000 = vb::Currency::fromText(vb::Trim(rs["funcion"].text()));
    priceIndexRead(found);
    // 16, 17.
    finishLoad();
    platform().setMousePointer(forms::vbDefault);
    platform().doEvents();
}

void Frm938Controls::pCargaZonas() {
    core::AppState& s = state();
    // Ordered by key, so the list does not depend on the table's storage.
    s.gSQL = "SELECT argumento, funcion FROM PARAM WHERE numero=? ORDER BY argumento";
    db::Recordset rs = s.gDB->query(s.gSQL, {"030"});
    for (; !rs.eof(); rs.moveNext())
        CmbZona.addItem(vb::Left(rs["funcion"].text(), 15) + std::string(100, ' ') +
                        rs["argumento"].text());
}

void Frm938Controls::selectStoredCountry(int k) {
    selectByKey(cboPais(k), TxtValor.text(260 + k),
                [](const std::string& item) { return vb::Left(item, 4); });
}

void Frm938Controls::applyLoadedChoices() {
    const LoadVariant& how = variantOf(variant_);
    // Combo selections from the loaded boxes.
    const auto last2 = [](const std::string& item) { return vb::Right(item, 2); };
    const auto first = [](std::size_t n) {
        return [n](const std::string& item) { return vb::Left(item, n); };
    };
    selectByKey(CmbZona, TxtValor.text(209), last2);
    selectByKey(cboTipDocRepLegal, TxtValor.text(225), first(2));
    for (int k = 0; k < 5; ++k)
        selectByKey(cboTipoSocio(k), TxtValor.text(240 + k), first(2));
    for (int k = 0; k < 5; ++k)
        selectByKey(CmbTipDoc(k), TxtValor.text(245 + k), first(2));
    for (int k = 0; k < 5; ++k) selectStoredCountry(k);

    // Answers from the flags.
    struct Answer {
        const std::string* flag;
        forms::ControlArray<forms::OptionButton>* buttons;
    };
    const Answer answers[] = {
        {&sResp803, &OptTipoCont},     {&sResp804, &OptConvEstab}, {&sResp802, &OptAgraria},
        {&sResp807, &OptDomiciliado},  {&sResp810, &OptLeyAmazonia},
        {&sResp809, &OptUbicAmazonia}, {&sResp860, &OptDomFiscal}, {&sResp811, &OptZona},
        {&sResp805, &OptRectifica}};
    for (const Answer& r : answers) {
        const std::string flag = vb::Trim(*r.flag);
        if (flag != "0" && flag != "1") continue;
        forms::ControlArray<forms::OptionButton>& buttons = *r.buttons;
        const int index = flag == "1" ? 1 : 0;
        if (how.rerunSelectedAnswer)
            chooseAndRun(buttons[index]);
        else
            buttons[index].setValue(true);  // one selected already fires nothing
        if (r.buttons == &OptZona && how.zoneEnablesUbigeo) CmdZona1.setEnabled(true);
        if (r.buttons == &OptRectifica && flag == "0" && how.rectifyNoGreysDate &&
            !OptAgraria[1].value() && !OptAgraria[0].value()) {
            Label1[9].setEnabled(false);
            MkePeriodo.setBackColor(design938::kGrey);
            MkePeriodo.setEnabled(false);
        }
    }
    // The stored 113 and 140 win over the recalculation: written back as
    // stored values, the computations of the set-up do not replace them. A
    // box the declaration has no value for is written as any other.
    Calcular113();
    Calcular150();
    for (const auto& [n, stored] : {std::pair<int, const std::string&>{113, sValor113},
                                    {140, sValor140}}) {
        if (stored.empty())
            TxtValor.setText(n, stored);
        else
            TxtValor.setStoredText(n, stored);
    }
    // With the stored 113 kept, no change of it reaches the final balance:
    // 146 is brought in step with the boxes it is made of.
    calculations.Calcular146();
}

}  // namespace declaration
