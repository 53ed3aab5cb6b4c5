/*
 * Lists sent declarations and, depending on gOpcionMenu, acts on the selected sending. Option 1
 * opens it in the Frm938E view to register its order number; option 3 deletes it after the user
 * confirms. Load binds and fills the list once, and every activation binds the query again,
 * reloads the list and returns to rememberedRow_. listEnabled_ stops row changes from writing to
 * the status bar while the modal view is open; it is set back when the view closes or when an
 * action fails. The Frm938E factory comes from AppState, and without it the user is told the form
 * is not available.
 */
#include "core/frm_cont_abrir_env.h"

#include "core/app_state.h"
#include "core/form_not_available.h"
#include "core/declaration_row.h"
#include "core/list_common.h"
#include "core/declaration_lists.h"
#include "core/status_bar_fields.h"
#include "core/window_geometry.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "suite/barra_estado.h"

namespace core {

namespace {

using forms::design::kSame;
using forms::design::Row;

// The label's and the first button's texts are the mode's, set at load.
const forms::design::Window kWindow{
    .caption = "Registrar número de orden", .width = 9195, .height = 4530,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};

const Row kFrmContAbrirEnv[] = {
//   name          idx  container  tab  left   top  width height tabIx caption
    {"Frame1",      -1, "",         -1,  225,  120, 8745, 3375,   0, "Declaraciones Enviadas"},
    {"Label1",       0, "Frame1",   -1,  165,  480, 7980,  270,   1},
    {"grdContrib",  -1, "Frame1",   -1,  135,  810, 8475, 2400,   2},
    {"CmdOpciones",  0, "",         -1, 6310, 3615, 1305,  375,   3},
    {"CmdOpciones",  1, "",         -1, 7630, 3615, 1305,  375,   4, "&Salir"},
    {"DtaNew",      -1, "",         -1, kSame, kSame, kSame, kSame, 5, nullptr, {.visible = false}},
};

}  // namespace

FrmContAbrirEnv::FrmContAbrirEnv(forms::Platform& platform) : Form(platform, "FrmContAbrirEnv") {
    forms::design::apply(*this, kWindow, kFrmContAbrirEnv);
    grdContrib.setDataSource(&DtaNew);
    // The order number widened to show ten digits whole; the name gives up
    // what it took.
    grdContrib.setColumns(
        SentListColumns({{1275, 2355, 795, 945, 975, 975, 795, 645}, "N. Orden", "Correl"}));

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    CmdOpciones.Click = [this](int index) { CmdOpciones_Click(index); };
    grdContrib.DblClick = [this] { CmdOpciones_Click(0); };
    grdContrib.RowColChange = [this](int, int) { grdContrib_RowColChange(); };
}

void FrmContAbrirEnv::Form_Load() {
    setHeight(4530);
    setWidth(9195);
    platform().setMousePointer(forms::vbHourglass);
    // The size is set back to the design values before the form is centred.
    CentrarForm(*this);
    // Any other option leaves the label and the first button without text, and the first button
    // then does nothing.
    const int option = app().gOpcionMenu;
    if (option == 1) {
        CmdOpciones[0].setCaption("&Registrar");
        Label1[0].setCaption(
            "Seleccione la Declaración en la que desea registrar el número de orden asignado "
            "por ZOLAN :");
        setCaption("Registrar número de orden");
    } else if (option == 3) {
        CmdOpciones[0].setCaption("&Eliminar");
        Label1[0].setCaption("Seleccione la Declaración que desea eliminar :");
        setCaption("Eliminar Declaraciones Enviadas");
    }
    grdContrib.setColumnVisible(7, false);
    bindListQuery();
    DtaNew.refresh();
    // An empty list disables the grid. Otherwise, visiting the last record and coming back leaves
    // the first one current.
    if (DtaNew.recordCount() == 0) {
        grdContrib.setEnabled(false);
    } else {
        DtaNew.moveLast();
        DtaNew.moveFirst();
    }
    platform().setMousePointer(forms::vbDefault);
}

// Both the load and each activation call this, so the query and its parameters are built again
// every time.
void FrmContAbrirEnv::bindListQuery() {
    const SqlQuery query = SqlSentDeclarations();
    BindBase(DtaNew);
    DtaNew.setRecordSource(query.sql, query.params);
}

void FrmContAbrirEnv::Form_Activate() {
    try {
        bindListQuery();
        ReloadList(DtaNew, grdContrib, true);
        goToRememberedRow();
    } catch (const vb::RuntimeError& e) {
        ShowListError(e);
    }
}

void FrmContAbrirEnv::goToRememberedRow() { GoToRememberedRow(DtaNew, rememberedRow_); }

void FrmContAbrirEnv::CmdOpciones_Click(int index) {
    try {
        if (index == 0) {
            const int option = app().gOpcionMenu;
            if (option == 1) registerOrderNumber();
            if (option == 3) deleteSending();
        } else if (index == 1) {
            quit();
        }
    } catch (const vb::RuntimeError& e) {
        // A failure can happen while the view has listEnabled_ turned off, so it is turned back on
        // before the error is shown.
        listEnabled_ = true;
        ShowListError(e);
    }
}

void FrmContAbrirEnv::registerOrderNumber() {
    platform().setMousePointer(forms::vbHourglass);
    const auto row = CurrentDeclaration(grdContrib);
    if (!row) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    auto& factory = app().formFactories.Frm938E;
    // Without a registered factory, the user gets the unavailable-form message; listEnabled_ and
    // the remembered row stay as they were.
    if (!factory) {
        platform().setMousePointer(forms::vbDefault);
        return FormNotAvailable();
    }
    // Row changes while the view is open must not overwrite the status bar.
    listEnabled_ = false;
    rememberedRow_ = DtaNew.position();
    {
        auto view = factory();
        view->openModal(*row);
    }
    listEnabled_ = true;
    platform().setMousePointer(forms::vbDefault);
    // The list is re-read, then the sending that was opened is made current again.
    DtaNew.refresh();
    goToRememberedRow();
}

void FrmContAbrirEnv::deleteSending() {
    platform().setMousePointer(forms::vbHourglass);
    const auto row = CurrentDeclaration(grdContrib);
    if (!row) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    const auto answer = platform().msgBox(
        "¿Confirma que va a eliminar la declaración seleccionada?",
        forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, caption());
    if (answer != forms::vbYes) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    AppState& s = app();
    // gCorrel takes the row's CORREL before the deletion and keeps that value afterwards.
    s.gCorrel = row->correl;
    // The deletion is keyed by the row's RUC and the CORREL just stored.
    DeleteSentDeclaration(row->ruc, s.gCorrel);
    DtaNew.refresh();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrirEnv::quit() {
    platform().setMousePointer(forms::vbHourglass);
    // The status bar's RUC and name are cleared before the form closes.
    writeStatusBarFields("", "");
    DtaNew.close();
    unload();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrirEnv::grdContrib_RowColChange() {
    // While the view is open, row changes are ignored.
    if (!listEnabled_) return;
    const auto row = CurrentDeclaration(grdContrib);
    if (!row) return;
    // The status bar shows the current row's RUC and name, trimmed.
    writeStatusBarFields(vb::Trim(row->ruc), vb::Trim(row->name));
}

}  // namespace core
