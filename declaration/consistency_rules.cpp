/*
 * A catalogue of consistency rules for the declaration form, each row pairing an id, a rule
 * number, a scope, a report line and a predicate that reads boxes and controls through
 * ValidationReader. evaluateRule runs one row in one of two modes. In report mode it gathers every
 * line the row produces. In completeness mode it only says whether the row failed. The report
 * walks kRules in its written order and skips Completeness rows, while the completeness test walks
 * kCompleteness and stops at the first failure. Rule 44 also rebinds the losses grid each time it
 * runs.
 */
#include "declaration/consistency_rules.h"

#include <array>
#include <cmath>

#include "core/declaration_key.h"
#include "declaration/box_computations.h"
#include "declaration/valida_periodo.h"
#include "declaration/validation_reader.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using R = ValidationReader;
using Opts = forms::ControlArray<forms::OptionButton>;

// Historic box N paired with its adjusted box N + 100 for rule 28 (300 with 400, 350 with 450).
// Rule 45 checks the same asset boxes all empty.
constexpr int kPairs28[] = {
    300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 318, 319, 321, 322,
    323, 324, 325, 327, 328, 329,                            // assets
    331, 332, 333, 335, 336, 337, 338, 339, 340, 341,        // liabilities
    344, 345, 346, 347, 349, 350};                           // equity

// Each row is passed to ValidaParAlterno as (x, y, report, z). Each of 352-355 and 452-455 appears
// once as x.
constexpr BoxTriple kTriples29[] = {{352, 452, 453}, {353, 453, 452}, {354, 454, 455},
                                    {355, 455, 454}, {452, 352, 353}, {453, 353, 352},
                                    {454, 354, 355}, {455, 355, 354}};

// An option pair reads "Yes" from element 1 and "No" from element 0, so a pair with neither
// element set gives false from both.
bool yes(Opts& a) { return a[1].value(); }
bool no(Opts& a) { return a[0].value(); }

// Rules 16 to 20 apply in the Amazonia regime unless the fiscal domicile
// was answered "No".
bool amazoniaRegister(R& r) {
    // Only an explicit "No" on the fiscal domicile excludes the register, so an unanswered
    // OptDomFiscal still applies rules 16 to 20.
    return r.amazoniaTabShown() && (yes(r.c.OptLeyAmazonia) || yes(r.c.OptUbicAmazonia)) &&
           !no(r.c.OptDomFiscal);
}

bool counterApplies(R& r) {
    // Every space is dropped from box 209's text before the comparison, so " 26" or "2 6" both
    // count as zone 26.
    std::string zone;
    for (char ch : r.text(209))
        if (ch != ' ') zone += ch;
    // The counter's data is required when a zone other than 26 is given, when box 208 is present,
    // or when both 211 and 212 are present.
    return (r.present(209) && zone != "26") || r.present(208) ||
           (r.present(211) && r.present(212));
}

// Used together by the report's rule 25 (either blank fails) and separately by the completeness
// rows 25a and 25b.
bool blankLiabilities(R& r) {
    return r.allBlank({431, 432, 433, 435, 436, 437, 438, 439, 440, 441});
}
bool blankEquity(R& r) {
    return r.allBlank({444, 445, 446, 447, 449, 450, 452, 453, 454, 455});
}

bool invalidAgrarianDate(R& r) {
    const std::string& t = r.c.MkePeriodo.text();
    // The date is invalid under "Yes" when it fails ValidaPeriodo, is no date to vb::IsDate, or
    // still shows the empty mask text.
    return yes(r.c.OptAgraria) && (!ValidaPeriodo(t) || !vb::IsDate(t) || t == kEmptyDateText);
}

