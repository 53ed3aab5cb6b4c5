/*
 * Edits box 150's two investment amounts, boxes 553 and 554, and shows their sum. The fields are
 * filled by LoadAmounts at load, and each edit recomputes the total. "&Aceptar" checks the total
 * against 20 % of |box 106| - |box 108| and, if it passes, rewrites both boxes in one transaction
 * before unloading. The hourglass set by the buttons is reset by the Unload handler and on each
 * early return.
 */
#include "annexes/frm_anexo150.h"

#include <cmath>

#include "annexes/assistant_amounts.h"
#include "annexes/assistant_rows.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/enter_como_tab.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace annexes {

namespace {

using forms::design::Kind;
using forms::design::Row;

// TxtMonto index i edits box kFirst + i: 0 is 553 and 1 is 554.
constexpr int kFirst = 553;
constexpr int kLast = 554;

const forms::design::Window kWindow{
    .caption = "Asistente de Cálculo de Casilla 150", .left = 2085, .top = 1545, .width = 5085,
    .height = 2940, .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};


// Tab order runs through the two amounts, the disabled total and then the two buttons.
const Row kFrmAnexo150[] = {
//   name           idx  container  tab  left   top  width height tabIx caption
    {"Label1",       -1, "",         -1,  360,  345, 2625,  255,  -1,
     "Inversión en el sector agrario :", {.kind = Kind::Label}},
    {"TxtMonto",      0, "",         -1, 3060,  315, 1545,  285,   0, nullptr, kAmountField},
    // 45 twips further left than its neighbour, for its caption to fit.
    {"Label2",       -1, "",         -1,  315,  945, 2745,  255,  -1,
     "Inversión en la zona de la amazonía :", {.kind = Kind::Label}},
    {"TxtMonto",      1, "",         -1, 3060,  915, 1545,  285,   1, nullptr, kAmountField},
    {"Label3",       -1, "",         -1, 1755, 1515, 1290,  255,  -1, "Total casilla 150 :",
     {.kind = Kind::Label}},
    {"TxtTotal150",  -1, "",         -1, 3060, 1485, 1545,  285,   2, nullptr,
     {.backColor = forms::kLightGrey, .enabled = false, .alignment = forms::Alignment::Right}},
    {"CmdGrabar",    -1, "",         -1, 1940, 2265, 1305,  375,   3, "&Aceptar"},
    {"CmdCancelar",  -1, "",         -1, 3290, 2265, 1305,  375,   4, "&Cancelar"},
};

// The limit's text and " ..!!" are appended when shown.
constexpr const char* kExceeds =
    "El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : "
    "monto = ";

}  // namespace

FrmAnexo150::FrmAnexo150(forms::Platform& platform, core::AppState& state)
    : Form(platform, "FrmAnexo150"), state_(state) {
    forms::design::apply(*this, kWindow, kFrmAnexo150);

    Load = [this] { Form_Load(); };
    // Resets the hourglass that CmdGrabar and CmdCancelar set before unloading.
    Unload = [this](int&) { this->platform().setMousePointer(forms::vbDefault); };
    TxtMonto.GotFocus = [this](int i) { TxtMonto_GotFocus(i); };
    TxtMonto.LostFocus = [this](int i) { FieldLostFocus(TxtMonto[i]); };
    TxtMonto.KeyPress = [this](int, int& key) { TxtMonto_KeyPress(key); };
    TxtMonto.Change = [this](int) { CalcularTotal(); };
    TxtMonto.MouseDown = [this](int, int button, int, double, double) {
        FieldMouseDown(button, this->platform());
    };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

void FrmAnexo150::Form_Load() {
    // Fills TxtMonto from boxes kFirst to kLast of the declaration identified by sRuc.
    LoadAmounts(*this, state_, sRuc, TxtMonto, CmdGrabar, kFirst, kLast);
}

// While typing a zero shows as an empty field.
void FrmAnexo150::TxtMonto_GotFocus(int index) {
    FieldGotFocus(TxtMonto[index], pattern::EditNoZero);
}

// Only digits and Backspace: no sign, point or grouping comma.
void FrmAnexo150::TxtMonto_KeyPress(int& keyAscii) {
    // Enter moves on like Tab and is then dropped by the digit check below, so nothing is typed.
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", platform());
    if (keyAscii != forms::vbKeyBack && (keyAscii < '0' || keyAscii > '9')) keyAscii = 0;
}

void FrmAnexo150::CalcularTotal() {
    const double total = FieldValue(TxtMonto[0].text()) + FieldValue(TxtMonto[1].text());
    TxtTotal150.setText(vb::Format(total, pattern::Total150));
}

void FrmAnexo150::CmdGrabar_Click() {
    platform().setMousePointer(forms::vbHourglass);
    const double before = dTotal;
    // The total is reformatted as digits only before Val reads it as a number.
    dTotal = vb::Val(vb::Format(TxtTotal150.text(), "###########"));
    // Both boxes are kept as edit text so the limit below and the box106()/box108() getters read
    // the same values.
    box106_ = vb::Format(sCasilla481, pattern::EditNoZero);
    box108_ = vb::Format(sCasilla483, pattern::EditNoZero);
    // Limit = 0.2 x (|106| - |108|), clamped at 0. For 106 = 10000 and 108 = -2000 it gives 0.2 x
    // 8000 = 1600, so a total of 1700 is refused. For 1000 and 3000 it gives 0, so any positive
    // total is refused.
    limit_ = vb::Currency::fromDouble(std::fabs(vb::Val(box106_)) -
                                       std::fabs(vb::Val(box108_)));
    limit_ = vb::Currency::fromDouble(0.2 * limit_.toDouble());
    if (limit_ < vb::Currency{}) limit_ = vb::Currency{};
    // Strictly greater: a total equal to the limit is accepted.
    if (dTotal > limit_.toDouble()) {
        platform().msgBox(std::string(kExceeds) + limit_.toText() + " ..!!",
                          forms::vbCritical + forms::vbOKOnly, caption());
        // On refusal dTotal keeps the refused total and nothing is written.
        TxtMonto[0].setFocus();
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    try {
        SaveRows();
    } catch (const vb::RuntimeError& e) {
        // A failed write gives back the total held before this click.
        dTotal = before;
        ShowDatabaseFailure(platform(), e, caption());
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    unload();
}

// The header of a new declaration, the clean-up of 553-554 and the two rows
// land together or not at all.
void FrmAnexo150::SaveRows() {
    core::AppState& g = state_;
    const auto key = core::DeclarationKey::current(state_, sRuc);
    db::Transaction tx(*g.gDB);
    // Without it the rows of a new declaration left unsaved would stay
    // behind and come back in the taxpayer's next new declaration.
    if (iAccion == 0) WriteKeyOnlyHeader(state_, key);
    // Clears boxes 553-554 before rewriting each from its field, so a blank field cannot leave an
    // old amount behind.
    ClearBoxes(state_, key, kFirst, kLast);
    for (int i = 0; i <= kLast - kFirst; ++i)
        GrabarCasilla(state_, std::to_string(kFirst + i), TxtMonto[i].text(), sRuc, g.gPeriodo);
    tx.commit();
}

// Leaves without writing; the Unload handler restores the pointer.
void FrmAnexo150::CmdCancelar_Click() {
    platform().setMousePointer(forms::vbHourglass);
    unload();
}

}  // namespace annexes
