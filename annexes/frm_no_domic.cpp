/*
 * Adds or modifies one row of F938NODOMIC, the register of a non-domiciled beneficiary's expenses.
 * The shared gModoReg selects the mode: "1" edits the row described by the gXxxReg fields, and
 * anything else adds a new one. In edit mode Form_Activate fills the fields from those shared
 * values and locks the document type and number, which are part of the row's key. "&Aceptar"
 * validates every field, builds the declaration key plus week 0 and the document, and hands the
 * write to writeRegisterRow. The form unloads unless the write failed or the key was taken.
 */
#include "annexes/frm_no_domic.h"

#include <string>

#include "annexes/register_fields.h"
#include "core/ancho_lista_combo.h"
#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/declaration_key.h"
#include "core/enter_como_tab.h"
#include "core/write_row.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace annexes {

namespace {

using forms::design::Kind;
using forms::design::Row;

// Opens at the screen's top-left corner, not centred.
const forms::design::Window kWindow{
    .caption = "Gastos Realizados con no domiciliados deducibles de la Renta Neta Imponible",
    .left = 0, .top = 0, .width = 6795, .height = 6690, .borderStyle = forms::vbFixedDialog,
    .controlBox = false, .minButton = false, .maxButton = false, .showInTaskbar = false};

// Controls with a container are placed relative to their frame; tab indices 0-9 run from the
// beneficiary to "&Salir".
const Row kFrmNoDomic[] = {
//   name                idx  container           tab  left   top  width height tabIx caption
    {"fraDatos",          -1, "",                 -1,  120,  120, 6555, 3600,  -1,
     "Datos del no domiciliado", {.kind = Kind::Frame}},
    {"fraBeneficiario",   -1, "fraDatos",         -1,  120,  240, 6315,  705,  -1,
     "Beneficiario", {.kind = Kind::Frame}},
    {"TxtBeneficiario",   -1, "fraBeneficiario",  -1,  240,  270, 3855,  285,   0, nullptr,
     {.maxLength = 25}},
    {"fraDomicilio",      -1, "fraDatos",         -1,  120, 1020, 6315, 1185,  -1,
     "Domicilio", {.kind = Kind::Frame}},
    {"lblEtiquetaPais",   -1, "fraDomicilio",     -1,  240,  330, 1000,  255,  -1,
     "País :", {.kind = Kind::Label}},
    {"cboPais",           -1, "fraDomicilio",     -1, 1320,  300, 1575,  315,   1, nullptr,
     {.style = forms::vbComboDropdownList}},
    {"lblPais",           -1, "fraDomicilio",     -1, 3000,  300, 3135,  315,  -1, "",
     {.borderStyle = 1}},
    {"lblDireccion",      -1, "fraDomicilio",     -1,  240,  750, 1000,  255,  -1,
     "Dirección :", {.kind = Kind::Label}},
    {"txtDireccion",      -1, "fraDomicilio",     -1, 1320,  720, 4815,  285,   2, nullptr,
     {.maxLength = 30}},
    {"fraIdentificacion", -1, "fraDatos",         -1,  120, 2280, 6315, 1185,  -1,
     "Identificación", {.kind = Kind::Frame}},
    {"lblTipoDoc",        -1, "fraIdentificacion", -1, 240,  330, 1935,  255,  -1,
     "Tipo de Documento  :", {.kind = Kind::Label}},
    {"txtTipoDoc",        -1, "fraIdentificacion", -1, 2280, 300, 1815,  285,   3, nullptr,
     {.maxLength = 15}},
    {"lblNumDoc",         -1, "fraIdentificacion", -1, 240,  750, 1935,  255,  -1,
     "Número de Documento :", {.kind = Kind::Label}},
    {"txtNumDoc",         -1, "fraIdentificacion", -1, 2280, 720, 1815,  285,   4, nullptr,
     {.maxLength = 15}},
    {"fraGastos",         -1, "",                 -1,  120, 3840, 6555, 1185,  -1,
     "Gastos y/o costo anual (sólo mayores a S/.8,700)", {.kind = Kind::Frame}},
    {"lblSinRetencion",   -1, "fraGastos",        -1,  240,  330, 2295,  255,  -1,
     "No Sujeto a Retención :", {.kind = Kind::Label}},
    {"txtSinRetencion",   -1, "fraGastos",        -1, 2640,  300, 1935,  285,   5, nullptr,
     kAmountProps},
    {"lblConRetencion",   -1, "fraGastos",        -1,  240,  750, 2295,  255,  -1,
     "Sujeto a Retención :", {.kind = Kind::Label}},
    {"txtConRetencion",   -1, "fraGastos",        -1, 2640,  720, 1935,  285,   6, nullptr,
     kAmountProps},
    {"fraRetenido",       -1, "",                 -1,  120, 5160, 6555,  705,  -1,
     "Monto Retenido", {.kind = Kind::Frame}},
    {"txtMontoRetenido",  -1, "fraRetenido",      -1, 2640,  270, 1935,  285,   7, nullptr,
     kAmountProps},
    {"cmdAccion",          0, "",                 -1, 4080, 6120, 1215,  375,   8, "&Aceptar"},
    {"cmdAccion",          1, "",                 -1, 5400, 6120, 1215,  375,   9, "&Salir",
     {.isCancel = true}},
};

// The row's own key after the declaration's, as the look-up selects it.
constexpr const char* kRowKey = " AND SEMANA=0 AND TIPO_DOC=? AND NRO_DOC=?";

// Amounts are stored as digit text.
std::string digits(const forms::TextBox& box) {
    // Reformats the field's text as a plain number with at least one digit, with no grouping or
    // decimals.
    return vb::Format(std::string_view(box.text()), "###########0");
}

}  // namespace

