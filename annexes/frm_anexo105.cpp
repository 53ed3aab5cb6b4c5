#include "annexes/frm_anexo105.h"

namespace annexes {

namespace {

const DetalleAsistente kDetalle{
    .nombre = "FrmAnexo105",
    .caption = "Asistente de Cálculo de Casilla 105",
    .encabezado = "Tipo de Deducción",
    .rotuloTotal = "Total Deducciones :",
    .primera = 546,
    .filas = FilasAnexo105(),
    .marcos = {"fraDeduccion", nullptr},
    .ancho = 9330,
    .alto = 4710,
    .altoMarco = 3195,
    .paso = 450,
};

const DisenoDetalle& kDiseno() {
    static const DisenoDetalle design = AsistenteDetalle::Diseno(kDetalle);
    return design;
}

}  // namespace

FrmAnexo105::FrmAnexo105(forms::Platform& platform, core::AppState& state)
    : AsistenteDetalle(platform, state, kDetalle) {
    forms::design::apply(*this, Ventana(kDetalle), kDiseno().filas);

    ConectarEventos();
}

}  // namespace annexes
