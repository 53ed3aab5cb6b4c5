/*
 * Builds the declaration form: it applies the form's design, sets up the two annex grids and the
 * starting scroll positions, and wires every event to the form's handlers or the shared machinery.
 * Loading runs the shared runLoadSteps with this form's overrides for payment, identification, the
 * price-index check and the final step. For a stored declaration (iAccion 1) the declaration is
 * loaded through TxtRazon's change. The form keeps a fingerprint of the stored rows it read, so
 * that a save can detect rows stored by someone else in the meantime. A save runs
 * checkBeforeSaving and then saveDeclaration, and leaving goes through exitDeclaration, also from
 * the window's close box.
 */
#include "declaration/frm938.h"

#include "core/ancho_lista_combo.h"
#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/valida_num_doc.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "declaration/answer_steps.h"
#include "declaration/frm938_design.h"
#include "declaration/frm938_design_builder.h"
#include "declaration/frm938_grids.h"
#include "declaration/carga_declaracion.h"
#include "declaration/save_declaration.h"
#include "declaration/stored_rows_fingerprint.h"
#include "core/declaration_key.h"
#include "declaration/exit_declaration.h"
#include "declaration/validation_controls_of.h"
#include "declaration/save_checks.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// The price-index warning, three texts joined; the address ends it.
constexpr const char* kIndexNotice1 =
    "Ud. no ha actualizado el parámetro de números indice correspondiente al mes de "
    "diciembre. ";
constexpr const char* kIndexNotice2 =
    "Las instrucciones para actualizar el parametro de números indice deben haber sido ";
constexpr const char* kIndexNotice3 =
    "publicadas en diarios de circulación nacional o consulte nuestra pagina web: ";

}  // namespace

