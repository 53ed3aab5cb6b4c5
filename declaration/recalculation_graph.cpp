/*
 * Recomputes the dependent boxes of a declaration when one box changes. Change looks up the route
 * of that box and hands each step to run. run dispatches either to a BoxComputations calculation,
 * to the exclusive-pair rule in BoxKeys, or to a local rule that opens, closes, colours or empties
 * other boxes, moves tabs or shows a message. Steps flagged notWhileLoading are skipped during a
 * load, and several local rules soften themselves then too, keeping stored texts or staying
 * silent. The class holds only its four references; all state lives in the boxes and the form.
 */
#include "declaration/recalculation_graph.h"

#include <cmath>

#include "declaration/box_computations.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_entry_context.h"
#include "declaration/box_keys.h"
#include "declaration/txt_valor.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// Debt adjustment boxes 140, 141 and 145 are switched as one group by creditBalanceSwitch, open
// only while box 139 reads positive.
constexpr int kDebtAdjustments[] = {140, 141, 145};
// These boxes are summed by percentageChecks against 100.
constexpr int kPercentages[] = {265, 266, 267, 268, 269};

}  // namespace

RecalculationGraph::RecalculationGraph(TxtValor& boxes, BoxComputations& calc, BoxKeys& keys,
                                       BoxEntryContext& form)
    : boxes_(boxes), calc_(calc), keys_(keys), form_(form) {}

bool RecalculationGraph::declarationForm() const {
    return boxes_.variant() == FormVariant::Frm938;
}

void RecalculationGraph::Change(int Index) {
    // Steps run in the order of the route. The writes of one step can fire nested Change calls
    // that finish before the next step starts, so reordering a route changes the results.
    for (const RouteStep& step : RouteOf(Index, boxes_.variant())) {
        if (step.notWhileLoading && form_.bCargando()) continue;
        run(step, Index);
    }
    // The view's changed flag is its key handler's business.
    if (declarationForm() && !form_.bCargando()) form_.setChanged();
}

void RecalculationGraph::run(const RouteStep& step, int n) {
    using A = RouteAction;
    // Each action maps to one call. Calcular103105 serves two actions that differ only in their
    // string argument, and Calcular128_131 always starts from 128.
    switch (step.action) {
    case A::Calcular106y107: calc_.Calcular106y107(); break;
    case A::Calcular103105_103: calc_.Calcular103105("103"); break;
    case A::Calcular103105_105: calc_.Calcular103105("105"); break;
    case A::Calcular110y111: calc_.Calcular110y111(); break;
    case A::Calcular150: calc_.Calcular150(); break;
    case A::Calcular113: calc_.Calcular113(); break;
    case A::Calcular500: calc_.Calcular500(); break;
    case A::Calcular116y501: calc_.Calcular116y501(); break;
    case A::Calcular504: calc_.Calcular504(); break;
    case A::CalcularMax124: calc_.CalcularMax124(); break;
    case A::Calcular505_138y139: calc_.Calcular505_138y139(); break;
    case A::Calcular128_131: calc_.Calcular128_131(128); break;
    case A::Calcular146: calc_.Calcular146(); break;
    case A::Calcular330: calc_.Calcular330(); break;
    case A::Calcular342: calc_.Calcular342(); break;
    case A::Calcular356: calc_.Calcular356(); break;
    case A::Calcular358: calc_.Calcular358(); break;
    case A::Calcular430: calc_.Calcular430(); break;
    case A::Calcular442: calc_.Calcular442(); break;
    case A::Calcular456: calc_.Calcular456(); break;
    case A::Calcular458: calc_.Calcular458(); break;
    case A::Calcular463: calc_.Calcular463(); break;
    case A::Calcular466y467: calc_.Calcular466y467(); break;
    case A::Calcular470y471: calc_.Calcular470y471(); break;
    case A::Calcular484y485: calc_.Calcular484y485(); break;
    case A::Calcular487y489: calc_.Calcular487y489(); break;
    case A::Calcular492y493: calc_.Calcular492y493(); break;
    case A::InvestmentSwitch: investmentSwitch(); break;
    case A::LossesTab: lossesTab(); break;
    case A::CreditBalanceSwitch: creditBalanceSwitch(true); break;
    case A::RefundMark: refundMark(); break;
    case A::Box140Rule:
        // On the REI route the rule comes first; the switch follows only
        // when it opened box 140, without closing with the rule again.
        if (box140Rule()) creditBalanceSwitch(false);
        break;
    case A::AmountToPay: amountToPay(true); break;
    case A::AmountOnly: amountToPay(false); break;
    case A::RucCheck: rucCheck(n); break;
    case A::RepresentativeRucCheck: representativeRucCheck(); break;
    case A::PercentageChecks: percentageChecks(n); break;
    // The changed box and the partner box of the step go to pTemCasillas together.
    case A::ExclusivePair: keys_.pTemCasillas(n, step.partner); break;
    }
}