// Binds the losses grid to the declaration's register rows and counts them.
int lossRows(R& r) {
    // Keyed by r.ruc, which DeclaracionCompleta and ValidaDeclaracion set before any rule runs.
    const auto key = core::DeclarationKey::of(r.ruc, r.ctx.gPeriodo(), r.ctx.gFormulario());
    const std::string sql =
        "SELECT Tip_doc_d, Doc_id_d, Periodo, Formulario, Anho, Importe FROM F938PTCEA" +
        key.where() + " ORDER BY ANHO";
    r.ctx.setGSQL(sql);
    forms::DataControl& data = r.c.dtaPerdidaTributaria;
    // The open database, never a second connection: the completeness test
    // runs inside the save's transaction.
    data.setDatabase(r.ctx.gDB());
    // The key's values are bound as parameters of the WHERE clause built by key.where().
    data.setRecordSource(sql, key.values());
    data.refresh();
    // The first row is moved to only when the query returned rows.
    if (data.recordCount() > 0) data.moveFirst();
    r.c.grdPerdidaTributaria.refresh();
    // Zero rows makes rule 44 fail when the losses tab is shown.
    return data.recordCount();
}

// In completeness mode the first failing pair ends the loop. In report mode every pair is tried
// and each failure adds the text ValidaPar left in gMensajeRegla.
bool pairs28(RuleRun& run) {
    bool failure = false;
    for (int n : kPairs28) {
        if (run.r.ValidaPar(n, n + 100, run.report)) continue;
        failure = true;
        if (!run.report) return true;
        run.lines.push_back(run.r.ctx.gMensajeRegla());
    }
    return failure;
}

// Same pattern as pairs28, over the triples and ValidaParAlterno.
bool triples29(RuleRun& run) {
    bool failure = false;
    for (const BoxTriple& t : kTriples29) {
        if (run.r.ValidaParAlterno(t.x, t.y, run.report, t.z)) continue;
        failure = true;
        if (!run.report) return true;
        run.lines.push_back(run.r.ctx.gMensajeRegla());
    }
    return failure;
}

// Short names keep the catalogue rows on their lines.
constexpr auto B = RuleScope::Both;
constexpr auto Rep = RuleScope::Report;
constexpr auto Comp = RuleScope::Completeness;

