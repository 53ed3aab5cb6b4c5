/*
 * Builds the box 105 assistant as a DetailAssistant configured by kDetail. It has one frame,
 * fraDeduccion, with boxes starting at 546. The constructor applies the window and the shared rows
 * before connecting the events.
 */
#include "annexes/frm_anexo105.h"

namespace annexes {

namespace {

const AssistantDetail kDetail{
    .formName = "FrmAnexo105",
    .caption = "Asistente de Cálculo de Casilla 105",
    .heading = "Tipo de Deducción",
    .totalCaption = "Total Deducciones :",
    .firstBox = 546,
    .rows = Annex105Rows(),
    .frames = {"fraDeduccion", nullptr},
    .width = 9330,
    .height = 4710,
    .frameHeight = 3195,
    .step = 450,
};

// Built on first use and shared by every instance.
const DetailDesign& kDesign() {
    static const DetailDesign design = DetailAssistant::Design(kDetail);
    return design;
}

}  // namespace

FrmAnexo105::FrmAnexo105(forms::Platform& platform, core::AppState& state)
    : DetailAssistant(platform, state, kDetail) {
    forms::design::apply(*this, WindowDesign(kDetail), kDesign().rows);

    ConnectEvents();
}

}  // namespace annexes
