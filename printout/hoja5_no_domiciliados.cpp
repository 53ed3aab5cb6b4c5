// Page 5's last block: expenses with non-domiciled beneficiaries, going on
// over page indexes 5 to 8, then the line of totals.
#include <string>

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "core/declaration_key.h"
#include "core/parametros.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja5_estado.h"
#include "printout/no_domiciliados.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr Stroke kTitle[] = {
    textAt(300, 0, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
           true),
    frameAt(150, 0, 11000, 270),
};

// Heads, first band: the beneficiary and the domicile (country, address).
constexpr Stroke kHeadsBeneficiary[] = {
    textAt(700, 0, "Beneficiario"),
    frameAt(150, 0, 3350, 540),
    textAt(6500, 0, "Domicilio"),
    frameAt(3350, 0, 11000, 540),
    frameAt(3350, 270, 11000, 540),
    frameAt(3350, 270, 6500, 540),
    textAt(4400, 270, "Pais"),
    textAt(8100, 270, "Dirección"),
};

// Heads, second band: the document, the two kinds of expense, the amount
// withheld. The frames overlap as the page has always drawn them.
constexpr Stroke kHeadsAmounts[] = {
    frameAt(1500, 0, 9300, 540),
    textAt(1900, 0, "Identificación Tributaria"),
    frameAt(1500, 0, 5000, 540),
    textAt(5500, 0, "Gastos y/o costo Anual (solo"),
    textAt(6200, 270, "mayores a S/.8,700)"),
    textAt(9450, 270, "Monto Retenido"),
    frameAt(1500, 540, 9300, 1080),
    frameAt(1500, 540, 3000, 1080),
    textAt(2000, 540, "Tipo"),
    textAt(1750, 810, "Documento"),
    textAt(3350, 540, "Nro. Documento"),
    frameAt(1500, 540, 5000, 1080),
    frameAt(1500, 540, 7200, 1080),
    textAt(5450, 540, "No Sujeto a"),
    textAt(5450, 810, "Retención S/."),
    textAt(7700, 540, "Sujeto a"),
    textAt(7700, 810, "Retención"),
    frameAt(9300, 0, 11000, 1080),
};

struct ExpenseRow {
    frmVPrevia& v;
    const db::Recordset& rs;
    std::string country;
};

std::string column(ExpenseRow& r, const char* name) { return core::CampoTexto(r.rs[name]); }
std::string left(ExpenseRow& r, const std::string& s, int width) {
    return r.v.estado().gUtil->AlineaIzquierda(s, static_cast<int16_t>(width));
}
// An amount in thousands, blank for zero.
std::string amount(ExpenseRow& r, const char* name) {
    return r.v.estado().gUtil->AlineaDerecha(vb::Format(column(r, name), "###,###,###,###"),
                                             static_cast<int16_t>(15));
}

using K = Cell<ExpenseRow>::Kind;
// Two lines, no frames.
const Cell<ExpenseRow> kExpense[] = {
    {K::Step, 270},
    {K::Lookup, 0, 0, nullptr,
     [](ExpenseRow& r) { r.country = core::ParamFuncion("976", column(r, "cod_pais"), 27, 1); }},
    {K::Text, 250, 0, [](ExpenseRow& r) { return left(r, column(r, "beneficiario"), 25); }},
    {K::Text, 3400, 0, [](ExpenseRow& r) { return left(r, r.country, 25); }},
    {K::Text, 6700, 0, [](ExpenseRow& r) { return left(r, column(r, "direccion"), 30); }},
    {K::Step, 270},
    {K::Text, 1500, 0, [](ExpenseRow& r) { return left(r, column(r, "Tipo_doc"), 15); }},
    {K::Text, 3200, 0, [](ExpenseRow& r) { return left(r, column(r, "nro_doc"), 15); }},
    {K::Text, 5300, 0, [](ExpenseRow& r) { return amount(r, "No_retencion"); }},
    {K::Text, 7300, 0, [](ExpenseRow& r) { return amount(r, "retencion"); }},
    {K::Text, 9100, 0, [](ExpenseRow& r) { return amount(r, "mto_retenido"); }},
};

// The columns summed into the totals, in the order of the totals line.
constexpr const char* kSummed[] = {"No_retencion", "retencion", "mto_retenido"};
constexpr int kTotalX[] = {5300, 7300, 9100};

// The whole value an amount adds to its total.
double wholeValue(const db::Recordset& rs, const char* name) {
    return vb::Val(vb::Format(core::CampoTexto(rs[name]), "##############0"));
}

}  // namespace

void nonDomiciledExpenses(Page5State& s) {
    frmVPrevia& v = s.v;
    drawTable(s, kTitle);
    s.step(270);
    drawTable(s, kHeadsBeneficiary);
    s.step(540);
    drawTable(s, kHeadsAmounts);
    s.step(810);

    core::AppState& g = v.estado();
    const auto key = core::DeclarationKey::current(g, v.sRuc, core::RucText::AsHeld);
    g.gSQL = "SELECT * FROM F938NODOMIC" + key.where() + " AND SEMANA=0 ORDER BY BENEFICIARIO";
    double totals[3] = {0, 0, 0};
    Pos16 rowsRead = 0;
    db::Recordset rs = g.gDB->query(g.gSQL, key.values());
    for (; !rs.eof(); rs.moveNext()) {
        rowsRead += 1;
        // The same breaks the window's page count counts.
        for (std::size_t k = 0; k < kRupturasNoDomiciliados.size(); ++k) {
            if (rowsRead != kRupturasNoDomiciliados[k]) continue;
            s.newPage();
            s.xLinea = 350;
            s.xCuadro = 300;
            s.iPagina = 5 + static_cast<int>(k);
            v.iUltimaHoja = s.iPagina;
        }
        if (rowsRead > kTopeNoDomiciliados) continue;
        ExpenseRow row{v, rs, {}};
        drawRow<ExpenseRow>(s, kExpense, row);
        for (int c = 0; c < 3; ++c) totals[c] += wholeValue(rs, kSummed[c]);
    }

    // Only a register drawn whole gets its totals.
    if (rowsRead > kTopeNoDomiciliados) return;
    s.step(540);
    s.text(300, 0, "TOTALES:");
    for (int c = 0; c < 3; ++c)
        s.text(kTotalX[c], 0,
               g.gUtil->AlineaDerecha(vb::Format(totals[c], "###,###,###,##0"),
                                      static_cast<int16_t>(15)));
}

}  // namespace printout
