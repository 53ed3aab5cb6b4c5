/*
 * Builds and runs the dialog shared by the box-103 and box-105 assistants. Design turns an
 * AssistantDetail into design rows, and the derived dialog applies them and calls ConnectEvents.
 * On Load the stored amounts of boxes firstBox..firstBox+rowCount()-1 fill the fields, and every
 * change recomputes the total. "&Aceptar" rewrites that range in one transaction and sets dTotal
 * before unloading.
 */
#include "annexes/assistant_detail.h"

#include "annexes/assistant_amounts.h"
#include "annexes/assistant_rows.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace annexes {

namespace {

using forms::design::Row;

constexpr int kRowHeight = 465;
constexpr int kFrameLeft = 60;
constexpr int kFrameTop = 420;
// The labels' width; the amount fields start just inside their right edge.
constexpr int kLabelWidth = 7575;
constexpr int kFieldLeft = 7560;
constexpr int kFieldWidth = 1545;
// Wide enough for the fields (the labels' 7560 plus the fields' 1545).
constexpr int kFrameWidth = kFieldLeft + kFieldWidth;

constexpr forms::design::Props kHeader{.alignment = forms::Alignment::Center,
                                       .fontName = "MS Sans Serif", .fontSize = 8.25,
                                       .fontBold = true, .borderStyle = 1};
// Small enough that every description and its legal basis fit the row.
constexpr forms::design::Props kRowLabel{.fontName = "MS Serif", .fontSize = 6.75,
                                         .borderStyle = 1, .wordWrap = true};
constexpr forms::design::Props kFrame{.borderStyle = 0};

}  // namespace

forms::design::Window DetailAssistant::WindowDesign(const AssistantDetail& d) {
    return {.caption = d.caption, .left = 45, .top = 330, .width = d.width, .height = d.height,
            .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
            .maxButton = false, .showInTaskbar = false};
}

DetailDesign DetailAssistant::Design(const AssistantDetail& d) {
    DetailDesign design;
    // All texts are built before any row is added, because each label row holds a c_str() pointer
    // into design.labels, and that vector is not grown after the pointers are taken.
    for (const DetailRow& f : d.rows) design.labels.push_back(TextRow(f));
    const std::vector<std::string>& texts = design.labels;
    const int n = static_cast<int>(d.rows.size());
    std::vector<Row>& rows = design.rows;
    // lbl117 indices 9 and 10 are free for the two headers: no row of either table uses them as
    // its label index.
    rows.push_back({"lbl117", 9, "", -1, 45, 90, kLabelWidth, 315, -1, d.heading, kHeader});
    rows.push_back({"lbl117", 10, "", -1, 7620, 90, kFieldWidth, 315, -1, "Monto", kHeader});
    for (const char* frame : d.frames)
        if (frame)
            rows.push_back({frame, -1, "", -1, kFrameLeft, kFrameTop, kFrameWidth, d.frameHeight, -1,
                            "", kFrame});
    // Each page starts again at the top of its frame.
    int place = 0, page = 0;
    // The rows of one page must be contiguous, because place restarts whenever pageNumber changes.
    // For box 103, row 13 (box 533, the first on page 2) lands at top 0 of frames[1], and the rows
    // after it at step, 2*step and so on.
    for (int i = 0; i < n; ++i) {
        const DetailRow& f = d.rows[static_cast<std::size_t>(i)];
        if (f.pageNumber != page) {
            page = f.pageNumber;
            place = 0;
        }
        // pageNumber indexes frames from 1, so it must be 1 or 2.
        const char* frame = d.frames[f.pageNumber - 1];
        const int top = place++ * d.step;
        rows.push_back({"lbl117", f.label, frame, -1, 0, top, kLabelWidth, kRowHeight, -1,
                        texts[static_cast<std::size_t>(i)].c_str(), kRowLabel});
        // The field's index and its tab order are both the row index i, and TxtMonto(i) is saved
        // as box firstBox + i. The buttons follow with tab indices n and n + 1 (26 and 27 for the
        // 26 rows of box 103).
        rows.push_back({"TxtMonto", i, frame, -1, kFieldLeft, top, kFieldWidth, kRowHeight, i,
                        nullptr, kAmountField});
    }
    const int below = kFrameTop + d.frameHeight;
    rows.push_back({"Label1", 0, "", -1, 5700, below + 90, 1830, 255, -1, d.totalCaption,
                    {.alignment = forms::Alignment::Right}});
    rows.push_back({"TxtTotal", -1, "", -1, 7620, below + 45, kFieldWidth, 345, -1, nullptr,
                    {.backColor = forms::kLightGrey, .enabled = false, .alignment = forms::Alignment::Right}});
    rows.push_back({"CmdGrabar", -1, "", -1, 6510, below + 435, 1305, 375, n, "&Aceptar"});
    rows.push_back({"CmdCancelar", -1, "", -1, 7860, below + 435, 1305, 375, n + 1, "&Cancelar"});
    return design;
}