// clang-format off
const ConsistencyRule kRules[] = {
    {"1", 1, B, "Ingrese su número de teléfono o un número de referencia",
     [](RuleRun& x) { return R::isBlank(x.r.c.TxtTelefono.text()); }},
    {"2", 2, B, "Ingrese su número de teléfono o un número de referencia",
     [](RuleRun& x) { auto n = vb::Len(x.r.c.TxtTelefono.text()); return n >= 1 && n <= 5; }},
    {"3", 3, B, "Indique si esta acogido o no a la ley de prom. agraria",
     [](RuleRun& x) { return !R::answered(x.r.c.OptAgraria) && x.r.c.OptAgraria[0].enabled(); }},
    {"4", 4, B, "Registre la fecha de presentación del formulario 4713",
     [](RuleRun& x) { return yes(x.r.c.OptAgraria) && x.r.c.MkePeriodo.text() == kEmptyDateText; }},
    {"5", 5, B, "Indique si esta exonerado totalmente del impuesto a la renta.",
     [](RuleRun& x) { return !R::answered(x.r.c.OptTipoCont) && x.r.c.OptTipoCont[0].enabled(); }},
    {"6", 6, B, "Registre la base legal.",
     [](RuleRun& x) { return yes(x.r.c.OptTipoCont) && R::isBlank(x.r.c.TxtBaseLegal.text()); }},
    {"7", 7, B, "Registre correctamente el número de orden del formulario 2847.",
     [](RuleRun& x) {
         // The order number must be exactly 8 characters long under "Yes".
         const std::string& t = x.r.c.TxtNumOrdenF2847.text();
         return yes(x.r.c.OptTipoCont) && (R::isBlank(t) || vb::Len(t) != 8);
     }},
    {"8", 8, B, "Especifique si tiene convenio de estabilidad.",
     [](RuleRun& x) { return !R::answered(x.r.c.OptConvEstab) && x.r.c.OptConvEstab[0].enabled(); }},
    {"9", 9, B, "Registre correctamente el número de orden del formulario 2561",
     [](RuleRun& x) {
         const std::string& t = x.r.c.TxtNumOrdenF2561.text();
         return yes(x.r.c.OptConvEstab) && (R::isBlank(t) || vb::Len(t) != 8);
     }},
    {"10", 10, B, "Indique la condición de domicilio.",
     [](RuleRun& x) { return !R::answered(x.r.c.OptDomiciliado); }},
    {"11", 11, B, "",
     [](RuleRun& x) { return !x.r.c.calculations.ValidarMax124(); }},
    {"12", 12, B, "Registre el Ubigeo",
     [](RuleRun& x) { return R::answered(x.r.c.OptZona) && R::isBlank(x.r.c.TxtUbigeo.text()); }},
    {"13", 13, B, "Señale si esta ubicado en la amazonía",
     [](RuleRun& x) {
         return x.r.amazoniaTabShown() && x.r.c.Frame21.enabled() && !R::answered(x.r.c.OptUbicAmazonia);
     }},
    {"14", 14, B, "Señale si esta ubicado en la amazonia",
     [](RuleRun& x) {
         return x.r.amazoniaTabShown() && no(x.r.c.OptUbicAmazonia) && !R::answered(x.r.c.OptLeyAmazonia);
     }},
    {"15", 15, B,
     "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar "
     "donde tiene su administración y contabilidad.",
     [](RuleRun& x) {
         return x.r.amazoniaTabShown() && (yes(x.r.c.OptLeyAmazonia) || yes(x.r.c.OptUbicAmazonia)) &&
                !R::answered(x.r.c.OptDomFiscal);
     }},
    {"16", 16, B, "Ingrese la oficina registral de registros publicos",
     [](RuleRun& x) { return amazoniaRegister(x.r) && R::isBlank(x.r.c.TxtOfReg.text()); }},
    {"17", 17, B, "Ingrese el tomo o ficha de registros publicos",
     [](RuleRun& x) { return amazoniaRegister(x.r) && R::isBlank(x.r.c.TxtFicha.text()); }},
    {"18", 18, B, "Ingrese el folio de registros publicos",
     [](RuleRun& x) { return amazoniaRegister(x.r) && R::isBlank(x.r.c.TxtFolio.text()); }},
    {"19", 19, B, "Ingrese el asiento de registros publicos",
     [](RuleRun& x) { return amazoniaRegister(x.r) && R::isBlank(x.r.c.TxtAsiento.text()); }},
    {"20", 20, B, "Ingrese el monto de activos fijos ubicados en la amazonía",
     [](RuleRun& x) { return amazoniaRegister(x.r) && R::isBlank(x.r.c.TxtActFijAmazonia.text()); }},
    {"21", 21, B, "",
     [](RuleRun& x) {
         using vb::Currency;
         // Worked example: box 106 at -1000 and box 108 at 400 give 1000 - 400 = 600, and a limit
         // of 120. Box 150 at 150 then fails, and its line ends with the limit's text.
         Currency difference = Currency::fromDouble(std::fabs(x.r.value(106))) -
                               Currency::fromDouble(std::fabs(x.r.value(108)));
         Currency limit = difference * 0.2;
         // A negative difference is raised to zero, so any nonzero box 150 then fails.
         if (limit < Currency()) limit = Currency();
         if (!(std::fabs(x.r.value(150)) > limit.toDouble())) return false;
         if (x.report)
             x.lines.push_back(
                 "El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - "
                 "casilla 108 : monto = " + limit.toText());
         return true;
     }},
    {"22", 22, B,
     "Si existe la casilla 354 ó 355 debe existir información en el Estado de Ganancias y Perdidas",
     [](RuleRun& x) {
         // Boxes 354 or 355 require at least one of the listed income-statement boxes.
         return (x.r.present(354) || x.r.present(355)) &&
                x.r.allBlank({461, 462, 464, 468, 469, 472, 473, 475, 476, 477, 478, 480, 481,
                              483, 486, 490});
     }},
    {"23", 23, B,
     "Si ingresa información en las casilla 481 ó 483, el valor total del activo de la columna "
     "'valor histórico' debe ser diferente al valor total de la columna 'valor ajustado'",
     [](RuleRun& x) {
         // Box 481 or 483 filled with equal historic (330) and adjusted (430) asset totals fails.
         return (!x.r.empty(481) || !x.r.empty(483)) && x.r.value(330) == x.r.value(430);
     }},
    {"24", 24, B, "Ingrese información en el Activo",
     [](RuleRun& x) {
         // Fails only when every adjusted asset box is empty.
         return x.r.allEmpty({400, 401, 402, 404, 405, 406, 407, 408, 410, 411, 413, 414, 415, 416,
                              418, 419, 421, 422, 423, 424, 425, 427, 428, 429});
     }},
    {"25", 25, Rep, "Ingrese información en el Pasivo y/o Patrimonio",
     [](RuleRun& x) { return blankLiabilities(x.r) || blankEquity(x.r); }},
    {"25a", 25, Comp, "", [](RuleRun& x) { return blankLiabilities(x.r); }},
    {"25b", 25, Comp, "", [](RuleRun& x) { return blankEquity(x.r); }},
    {"26", 26, B, "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)",
     [](RuleRun& x) { return x.r.value(330) != x.r.value(358); }},
    {"27", 27, B, "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)",
     [](RuleRun& x) { return x.r.value(430) != x.r.value(458); }},
    {"28", 28, B, "", pairs28},
    {"29", 29, B, "", triples29},
    {"30", 30, B, "Debe ingresar valor en la casilla 113",
     [](RuleRun& x) { return x.r.blank(113); }},
    {"31", 31, B, "Indique la forma de pago.",
     [](RuleRun& x) { auto k = x.r.payment().formapago; return k != "C" && k != "E"; }},
    {"32", 32, B, "Ingrese el importe a pagar (casilla 180)",
     [](RuleRun& x) { return x.r.blank(180); }},
    {"33", 33, B, "Ingrese el número de RUC (casilla 203)",
     [](RuleRun& x) { return x.r.present(205) && x.r.blank(203); }},
    {"34", 34, Rep, "Ingrese el Monto Invertido",
     [](RuleRun& x) {
         // Box 203 pairs with 205 and box 204 with 206. Either pair missing its amount fails the
         // report's single rule, which the completeness test splits into 34a and 34b.
         return (x.r.blank(205) && x.r.present(203)) || (x.r.blank(206) && x.r.present(204));
     }},
    {"34a", 34, Comp, "", [](RuleRun& x) { return x.r.blank(205) && x.r.present(203); }},
    {"34b", 34, Comp, "", [](RuleRun& x) { return x.r.blank(206) && x.r.present(204); }},
    {"35", 35, B, "Ingrese el número de RUC (casilla 204)",
     [](RuleRun& x) { return x.r.present(206) && x.r.blank(204); }},
    {"36", 36, B, "Ingrese el número de RUC (casilla 231)",
     [](RuleRun& x) { return x.r.present(234) && x.r.blank(231); }},
    {"37", 37, Rep, "Ingrese el Monto Invertido",
     [](RuleRun& x) {
         // Box 231 pairs with 234 and box 232 with 235, split the same way into 37a and 37b.
         return (x.r.blank(234) && x.r.present(231)) || (x.r.present(232) && x.r.blank(235));
     }},
    {"37a", 37, Comp, "", [](RuleRun& x) { return x.r.blank(234) && x.r.present(231); }},
    {"37b", 37, Comp, "", [](RuleRun& x) { return x.r.present(232) && x.r.blank(235); }},
    {"38", 38, B, "Ingrese el número de RUC (casilla 232)",
     [](RuleRun& x) { return x.r.present(235) && x.r.blank(232); }},
    {"39", 39, B, "Ingrese los datos del Representante Legal",
     [](RuleRun& x) { return x.r.blank(226) || x.r.blank(225); }},
    {"40", 40, B, "Tiene saldo a favor, indique la opción en la casilla 137",
     [](RuleRun& x) { return std::fabs(x.r.value(138)) > 0 && x.r.blank(137); }},
    {"41", 41, Rep, "Debe ingresar el código de la zona de colegiatura del contador",
     [](RuleRun& x) { return counterApplies(x.r) && x.r.blank(209); }},
    {"42", 42, Rep, "Debe Ingresar el Nro. C.P.C. o el Nro. I.C.P. del contador",
     [](RuleRun& x) { return counterApplies(x.r) && x.r.blank(211) && x.r.blank(212); }},
    {"43", 43, B, "La suma de porcentajes de participación de los socios no puede ser mayor a 100%",
     [](RuleRun& x) {
         double sum = 0;
         // Worked example: partner percentages 50, 30 and 25 sum to 105, which exceeds 100 and
         // fails. Blank boxes add 0 through Val.
         for (int n = 265; n <= 269; ++n) sum += vb::Val(x.r.text(n));
         return vb::Currency::fromDouble(sum) > vb::Currency::fromDouble(100);
     }},
    {"44", 44, B,
     "Debe ingresar información de pérdida tributaria compensable de ejercicios anteriores",
     [](RuleRun& x) { return x.r.lossesTabShown() && lossRows(x.r) == 0; }},
    {"45", 45, Comp, "",
     [](RuleRun& x) {
         // Completeness only: every historic asset box empty.
         return x.r.allEmpty({300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316,
                              318, 319, 321, 322, 323, 324, 325, 327, 328, 329});
     }},
    {"46", 46, Comp, "",
     [](RuleRun& x) { return x.r.allBlank({331, 332, 333, 335, 336, 337, 338, 339, 340, 341}); }},
    {"47", 47, Comp, "",
     [](RuleRun& x) { return x.r.allBlank({344, 345, 346, 347, 349, 350, 352, 353, 354, 355}); }},
    {"48", 48, Comp, "",
     [](RuleRun& x) {
         // Payment by cheque ("C") needs a bank other than "XX" or blank, and a cheque number
         // other than "0" or blank. CmdValidar_Click repeats the same checks with its own
         // messages.
         const PaymentReading p = x.r.payment();
         return p.formapago == "C" &&
                (p.banco == "XX" || p.banco.empty() || p.numcheque == "0" || p.numcheque.empty());
     }},
    {"49", 49, Comp, "", [](RuleRun& x) { return invalidAgrarianDate(x.r); }},
    {"50", 50, Comp, "",
     [](RuleRun& x) {
         // Partners 0 to 4; the first incomplete row fails the rule.
         for (int partner = 0; partner < 5; ++partner)
             if (x.r.partnerRowIncomplete(partner)) return true;
         return false;
     }},
};
// clang-format on