// The design is applied before the grids get their columns and data sources, and all wiring comes
// after Form_Initialize.
Frm938::Frm938(forms::Platform& platform, core::AppState& state)
    : Frm938Controls(platform, state, "Frm938", FormVariant::Frm938) {
    forms::design::apply(*this, frm938Window(), frm938SharedRows(), frm938OwnRows());
    LossColumns(grdPerdidaTributaria);
    ExpenseColumns(grdGastos, FormVariant::Frm938);
    grdPerdidaTributaria.setDataSource(&dtaPerdidaTributaria);
    grdGastos.setDataSource(&dtaNoDomiciliados);
    VScroll1.setValue(1);
    VScroll2.setValue(1);
    HScrollSocios.setValue(1);
    Form_Initialize();

    wireBoxes();
    wireNavigation();
    wirePartners();
    wirePartnerDates();
    wireTextFields();
    records.setButtons({&CmbRuc, &cmdPerdida, &cmdNoDomic});
    wireAnnexGrids();
    cmdPerdida.Click = [this](int i) { records.cmdPerdida_Click(i); };
    cmdNoDomic.Click = [this](int i) { records.cmdNoDomic_Click(i); };
    wireRegimeAndDomicile();
    CmbRuc.Click = [this] { taxpayerChoice.CmbRuc_Click(); };
    CmbRuc.KeyDown = [this](int& code, int shift) { taxpayerChoice.CmbRuc_KeyDown(code, shift); };
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Click = [this] { Form_Click(); };
    // Focusing the form refreshes the status bar exactly as a click does.
    GotFocus = [this] { Form_Click(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    CmdValidar.Click = [this] { validation.CmdValidar_Click(); };
    TxtRazon.Change = [this] { TxtRazon_Change(); };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

Frm938::~Frm938() = default;

ValidationControls Frm938::validationControls() {
    // The payment reading is a callback, so each validation reads the payment control's values at
    // that moment and not as they were at construction.
    return validationControlsOf(*this, *this, TxtValor, calculations, [this] {
        return PaymentReading{FormaDePagoVXD1.formapago(), FormaDePagoVXD1.banco(),
                              FormaDePagoVXD1.numcheque()};
    });
}

// Only element 0 of each "&Nuevo" array loses the default flag.
void Frm938::removeDefaultButtons() {
    cmdPerdida[0].setDefault(false);
    cmdNoDomic[0].setDefault(false);
}

void Frm938::Form_Initialize() { platform().setMousePointer(forms::vbHourglass); }

void Frm938::Form_Load() { runLoadSteps(); }

void Frm938::setUpPayment() { FormaDePagoVXD1.setFormapago("X"); }

// A new declaration without the December 2000 index stays locked.
void Frm938::priceIndexRead(bool found) {
    // Example: if the row was found, the flag stays true. If gOpcionMenu is not 0, the flag also
    // stays true even when the row is missing. Only with gOpcionMenu 0 and no row are both tabs,
    // "Validar" and "Grabar" disabled, leaving "&Salir" as the default button.
    bIndiceDic2000 = true;
    if (found || state().gOpcionMenu != 0) return;
    bIndiceDic2000 = false;
    SSTab1.setEnabled(false);
    SSTab2.setEnabled(false);
    CmdValidar.setEnabled(false);
    CmdGrabar.setEnabled(false);
    CmdCancelar.setDefault(true);
}

void Frm938::finishLoad() {
    // AlgunCambio is cleared last, so the changes that loading and this computation make do not
    // count as the user's when leaving.
    Calcular128_131(128);
    AlgunCambio = false;
}

void Frm938::pCargaIdent(int16_t action) {
    const core::AppState& s = state();
    // A new declaration: the taxpayer list replaces the RUC field, and the frames and the period
    // field stay disabled until a taxpayer is chosen.
    if (action == 0) {
        pCargaContribuyentes();
        CmbRuc.move(900, 310, CmbRuc.width(), CmbRuc.height());
        core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
        core::VisibleFrames(*this, false, false, false, false);
        TxtNumRuc.setEnabled(false);
        TxtNumRuc.setVisible(false);
        CmbRuc.setEnabled(true);
        CmbRuc.setVisible(true);
        TxtRazon.setEnabled(false);
        TxtTelefono.setEnabled(true);
        Label1[9].setEnabled(false);
        MkePeriodo.setBackColor(design938::kGrey);
        MkePeriodo.setEnabled(false);
        return;
    }
    if (action != 1) return;
    // A stored declaration: the taxpayer is already known, so the list is hidden and its RUC and
    // name fill the fields.
    core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
    core::VisibleFrames(*this, true, true, true, true);
    CmbRuc.setEnabled(false);
    CmbRuc.setVisible(false);
    TxtNumRuc.setEnabled(false);
    TxtRazon.setEnabled(false);
    TxtTelefono.setEnabled(true);
    TxtNumRuc.setText(sRuc);
    // The name's change loads the declaration; a name equal to what the
    // field holds (an empty one) would not change it, so it runs anyway.
    const bool sameText = TxtRazon.text() == sRazon;
    TxtRazon.setText(sRazon);
    if (sameText && TxtRazon.Change) TxtRazon.Change();

    // Runs after the load triggered above, so the combos and answers reflect the boxes just
    // loaded.
    applyLoadedChoices();
}

void Frm938::pCargaContribuyentes() {
    core::AppState& s = state();
    const core::SqlQuery sqlQuery = core::SqlContribuyentes(s.gFormulario);
    s.gSQL = sqlQuery.sql;
    db::Recordset rs = s.gDB->query(sqlQuery.sql, sqlQuery.params);
    // Each item is the trimmed first 11 characters of column 1, seven spaces, then column 3. For
    // example, "12345678901XY" with name "ACME" gives "12345678901" followed by seven spaces and
    // "ACME".
    for (; !rs.eof(); rs.moveNext())
        CmbRuc.addItem(vb::Trim(vb::Left(rs[1].text(), 11)) + std::string(7, ' ') + rs[3].text());
}

void Frm938::Form_Activate() {
    core::AppState& s = state();
    // The status bar is refreshed only while nothing has changed.
    if (!AlgunCambio) core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
    platform().doEvents();
    if (iAccion == 0) {
        if (CmbRuc.enabled()) CmbRuc.setFocus();
        // Tab 2 of SSTab2 is the one the box engine's amazoniaTabVisible reads.
        if (bCargando) SSTab2.setTabVisible(2, false);
        // The warning is shown at every activation while the index is missing, not just the first
        // time.
        if (!bIndiceDic2000)
            platform().msgBox(std::string(kIndexNotice1) + kIndexNotice2 + kIndexNotice3 +
                                  kWebAddress,
                              forms::vbExclamation, caption());
    } else if (iAccion == 1) {
        TxtTelefono.setFocus();
    }
    // Each activation copies the shared code into the field, which is how the picker's choice
    // reaches the form.
    TxtUbigeo.setText(s.gUbigeo);
}

void Frm938::Form_Click() {
    const core::AppState& s = state();
    if (iAccion == 0) core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    else if (iAccion == 1) core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
}

void Frm938::TxtRazon_Change() {
    // If the stored declaration cannot be loaded, the boxes are blanked instead.
    if (!pCargaDeclaracion()) blankBoxes(*this);
}

bool Frm938::pCargaDeclaracion() {
    // Noted before the rows are read: a save that lands in between shows
    // as a change at this form's save, never the other way round.
    if (!vb::Trim(sRuc).empty()) noteStoredRows(sRuc);
    return declaration::pCargaDeclaracion(*this);
}

void Frm938::noteStoredRows(std::string_view ruc) {
    const auto key = core::DeclarationKey::current(state(), ruc);
    storedRowsRead_ = {key.ruc, storedRowsFingerprint(*state().gDB, key)};
}

std::string Frm938::expectedFingerprint() const {
    // The noted fingerprint counts only if it was taken for the taxpayer now in sRuc; otherwise an
    // empty string is returned.
    return storedRowsRead_.ruc == core::DeclarationKey::current(state(), sRuc).ruc ? storedRowsRead_.fingerprint
                                                                                   : std::string();
}

void Frm938::storedRowsWritten(std::string fingerprint) {
    // After a save, the written rows become the expectation, so this form's next save does not
    // mistake its own rows for another user's.
    storedRowsRead_ = {core::DeclarationKey::current(state(), sRuc).ruc, std::move(fingerprint)};
}

void Frm938::pCargaCasilla(const std::string& boxNumber, const std::string& value) {
    declaration::pCargaCasilla(*this, boxNumber, value);
}

// saveDeclaration runs only when checkBeforeSaving returns 0.
bool Frm938::save() { return checkBeforeSaving(*this) == 0 && saveDeclaration(*this); }

void Frm938::CmdCancelar_Click() { exitDeclaration(*this); }

// The close box leaves as "&Salir" does, offering to save first.
void Frm938::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only a close from the control menu is intercepted; any other unload mode goes ahead. Setting
    // cancel leaves the decision to close to exitDeclaration.
    if (unloadMode != forms::vbFormControlMenu) return;
    cancel = 1;
    CmdCancelar_Click();
}

// The list of registered declarations stays enabled under this form, so
// there is nothing to enable again.
void Frm938::Form_Unload(int&) {}

}  // namespace declaration
