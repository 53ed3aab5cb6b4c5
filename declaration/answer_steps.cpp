/*
 * Carries out the steps that a declaration form's answers trigger. The builder methods record each
 * step with its operation and control in an AnswerSteps list. runSteps then applies a list to the
 * form in order: it enables, colours, empties or chooses controls, empties boxes, shows or hides
 * the SSTab2 tab 2 and runs the form's computations. Several steps read bCargando, so that loading
 * a saved declaration neither empties fields nor shows the reminder.
 */
#include "declaration/answer_steps.h"

#include "core/app_state.h"
#include "declaration/frm938_controls.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/platform.h"
#include "platform/forms/textbox.h"

namespace declaration {

AnswerSteps& AnswerSteps::empty(forms::TextBox& c) { return add(AnswerStep::Op::Empty, &c); }
AnswerSteps& AnswerSteps::empty(forms::MaskedEdit& c) { return add(AnswerStep::Op::Empty, &c); }
AnswerSteps& AnswerSteps::emptyUnlessLoading(forms::TextBox& c) {
    return add(AnswerStep::Op::EmptyUnlessLoading, &c);
}
AnswerSteps& AnswerSteps::deselect(forms::OptionButton& b) {
    return add(AnswerStep::Op::Deselect, &b);
}
AnswerSteps& AnswerSteps::chooseAndRun(forms::OptionButton& b) {
    return add(AnswerStep::Op::ChooseAndRun, &b);
}
AnswerSteps& AnswerSteps::emptyBox(int box) { return add(AnswerStep::Op::EmptyBox, nullptr, box); }

namespace {

// The builder only files text boxes and masked dates under Empty.
void emptyField(forms::Control& c) {
    // A masked date is emptied to its own emptyText() rather than ""; every other control is
    // treated as a text box.
    if (c.kind() == forms::ControlKind::MaskedEdit) {
        auto& m = static_cast<forms::MaskedEdit&>(c);
        m.setText(m.emptyText());
    } else {
        static_cast<forms::TextBox&>(c).setText("");
    }
}

bool yes(const OptionPair& pair) { return pair[1].value(); }

}  // namespace

bool amazoniaTabRuleHolds(const Frm938Controls& f) {
    // A "no" answer means the pair's first button is set and its second is clear.
    const auto no = [](const OptionPair& p) { return p[0].value() && !p[1].value(); };
    // The rule holds when OptDomiciliado's second button alone is chosen and the three other pairs
    // are all answered no.
    return !f.OptDomiciliado[0].value() && f.OptDomiciliado[1].value() && no(f.OptTipoCont) &&
           no(f.OptConvEstab) && no(f.OptAgraria);
}

void chooseAndRun(forms::OptionButton& button) {
    // An unchosen button fires its Click through setValue, and a chosen one has its Click called
    // directly, so the handler runs once in either case.
    if (!button.value()) {
        button.setValue(true);  // fires Click
        return;
    }
    if (button.Click) button.Click();
}

void runSteps(Frm938Controls& f, const AnswerStepList& steps) {
    using Op = AnswerStep::Op;
    // Steps run in list order, so a later step sees what earlier ones did; for example, a box
    // emptied before Calcular113 is empty when it computes.
    for (const AnswerStep& s : steps) {
        switch (s.op) {
            case Op::Enable: s.control->setEnabled(true); break;
            case Op::Disable: s.control->setEnabled(false); break;
            case Op::White: s.control->setBackColor(forms::kWhite); break;
            case Op::Grey: s.control->setBackColor(forms::kLightGrey); break;
            case Op::Empty: emptyField(*s.control); break;
            case Op::EmptyUnlessLoading:
                if (!f.bCargando) emptyField(*s.control);
                break;
            case Op::Deselect: static_cast<forms::OptionButton*>(s.control)->setValue(false); break;
            case Op::ChooseAndRun: chooseAndRun(*static_cast<forms::OptionButton*>(s.control)); break;
            // EmptyBox carries the box number instead of a control, as emptyBox stores it, and
            // empties that box of TxtValor.
            case Op::EmptyBox: f.TxtValor.setText(s.box, ""); break;
            case Op::EmptyUbigeo: f.state().gUbigeo.clear(); break;
            case Op::HideAmazoniaTab: f.SSTab2.setTabVisible(2, false); break;
            case Op::AmazoniaTabRule:
                if (amazoniaTabRuleHolds(f)) f.SSTab2.setTabVisible(2, true);
                break;
            case Op::Calcular113: f.Calcular113(); break;
            case Op::Calcular505_138y139:
                f.Calcular505_138y139();
                // Boxes 140, 141 and 145 open and close as after any change
                // of the balance: open only with a balance owed (140 also
                // needs an inflation result), so that they are not open for
                // a digit that the next computation would wipe.
                if (f.variant() == FormVariant::Frm938) f.changeHandler.creditBalanceSwitch(139);
                break;
            case Op::Mark: f.setChanged(); break;
            // Like the emptying steps, the reminder is skipped while a declaration is loading.
            case Op::RectificationReminder:
                if (!f.bCargando)
                    f.platform().msgBox(kCorrectionReminder,
                                        forms::vbOKOnly + forms::vbExclamation, f.caption());
                break;
            case Op::Empty113WhenStability:
                // Box 113 is emptied when answer 804 is "1" or OptConvEstab is answered yes, and
                // never while loading.
                if ((f.sResp804 == "1" || yes(f.OptConvEstab)) && !f.bCargando)
                    f.TxtValor.setText(113, "");
                break;
            case Op::Empty113WhenNotExonerated:
                // Here 113 is emptied when answer 803 is not "1" and OptTipoCont is not answered
                // yes; for example, sResp803 "0" with OptTipoCont's first button chosen empties
                // it.
                if (f.sResp803 != "1" && !yes(f.OptTipoCont) && !f.bCargando)
                    f.TxtValor.setText(113, "");
                break;
        }
    }
}

}  // namespace declaration