constexpr std::string_view kCompleteness[] = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",  "12",  "13", "14",
    "15", "16", "17", "18", "19", "20", "21",
    "45", "24", "23",
    "46", "47", "25a", "25b",
    "26", "27",
    "28", "29",
    "30", "31", "22", "40", "32", "48",
    "33", "34a", "34b", "35", "36", "37a", "37b", "38", "39",
    "49", "50",
    "43", "44"};

}  // namespace

std::span<const ConsistencyRule> consistencyRules() { return kRules; }

// Linear search by id. DeclaracionCompleta dereferences the result unchecked, so every id in
// kCompleteness must have a row in kRules.
const ConsistencyRule* findRule(std::string_view id) {
    for (const ConsistencyRule& rule : kRules)
        if (rule.id == id) return &rule;
    return nullptr;
}

std::span<const std::string_view> completenessOrder() { return kCompleteness; }

std::span<const int> rule28Pairs() { return kPairs28; }

std::span<const BoxTriple> rule29Triples() { return kTriples29; }

std::vector<std::string> evaluateRule(const ConsistencyRule& rule, ValidationReader& r, bool report) {
    // lines starts empty; only rules that gather their own lines fill it.
    RuleRun run{r, report, {}};
    if (!rule.fails(run)) return {};
    // A completeness failure is a single empty string, so a non-empty result always means the rule
    // failed.
    if (!report) return {std::string()};
    // The lines of rules 28, 29 and 21, which build their report text themselves.
    if (!run.lines.empty()) return std::move(run.lines);
    // Rows with no fixed line fall back to the message the rule left in gMensajeRegla (rule 11's
    // ValidarMax124, for one).
    return {rule.line.empty() ? r.ctx.gMensajeRegla() : std::string(rule.line)};
}

}  // namespace declaration
