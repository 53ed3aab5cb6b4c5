#pragma once
#include "declaration/validation_controls.h"
#include "declaration/validation_reader.h"

namespace declaration {

// The consistency validation of the declaration form: the inconsistency
// report with its blocking checks, the completeness test of the save, the
// date checks, the checks on leaving the first tab and the "&Validar"
// command. Owned by the form as its box computations are; the form
// forwards its procedures of the same names here.
//
//   class Frm938 : ... {
//       // after every control it names, TxtValor and calculations:
//       declaration::AppStateValidation validationContext{state, platform()};
//       declaration::DeclarationValidation validation{validationControls(), validationContext};
//       bool ValidaPeriodo() { return validation.ValidaPeriodo(); }
//       bool ValidaPer(forms::MaskedEdit& m) { return validation.ValidaPer(m); }
//       bool ValidaContForm1() { return validation.ValidaContForm1(); }
//       bool DeclaracionCompleta() { return validation.DeclaracionCompleta(); }
//   };
//   // constructor:
//   CmdValidar.Click = [this] { validation.CmdValidar_Click(); };
class DeclarationValidation {
public:
    DeclarationValidation(const ValidationControls& controls, ValidationContext& context);

    // The date checks over MkePeriodo and a partner date field.
    bool ValidaPeriodo() const;
    bool ValidaPer(const forms::MaskedEdit& MkePer) const;

    // The checks on leaving the first tab: True when the tab may be left.
    bool ValidaContForm1();

    // The completeness test of the save: True when every rule passes.
    // A failing read of the losses register reaches the caller.
    bool DeclaracionCompleta();

    // The inconsistency report (Mens.txt in the system folder) and then the
    // blocking checks: False when a check stopped the validation or the
    // list could not be written (then reported to the user).
    bool ValidaDeclaracion();

    // "&Validar".
    void CmdValidar_Click();

    ValidationReader& reader() { return reader_; }

private:
    void message(const std::string& text, int style);

    ValidationReader reader_;
};

}  // namespace declaration
