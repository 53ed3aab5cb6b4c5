#include "declaration/box_change_handler.h"

#include <cmath>
#include <string>
#include <variant>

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

// A percentage above this is more than the whole capital.
constexpr double kWholeCapital = 100;
// A RUC has 11 characters; its check runs once the box holds that many.
constexpr int kRucLength = 11;
// The main tab of the complementary data, and its two tabs these checks show.
constexpr int kComplementaryDataTab = 5;
constexpr int kGeneralInformationTab = 0;
constexpr int kPartnersTab = 1;
// The tab of SSTab4 that holds the register of earlier losses.
constexpr int kLossesTab = 2;

constexpr int kDebtAdjustments[] = {140, 141, 145};
constexpr int kPercentages[] = {265, 266, 267, 268, 269};

// One visitor of several lambdas, for the kinds of route step.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

BoxChangeHandler::BoxChangeHandler(TxtValor& boxes, BoxComputations& calc, BoxKeys& keys,
                                   BoxEntryContext& form)
    : boxes_(boxes), calc_(calc), keys_(keys), form_(form) {}

bool BoxChangeHandler::declarationForm() const {
    return boxes_.variant() == FormVariant::Frm938;
}

void BoxChangeHandler::Change(int Index) {
    for (const RouteStep& step : RouteOf(Index, boxes_.variant())) {
        if (step.notWhileLoading && form_.bCargando()) continue;
        run(step, Index);
    }
    // The view's changed flag is its key handler's business.
    if (declarationForm() && !form_.bCargando()) form_.setChanged();
}

void BoxChangeHandler::run(const RouteStep& step, int n) {
    std::visit(Overloaded{
                   [this](RouteStep::Computation f) { (calc_.*f)(); },
                   [&](RouteStep::BoxComputation f) { (calc_.*f)(step.argument); },
                   [&](RouteStep::RowsComputation f) {
                       (calc_.*f)(std::to_string(step.argument));
                   },
                   [&](RouteStep::SideEffect f) { (this->*f)(n); },
                   [&](RouteStep::PairQuestion f) { (keys_.*f)(n, step.argument); },
               },
               step.run);
}

void BoxChangeHandler::investmentSwitch(int /*changedBox*/) {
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
        for (int n : frame) boxes_.setText(n, "");
        for (int n : frame) {
            boxes_.setEnabled(n, false);
            boxes_.setBackColor(n, colors::Grey);
        }
    }
}

void BoxChangeHandler::lossesTab(int /*changedBox*/) {
    const bool visible = !vb::Trim(boxes_.text(108)).empty() && std::fabs(boxes_.value(108)) != 0;
    form_.setComplementaryTabVisible(kLossesTab, visible);
}

void BoxChangeHandler::creditBalanceSwitch(int /*changedBox*/) { switchCreditBalance(true); }

void BoxChangeHandler::box140RuleFirst(int /*changedBox*/) {
    if (box140Rule()) switchCreditBalance(false);
}

void BoxChangeHandler::switchCreditBalance(bool withBox140Rule) {
    // The leading number of the raw text: "1,500" reads 1, "(0)" reads 0.
    if (vb::Val(boxes_.text(139)) > 0) {
        boxes_.setEnabled(137, false);
        boxes_.setBackColor(137, colors::Grey);
        for (int n : kDebtAdjustments) boxes_.setEnabled(n, true);
        for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::White);
        if (withBox140Rule) box140Rule();
        return;
    }
    refundMark(137);
    for (int n : kDebtAdjustments) boxes_.setEnabled(n, false);
    if (!form_.bCargando())
        for (int n : kDebtAdjustments) boxes_.setText(n, "");
    for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::Grey);
}

void BoxChangeHandler::refundMark(int /*changedBox*/) {
    // Two empty texts are not "0": box 137 stays open then.
    const bool open = !(vb::Val(boxes_.text(139)) > 0) &&
                      !(boxes_.text(138) == "0" && boxes_.text(139) == "0");
    boxes_.setEnabled(137, open);
    boxes_.setBackColor(137, open ? colors::White : colors::Grey);
}

bool BoxChangeHandler::box140Rule() {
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

void BoxChangeHandler::amountToPay(int /*changedBox*/) { payment(true); }

void BoxChangeHandler::amountOnly(int /*changedBox*/) { payment(false); }

void BoxChangeHandler::payment(bool setKind) {
    const std::string& text = boxes_.text(180);
    // "E": cash, for an amount to pay of zero.
    if (setKind && !vb::Trim(text).empty() && boxes_.value(180) == 0) form_.setPaymentKind("E");
    form_.setImporte(text);
}

void BoxChangeHandler::critical(const char* prompt) {
    form_.platform().msgBox(prompt, forms::vbCritical + forms::vbOKOnly, form_.caption());
}

void BoxChangeHandler::rucCheck(int n) {
    const std::string& text = boxes_.text(n);
    if (vb::Len(text) != kRucLength) return;
    const std::string ruc = vb::Trim(text);
    if (!form_.engine().ValidaRuc(ruc)) {
        critical("El RUC no es Válido.");
        form_.setMainTab(kComplementaryDataTab);
        boxes_(n).setFocus();
    }
    if (ruc == vb::Trim(form_.sRuc())) {
        critical("El RUC no puede ser igual al RUC del Contribuyente.");
        form_.setMainTab(kComplementaryDataTab);
        boxes_(n).setFocus();
    }
}

void BoxChangeHandler::representativeRucCheck(int /*changedBox*/) {
    // Document type "06": the representative's document is a RUC.
    if (vb::Left(form_.docTypeText(226), 2) != "06") return;
    const std::string& text = boxes_.text(226);
    if (vb::Len(text) != kRucLength) return;
    if (form_.engine().ValidaRuc(vb::Trim(text))) return;
    critical("El RUC no es válido.");
    form_.setMainTab(kComplementaryDataTab);
    form_.setComplementaryTab(kGeneralInformationTab);
    boxes_(226).setFocus();
}

void BoxChangeHandler::percentageChecks(int n) {
    // Only informs: the typed text stays. The tabs move also while loading.
    if (vb::Val(boxes_.text(n)) > kWholeCapital) {
        form_.setMainTab(kComplementaryDataTab);
        form_.setComplementaryTab(kPartnersTab);
        if (!form_.bCargando()) critical("El Porcentaje no puede ser mayor a 100%.");
    }
    double sum = 0;
    for (int p : kPercentages) sum += vb::Val(boxes_.text(p));
    if (vb::RoundHalfEven(sum) > kWholeCapital) {
        form_.setMainTab(kComplementaryDataTab);
        form_.setComplementaryTab(kPartnersTab);
        if (!form_.bCargando()) critical("La suma de porcentajes no puede ser mayor a 100%.");
    }
}

}  // namespace declaration
