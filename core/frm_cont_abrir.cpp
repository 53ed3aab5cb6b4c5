/*
 * Lists registered declarations in a grid bound to DtaNew and acts on the selected row according
 * to iOpcion. Mode 1 reopens the declaration through AbrirDeclaracion; mode 3 deletes it after the
 * user confirms. pCargadatos reloads the list at load and at every activation, then returns to
 * rememberedRow_, the position of the declaration opened last. Moving through the grid writes the
 * row's RUC and name to the status bar, and &Salir clears them. Runtime errors from loading the
 * list or from either action are shown by ShowListError rather than passed on.
 */
#include "core/frm_cont_abrir.h"

#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/list_common.h"
#include "core/declaration_lists.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

using forms::design::kSame;
using forms::design::Row;

// The design texts; the load replaces them by the mode's.
const forms::design::Window kWindow{
    .caption = "Actualizar Declaraciones", .width = 7755, .height = 4530,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};

// CmdOpciones index 0 carries out the mode's action and index 1 leaves; Label1 is an array with
// only index 0.
const Row kFrmContAbrir[] = {
//   name          idx  container  tab  left   top  width height tabIx caption
    {"Frame1",      -1, "",         -1,  240,  120, 7200, 3375,   0, "Declaraciones Registradas"},
    {"Label1",       0, "Frame1",   -1,  240,  480, 3615,  270,   1,
     "Seleccione la Declaración que desea actualizar :"},
    {"grdContrib",  -1, "Frame1",   -1,  225,  825, 6765, 2415,   2},
    {"CmdOpciones",  0, "",         -1, 4780, 3615, 1305,  375,   3, "&Modificar"},
    {"CmdOpciones",  1, "",         -1, 6100, 3615, 1305,  375,   4, "&Salir"},
    {"DtaNew",      -1, "",         -1, kSame, kSame, kSame, kSame, 5, nullptr, {.visible = false}},
};

}  // namespace

FrmContAbrir::FrmContAbrir(forms::Platform& platform) : Form(platform, "FrmContAbrir") {
    forms::design::apply(*this, kWindow, kFrmContAbrir);
    grdContrib.setDataSource(&DtaNew);
    forms::GridColumn state("", "Estado", 570);
    // The state column shows a picture instead of the stored code: 0 complete, 1 saved, 9
    // incomplete.
    state.valuePictures = {{"0", kCompleteImage}, {"1", kSavedImage}, {"9", kIncompleteImage}};
    grdContrib.setColumns({{"RUC", "Doc_id_d", 1245},
                           {"Razón Social", "Nombre", 2295},
                           {"Periodo", "Periodo", 1095},
                           {"Formulario", "Formulario", 1170},
                           state});

    Load = [this] { Form_Load(); };
    // The list is reloaded on every activation, so changes made while another form had the focus
    // show up when this one returns.
    Activate = [this] { pCargadatos(); };
    CmdOpciones.Click = [this](int index) { CmdOpciones_Click(index); };
    // A double-click does the same as the first button, whatever the mode.
    grdContrib.DblClick = [this] { CmdOpciones_Click(0); };
    grdContrib.RowColChange = [this](int, int) { grdContrib_RowColChange(); };
}

void FrmContAbrir::Form_Load() {
    // Restores the design size, 4530 by 7755 as in kWindow, before centring.
    FijaGeometria(*this, 0, 0, 4530, 7755);
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    // Any other iOpcion keeps the design texts, and the first button then does nothing.
    if (iOpcion == 1) {
        CmdOpciones[0].setCaption("&Modificar");
        Label1[0].setCaption("Seleccione la Declaración que desea modificar :");
        setCaption("Modificar Declaraciones");
    } else if (iOpcion == 3) {
        CmdOpciones[0].setCaption("&Eliminar");
        Label1[0].setCaption("Seleccione la Declaración que desea eliminar :");
        setCaption("Eliminar Declaraciones");
    }
    pCargadatos();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::pCargadatos() {
    try {
        const SqlQuery query = SqlRegisteredDeclarations();
        BindBase(DtaNew);
        DtaNew.setRecordSource(query.sql, query.params);
        ReloadList(DtaNew, grdContrib, false);
        // rememberedRow_ is 0 until a declaration has been opened from this list.
        goToRememberedRow();
    } catch (const vb::RuntimeError& e) {
        ShowListError(e);
    }
}

void FrmContAbrir::goToRememberedRow() { GoToRememberedRow(DtaNew, rememberedRow_); }

void FrmContAbrir::CmdOpciones_Click(int index) {
    try {
        if (index == 0) {
            if (iOpcion == 1) modifyDeclaration();
            if (iOpcion == 3) deleteDeclaration();
        } else if (index == 1) {
            quit();
        }
    } catch (const vb::RuntimeError& e) {
        ShowListError(e);
    }
}

void FrmContAbrir::modifyDeclaration() {
    platform().setMousePointer(forms::vbHourglass);
    const auto row = CurrentRow(grdContrib);
    // An empty row means there is no current row, for example when the list is empty; the pointer
    // is reset and nothing else happens.
    if (row.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    // The position is read before the declaration opens but stored only after AbrirDeclaracion
    // returns. If it throws, rememberedRow_ keeps its old value and the refresh is skipped.
    const int opened = DtaNew.position();
    // Mode 1 is modify. The RUC and name are trimmed of the grid's padding.
    AbrirDeclaracion(1, {vb::Trim(row[0]), vb::Trim(row[1])});
    rememberedRow_ = opened;
    platform().setMousePointer(forms::vbDefault);
    DtaNew.refresh();
    // After the list is re-read, the row that was opened is made current again.
    goToRememberedRow();
}

void FrmContAbrir::deleteDeclaration() {
    platform().setMousePointer(forms::vbHourglass);
    const auto row = CurrentRow(grdContrib);
    if (row.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    const std::string question =
        "¿Confirma que va a eliminar la declaración de\r\n\r\n" + vb::Trim(row[1]) + "?";
    const auto answer = platform().msgBox(
        question, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, caption());
    if (answer != forms::vbYes) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    // The RUC as the grid shows it, untrimmed.
    DeleteDeclaration(row[0]);
    // The deleted row drops out of the list; the remembered row is not restored here.
    DtaNew.refresh();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::quit() {
    platform().setMousePointer(forms::vbHourglass);
    const AppState& s = app();
    // The RUC and name in the status bar are cleared, while the period and form code stay.
    ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    // The data control is closed before the form unloads.
    DtaNew.close();
    unload();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::grdContrib_RowColChange() {
    const auto row = CurrentRow(grdContrib);
    if (row.empty()) return;
    const AppState& s = app();
    // The status bar follows the current row, with its RUC and name trimmed.
    ActualizaBarraEstado(vb::Trim(row[0]), vb::Trim(row[1]), s.gPeriodo, s.gFormulario);
}

}  // namespace core
