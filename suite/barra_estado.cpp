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

void BarradeEstadoVXD::cambia(std::string& campo, const std::string& valor) {
    if (campo == valor) return;
    campo = valor;
    notify(forms::Property::Caption);
}

void BarradeEstadoVXD::setEsruc(int v) {
    if (esruc_ == v) return;
    esruc_ = v;
    notify(forms::Property::Caption);
}

void BarradeEstadoVXD::setNumdoc(const std::string& s) { cambia(numdoc_, s); }
void BarradeEstadoVXD::setRazonsocial(const std::string& s) { cambia(razonsocial_, s); }
void BarradeEstadoVXD::setPeriodo_ejercicio(const std::string& s) { cambia(periodo_, s); }
void BarradeEstadoVXD::setFormulario(const std::string& s) { cambia(formulario_, s); }
void BarradeEstadoVXD::setSemana(const std::string& s) { cambia(semana_, s); }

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
