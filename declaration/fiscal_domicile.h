#pragma once
#include <array>
#include <memory>

#include "declaration/answer_steps.h"

namespace declaration {

class Frm938Controls;

// The fiscal domicile in the Amazonia, its zone and its location code, on
// the declaration form and on the sent-declaration view. The code is never
// typed: "Ubigeo" opens the location picker for the zone chosen, and the
// code comes back through gUbigeo, which the form's activation copies into
// TxtUbigeo.
class FiscalDomicile {
public:
    explicit FiscalDomicile(Frm938Controls& form);
    ~FiscalDomicile();

    // "Si" (1) or "No" (0): the flag sResp860, then the answer's steps.
    void OptDomFiscal_Click(int Index);
    // "Zona 1" (0) or "Zona 2" (1); a change of the recorded zone drops the code.
    void OptZona_Click(int Index);
    void CmdZona1_Click();
    void TxtUbigeo_Change();

    const AnswerStepList& steps(int Index);

private:
    Frm938Controls& f_;
    // Built at the first answer, when the design has made every element.
    std::unique_ptr<std::array<AnswerStepList, 2>> lists_;
};

}  // namespace declaration