DetailAssistant::DetailAssistant(forms::Platform& platform, core::AppState& state,
                                   const AssistantDetail& detail)
    : Form(platform, detail.formName), state_(state), detail_(detail) {}

void DetailAssistant::ConnectEvents() {
    Load = [this] { Form_Load(); };
    // The hourglass that either button sets is reset here when the form unloads.
    Unload = [this](int&) { platform().setMousePointer(forms::vbDefault); };
    TxtMonto.GotFocus = [this](int i) { FieldGotFocus(TxtMonto[i]); };
    TxtMonto.LostFocus = [this](int i) { FieldLostFocus(TxtMonto[i]); };
    TxtMonto.KeyPress = [this](int i, int& key) { TxtMonto_KeyPress(i, key); };
    TxtMonto.Change = [this](int) { CalcularTotal(); };
    TxtMonto.MouseDown = [this](int, int button, int, double, double) {
        FieldMouseDown(button, platform());
    };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

void DetailAssistant::Form_Load() {
    LoadAmounts(*this, state_, sRuc, TxtMonto, CmdGrabar, detail_.firstBox,
                 detail_.firstBox + rowCount() - 1);
}

void DetailAssistant::TxtMonto_KeyPress(int index, int& keyAscii) {
    // A subclass that moved the focus itself on Enter gets only the filter; otherwise Enter is
    // also turned into a tab.
    if (keyAscii == forms::vbKeyReturn && EnterInRow(index))
        keyAscii = NumberFilter(state_, keyAscii);
    else
        FieldKeyPress(state_, keyAscii, platform());
}

void DetailAssistant::CalcularTotal() {
    double total = 0;
    TxtMonto.forEach([&total](int, forms::TextBox& t) { total += FieldValue(t.text()); });
    TxtTotal.setText(vb::Format(total, pattern::Shown));
}

void DetailAssistant::CmdGrabar_Click() {
    platform().setMousePointer(forms::vbHourglass);
    try {
        // On a database error the message is shown and the dialog stays open with dTotal
        // unchanged, since commit is never reached.
        SaveRows();
    } catch (const vb::RuntimeError& e) {
        ShowDatabaseFailure(platform(), e, caption());
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    dTotal = FieldValue(TxtTotal.text());
    unload();
}

// The header, the clean-up of the range and its rows land together or not at all.
void DetailAssistant::SaveRows() {
    core::AppState& g = state_;
    const auto key = core::DeclarationKey::current(state_, sRuc);
    db::Transaction tx(*g.gDB);
    // Only a new declaration (iAccion 0) asks for the key-only header, and even then nothing is
    // added when a header already exists.
    if (iAccion == 0) WriteKeyOnlyHeader(state_, key);
    // The range is cleared before writing because GrabarCasilla skips blank fields, so a box
    // emptied in the dialog must lose its stored row here. Boxes are numbered by position,
    // firstBox + i, not by DetailRow::boxNumber.
    ClearBoxes(state_, key, detail_.firstBox, detail_.firstBox + rowCount() - 1);
    for (int i = 0; i < rowCount(); ++i)
        GrabarCasilla(state_, std::to_string(detail_.firstBox + i), TxtMonto[i].text(), sRuc,
                      g.gPeriodo);
    tx.commit();
}

void DetailAssistant::CmdCancelar_Click() {
    // Cancel writes nothing and leaves dTotal as it was.
    platform().setMousePointer(forms::vbHourglass);
    unload();
}

}  // namespace annexes