FrmNoDomic::FrmNoDomic(forms::Platform& platform, core::AppState& state)
    : Form(platform, "frmNoDomic"), state_(state) {
    forms::design::apply(*this, kWindow, kFrmNoDomic);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    cboPais.Click = [this] { cboPais_Click(); };
    // Enter in the country list moves to the next control like Tab.
    cboPais.KeyPress = [](int& keyAscii) {
        if (keyAscii == 13) core::EnterComoTab("TAB");
    };
    for (forms::TextBox* box : {&TxtBeneficiario, &txtDireccion, &txtTipoDoc})
        box->KeyPress = [this](int& keyAscii) { registerTextKey(state_, keyAscii, true); };
    // The document number holds letters and digits only.
    txtNumDoc.KeyPress = [this](int& keyAscii) { registerTextKey(state_, keyAscii, false); };
    for (forms::TextBox* importe : {&txtSinRetencion, &txtConRetencion, &txtMontoRetenido}) {
        // Each amount field captures its own pointer, so the focus handlers reformat only that
        // field.
        importe->GotFocus = [importe] { amountOnEnter(*importe, "############"); };
        importe->KeyPress = [this](int& keyAscii) { registerAmountKey(state_, keyAscii); };
        importe->LostFocus = [importe] { amountOnLeave(*importe); };
    }
    // Index 0 is "&Aceptar" and index 1 is "&Salir".
    cmdAccion.Click = [this](int index) { cmdAccion_Click(index); };
}

bool FrmNoDomic::editing() const { return state_.gModoReg == "1"; }

void FrmNoDomic::Form_Load() {
    // Sets the drop-down list width and fills cboPais from parameter "976".
    core::AnchoListaCombo(*this, cboPais, 40);
    core::LlenaComboParam(cboPais, "976", "*", 40, 1, false);
    // In edit mode the document fields are part of the stored key, so they cannot be changed.
    if (editing()) {
        txtTipoDoc.setEnabled(false);
        txtNumDoc.setEnabled(false);
    }
}

void FrmNoDomic::Form_Activate() {
    // Focus goes to the beneficiary in both modes; a new row starts with every field empty.
    TxtBeneficiario.setFocus();
    if (!editing()) return;
    const core::AppState& s = state_;
    txtTipoDoc.setText(s.gCampo1Reg);
    txtNumDoc.setText(s.gCampo2Reg);
    TxtBeneficiario.setText(s.gBeneficiarioReg);
    const std::string codigo = vb::Trim(s.gPaisReg);
    // Selects the entry whose first four characters equal the trimmed stored code. If none
    // matches, nothing is selected and Valida asks for the country.
    for (int i = 0; i < cboPais.listCount(); ++i) {
        if (vb::Left(cboPais.list(i), 4) == codigo) {
            cboPais.setListIndex(i);
            break;
        }
    }
    txtDireccion.setText(s.gDireccionReg);
    txtSinRetencion.setText(s.gNoRetencionReg);
    txtConRetencion.setText(s.gRetencionReg);
    txtMontoRetenido.setText(s.gMtoRetenidoReg);
}

