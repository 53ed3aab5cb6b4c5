// The annex page of the box-128 monthly payments on account.
#include <array>
#include <string>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "declaration/update_factor.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/posicion16.h"
#include "printout/reporte_anexos.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr const char* kMascaraMonto = "#,###,###,##0";
constexpr const char* kMascaraSuma = "#########0";

// The whole amount a shown text stands for; a blank or empty text is 0.
double leido(const std::string& mostrado) { return vb::Val(vb::Format(mostrado, kMascaraSuma)); }

// An amount column as the page shows it: a Null column reads as the blank
// the assistant stores for an empty field.
std::string monto(const db::Value& columna) {
    return vb::Format(columna.isNull() ? std::string(" ") : columna.text(), kMascaraMonto);
}

// The column heads: a text (fixed size 8) at (x, first or second line), or
// a frame two lines high from x1 to x2.
struct Cabeza {
    int x;
    int x2;          // 0 for a text
    int linea;       // 0 or 1
    const char* texto;
};
const Cabeza kCabezas[] = {
    {350, 0, 0, " Mes de"},          {350, 0, 1, "  Pago"},          {300, 1250, 0, nullptr},
    {1300, 0, 0, "Utilización del"}, {1300, 0, 1, "saldo a favor"},  {1250, 2900, 0, nullptr},
    {3100, 0, 0, "Compensación"},    {3100, 0, 1, "    SFMB"},       {2900, 4550, 0, nullptr},
    {4650, 0, 0, "Otros créditos."}, {4650, 0, 1, "No incluye IEAN"}, {4550, 6200, 0, nullptr},
    {6700, 0, 0, "Monto"},           {6700, 0, 1, "Pagado"},         {6200, 7750, 0, nullptr},
    {8250, 0, 0, "Total"},           {7750, 9400, 0, nullptr},
    {9600, 0, 0, "Actualizado"},     {9600, 0, 1, "al 31/12/2000"},  {300, 11000, 0, nullptr},
};

// The X of each shown text of a month row, then the frames it draws.
constexpr int kXMontos[] = {1300, 2950, 4600, 6250, 7900, 9500};
constexpr std::array<std::array<int, 2>, 5> kMarcosMes{
    {{300, 1250}, {2900, 4550}, {6200, 7750}, {7750, 9400}, {300, 11000}}};

struct Mes {
    std::array<std::string, 6> mostrado;   // four amounts, total, updated total
};

}  // namespace

void ReporteAnexos(frmVPrevia& v, const std::string& xAnexos) {
    if (xAnexos != "128") return;
    core::AppState& g = v.estado();
    const Pos16 iPagina = Pos16(v.iUltimaHoja) + 3;
    Pos16 xLinea = 350;
    Pos16 xCuadro = 300;

    std::array<Mes, declaration::kPaymentMonths> meses{};
    double dTotalActualizado = 0;
    for (int k = 1; k <= declaration::kPaymentMonths; ++k) {
        Mes& mes = meses[static_cast<std::size_t>(k - 1)];
        const auto key = core::DeclarationKey::current(g, v.sRuc, core::RucText::AsHeld)
                             .sendingIf(v.bGl_recti, g.gCorrel);
        db::Params valores = key.values();
        valores.emplace_back(declaration::MesPago(g.gPeriodo, k));
        valores.emplace_back("4");
        g.gSQL = std::string(v.bGl_recti ? "SELECT * FROM HACTA" : "SELECT * FROM ACTA") +
                 key.where() + " AND PER_PAG=? AND TIPO_ASIST=? ORDER BY doc_id_d, Tip_doc_d, periodo,"
                 " Formulario" + (v.bGl_recti ? ", CORREL" : "");
        vb::Currency& factor = v.aFactor[static_cast<std::size_t>(k - 1)];
        const db::Recordset rs = g.gDB->query(g.gSQL, valores);
        if (!rs.eof()) {
            mes.mostrado[0] = monto(rs["saluti"]);
            mes.mostrado[1] = monto(rs["compen"]);
            mes.mostrado[2] = monto(rs["otrcre"]);
            mes.mostrado[3] = monto(rs["pago_r"]);
            const db::Value f = rs["FACTOR"];
            // Read as the assistant stored it: exact to four decimals.
            factor = f.isNull() ? vb::Currency() : vb::Currency::fromText(f.text());
        }
        double total = 0;
        for (int i = 0; i < 4; ++i) total += leido(mes.mostrado[static_cast<std::size_t>(i)]);
        mes.mostrado[4] = vb::Format(total, kMascaraMonto);
        // Updated exactly, halves away from zero, as box 128 and its
        // assistant compute it from the same factor.
        const long long actualizado =
            declaration::MontoActualizado(factor, static_cast<long long>(leido(mes.mostrado[4])));
        mes.mostrado[5] = vb::Format(static_cast<double>(actualizado), kMascaraMonto);
        dTotalActualizado += leido(mes.mostrado[5]);
    }
    if (dTotalActualizado < 0) dTotalActualizado = 0;

    const int16_t letra = v.iTamaLetra;
    suite::cUtilitarios& util = *g.gUtil;
    xLinea += 540;
    xCuadro += 540;
    v.pImpritext(cmd::pPos(350, xLinea,
                           "IV.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del"
                           " Ejercicio)",
                           true, 8, iPagina));
    v.pImpritext(cmd::pCuadro(300, xCuadro, 11000, xCuadro + 270, iPagina));
    xLinea += 270;
    xCuadro += 270;
    v.pImpritext(cmd::pPos(370, xLinea, "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2000",
                           true, 8, iPagina));
    v.pImpritext(cmd::pCuadro(300, xCuadro, 11000, xCuadro + 270, iPagina));
    xLinea += 270;
    xCuadro += 270;
    for (const Cabeza& c : kCabezas) {
        if (c.texto)
            v.pImpritext(cmd::pPos(c.x, xLinea + 270 * c.linea, c.texto, false, 8, iPagina));
        else
            v.pImpritext(cmd::pCuadro(c.x, xCuadro, c.x2, xCuadro + 540, iPagina));
    }
    xLinea += 540;
    xCuadro += 540;

    for (int k = 1; k <= declaration::kPaymentMonths; ++k) {
        const Mes& mes = meses[static_cast<std::size_t>(k - 1)];
        const std::string etiqueta = k <= 12 ? vb::Format(static_cast<double>(k), "#00") + "-2000"
                                             : vb::Format(static_cast<double>(k - 12), "#00") + "-2001";
        v.pImpritext(cmd::pPos(400, xLinea, etiqueta, false, letra, iPagina));
        for (std::size_t i = 0; i < mes.mostrado.size(); ++i)
            v.pImpritext(cmd::pPos(kXMontos[i], xLinea, util.AlineaDerecha(mes.mostrado[i], 14),
                                   false, letra, iPagina));
        for (const auto& [x1, x2] : kMarcosMes)
            v.pImpritext(cmd::pCuadro(x1, xCuadro, x2, xCuadro + 270, iPagina));
        xLinea += 270;
        xCuadro += 270;
    }

    v.pImpritext(cmd::pPos(4650, xLinea, util.AlineaDerecha("TOTAL IMPORTE ACTUALIZADO", 14), true,
                           letra, iPagina));
    v.pImpritext(cmd::pPos(9000, xLinea,
                           util.AlineaDerecha(vb::Format(dTotalActualizado, kMascaraMonto), 19), true,
                           letra, iPagina));
    v.pImpritext(cmd::pCuadro(300, xCuadro, 11000, xCuadro + 270, iPagina));
}

}  // namespace printout
