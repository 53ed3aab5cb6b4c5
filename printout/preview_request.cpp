#include "printout/frm_v_previa.h"

namespace printout {

namespace {

void take(frmVPrevia& v, const core::PreviewRequest& r) {
    v.iOpcion = static_cast<int16_t>(r.iOpcion);
    v.bAnexo = r.bAnexo;
    v.sRuc = r.sRuc;
    v.sRaSoc = r.sRaSoc;
    v.sPeriodo = r.sPeriodo;
    v.sFormulario = r.sFormulario;
    v.bGl_recti = r.bGl_recti;
    v.sCORREL = r.sCORREL;
    v.sControl = r.sControl;
    v.sCodReporte = r.sCodReporte;
}

}  // namespace

void frmVPrevia::openModal(const core::PreviewRequest& request) {
    take(*this, request);
    openModal();
}

void frmVPrevia::pImprimir(const core::PreviewRequest& request) {
    take(*this, request);
    pImprimir();
}

}  // namespace printout
