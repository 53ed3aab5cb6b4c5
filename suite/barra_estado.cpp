/*
 * Holds the status bar's values and derives from them the panel texts and widths a renderer draws.
 * Every setter marks the caption as changed.
 */
#include "suite/barra_estado.h"

#include <algorithm>

namespace suite {

namespace {
constexpr int kDocumentWidth = 2100;
constexpr int kPeriodWidth = 1500;
constexpr int kFormWidth = 1800;
constexpr int kMinimumNameWidth = 1200;
}  // namespace

BarradeEstadoVXD::BarradeEstadoVXD(forms::Form& form, std::string name)
    : Control(form, forms::ControlKind::Custom, std::move(name)) {
    setTabStop(false);
}

// Every value shows in the panels, which the renderer draws as the caption.
void BarradeEstadoVXD::setEsruc(int v) { setProperty(esruc_, v, forms::Property::Caption); }
void BarradeEstadoVXD::setNumdoc(const std::string& s) {
    setProperty(numdoc_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setRazonsocial(const std::string& s) {
    setProperty(razonsocial_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setPeriodo_ejercicio(const std::string& s) {
    setProperty(period_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setFormulario(const std::string& s) {
    setProperty(form_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setSemana(const std::string& s) {
    setProperty(week_, s, forms::Property::Caption);
}

std::vector<std::string> BarradeEstadoVXD::panels() const {
    // Only an esruc of 1 labels the number "RUC: ". Any other value, including the default 0,
    // shows "Documento: ".
    const std::string document = esruc_ == 1 ? "RUC: " : "Documento: ";
    // The week is stored, but no panel shows it.
    return {document + numdoc_, razonsocial_, "Periodo: " + period_,
            "Formulario: " + form_};
}

std::vector<int> BarradeEstadoVXD::panelWidths() const {
    // Example: at a width of 9000 twips the name gets 9000 - 2100 - 1500 - 1800 = 3600. Below a
    // width of 6600 it is held at 1200, so the four panels together are wider than the control.
    const int nameWidth = std::max(kMinimumNameWidth,
                                width() - kDocumentWidth - kPeriodWidth - kFormWidth);
    return {kDocumentWidth, nameWidth, kPeriodWidth, kFormWidth};
}

}  // namespace suite