void RecalculationGraph::investmentSwitch() {
    // Any nonzero box 150, positive or negative, opens both investment frames in white.
    if (std::fabs(boxes_.value(150)) > 0) {
        for (const auto& frame : {kAgrarianInvestmentBoxes, kAmazonInvestmentBoxes})
            for (int n : frame) {
                boxes_.setEnabled(n, true);
                boxes_.setBackColor(n, colors::White);
            }
        return;
    }
    // The agrarian frame first, then the Amazon one: emptied, then closed.
    for (const auto& frame : {kAgrarianInvestmentBoxes, kAmazonInvestmentBoxes}) {
        // Emptying a text fires that box's Change (an already empty box fires nothing), and all of
        // a frame's texts are emptied before any of its boxes is disabled.
        for (int n : frame) boxes_.setText(n, "");
        for (int n : frame) {
            boxes_.setEnabled(n, false);
            boxes_.setBackColor(n, colors::Grey);
        }
    }
}

void RecalculationGraph::lossesTab() {
    // Tab 2 shows only when box 108 has text whose value is nonzero: a blank or "0" hides it.
    const bool visible = !vb::Trim(boxes_.text(108)).empty() && std::fabs(boxes_.value(108)) != 0;
    form_.setComplementaryTabVisible(2, visible);
}

void RecalculationGraph::creditBalanceSwitch(bool withBox140Rule) {
    // The leading number of the raw text: "1,500" reads 1, "(0)" reads 0.
    if (vb::Val(boxes_.text(139)) > 0) {
        // A positive 139 always closes 137 and opens the adjustments.
        boxes_.setEnabled(137, false);
        boxes_.setBackColor(137, colors::Grey);
        for (int n : kDebtAdjustments) boxes_.setEnabled(n, true);
        for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::White);
        // The Box140Rule route passes false, because it has just run the rule itself.
        if (withBox140Rule) box140Rule();
        return;
    }
    refundMark();
    for (int n : kDebtAdjustments) boxes_.setEnabled(n, false);
    // During a load the stored adjustment texts are kept; the boxes are still closed and greyed.
    if (!form_.bCargando())
        for (int n : kDebtAdjustments) boxes_.setText(n, "");
    for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::Grey);
}

void RecalculationGraph::refundMark() {
    // Two empty texts are not "0": box 137 stays open then.
    const bool open = !(vb::Val(boxes_.text(139)) > 0) &&
                      !(boxes_.text(138) == "0" && boxes_.text(139) == "0");
    boxes_.setEnabled(137, open);
    boxes_.setBackColor(137, open ? colors::White : colors::Grey);
}

bool RecalculationGraph::box140Rule() {
    // Box 140 opens when 481 is positive or 483 is nonzero of either sign. Closing it empties its
    // text, which fires its Change if it held text.
    if (boxes_.value(481) > 0 || std::fabs(boxes_.value(483)) > 0) {
        boxes_.setBackColor(140, colors::White);
        boxes_.setEnabled(140, true);
        return true;
    }
    boxes_.setBackColor(140, colors::Grey);
    boxes_.setEnabled(140, false);
    boxes_.setText(140, "");
    return false;
}

void RecalculationGraph::amountToPay(bool setKind) {
    const std::string& text = boxes_.text(180);
    // "E": cash, for an amount to pay of zero.
    if (setKind && !vb::Trim(text).empty() && boxes_.value(180) == 0) form_.setFormaPago("E");
    form_.setImporte(text);
}

void RecalculationGraph::critical(const char* prompt) {
    form_.platform().msgBox(prompt, forms::vbCritical + forms::vbOKOnly, form_.caption());
}

void RecalculationGraph::rucCheck(int n) {
    const std::string& text = boxes_.text(n);
    // Only texts of exactly 11 characters are checked; shorter or longer entries pass silently.
    if (vb::Len(text) != 11) return;
    const std::string ruc = vb::Trim(text);
    // The two tests are independent, so a RUC that is invalid and also equal to the taxpayer's
    // shows both messages.
    if (!form_.engine().ValidaRuc(ruc)) {
        critical("El RUC no es Válido.");
        form_.setMainTab(5);
        boxes_(n).setFocus();
    }
    if (ruc == vb::Trim(form_.sRuc())) {
        critical("El RUC no puede ser igual al RUC del Contribuyente.");
        form_.setMainTab(5);
        boxes_(n).setFocus();
    }
}

void RecalculationGraph::representativeRucCheck() {
    // Box 226 is checked only when its document type begins with "06", and only at 11 characters.
    if (vb::Left(form_.docTypeText(226), 2) != "06") return;
    const std::string& text = boxes_.text(226);
    if (vb::Len(text) != 11) return;
    if (form_.engine().ValidaRuc(vb::Trim(text))) return;
    critical("El RUC no es válido.");
    form_.setMainTab(5);
    form_.setComplementaryTab(0);
    boxes_(226).setFocus();
}

void RecalculationGraph::percentageChecks(int n) {
    // Only informs: the typed text stays. The tabs move also while loading.
    if (vb::Val(boxes_.text(n)) > 100) {
        form_.setMainTab(5);
        form_.setComplementaryTab(1);
        if (!form_.bCargando()) critical("El Porcentaje no puede ser mayor a 100%.");
    }
    double sum = 0;
    for (int p : kPercentages) sum += vb::Val(boxes_.text(p));
    // For example, 40 + 30 + 20 + 10 + 0.6 = 100.6 rounds to 101 and is reported, while a sum of
    // 100.5 rounds half to even, to 100, and passes.
    if (vb::RoundHalfEven(sum) > 100) {
        form_.setMainTab(5);
        form_.setComplementaryTab(1);
        if (!form_.bCargando()) critical("La suma de porcentajes no puede ser mayor a 100%.");
    }
}

}  // namespace declaration
