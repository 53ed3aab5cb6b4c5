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
class RecalculationGraph {
public:
    RecalculationGraph(TxtValor& boxes, BoxComputations& calc, BoxKeys& keys,
                       BoxEntryContext& form);
    RecalculationGraph(const RecalculationGraph&) = delete;
    RecalculationGraph& operator=(const RecalculationGraph&) = delete;

    void Change(int Index);

private:
    void run(const RouteStep& step, int n);
    void investmentSwitch();
    void lossesTab();
    // withBox140Rule: the closing rule for box 140 of a balance owed.
    void creditBalanceSwitch(bool withBox140Rule);
    void refundMark();
    // True when it opened box 140.
    bool box140Rule();
    void amountToPay(bool setKind);
    void rucCheck(int n);
    void representativeRucCheck();
    void percentageChecks(int n);
    void critical(const char* prompt);

    bool declarationForm() const;

    TxtValor& boxes_;
    BoxComputations& calc_;
    BoxKeys& keys_;
    BoxEntryContext& form_;
};

}  // namespace declaration
