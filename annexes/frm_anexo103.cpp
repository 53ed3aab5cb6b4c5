#include "annexes/frm_anexo103.h"

namespace annexes {

namespace {

using forms::design::Row;

constexpr int kLastOfPage1 = 12;
constexpr int kFirstOfPage2 = 13;

const AssistantDetail kDetail{
    .formName = "FrmAnexo103",
    .caption = "Asistente de Cálculo de Casilla 103",
    .heading = "Tipo de Adición",
    .totalCaption = "Total Adiciones :",
    .firstBox = 520,
    .rows = Annex103Rows(),
    .frames = {"fraAdicion01", "fraAdicion02"},
    // Room below the frames for the total and, under it, the buttons.
    .width = 9465,
    .height = 6990,
    .frameHeight = 5715,
    .step = 435,
};

// Page 2 starts hidden, so that Tab cannot reach fields nobody sees. The
// bar is the last stop, after the buttons: its keys turn the page.
const Row kOwnRows[] = {
    {.name = "fraAdicion02", .props = {.visible = false}},
    {.name = "VScroll1", .container = "", .left = 9180, .top = 420, .width = 255, .height = 5715,
     .tabIndex = -1, .props = {.min = 1, .max = 2}},
};

const DetailDesign& kDesign() {
    static const DetailDesign design = DetailAssistant::Design(kDetail);
    return design;
}

}  // namespace

FrmAnexo103::FrmAnexo103(forms::Platform& platform, core::AppState& state)
    : DetailAssistant(platform, state, kDetail) {
    forms::design::apply(*this, WindowDesign(kDetail), kDesign().rows, kOwnRows);

    ConnectEvents();
    VScroll1.Change = [this] { VScroll1_Change(); };
    VScroll1.Scroll = [this] { VScroll1_Change(); };
}

bool FrmAnexo103::EnterInRow(int index) {
    if (index != kLastOfPage1) return false;
    VScroll1.setValue(2);
    return true;
}

void FrmAnexo103::VScroll1_Change() {
    const bool first = VScroll1.value() == 1;
    fraAdicion01.setVisible(first);
    fraAdicion02.setVisible(!first);
    TxtMonto[first ? 0 : kFirstOfPage2].setFocus();
}

}  // namespace annexes
