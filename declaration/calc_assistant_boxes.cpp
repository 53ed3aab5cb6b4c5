// Boxes 103, 105, 150 and 128: the sums of the rows their assistants stored
// (DET and ACTA on the declaration form; HDET and HACTA of the sending on
// the sent-declaration view).
#include <array>
#include <cmath>
#include <optional>
#include <string>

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

// The declaration key of every query, with CORREL for the history tables.
struct KeyedQuery {
    std::string sql;
    db::Params params;
};

KeyedQuery keyed(const BoxEngineContext& g, const std::string& select, const std::string& ruc,
                 bool history) {
    KeyedQuery q{select + " WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?",
                 {ruc, g.gPeriodo(), g.gFormulario()}};
    if (history) {
        q.sql += " AND CORREL = ?";
        q.params.emplace_back(g.gCorrel());
    }
    return q;
}

db::Recordset run(BoxEngineContext& g, KeyedQuery& q) {
    g.setGSQL(q.sql);
    return g.gDB().query(q.sql, q.params);
}

// The DET (or HDET) rows of boxes first..last, one slot per box; a later
// row of the same box replaces an earlier one.
template <std::size_t N>
std::array<std::optional<std::string>, N> detailSlots(BoxEngineContext& g, const std::string& ruc,
                                                      bool history, int first) {
    KeyedQuery q = keyed(g, std::string("SELECT casilla, i_valor FROM ") + (history ? "HDET" : "DET"),
                         ruc, history);
    // Box numbers are stored as three-digit texts, so the text range picks
    // the same rows as the numeric one; it comes first so that the index
    // narrows the rows before VAL reads each.
    const int last = first + static_cast<int>(N) - 1;
    q.sql += " AND CASILLA >= ? AND CASILLA <= ? AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?";
    q.params.emplace_back(std::to_string(first));
    q.params.emplace_back(std::to_string(last));
    q.params.emplace_back(first);
    q.params.emplace_back(last);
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

void BoxComputations::Calcular103105(std::string_view sCasilla) {
    const bool history = variant() == FormVariant::Frm938E;
    const std::string ruc = vb::Trim(form_.sRuc());
    if (sCasilla != "103" && sCasilla != "105") return;
    double total = 0;
    try {
        if (sCasilla == "103") {
            for (const auto& v : detailSlots<26>(form_.engine(), ruc, history, 520))
                if (v) total += BoxValue(*v);
        } else {
            for (const auto& v : detailSlots<7>(form_.engine(), ruc, history, 546))
                if (v) total += vb::Val(vb::Format(*v, fmt::Plain10));
        }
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
    const bool history = variant() == FormVariant::Frm938E;
    double total = 0;
    try {
        for (const auto& v : detailSlots<2>(form_.engine(), vb::Trim(form_.sRuc()), history, 553)) {
            if (!v) continue;
            std::string text = vb::Format(*v, fmt::Plain10);
            if (text.empty()) text = "0";
            total += vb::Val(text);
        }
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
    const std::string ruc = vb::Trim(view ? form_.txtNumRuc() : form_.sRuc());
    const bool conREI = value(481) > 0 || absValue(483) > 0;

    long long total = 0;
    try {
        const auto factors = FactoresActualizacion(g.gDB(), g.gIndiceDic2000(), conREI);

        // The 15 months in one statement; only the first row of a month counts.
        KeyedQuery q = keyed(g, std::string("SELECT per_pag, saluti, compen, otrcre, pago_r FROM ") +
                                 (history ? "HACTA" : "ACTA"),
                             ruc, history);
        std::array<std::string, kPaymentMonths> months;
        q.sql += " AND PER_PAG IN (";
        for (int i = 1; i <= kPaymentMonths; ++i) {
            months[static_cast<std::size_t>(i - 1)] = MesPago(g.gPeriodo(), i);
            q.sql += i == 1 ? "?" : ", ?";
            q.params.emplace_back(months[static_cast<std::size_t>(i - 1)]);
        }
        q.sql += ") AND TIPO_ASIST = ? ORDER BY PER_PAG, rowid";
        q.params.emplace_back("4");

        std::array<bool, kPaymentMonths> seen{};
        db::Recordset rs = run(g, q);
        const int perPag = rs.fieldIndex("per_pag");
        const int amounts[] = {rs.fieldIndex("saluti"), rs.fieldIndex("compen"),
                               rs.fieldIndex("otrcre"), rs.fieldIndex("pago_r")};
        for (; !rs.eof(); rs.moveNext()) {
            const std::string month = rs[perPag].text();
            for (std::size_t m = 0; m < months.size(); ++m) {
                if (seen[m] || month != months[m]) continue;
                seen[m] = true;
                double sum = 0;
                for (int col : amounts) sum += BoxValue(rs[col].text());
                total += MontoActualizado(factors[m], std::llround(sum));
                break;
            }
        }
    } catch (const vb::RuntimeError& e) {
        reportFailure(e);
        return;
    }
    if (total < 0) total = 0;
    put(Index, vb::Format(static_cast<double>(total), fmt::Deduction));
}

}  // namespace declaration
