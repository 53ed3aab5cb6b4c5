#include "printout/frm_v_previa.h"

namespace printout {

namespace {

// The window's job becomes the request's, built now; the window keeps the
// choice of preview or print and the report code.
void take(frmVPrevia& v, core::AppState& state, const core::PreviewRequest& r) {
    v.job() = PrintJob(r, PrintQueries(state), state);
    v.iOpcion = static_cast<int16_t>(r.iOpcion);
    v.sCodReporte = r.sCodReporte;
}

}  // namespace

void frmVPrevia::openModal(const core::PreviewRequest& request) {
    take(*this, state_, request);
    openModal();
}

void frmVPrevia::pImprimir(const core::PreviewRequest& request) {
    take(*this, state_, request);
    pImprimir();
}

}  // namespace printout
