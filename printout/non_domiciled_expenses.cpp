// Page 5's last block: expenses with non-domiciled beneficiaries, going on
// over page indexes 5 to 8, then the line of totals.
#include <string>

#include "core/field_text.h"
#include "core/param_funcion.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "printout/non_domiciled_breaks.h"
#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr Step kTitle[] = {
    textAt(300, 0, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
           true),
    frameAt(150, 0, 11000, 270),
};

// Heads, first band: the beneficiary and the domicile (country, address).
constexpr Step kHeadsBeneficiary[] = {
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
constexpr Step kHeadsAmounts[] = {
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
    PrintJob& job;
    const db::Recordset& rs;
    std::string country;
};

std::string column(ExpenseRow& r, const char* name) { return core::FieldText(r.rs[name]); }
std::string left(ExpenseRow& r, const std::string& s, int width) {
    return r.job.util().AlineaIzquierda(s, static_cast<int16_t>(width));
}
// An amount in thousands, blank for zero.
std::string amount(ExpenseRow& r, const char* name) {
    return r.job.util().AlineaDerecha(vb::Format(column(r, name), "###,###,###,###"),
                                      static_cast<int16_t>(15));
}

// The text columns of a row, left-aligned to their widths.
struct TextColumn {
    const char* name;
    int width;
};
constexpr TextColumn kTextColumns[] = {
    {"beneficiario", 25}, {"direccion", 30}, {"Tipo_doc", 15}, {"nro_doc", 15}};
std::string textColumn(ExpenseRow& r, int i) {
    const TextColumn& t = kTextColumns[i];
    return left(r, column(r, t.name), t.width);
}
void lookUpCountry(ExpenseRow& r) {
    r.country = core::ParamFuncion("976", column(r, "cod_pais"), 27, 1);
}
std::string countryCell(ExpenseRow& r, int) { return left(r, r.country, 25); }

// The columns summed into the totals, in the order of the totals line.
constexpr const char* kSummed[] = {"No_retencion", "retencion", "mto_retenido"};
constexpr int kTotalX[] = {5300, 7300, 9100};
std::string summedAmount(ExpenseRow& r, int k) { return amount(r, kSummed[k]); }

// Two lines, no frames.
const RowStep<ExpenseRow> kExpense[] = {
    down(270),
    lookUp(lookUpCountry),
    valueAt(250, 0, textColumn, 0),
    valueAt(3400, 0, countryCell),
    valueAt(6700, 0, textColumn, 1),
    down(270),
    valueAt(1500, 0, textColumn, 2),
    valueAt(3200, 0, textColumn, 3),
    valueAt(kTotalX[0], 0, summedAmount, 0),
    valueAt(kTotalX[1], 0, summedAmount, 1),
    valueAt(kTotalX[2], 0, summedAmount, 2),
};


// The whole value an amount adds to its total.
double wholeValue(const db::Recordset& rs, const char* name) {
    return vb::Val(vb::Format(core::FieldText(rs[name]), "##############0"));
}

}  // namespace

void nonDomiciledExpenses(PageCursor& c) {
    PrintJob& job = c.job;
    c.draw(kTitle);
    c.down(270);
    c.draw(kHeadsBeneficiary);
    c.down(540);
    c.draw(kHeadsAmounts);
    c.down(810);

    double totals[3] = {0, 0, 0};
    Pos16 rowsRead = 0;
    const auto key = job.declarationKey(core::RucText::AsHeld);
    db::Recordset rs = job.query(
        "SELECT * FROM F938NODOMIC" + key.where() + " AND SEMANA=0 ORDER BY BENEFICIARIO",
        key.values());
    for (; !rs.eof(); rs.moveNext()) {
        rowsRead += 1;
        // The same breaks the window's page count counts.
        for (std::size_t k = 0; k < kNonDomiciledBreaks.size(); ++k) {
            if (rowsRead != kNonDomiciledBreaks[k]) continue;
            c.newPage();
            c.top();
            c.iPagina = 5 + static_cast<int>(k);
            job.iUltimaHoja = c.iPagina;
        }
        if (rowsRead > kLastNonDomiciledRow) continue;
        ExpenseRow row{job, rs, {}};
        c.draw<ExpenseRow>(kExpense, row);
        for (int k = 0; k < 3; ++k) totals[k] += wholeValue(rs, kSummed[k]);
    }

    // Only a register drawn whole gets its totals.
    if (rowsRead > kLastNonDomiciledRow) return;
    c.down(540);
    c.text(300, 0, "TOTALES:");
    for (int k = 0; k < 3; ++k)
        c.text(kTotalX[k], 0,
               job.util().AlineaDerecha(vb::Format(totals[k], "###,###,###,##0"),
                                        static_cast<int16_t>(15)));
}

}  // namespace printout
