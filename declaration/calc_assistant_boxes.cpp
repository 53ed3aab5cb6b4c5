// Boxes 103, 105, 150 and 128: the sums of the rows their assistants stored
// (DET and ACTA on the declaration form; HDET and HACTA of the sending on
// the sent-declaration view).
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/declaration_key.h"
#include "declaration/box_computations.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_form_context.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "declaration/update_factor.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using StoredQuery = BoxComputations::StoredQuery;

// The declaration key of every query, with CORREL for the history tables.
StoredQuery keyed(const BoxEngineContext& g, const std::string& select, const std::string& ruc,
                  bool history) {
    const auto key = core::DeclarationKey::of(ruc, g.gPeriodo(), g.gFormulario())
                         .sendingIf(history, g.gCorrel());
    return {select + key.where(), key.values()};
}

db::Recordset run(BoxEngineContext& g, const StoredQuery& q) {
    return g.gDB().query(q.first, q.second);
}

// The statement of the DET (or HDET) rows of boxes first..last.
StoredQuery detailQuery(BoxEngineContext& g, const std::string& ruc, bool history, int first,
                        int last) {
    StoredQuery q = keyed(g, std::string("SELECT casilla, i_valor FROM ") + (history ? "HDET" : "DET"),
                         ruc, history);
    // Box numbers are stored as three-digit texts, so the text range picks
    // the same rows as the numeric one; it comes first so that the index
    // narrows the rows before VAL reads each.
    q.first += " AND CASILLA >= ? AND CASILLA <= ? AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?";
    q.second.emplace_back(std::to_string(first));
    q.second.emplace_back(std::to_string(last));
    q.second.emplace_back(first);
    q.second.emplace_back(last);
    return q;
}

// The rows of `q`'s boxes first..first+N-1, one slot per box; a later row of
// the same box replaces an earlier one.
template <std::size_t N>
std::array<std::optional<std::string>, N> detailSlots(BoxEngineContext& g, const StoredQuery& q,
                                                      int first) {
    std::array<std::optional<std::string>, N> slots;
    db::Recordset rs = run(g, q);
    for (; !rs.eof(); rs.moveNext()) {
        const double box = vb::Val(rs["casilla"].text());
        const long long slot = std::llround(box) - first;
        if (slot < 0 || slot >= static_cast<long long>(N)) continue;
        slots[static_cast<std::size_t>(slot)] = rs["i_valor"].text();
    }
    return slots;
}

}  // namespace

void BoxComputations::reportFailure(const vb::RuntimeError& e) {
    // A database that fails mid-entry is told, and the box keeps its text.
    form_.platform().msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                            forms::vbCritical | forms::vbOKOnly, form_.caption());
}

const BoxComputations::AssistantTotals& BoxComputations::assistantTotals() {
    BoxEngineContext& g = form_.engine();
    const bool history = variant() == FormVariant::Frm938E;
    // The rows of boxes 520 to 554 in one statement: each box reads its range.
    constexpr int kFirst = 520, kLast = 554;
    const StoredQuery q = detailQuery(g, form_.sRuc(), history, kFirst, kLast);
    g.setGSQL(q.first);
    return assistantTotals_.get(g.gDB(), q, [&] {
        const auto slots = detailSlots<kLast - kFirst + 1>(g, q, kFirst);
        AssistantTotals t;
        for (int box = 520; box <= 545; ++box)
            if (const auto& v = slots[static_cast<std::size_t>(box - kFirst)]) t.box103 += BoxValue(*v);
        for (int box = 546; box <= 552; ++box)
            if (const auto& v = slots[static_cast<std::size_t>(box - kFirst)])
                t.box105 += vb::Val(vb::Format(*v, fmt::Plain10));
        for (int box = 553; box <= 554; ++box) {
            const auto& v = slots[static_cast<std::size_t>(box - kFirst)];
            if (!v) continue;
            std::string text = vb::Format(*v, fmt::Plain10);
            if (text.empty()) text = "0";
            t.box150 += vb::Val(text);
        }
        return t;
    });
}

void BoxComputations::Calcular103105(std::string_view sCasilla) {
    if (sCasilla != "103" && sCasilla != "105") return;
    double total = 0;
    try {
        const AssistantTotals& t = assistantTotals();
        total = sCasilla == "103" ? t.box103 : t.box105;
    } catch (const vb::RuntimeError& e) {
        reportFailure(e);
        return;
    }
    if (sCasilla == "103")
        put(103, vb::Format(total, fmt::Amount));
    else
        put(105, vb::Format(total, fmt::Deduction));
}

void BoxComputations::Calcular150() {
    double total = 0;
    try {
        total = assistantTotals().box150;
    } catch (const vb::RuntimeError& e) {
        reportFailure(e);
        return;
    }
    put(150, vb::Format(total, fmt::Investment));
}

void BoxComputations::Calcular128_131(int Index) {
    BoxEngineContext& g = form_.engine();
    const bool view = variant() == FormVariant::Frm938E;
    const bool history = view && g.gEnviada();
    const std::string ruc = view ? form_.txtNumRuc() : form_.sRuc();
    const bool withREI = value(481) > 0 || absValue(483) > 0;

    long long total = 0;
    try {
        const vb::Currency index = g.gIndiceDic2000();
        const auto& factors = updateFactors_.get(g.gDB(), {withREI, index.scaled()}, [&] {
            return UpdateFactors(g.gDB(), index, withREI);
        });

        // The 15 months in one statement; only the first row of a month counts.
        StoredQuery q = keyed(g, std::string("SELECT per_pag, saluti, compen, otrcre, pago_r FROM ") +
                                     (history ? "HACTA" : "ACTA"),
                              ruc, history);
        std::array<std::string, kPaymentMonths> months;
        q.first += " AND PER_PAG IN (";
        for (int i = 1; i <= kPaymentMonths; ++i) {
            months[static_cast<std::size_t>(i - 1)] = PaymentMonth(g.gPeriodo(), i);
            q.first += i == 1 ? "?" : ", ?";
            q.second.emplace_back(months[static_cast<std::size_t>(i - 1)]);
        }
        q.first += ") AND TIPO_ASIST = ? ORDER BY PER_PAG, rowid";
        q.second.emplace_back("4");
        g.setGSQL(q.first);

        const auto& payments = monthlyPayments_.get(g.gDB(), q, [&] {
            MonthlyPayments paid{};
            db::Recordset rs = run(g, q);
            const int paymentPeriod = rs.fieldIndex("per_pag");
            const int amounts[] = {rs.fieldIndex("saluti"), rs.fieldIndex("compen"),
                                   rs.fieldIndex("otrcre"), rs.fieldIndex("pago_r")};
            for (; !rs.eof(); rs.moveNext()) {
                const std::string month = rs[paymentPeriod].text();
                for (std::size_t m = 0; m < months.size(); ++m) {
                    if (paid[m] || month != months[m]) continue;
                    double sum = 0;
                    for (int col : amounts) sum += BoxValue(rs[col].text());
                    paid[m] = std::llround(sum);
                    break;
                }
            }
            return paid;
        });
        for (std::size_t m = 0; m < payments.size(); ++m)
            if (payments[m]) total += UpdatedAmount(factors[m], *payments[m]);
    } catch (const vb::RuntimeError& e) {
        reportFailure(e);
        return;
    }
    if (total < 0) total = 0;
    put(Index, vb::Format(static_cast<double>(total), fmt::Deduction));
}

}  // namespace declaration
