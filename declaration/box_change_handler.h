#pragma once
#include "declaration/box_routes.h"

namespace declaration {

class TxtValor;
class BoxComputations;
class BoxKeys;
class BoxEntryContext;

// The Change handling of the box array: a changed box runs the steps of
// its route (box_routes.h) in order, then marks the declaration as changed.
// Every computation writes its boxes through their text, and a write that
// changes a text runs that box's Change at once, nested inside the writer;
// a write of the same text runs nothing, which ends the chains. Nothing
// recalculates the whole form afterwards: the order of the events is the
// behaviour.
//
// It wires nothing: the owning form's constructor sets the array's Change
// to call Change(n).
class BoxChangeHandler {
public:
    BoxChangeHandler(TxtValor& boxes, BoxComputations& calc, BoxKeys& keys,
                     BoxEntryContext& form);
    BoxChangeHandler(const BoxChangeHandler&) = delete;
    BoxChangeHandler& operator=(const BoxChangeHandler&) = delete;

    void Change(int Index);

    // The side effects that routes run, each given the changed box.
    // Boxes 201-235 open only while 150 holds an amount.
    void investmentSwitch(int changedBox);
    // SSTab4 tab 2 shown while 108 holds an amount.
    void lossesTab(int changedBox);
    // Box 137 and 140/141/145 after the credit balance, closing with the
    // box-140 rule.
    void creditBalanceSwitch(int changedBox);
    // Box 137 alone.
    void refundMark(int changedBox);
    // The REI route: the box-140 rule first, then the credit-balance switch
    // (without its closing rule) only when the rule opened box 140.
    void box140RuleFirst(int changedBox);
    // Box 180 on the declaration form: payment kind and amount; on the view
    // the amount alone.
    void amountToPay(int changedBox);
    void amountOnly(int changedBox);
    // Boxes 203, 204, 208, 231, 232: a RUC of 11 characters is checked.
    void rucCheck(int changedBox);
    // Box 226 while its document type is RUC.
    void representativeRucCheck(int changedBox);
    // Boxes 265-269: a partner's share and their sum stay within 100 %.
    void percentageChecks(int changedBox);

private:
    void run(const RouteStep& step, int n);
    void switchCreditBalance(bool withBox140Rule);
    // True when it opened box 140.
    bool box140Rule();
    void payment(bool setKind);
    void critical(const char* prompt);

    bool declarationForm() const;

    TxtValor& boxes_;
    BoxComputations& calc_;
    BoxKeys& keys_;
    BoxEntryContext& form_;
};

}  // namespace declaration
