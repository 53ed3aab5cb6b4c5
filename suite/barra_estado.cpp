#include "suite/barra_estado.h"

#include <algorithm>

namespace suite {

namespace {
constexpr int kAnchoDocumento = 2100;
constexpr int kAnchoPeriodo = 1500;
constexpr int kAnchoFormulario = 1800;
constexpr int kAnchoMinimoNombre = 1200;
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
    setProperty(periodo_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setFormulario(const std::string& s) {
    setProperty(formulario_, s, forms::Property::Caption);
}
void BarradeEstadoVXD::setSemana(const std::string& s) {
    setProperty(semana_, s, forms::Property::Caption);
}

std::vector<std::string> BarradeEstadoVXD::paneles() const {
    const std::string documento = esruc_ == 1 ? "RUC: " : "Documento: ";
    return {documento + numdoc_, razonsocial_, "Periodo: " + periodo_,
            "Formulario: " + formulario_};
}

std::vector<int> BarradeEstadoVXD::anchosPaneles() const {
    const int nombre = std::max(kAnchoMinimoNombre,
                                width() - kAnchoDocumento - kAnchoPeriodo - kAnchoFormulario);
    return {kAnchoDocumento, nombre, kAnchoPeriodo, kAnchoFormulario};
}

}  // namespace suite
