#pragma once
#include <cstdint>
#include <vector>

#include "platform/forms/control_array.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/textbox.h"

namespace declaration {

class Frm938Controls;

// One small effect of an answer on its form. An answer's steps run in the
// order of its list: every write may run a Change handler of its own, so
// the order is part of the behaviour.
struct AnswerStep {
    enum class Op : std::uint8_t {
        Enable,
        Disable,
        White,
        Grey,
        // A text box emptied; a masked date put back to its empty mask.
        Empty,
        // The same, only while the form is not being loaded.
        EmptyUnlessLoading,
        // An option button cleared by code (no Click).
        Deselect,
        // An option button chosen by code with its handling run even when
        // it is chosen already (the window layer clicks only on a change).
        ChooseAndRun,
        // Box TxtValor(box) emptied.
        EmptyBox,
        // The shared location code gUbigeo emptied.
        EmptyUbigeo,
        // Tab 2 of SSTab2 (the Amazonia regime) hidden / shown when the rule holds.
        HideAmazoniaTab,
        AmazoniaTabRule,
        Calcular113,
        Calcular505_138y139,
        // The declaration counts as changed (AlgunCambio, the view's bCambio).
        Mark,
        // The rectification reminder, unless the form is being loaded.
        RectificationReminder,
        // Box 113 emptied when the stability answer is "Si", not while loading.
        Empty113WhenStability,
        // Box 113 emptied when the taxpayer is not exonerated, not while loading.
        Empty113WhenNotExonerated,
    };
    Op op;
    forms::Control* control = nullptr;
    int box = 0;
};

using AnswerStepList = std::vector<AnswerStep>;
using OptionPair = forms::ControlArray<forms::OptionButton>;

// Builds one answer's list over a form's controls: each call appends one
// step, or two for a pair of option buttons (index 0, then index 1).
class AnswerSteps {
public:
    AnswerSteps& enable(forms::Control& c) { return add(AnswerStep::Op::Enable, &c); }
    AnswerSteps& enable(OptionPair& pair) { return both(AnswerStep::Op::Enable, pair); }
    AnswerSteps& disable(forms::Control& c) { return add(AnswerStep::Op::Disable, &c); }
    AnswerSteps& disable(OptionPair& pair) { return both(AnswerStep::Op::Disable, pair); }
    AnswerSteps& white(forms::Control& c) { return add(AnswerStep::Op::White, &c); }
    AnswerSteps& grey(forms::Control& c) { return add(AnswerStep::Op::Grey, &c); }
    AnswerSteps& empty(forms::TextBox& c);
    AnswerSteps& empty(forms::MaskedEdit& c);
    AnswerSteps& emptyUnlessLoading(forms::TextBox& c);
    AnswerSteps& deselect(forms::OptionButton& b);
    AnswerSteps& deselect(OptionPair& pair) { return both(AnswerStep::Op::Deselect, pair); }
    AnswerSteps& chooseAndRun(forms::OptionButton& b);
    AnswerSteps& emptyBox(int box);
    AnswerSteps& emptyUbigeo() { return add(AnswerStep::Op::EmptyUbigeo); }
    AnswerSteps& hideAmazoniaTab() { return add(AnswerStep::Op::HideAmazoniaTab); }
    AnswerSteps& amazoniaTabRule() { return add(AnswerStep::Op::AmazoniaTabRule); }
    AnswerSteps& calc113() { return add(AnswerStep::Op::Calcular113); }
    AnswerSteps& calc505_138And139() { return add(AnswerStep::Op::Calcular505_138y139); }
    AnswerSteps& mark() { return add(AnswerStep::Op::Mark); }
    AnswerSteps& rectificationReminder() { return add(AnswerStep::Op::RectificationReminder); }
    AnswerSteps& empty113WhenStability() { return add(AnswerStep::Op::Empty113WhenStability); }
    AnswerSteps& empty113WhenNotExonerated() {
        return add(AnswerStep::Op::Empty113WhenNotExonerated);
    }

    // Enabled and white / disabled, grey and emptied, in that order.
    AnswerSteps& open(forms::TextBox& c) { return enable(c).white(c); }
    AnswerSteps& close(forms::TextBox& c) { return disable(c).grey(c).empty(c); }

    AnswerStepList steps;

private:
    AnswerSteps& add(AnswerStep::Op op, forms::Control* c = nullptr, int box = 0) {
        steps.push_back({op, c, box});
        return *this;
    }
    AnswerSteps& both(AnswerStep::Op op, OptionPair& pair) {
        add(op, &pair[0]);
        return add(op, &pair[1]);
    }
};

// Runs an answer's steps on its form, in order.
void runSteps(Frm938Controls& form, const AnswerStepList& steps);

// The Amazonia tab rule: a domiciled taxpayer who answers "No" to
// exoneration, stability agreement and agrarian law.
bool amazoniaTabRuleHolds(const Frm938Controls& form);

// Chooses an option button by code and runs its handling even when it is
// chosen already: a stored answer equal to the design's start answer must
// still take effect, as must a "No" that "No Domiciliado" forces.
void chooseAndRun(forms::OptionButton& button);

// The reminder a rectifying declaration shows when "Si" is answered.
inline constexpr const char* kCorrectionReminder =
    "Recuerde que solo debe consignar información en todas las casillas asociadas a los "
    "tributos que esta rectificando, inclusive en las de determinación de la deuda";

}  // namespace declaration
