/*
 * Checks the consistency rules one case at a time. Each RuleCase spoils a valid declaration in one
 * way, and the parameterised test compares both the lines ValidaDeclaracion writes and
 * DeclaracionCompleta's answer on a freshly reopened form spoiled the same way. Further tests
 * check the rule catalogue itself (numbers 1 to 50, scopes, the pair and triple tables, the
 * completeness order), an almost empty form, and the flag and message behaviour of the pair
 * helpers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "declaration/consistency_rules.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;
using EmptyForm = H;
using PairRules = H;
using Lines = std::vector<std::string>;

// Several cases expect these two messages, some of them twice.
const std::string kTelephone = "Ingrese su número de teléfono o un número de referencia";
const std::string kInvestedAmount = "Ingrese el Monto Invertido";

// One spoil applied to a valid declaration, with its expected outcome. An empty lines means a
// clean report and a gInconsistencia of 0. complete is checked on its own because the two checks
// disagree for some rules: rules 41 and 42 write lines yet leave the declaration complete, while
// rules 45 to 50 write nothing yet make it incomplete.
struct RuleCase {
    const char* name;
    std::function<void(H&)> spoil;
    Lines lines;      // what the report writes
    bool complete;    // the completeness test's answer
};

// Answers "yes" to the Amazon location and fiscal domicile questions and fills all five registry
// fields, so that rules 12 to 20 pass. Each Amazon case then undoes exactly one of these settings.
void amazonRegime(H& h) {
    h.answer(h.form->OptUbicAmazonia, 1);
    h.answer(h.form->OptDomFiscal, 1);
    h.fill(h.form->TxtOfReg, "LIMA");
    h.fill(h.form->TxtFicha, "11");
    h.fill(h.form->TxtFolio, "22");
    h.fill(h.form->TxtAsiento, "33");
    h.fill(h.form->TxtActFijAmazonia, "1000");
}

// Box 150 is limited to 20% of box 106 minus box 108. With sales of 1,000 and 108 at (300) the
// limit is 0.2 × 700 = 140, so 141 fails and 140 passes. With 1,000,001 the limit is 200000.2,
// which 200,001 exceeds. With 100 against (300) the difference is negative and the limit shows as
// 0, so even 1 fails. The line order inside a case is the order the rules report in, not the order
// of the spoils.
const RuleCase kCases[] = {
    {"AllPass", [](H&) {}, {}, true},
    {"R1TelephoneEmpty", [](H& h) { h.fill(h.form->TxtTelefono, ""); }, {kTelephone}, false},
    {"R2TelephoneShort", [](H& h) { h.fill(h.form->TxtTelefono, "12345"); }, {kTelephone}, false},
    {"R1R2TelephoneOfBlanks", [](H& h) { h.fill(h.form->TxtTelefono, "   "); }, {kTelephone, kTelephone}, false},
    {"R3Agrarian", [](H& h) { h.answer(h.form->OptAgraria, -1); },
     {"Indique si esta acogido o no a la ley de prom. agraria"}, false},
    // Not domiciled: the form clears and closes the regime questions.
    {"R3AgrarianDisabled", [](H& h) { h.answer(h.form->OptDomiciliado, 0); },
     {}, true},
    {"R4AgrarianDate", [](H& h) { h.answer(h.form->OptAgraria, 1); },
     {"Registre la fecha de presentación del formulario 4713"}, false},
    {"R5Exoneration", [](H& h) { h.answer(h.form->OptTipoCont, -1); },
     {"Indique si esta exonerado totalmente del impuesto a la renta."}, false},
    {"R6LegalBasis", [](H& h) { h.answer(h.form->OptTipoCont, 1); h.fill(h.form->TxtNumOrdenF2847, "12345678"); },
     {"Registre la base legal."}, false},
    {"R7Order2847", [](H& h) { h.answer(h.form->OptTipoCont, 1); h.fill(h.form->TxtBaseLegal, "L"); h.fill(h.form->TxtNumOrdenF2847, "1234567"); },
     {"Registre correctamente el número de orden del formulario 2847."}, false},
    {"R8Stability", [](H& h) { h.answer(h.form->OptConvEstab, -1); },
     {"Especifique si tiene convenio de estabilidad."}, false},
    {"R9Order2561", [](H& h) { h.typeTax("0"); h.fill(h.form->TxtNumOrdenF2561, "        "); },
     {"Registre correctamente el número de orden del formulario 2561"}, false},
    {"R10Domicile", [](H& h) { h.answer(h.form->OptDomiciliado, -1); },
     {"Indique la condición de domicilio."}, false},
    // Sales of 1,000 taxed at 30%: 113 is 300.
    {"R11Box124", [](H& h) { h.earn("1,000"); h.set({{124, "500"}}); },
     {"La cas. 124 no debe ser mayor que la tasa media del Contribuyente: 30"}, false},
    {"R12Ubigeo", [](H& h) { amazonRegime(h); h.answer(h.form->OptZona, 0); }, {"Registre el Ubigeo"}, false},
    {"R13Location", [](H& h) { amazonRegime(h); h.answer(h.form->OptUbicAmazonia, -1); },
     {"Señale si esta ubicado en la amazonía"}, false},
    {"R14Law", [](H& h) { amazonRegime(h); h.answer(h.form->OptUbicAmazonia, 0); },
     {"Señale si esta ubicado en la amazonia"}, false},
    {"R15FiscalDomicile", [](H& h) { amazonRegime(h); h.answer(h.form->OptDomFiscal, -1); },
     {"Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar "
      "donde tiene su administración y contabilidad."}, false},
    {"R16To20AllBlank", [](H& h) {
         // The regime must be set first, because its "yes" answers open the registry fields that
         // the next line blanks.
         amazonRegime(h);
         // A single blank counts as empty in each field, so rules 16 to 20 each report once, in
         // that order.
         for (auto* t : {&h.form->TxtOfReg, &h.form->TxtFicha, &h.form->TxtFolio, &h.form->TxtAsiento, &h.form->TxtActFijAmazonia})
             h.fill(*t, " ");
     },
     {"Ingrese la oficina registral de registros publicos", "Ingrese el tomo o ficha de registros publicos",
      "Ingrese el folio de registros publicos", "Ingrese el asiento de registros publicos",
      "Ingrese el monto de activos fijos ubicados en la amazonía"}, false},
    // "No" closes the registry fields.
    {"R16To20NotWhenDomicileNo", [](H& h) { amazonRegime(h); h.answer(h.form->OptDomFiscal, 0); },
     {}, true},
    // Box 108 shows the losses register, which then needs its rows.
    {"R21Box150", [](H& h) { h.addLoss(H::kRuc, "1999", 10); h.earn("1,000"); h.set({{108, "(300)"}}); h.investAssisted("141"); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 140"}, false},
    {"R21Box150AtLimit", [](H& h) { h.addLoss(H::kRuc, "1999", 10); h.earn("1,000"); h.set({{108, "(300)"}}); h.investAssisted("140"); }, {}, true},
    {"R21LimitWithDecimals", [](H& h) { h.earn("1,000,001"); h.investAssisted("200,001"); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 200000.2"}, false},
    {"R21NegativeLimitIsZero", [](H& h) { h.addLoss(H::kRuc, "1999", 10); h.earn("100"); h.set({{108, "(300)"}}); h.investAssisted("1"); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 0"}, false},
    // The assets grow with them, so that the totals still balance.
    {"R22IncomeStatement", [](H& h) { h.set({{354, "5"}, {454, "5"}, {300, "1,005"}, {400, "1,005"}}); },
     {"Si existe la casilla 354 ó 355 debe existir información en el Estado de Ganancias y Perdidas"}, false},
    {"R23Inflation", [](H& h) { h.set({{481, "10"}}); },
     {"Si ingresa información en las casilla 481 ó 483, el valor total del activo de la columna "
      "'valor histórico' debe ser diferente al valor total de la columna 'valor ajustado'"}, false},
    // Without assets the totals cannot balance either.
    {"R24AdjustedAssets", [](H& h) { h.set({{300, ""}, {400, ""}, {301, ""}, {401, ""}}); },
     {"Ingrese información en el Activo", "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)", "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)"}, false},
    {"R24BlankIsNotEmpty", [](H& h) { h.set({{300, ""}, {400, " "}, {301, ""}, {401, ""}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)", "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)", "Ingrese valor en las casillas 300 y 400"}, false},
    {"R25Liabilities", [](H& h) { h.set({{331, ""}, {431, ""}, {344, "1,005"}, {444, "1,005"}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio"}, false},
    {"R25Equity", [](H& h) { h.set({{344, ""}, {444, ""}, {331, "1,005"}, {431, "1,005"}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio"}, false},
    {"R25BothOnce", [](H& h) { h.set({{331, ""}, {431, ""}, {344, ""}, {444, ""}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio", "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)", "El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)"}, false},
    {"R26Historic", [](H& h) { h.set({{344, "994"}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)"}, false},
    {"R27Adjusted", [](H& h) { h.set({{444, "994"}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)"}, false},
    {"R28ZeroIsFilled", [](H& h) { h.set({{302, "0"}}); },
     {"Ingrese valor en las casillas 302 y 402"}, false},
    {"R28TwoPairs", [](H& h) { h.set({{402, "1"}, {400, "999"}, {350, "7"}, {344, "993"}}); },
     {"Ingrese valor en las casillas 302 y 402", "Ingrese valor en las casillas 350 y 450"}, false},
    {"R29Missing", [](H& h) { h.set({{353, "1"}, {344, "1,001"}}); },
     {"Ingrese valor en las casillas 353 y (452 o 453)"}, false},
    // A stability agreement leaves the tax to the user, who leaves it empty.
    {"R30Box113", [](H& h) { h.typeTax(""); }, {"Debe ingresar valor en la casilla 113"}, false},
    {"R31Payment", [](H& h) { h.pay("X"); }, {"Indique la forma de pago."}, false},
    {"R32Box180", [](H& h) { h.set({{180, " "}}); }, {"Ingrese el importe a pagar (casilla 180)"}, false},
    {"R33Ruc203", [](H& h) { h.openInvestments(); h.set({{201, "20"}, {205, "10"}}); }, {"Ingrese el número de RUC (casilla 203)"}, false},
    {"R34BothAgrarianOnce", [](H& h) { h.openInvestments(); h.set({{203, "20500012341"}, {204, "20600000013"}}); }, {kInvestedAmount}, false},
    {"R35Ruc204", [](H& h) { h.openInvestments(); h.set({{201, "20"}, {206, "10"}}); }, {"Ingrese el número de RUC (casilla 204)"}, false},
    {"R36Ruc231", [](H& h) { h.openInvestments(); h.set({{230, "20"}, {234, "10"}}); }, {"Ingrese el número de RUC (casilla 231)"}, false},
    {"R37Amazon", [](H& h) { h.openInvestments(); h.set({{231, "20500012341"}}); }, {kInvestedAmount}, false},
    {"R38Ruc232", [](H& h) { h.openInvestments(); h.set({{230, "20"}, {235, "10"}}); }, {"Ingrese el número de RUC (casilla 232)"}, false},
    {"R39Representative", [](H& h) { h.set({{226, ""}}); }, {"Ingrese los datos del Representante Legal"}, false},
    // Credits above the tax leave a balance in favour (138).
    {"R40CreditBalance", [](H& h) { h.set({{127, "(100)"}}); },
     {"Tiene saldo a favor, indique la opción en la casilla 137"}, false},
    {"R41R42OnlyAreComplete", [](H& h) { h.set({{208, "20500012341"}}); },
     {"Debe ingresar el código de la zona de colegiatura del contador",
      "Debe Ingresar el Nro. C.P.C. o el Nro. I.C.P. del contador"}, true},
    {"R41R42NotFor26", [](H& h) { h.pick(h.form->CmbZona, "EXTRANJERO"); }, {}, true},
    {"R41R42NotFor211Alone", [](H& h) { h.set({{211, "123"}}); }, {}, true},
    {"R43Participation", [](H& h) { for (int r = 0; r < 3; ++r) h.fillPartner(r); h.set({{265, "50"}, {266, "30.5"}, {267, "20"}}); },
     {"La suma de porcentajes de participación de los socios no puede ser mayor a 100%"}, false},
    {"R43Hundred", [](H& h) { for (int r = 0; r < 2; ++r) h.fillPartner(r); h.set({{265, "50"}, {266, "50"}}); },
     {}, true},
    {"R44Losses", [](H& h) { h.showLosses(); },
     {"Debe ingresar información de pérdida tributaria compensable de ejercicios anteriores"}, false},
    {"R44HiddenReadsNothing", [](H& h) { h.addLoss(H::kRuc, "1999", 10); }, {}, true},
    {"R44OtherTaxpayerRows", [](H& h) { h.showLosses(); h.addLoss(H::kOtherRuc, "1999", 10); },
     {"Debe ingresar información de pérdida tributaria compensable de ejercicios anteriores"}, false},
    {"R45HistoricAssets", [](H& h) { h.set({{300, ""}, {301, ""}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)", "Ingrese valor en las casillas 300 y 400", "Ingrese valor en las casillas 301 y 401"}, false},
    {"R46HistoricLiabilities", [](H& h) { h.set({{331, ""}, {344, "1,005"}}); }, {"Ingrese valor en las casillas 331 y 431"}, false},
    {"R47HistoricEquity", [](H& h) { h.set({{344, ""}, {331, "1,005"}}); }, {"Ingrese valor en las casillas 344 y 444"}, false},
    {"R48ChequeBankXX", [](H& h) { h.pay("C", "XX", "123"); }, {}, false},
    {"R48ChequeNumberZero", [](H& h) { h.pay("C", "01", "0"); }, {}, false},
    {"R48ChequeComplete", [](H& h) { h.pay("C", "01", "123"); }, {}, true},
    {"R49AgrarianDate", [](H& h) { h.answer(h.form->OptAgraria, 1); h.fill(h.form->MkePeriodo, "15/06/1999"); }, {}, false},
    {"R49AgrarianDateGood", [](H& h) { h.answer(h.form->OptAgraria, 1); h.fill(h.form->MkePeriodo, "15/06/2000"); }, {}, true},
    {"R50PartnerRow", [](H& h) { h.pick(*h.partnerTypes[2], "01"); }, {}, false},
    {"R50PartnerRowComplete", [](H& h) { h.fillPartner(4); }, {}, true},
    // A foreign partner: the form closes the document and the birth date.
    {"R50DisabledFieldsNotNeeded", [](H& h) {
         // Row 1 becomes a partner of type "04". The remaining settings fill only what the form
         // leaves open for such a partner, and the case still expects completeness.
         h.pick(*h.partnerTypes[1], "04");
         h.fill(h.form->TxtAccion[11], "SMITH JOHN");
         h.pick(*h.countries[1], "9249");
         // Row 1's participation (box 266) keeps the partners' total at or below 100%, so rule 43
         // stays quiet.
         h.set({{266, "20"}});
         h.fill(*h.dateMasks[6], "01/01/1999");
     }, {}, true},
};

// Combines the validation fixture with a case parameter, so that each catalogue entry runs on its
// own fresh fixture.
class Rules : public H, public testing::WithParamInterface<RuleCase> {};

// Runs the report once and requires exactly the case's lines. The flag must be 1 when any line was
// written and 0 otherwise.
TEST_P(Rules, ReportLinesAndCompleteness) {
    const RuleCase& c = GetParam();
    H& h = *this;
    h.setValid();
    c.spoil(h);
    h.v->ValidaDeclaracion();
    EXPECT_EQ(h.mensLines(), c.lines);
    EXPECT_EQ(h.state().gInconsistencia, c.lines.empty() ? 0 : 1);
    {
        // The completeness test on a fresh run of the same declaration.
        h.reopen();
        // Reopening discards the earlier edits, so the valid state and the spoil are laid again
        // before completeness is asked on its own.
        h.setValid();
        c.spoil(h);
        EXPECT_EQ(h.v->DeclaracionCompleta(), c.complete);
    }
}

// Each instance is named after its case, so every name in kCases must be unique and be a valid
// test name.
INSTANTIATE_TEST_SUITE_P(Catalogue, Rules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

// Every rule from 1 to 50 is found by its number as a string, and exactly rules 45 and up belong
// to the completeness scope. Rule 28 checks 40 box pairs and rule 29 checks 8 triples. The
// completeness order names only rules that exist and never 41 or 42, which is why
// R41R42OnlyAreComplete writes lines yet expects true.
TEST(RuleCatalogue, EveryRuleOnceWithItsRunners) {
    for (int n = 1; n <= 50; ++n) {
        const auto* rule = declaration::findRule(std::to_string(n));
        ASSERT_NE(rule, nullptr) << n;
        EXPECT_EQ(rule->number, n);
        EXPECT_EQ(rule->scope == declaration::RuleScope::Completeness, n >= 45) << n;
    }
    EXPECT_EQ(declaration::rule28Pairs().size(), 40u);
    EXPECT_EQ(declaration::rule29Triples().size(), 8u);
    for (auto id : declaration::completenessOrder()) {
        ASSERT_NE(declaration::findRule(id), nullptr) << id;
        EXPECT_NE(id, "41");
        EXPECT_NE(id, "42");
    }
}

// Only the questions, the payment and the telephone are answered. Every other rule passes on an
// empty form, and the four that need data report in catalogue order.
TEST_F(EmptyForm, FailsTheEmptinessRulesOnly) {
    H& h = *this;
    h.pay("E");
    h.answer(h.form->OptDomiciliado, 1);
    h.answer(h.form->OptAgraria, 0);
    h.answer(h.form->OptTipoCont, 0);
    h.answer(h.form->OptConvEstab, 0);
    h.fill(h.form->TxtTelefono, "4411234");
    h.answer(h.form->OptLeyAmazonia, 0);
    h.answer(h.form->OptUbicAmazonia, 0);
    h.v->ValidaDeclaracion();
    EXPECT_EQ(h.mensLines(), (Lines{"Ingrese información en el Activo",
                                    "Ingrese información en el Pasivo y/o Patrimonio",
                                    "Ingrese el importe a pagar (casilla 180)",
                                    "Ingrese los datos del Representante Legal"}));
}

// ValidaPar with its last argument false fails and raises the flag, but it leaves gMensajeRegla
// untouched.
TEST_F(PairRules, FailuresRaiseTheFlagAlsoWithoutMessage) {
    H& h = *this;
    h.set({{300, "0"}});
    h.state().gMensajeRegla = "before";
    EXPECT_FALSE(h.v->reader().ValidaPar(300, 400, false));
    EXPECT_EQ(h.state().gInconsistencia, 1);
    EXPECT_EQ(h.state().gMensajeRegla, "before");
    // The flag is cleared so that the second check can be seen to raise it again.
    h.state().gInconsistencia = 0;
    h.set({{352, "1"}});
    // With its flag true, ValidaParAlterno sets the message, which names the box given last (453)
    // first inside the parentheses.
    EXPECT_FALSE(h.v->reader().ValidaParAlterno(352, 452, true, 453));
    EXPECT_EQ(h.state().gMensajeRegla, "Ingrese valor en las casillas 352 y (453 o 452)");
    EXPECT_EQ(h.state().gInconsistencia, 1);
}

}  // namespace
