#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace suite {

// The suite's status bar on the main window: the taxpayer's document and
// name, the period and the form code, each in a panel of its own. The
// system only writes its properties; it never reads them back.
class BarradeEstadoVXD : public forms::Control {
public:
    BarradeEstadoVXD(forms::Form& form, std::string name);

    // 1: the document shown is a RUC.
    int esruc() const { return esruc_; }
    void setEsruc(int v);
    const std::string& numdoc() const { return numdoc_; }
    void setNumdoc(const std::string& s);
    const std::string& razonsocial() const { return razonsocial_; }
    void setRazonsocial(const std::string& s);
    const std::string& periodo_ejercicio() const { return period_; }
    void setPeriodo_ejercicio(const std::string& s);
    const std::string& formulario() const { return form_; }
    void setFormulario(const std::string& s);
    const std::string& semana() const { return week_; }
    void setSemana(const std::string& s);

    // The panels' texts from left to right, as a renderer shows them.
    std::vector<std::string> panels() const;
    // The panels' widths in twips, in the same order; the name's panel
    // takes what the others leave of the control's width.
    std::vector<int> panelWidths() const;

    bool acceptsFocus() const override { return false; }

private:
    int esruc_ = 0;
    std::string numdoc_, razonsocial_, period_, form_, week_;
};

}  // namespace suite
