#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "declaration/box_catalogue.h"
#include "declaration/stored_rows_memo.h"
#include "declaration/update_factor.h"
#include "platform/db/database.h"
#include "platform/vb/currency.h"

namespace vb { class RuntimeError; }

namespace declaration {

class TxtValor;
class BoxFormContext;
struct TotalRule;
struct ResultRule;

// The computations of the dependent boxes, one object per form. Each
// method reads box texts by the reading rule and writes formatted texts
// through TxtValor::setText, so every write that changes a text runs the
// box's change handling (the recalculation) nested inside it, exactly
// where the write stands. The variant of the box array picks the view's
// reduced behaviour where the two forms differ.
//
// How a form uses it (Frm938, Frm938E):
//   class Frm938 : public forms::Form, public declaration::BoxFormContext {
//       declaration::TxtValor TxtValor{*this, declaration::FormVariant::Frm938, *this};
//       declaration::BoxComputations calculations{TxtValor, *this};
//       void Calcular330() { calculations.Calcular330(); }   // and so on
//   };
// The form answers the BoxFormContext questions from its own controls; its
// constructor wires TxtValor.elements().Change to its BoxChangeHandler,
// whose routes call these methods. The methods never call each other
// except where the rules say so (Calcular110y111 ends with Calcular113).
// Everything read outside the form comes through BoxFormContext::engine():
// gDB, gPeriodo, gFormulario, gCorrel, gEnviada and gIndiceDic2000 for the
// assistant boxes (gSQL is left with the last statement), gMensajeRegla for
// ValidarMax124. A failed read shows a message and leaves the box as it was.
class BoxComputations {
public:
    BoxComputations(TxtValor& boxes, BoxFormContext& form);

    FormVariant variant() const;

    // Balance-sheet totals, historical and adjusted.
    void Calcular330();
    void Calcular430();
    void Calcular342();
    void Calcular442();
    void Calcular356();
    void Calcular456();
    void Calcular358();
    void Calcular458();

    // Income statement: net sales and the five profit/loss pairs;
    // Calcular487y489 also copies 487 and 489 into 100 and 101.
    void Calcular463();
    void Calcular466y467();
    void Calcular470y471();
    void Calcular484y485();
    void Calcular487y489();
    void Calcular492y493();

    // Net income, taxable income and the income tax.
    void Calcular106y107();
    void Calcular110y111();
    void Calcular113();

    // Credits and tax debt.
    void Calcular500();
    void Calcular116y501();
    void Calcular504();
    void Calcular146();

    // The donations credit limit (declaration form only). The limit is the
    // exact integer of |110| x |113| / (10 x (|110| + |108|)), 0 when
    // the denominator is 0.
    long long Box124Limit() const;
    void CalcularMax124();
    bool ValidarMax124();

    // Credit balance: boxes 138, 139 and 505.
    void Calcular505_138y139();

    // Boxes fed by the assistants' stored rows.
    void Calcular103105(std::string_view sCasilla);
    void Calcular150();
    void Calcular128_131(int Index);

    // A statement and its values: what a result of stored rows is kept by.
    using StoredQuery = std::pair<std::string, db::Params>;

private:
    // The totals of boxes 103, 105 and 150 from the rows their assistants
    // stored (520-545, 546-552, 553-554), each read as its box reads it.
    struct AssistantTotals {
        double box103 = 0, box105 = 0, box150 = 0;
    };
    const AssistantTotals& assistantTotals();
    void runTotal(const TotalRule& rule);
    void runResult(const ResultRule& rule);
    double value(int n) const;
    double absValue(int n) const;
    bool allEmpty(std::initializer_list<int> boxes) const;
    void put(int n, const std::string& text);
    // A failed read of the assistants' rows: a message, the box unchanged.
    void reportFailure(const vb::RuntimeError& e);
    // Box 113's presentation (Frm938 only): enabled, locked and colour.
    void present113(bool locked);

    TxtValor& boxes_;
    BoxFormContext& form_;
    // The assistants' rows as last read: each key recalculates the boxes
    // they feed, while the rows change only when something writes them.
    using MonthlyPayments = std::array<std::optional<long long>, kPaymentMonths>;
    StoredRowsMemo<StoredQuery, AssistantTotals> assistantTotals_;
    StoredRowsMemo<StoredQuery, MonthlyPayments> monthlyPayments_;
    StoredRowsMemo<std::pair<bool, long long>, std::array<vb::Currency, kPaymentMonths>> updateFactors_;
};

}  // namespace declaration
