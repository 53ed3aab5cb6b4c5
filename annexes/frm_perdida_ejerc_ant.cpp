/*
 * Runs the prior-year loss dialog: the constructor lays out the controls and wires their events,
 * Form_Load and Form_Activate set the year field up for adding or editing as gModoReg says, and
 * Aceptar checks the year and amount before writeRegisterRow adds or rewrites the F938PTCEA row.
 * In edit mode the stored year and amount come from gCampo1Reg and gCampo2Reg. A database failure
 * or a taken year keeps the dialog open.
 */
#include "annexes/frm_perdida_ejerc_ant.h"

#include <string>

#include "annexes/register_fields.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/enter_como_tab.h"
#include "core/write_row.h"
#include "core/window_geometry.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace annexes {

namespace {

using forms::design::Kind;
using forms::design::Row;

// Sizable: the size includes the 120 x 405 twips of frame around the
// 4815 x 2295 client area.
const forms::design::Window kWindow{
    .caption = "Pérdida tributaria compensable de Ejercicios anteriores", .width = 4935,
    .height = 2700, .borderStyle = forms::vbSizable, .controlBox = false, .minButton = false,
    .maxButton = false};

// Tab order runs year, amount, Aceptar, Salir; Salir is the cancel button, so Esc presses it.
const Row kFrmPerdidaEjercAnt[] = {
//   name          idx  container  tab  left   top  width height tabIx caption
    {"fraAnhoImporte", -1, "",     -1,  120,  120, 4575, 1455,  -1,
     "Año e Importe", {.kind = Kind::Frame}},
    {"lblAnho",    -1, "fraAnhoImporte", -1, 240, 390, 2655, 255, -1,
     "Año :", {.kind = Kind::Label}},
    {"MkeAnho",    -1, "fraAnhoImporte", -1, 3000, 360, 615, 285, 0, nullptr, {.mask = "####"}},
    {"lblImporte", -1, "fraAnhoImporte", -1, 240, 780, 2655, 435, -1,
     "Importe de la pérdida consignada en la DDJJ Anual : ",
     {.kind = Kind::Label, .wordWrap = true}},
    {"txtImporte", -1, "fraAnhoImporte", -1, 3000, 840, 1455, 285, 1, nullptr,
     kAmountProps},
    {"cmdAccion",   0, "",             -1, 2160, 1740, 1215, 375, 2, "&Aceptar"},
    {"cmdAccion",   1, "",             -1, 3480, 1740, 1215, 375, 3, "&Salir",
     {.isCancel = true}},
};

// The row's own key after the declaration's, as the look-up selects it.
constexpr const char* kRowKey = " AND ANHO=?";

constexpr const char* kInvalidYear = "El año no es válido.";

}  // namespace

FrmPerdidaEjercAnt::FrmPerdidaEjercAnt(forms::Platform& platform, core::AppState& state)
    : Form(platform, "frmPerdidaEjercAnt"), state_(state) {
    forms::design::apply(*this, kWindow, kFrmPerdidaEjercAnt);
    // MkeAnho_Change takes any '_' left in the text as an unfinished year, so the prompt character
    // must stay '_'.
    MkeAnho.setPromptChar("_");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    MkeAnho.Change = [this] { MkeAnho_Change(); };
    MkeAnho.KeyPress = [](int& keyAscii) {
        if (keyAscii == 13) core::EnterComoTab("TAB");
    };
    txtImporte.GotFocus = [this] { amountOnEnter(txtImporte, "###########0"); };
    txtImporte.KeyPress = [this](int& keyAscii) { registerAmountKey(state_, keyAscii); };
    txtImporte.LostFocus = [this] { amountOnLeave(txtImporte); };
    cmdAccion.Click = [this](int index) { cmdAccion_Click(index); };
}

bool FrmPerdidaEjercAnt::editing() const { return state_.gModoReg == "1"; }

void FrmPerdidaEjercAnt::Form_Load() {
    core::CentrarForm(*this);
    if (editing()) MkeAnho.setEnabled(false);
}

void FrmPerdidaEjercAnt::Form_Activate() {
    if (!editing()) {
        MkeAnho.setFocus();
        return;
    }
    // The year field was disabled in Form_Load, so in edit mode the focus goes straight to the
    // amount.
    txtImporte.setFocus();
    const core::AppState& s = state_;
    try {
        MkeAnho.setText(s.gCampo1Reg);
    } catch (const vb::RuntimeError&) {
        // A stored year that does not fit four digits leaves the prompts
        // (only another program writes one); "&Aceptar" refuses it then.
    }
    txtImporte.setText(s.gCampo2Reg);
}

void FrmPerdidaEjercAnt::invalidYear() {
    platform().msgBox(kInvalidYear, forms::vbOKOnly + forms::vbCritical, caption());
    MkeAnho.setFocus();
}

void FrmPerdidaEjercAnt::MkeAnho_Change() {
    const std::string& yearText = MkeAnho.text();
    // A year still showing a prompt, such as "19__", is not judged until all four digits are in.
    if (yearText.find('_') != std::string::npos) return;
    const double year = vb::Val(yearText);
    if (year < 1950 || year > 2000) invalidYear();
}

void FrmPerdidaEjercAnt::cmdAccion_Click(int index) {
    if (index == 0) Accept();
    if (index == 1) unload();
}

void FrmPerdidaEjercAnt::Accept() {
    // Val reads up to the first prompt, so an unfinished "19__" gives 19 and an empty mask gives
    // 0, and both are refused here.
    const double year = vb::Val(MkeAnho.text());
    if (year < 1950 || year > 1999) return invalidYear();
    if (vb::Trim(txtImporte.text()).empty()) {
        platform().msgBox("Ingrese el Importe de la pérdida consignada en la DDJJ Anual",
                          forms::vbOKOnly + forms::vbCritical, caption());
        txtImporte.setFocus();
        return;
    }
    core::AppState& s = state_;
    const bool modify = editing();
    const auto declaration = core::DeclarationKey::current(s, s.gRucReg);
    core::Columns rowKey = declaration.columns();
    // When editing, the key keeps the stored year from gCampo1Reg rather than the disabled field's
    // text, which may still show prompts if the stored year did not fit the mask.
    rowKey.emplace_back("Anho", modify ? s.gCampo1Reg : MkeAnho.text());
    const std::string lookup = "SELECT * FROM F938PTCEA" + declaration.where() + kRowKey;
    // After the field is left its text is grouped, e.g. "1,234,567"; Val alone would stop at the
    // first comma and give 1, so the text is first reformatted to plain digits, 1234567.
    const double importe =
        vb::Val(vb::Format(std::string_view(txtImporte.text()), "###########0"));
    const core::Columns values{{"Importe", importe}};
    // Failed has already been reported and keeps the dialog open for another try; KeyTaken only
    // arises when adding, the year being registered already for this declaration.
    switch (writeRegisterRow(state_, *this, "F938PTCEA", rowKey, values, 5, modify, lookup)) {
        case RegisterWrite::Failed:
            return;
        case RegisterWrite::KeyTaken:
            platform().msgBox("Ya se registro importe para el año " + MkeAnho.text(),
                              forms::vbOKOnly + forms::vbCritical, caption());
            MkeAnho.setFocus();
            return;
        case RegisterWrite::Written:
        case RegisterWrite::Gone:
            break;
    }
    unload();
}

}  // namespace annexes