// Shows the description after the four-character code: an entry "ABCD Description" shows
// "Description".
void FrmNoDomic::cboPais_Click() { lblPais.setCaption(vb::Trim(vb::Mid(cboPais.text(), 5))); }

// Checks the fields in screen order. The first empty one gets its message and the focus, and false
// is returned; true means none was empty.
bool FrmNoDomic::Valida() {
    struct Field {
        forms::Control& control;
        std::string text;   // what must not be empty
        const char* message;
    };
    const Field fields[] = {
        {TxtBeneficiario, vb::Trim(TxtBeneficiario.text()), "Ingrese el beneficiario."},
        // A country is chosen when the combo's text has a first character.
        {cboPais, vb::Left(cboPais.text(), 4), "Ingrese el País."},
        {txtDireccion, vb::Trim(txtDireccion.text()), "Ingrese la dirección."},
        {txtTipoDoc, vb::Trim(txtTipoDoc.text()), "Ingrese el tipo de documento."},
        {txtNumDoc, vb::Trim(txtNumDoc.text()), "Ingrese el número de documento."},
        {txtSinRetencion, vb::Trim(txtSinRetencion.text()),
         "Ingrese cantidad no sujeto a retención."},
        {txtConRetencion, vb::Trim(txtConRetencion.text()), "Ingrese cantidad sujeto a retención."},
        {txtMontoRetenido, vb::Trim(txtMontoRetenido.text()), "Ingrese el monto retenido."},
    };
    for (const Field& c : fields) {
        if (!c.text.empty()) continue;
        platform().msgBox(c.message, forms::vbOKOnly + forms::vbCritical, caption());
        c.control.setFocus();
        return false;
    }
    return true;
}

// Index 0 validates and writes; index 1 leaves without writing.
void FrmNoDomic::cmdAccion_Click(int index) {
    if (index == 0) Accept();
    if (index == 1) unload();
}

// Stops at the first empty field that Valida reports.
void FrmNoDomic::Accept() {
    if (!Valida()) return;
    core::AppState& s = state_;
    const bool modify = editing();
    // The grids select by the trimmed RUC: a row stored otherwise never shows.
    const auto declaration = core::DeclarationKey::current(s, s.gRucReg);
    core::Columns rowKey = declaration.columns();
    rowKey.emplace_back("Semana", 0);
    // When modifying, the originally loaded document type and number stay the key, whatever the
    // disabled fields show.
    rowKey.emplace_back("Tipo_doc", modify ? s.gCampo1Reg : txtTipoDoc.text());
    rowKey.emplace_back("nro_doc", modify ? s.gCampo2Reg : txtNumDoc.text());
    // Finds the existing row by the declaration key plus week 0 and the document.
    const std::string lookup = "SELECT * FROM F938NODOMIC" + declaration.where() + kRowKey;
    const core::Columns values{
        {"beneficiario", TxtBeneficiario.text()},
        {"cod_pais", vb::Left(cboPais.text(), 4)},
        {"direccion", txtDireccion.text()},
        {"No_retencion", digits(txtSinRetencion)},
        {"retencion", digits(txtConRetencion)},
        {"mto_retenido", digits(txtMontoRetenido)},
    };
    // Only Failed and KeyTaken keep the form open; Written and Gone both close it.
    switch (
        writeRegisterRow(state_, *this, "F938NODOMIC", rowKey, values, 7, modify, lookup)) {
        case RegisterWrite::Failed:
            return;
        case RegisterWrite::KeyTaken:
            // Adding a row whose key already exists is refused, and the focus returns to the first
            // field.
            platform().msgBox("Ya se registró el gasto.", forms::vbOKOnly + forms::vbCritical,
                              caption());
            TxtBeneficiario.setFocus();
            return;
        case RegisterWrite::Written:
        case RegisterWrite::Gone:
            break;
    }
    unload();
}

}  // namespace annexes
