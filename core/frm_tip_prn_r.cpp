/*
 * Builds the print-choice dialog from its layout table, binds grdContrib to Dta1 and fills it in
 * Form_Load with the sent or registered declarations of the current period and form, so
 * bEstadoContri must be set before the form loads. Double-click, Enter and the first two buttons
 * all go through printCurrent, which stores the current position in rememberedRow_ and passes the
 * row to ImprimirDeclaracion with action 1 (preview) or 2 (print). Each later Form_Activate
 * reloads the rows and returns to that position. Moving between rows shows the row's RUC and name
 * in the status bar.
 */
#include "core/frm_tip_prn_r.h"

#include <memory>

#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/declaration_row.h"
#include "core/list_common.h"
#include "core/declaration_lists.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

using forms::design::Row;

const forms::design::Window kWindow{
    .caption = "Imprimir Declaraciones Enviadas", .width = 8985, .height = 4500,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};

// One row per control, or per element of a control array when idx is 0 or more. Dta1 is laid out
// but hidden; only the grid shows its rows.
const Row kFrmTipPrnR[] = {
//   name           idx  container  tab  left   top  width height tabIx caption
    {"Frame1",       -1, "",         -1,  120,  100, 8760, 3615,   0, "Declaraciones Enviadas"},
    {"Label1",        0, "Frame1",   -1,  240,  480, 3615,  255,   1,
     "Seleccione la Declaración que desea imprimir :"},
    {"grdContrib",   -1, "Frame1",   -1,  150,  840, 8475, 2625,   2},
    {"ChkAnexo",     -1, "",         -1,  240, 4020, 1200,  240,   3, "Con Anexos"},
    {"CmdImprimir",   0, "",         -1, 4880, 3900, 1305,  375,   4, "&Preliminar"},
    {"CmdImprimir",   1, "",         -1, 6215, 3900, 1305,  375,   5, "&Imprimir"},
    {"CmdImprimir",   2, "",         -1, 7550, 3900, 1305,  375,   6, "&Salir"},
    {"Dta1",         -1, "",         -1,  120, 4020, 1140,  300,   7, nullptr, {.visible = false}},
};

}  // namespace

FrmTipPrnR::FrmTipPrnR(forms::Platform& platform) : Form(platform, "FrmTipPrnR") {
    forms::design::apply(*this, kWindow, kFrmTipPrnR);
    // The grid is given its source before its columns, so the column widths apply to the bound
    // data.
    grdContrib.setDataSource(&Dta1);
    // Widened to show their longest values whole: "Formulario", a ten-digit
    // order number and a date; the name gives up what they took.
    grdContrib.setColumns(
        SentListColumns({{1125, 2145, 660, 900, 975, 900, 720, 525}, "N.Orden", "Corr"}));

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    CmdImprimir.Click = [this](int index) { CmdImprimir_Click(index); };
    grdContrib.DblClick = [this] { printCurrent(1); };
    grdContrib.KeyPress = [this](int& keyAscii) {
        // Key code 13 (Enter) acts like a double-click: a preview of the current row.
        if (keyAscii == 13) printCurrent(1);
    };
    grdContrib.RowColChange = [this](int, int) { grdContrib_RowColChange(); };
}

void FrmTipPrnR::Form_Load() {
    // For registered declarations the window is narrowed from 8985 to 7000 and the frame from 8760
    // to 6600. The buttons move left by 2170 (7550 to 5380 for "&Salir"), so they keep their
    // right-hand edge near the frame's. Column 1 widens to 3300, and columns 4 to 7 are hidden,
    // leaving columns 0 to 3.
    if (!bEstadoContri) {
        setWidth(7000);
        setCaption("Imprimir Declaraciones");
        Frame1.setCaption("Declaraciones Registradas");
        Frame1.setWidth(6600);
        CmdImprimir[0].setLeft(2710);
        CmdImprimir[1].setLeft(4045);
        CmdImprimir[2].setLeft(5380);
        grdContrib.setWidth(6300);
        grdContrib.setColumnWidth(1, 3300);
        for (int c = 4; c <= 7; ++c) grdContrib.setColumnVisible(c, false);
    }
    const SqlQuery query = SqlDeclarationsToPrint(bEstadoContri);
    CentrarForm(*this);
    BindBase(Dta1);
    Dta1.setRecordSource(query.sql, query.params);
    Dta1.refresh();
    // An empty list disables the grid, so Form_Activate neither refreshes it nor gives it the
    // focus.
    if (Dta1.recordCount() == 0) {
        grdContrib.setEnabled(false);
    } else {
        // After a visit to the last row, the first row is the current one when the form opens.
        Dta1.moveLast();
        Dta1.moveFirst();
    }
}

void FrmTipPrnR::Form_Activate() {
    if (grdContrib.enabled()) {
        Dta1.refresh();
        grdContrib.refresh();
        grdContrib.setFocus();
    }
    // A position at or past the row count is not moved to. For example, rememberedRow_ 5 with 3
    // rows leaves the current row as the refresh put it.
    if (Dta1.recordCount() > 0 && rememberedRow_ < Dta1.recordCount()) Dta1.moveTo(rememberedRow_);
}

void FrmTipPrnR::CmdImprimir_Click(int index) {
    // Index 0 previews (action 1) and index 1 prints (action 2). Both leave the dialog open for
    // another choice.
    if (index == 0) printCurrent(1);
    if (index == 1) printCurrent(2);
    if (index == 2) {
        // The data control is closed before the unload. The status bar then loses the RUC and name
        // but keeps the period and form.
        Dta1.close();
        unload();
        const AppState& s = app();
        ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    }
}

void FrmTipPrnR::printCurrent(int action) {
    const auto row = CurrentDeclaration(grdContrib);
    // With no current row nothing is printed and rememberedRow_ keeps its old value.
    if (!row) return;
    rememberedRow_ = Dta1.position();
    // Grayed counts as checked: only an unchecked box leaves the annexes out.
    const bool withAnnexes = ChkAnexo.value() != forms::vbUnchecked;
    ImprimirDeclaracion(action, withAnnexes, bEstadoContri, *row);
}

void FrmTipPrnR::grdContrib_RowColChange() {
    const auto row = CurrentDeclaration(grdContrib);
    if (!row) return;
    const AppState& s = app();
    // Trimming drops the blanks that pad the stored RUC and name.
    ActualizaBarraEstado(vb::Trim(row->ruc), vb::Trim(row->name), s.gPeriodo, s.gFormulario);
}

void AbrirImpresion(bool bEstadoContri) {
    auto frm = std::make_unique<FrmTipPrnR>(*app().platform);
    frm->bEstadoContri = bEstadoContri;
    // The form lives only until showModal returns; the unique_ptr then destroys it, so each call
    // starts from a fresh rememberedRow_ of 0.
    frm->showModal();
}

}  // namespace core
