#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "declaration/consistency_rules.h"
#include "validation_harness.h"

namespace {

using valtest::ValidationHarness;
using H = ValidationHarness;
using Lines = std::vector<std::string>;

const std::string kTel = "Ingrese su número de teléfono o un número de referencia";
const std::string kMonto = "Ingrese el Monto Invertido";

struct RuleCase {
    const char* name;
    std::function<void(H&)> spoil;
    Lines lines;      // what the report writes
    bool complete;    // the completeness test's answer
};

void amazonia(H& h) {
    h.SSTab2.setTabVisible(2, true);
    H::answer(h.OptUbicAmazonia, 1);
    H::answer(h.OptDomFiscal, 1);
    h.TxtOfReg.setText("LIMA");
    h.TxtFicha.setText("11");
    h.TxtFolio.setText("22");
    h.TxtAsiento.setText("33");
    h.TxtActFijAmazonia.setText("1000");
}

const RuleCase kCases[] = {
    {"AllPass", [](H&) {}, {}, true},
    {"R1TelephoneEmpty", [](H& h) { h.TxtTelefono.setText(""); }, {kTel}, false},
    {"R2TelephoneShort", [](H& h) { h.TxtTelefono.setText("12345"); }, {kTel}, false},
    {"R1R2TelephoneOfBlanks", [](H& h) { h.TxtTelefono.setText("   "); }, {kTel, kTel}, false},
    {"R3Agrarian", [](H& h) { H::answer(h.OptAgraria, -1); },
     {"Indique si esta acogido o no a la ley de prom. agraria"}, false},
    {"R3AgrarianDisabled", [](H& h) { H::answer(h.OptAgraria, -1); h.OptAgraria[0].setEnabled(false); },
     {}, true},
    {"R4AgrarianDate", [](H& h) { H::answer(h.OptAgraria, 1); },
     {"Registre la fecha de presentación del formulario 4713"}, false},
    {"R5Exoneration", [](H& h) { H::answer(h.OptTipoCont, -1); },
     {"Indique si esta exonerado totalmente del impuesto a la renta."}, false},
    {"R6LegalBasis", [](H& h) { H::answer(h.OptTipoCont, 1); h.TxtNumOrdenF2847.setText("12345678"); },
     {"Registre la base legal."}, false},
    {"R7Order2847", [](H& h) { H::answer(h.OptTipoCont, 1); h.TxtBaseLegal.setText("L"); h.TxtNumOrdenF2847.setText("1234567"); },
     {"Registre correctamente el número de orden del formulario 2847."}, false},
    {"R8Stability", [](H& h) { H::answer(h.OptConvEstab, -1); },
     {"Especifique si tiene convenio de estabilidad."}, false},
    {"R9Order2561", [](H& h) { H::answer(h.OptConvEstab, 1); h.TxtNumOrdenF2561.setText("        "); },
     {"Registre correctamente el número de orden del formulario 2561"}, false},
    {"R10Domicile", [](H& h) { H::answer(h.OptDomiciliado, -1); h.OptDomiciliado[0].setEnabled(false); },
     {"Indique la condición de domicilio."}, false},
    {"R11Box124", [](H& h) { h.set({{110, "1,000"}, {113, "300"}, {124, "500"}}); },
     {"La cas. 124 no debe ser mayor que la tasa media del Contribuyente: 30"}, false},
    {"R12Ubigeo", [](H& h) { H::answer(h.OptZona, 0); }, {"Registre el Ubigeo"}, false},
    {"R13Location", [](H& h) { amazonia(h); H::answer(h.OptUbicAmazonia, -1); },
     {"Señale si esta ubicado en la amazonía"}, false},
    {"R14Law", [](H& h) { amazonia(h); H::answer(h.OptUbicAmazonia, 0); },
     {"Señale si esta ubicado en la amazonia"}, false},
    {"R15FiscalDomicile", [](H& h) { amazonia(h); H::answer(h.OptDomFiscal, -1); },
     {"Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar "
      "donde tiene su administración y contabilidad."}, false},
    {"R16To20AllBlank", [](H& h) {
         amazonia(h);
         for (auto* t : {&h.TxtOfReg, &h.TxtFicha, &h.TxtFolio, &h.TxtAsiento, &h.TxtActFijAmazonia})
             t->setText(" ");
     },
     {"Ingrese la oficina registral de registros publicos", "Ingrese el tomo o ficha de registros publicos",
      "Ingrese el folio de registros publicos", "Ingrese el asiento de registros publicos",
      "Ingrese el monto de activos fijos ubicados en la amazonía"}, false},
    {"R16To20NotWhenDomicileNo", [](H& h) { amazonia(h); H::answer(h.OptDomFiscal, 0); h.TxtFolio.setText(""); },
     {}, true},
    {"R21Box150", [](H& h) { h.set({{106, "1,000"}, {108, "(300)"}, {150, "141"}}); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 140"}, false},
    {"R21Box150AtLimit", [](H& h) { h.set({{106, "1,000"}, {108, "(300)"}, {150, "140"}}); }, {}, true},
    {"R21LimitWithDecimals", [](H& h) { h.set({{106, "1,000,001"}, {150, "200,001"}}); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 200000.2"}, false},
    {"R21NegativeLimitIsZero", [](H& h) { h.set({{106, "100"}, {108, "(300)"}, {150, "1"}}); },
     {"El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : monto = 0"}, false},
    {"R22IncomeStatement", [](H& h) { h.set({{354, "5"}, {454, "5"}}); },
     {"Si existe la casilla 354 ó 355 debe existir información en el Estado de Ganancias y Perdidas"}, false},
    {"R23Inflation", [](H& h) { h.set({{481, "10"}}); },
     {"Si ingresa información en las casilla 481 ó 483, el valor total del activo de la columna "
      "'valor histórico' debe ser diferente al valor total de la columna 'valor ajustado'"}, false},
    {"R24AdjustedAssets", [](H& h) { h.set({{300, ""}, {400, ""}, {301, ""}, {401, ""}}); },
     {"Ingrese información en el Activo"}, false},
    {"R24BlankIsNotEmpty", [](H& h) { h.set({{300, ""}, {400, " "}, {301, ""}, {401, ""}}); },
     {"Ingrese valor en las casillas 300 y 400"}, false},
    {"R25Liabilities", [](H& h) { h.set({{331, ""}, {431, ""}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio"}, false},
    {"R25Equity", [](H& h) { h.set({{344, ""}, {444, ""}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio"}, false},
    {"R25BothOnce", [](H& h) { h.set({{331, ""}, {431, ""}, {344, ""}, {444, ""}}); },
     {"Ingrese información en el Pasivo y/o Patrimonio"}, false},
    {"R26Historic", [](H& h) { h.set({{358, "999"}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Histórico)"}, false},
    {"R27Adjusted", [](H& h) { h.set({{458, "999"}}); },
     {"El Total Activo debe ser igual a Total Pasivo + Patrimonio  (Ajustado)"}, false},
    {"R28ZeroIsFilled", [](H& h) { h.set({{302, "0"}}); },
     {"Ingrese valor en las casillas 302 y 402"}, false},
    {"R28TwoPairs", [](H& h) { h.set({{402, "1"}, {350, "7"}}); },
     {"Ingrese valor en las casillas 302 y 402", "Ingrese valor en las casillas 350 y 450"}, false},
    {"R29OnlyOne", [](H& h) { h.set({{352, "1"}, {452, "1"}, {453, "1"}}); },
     {"Solo debe Ingresar valor en una de las dos casillas (453 o 452)"}, false},
    {"R29Missing", [](H& h) { h.set({{353, "1"}}); },
     {"Ingrese valor en las casillas 353 y (452 o 453)"}, false},
    {"R30Box113", [](H& h) { h.set({{113, ""}}); }, {"Debe ingresar valor en la casilla 113"}, false},
    {"R31Payment", [](H& h) { h.pago.formapago = "X"; }, {"Indique la forma de pago."}, false},
    {"R32Box180", [](H& h) { h.set({{180, " "}}); }, {"Ingrese el importe a pagar (casilla 180)"}, false},
    {"R33Ruc203", [](H& h) { h.set({{201, "20"}, {205, "10"}}); }, {"Ingrese el número de RUC (casilla 203)"}, false},
    {"R34BothAgrarianOnce", [](H& h) { h.set({{203, "20500012341"}, {204, "20600000013"}}); }, {kMonto}, false},
    {"R35Ruc204", [](H& h) { h.set({{201, "20"}, {206, "10"}}); }, {"Ingrese el número de RUC (casilla 204)"}, false},
    {"R36Ruc231", [](H& h) { h.set({{230, "20"}, {234, "10"}}); }, {"Ingrese el número de RUC (casilla 231)"}, false},
    {"R37Amazon", [](H& h) { h.set({{231, "20500012341"}}); }, {kMonto}, false},
    {"R38Ruc232", [](H& h) { h.set({{230, "20"}, {235, "10"}}); }, {"Ingrese el número de RUC (casilla 232)"}, false},
    {"R39Representative", [](H& h) { h.set({{226, ""}}); }, {"Ingrese los datos del Representante Legal"}, false},
    {"R40CreditBalance", [](H& h) { h.set({{138, "100"}}); },
     {"Tiene saldo a favor, indique la opción en la casilla 137"}, false},
    {"R41R42OnlyAreComplete", [](H& h) { h.set({{208, "20500012341"}}); },
     {"Debe ingresar el código de la zona de colegiatura del contador",
      "Debe Ingresar el Nro. C.P.C. o el Nro. I.C.P. del contador"}, true},
    {"R41R42NotFor26", [](H& h) { h.set({{209, " 2 6"}}); }, {}, true},
    {"R41R42NotFor211Alone", [](H& h) { h.set({{211, "123"}}); }, {}, true},
    {"R43Participation", [](H& h) { for (int r = 0; r < 3; ++r) h.fillPartner(r); h.set({{265, "50"}, {266, "30.5"}, {267, "20"}}); },
     {"La suma de porcentajes de participación de los socios no puede ser mayor a 100%"}, false},
    {"R43Hundred", [](H& h) { for (int r = 0; r < 2; ++r) h.fillPartner(r); h.set({{265, "50"}, {266, "50"}}); },
     {}, true},
    {"R44Losses", [](H& h) { h.SSTab4.setTabVisible(2, true); },
     {"Debe ingresar información de pérdida tributaria compensable de ejercicios anteriores"}, false},
    {"R44HiddenReadsNothing", [](H& h) { h.addLoss(H::kRuc, "1999", 10); }, {}, true},
    {"R44OtherTaxpayerRows", [](H& h) { h.SSTab4.setTabVisible(2, true); h.addLoss(H::kOtherRuc, "1999", 10); },
     {"Debe ingresar información de pérdida tributaria compensable de ejercicios anteriores"}, false},
    {"R45HistoricAssets", [](H& h) { h.set({{300, ""}, {301, ""}}); },
     {"Ingrese valor en las casillas 300 y 400", "Ingrese valor en las casillas 301 y 401"}, false},
    {"R46HistoricLiabilities", [](H& h) { h.set({{331, ""}}); }, {"Ingrese valor en las casillas 331 y 431"}, false},
    {"R47HistoricEquity", [](H& h) { h.set({{344, ""}}); }, {"Ingrese valor en las casillas 344 y 444"}, false},
    {"R48ChequeBankXX", [](H& h) { h.pago = {"C", "XX", "123"}; }, {}, false},
    {"R48ChequeNumberZero", [](H& h) { h.pago = {"C", "01", "0"}; }, {}, false},
    {"R48ChequeComplete", [](H& h) { h.pago = {"C", "01", "123"}; }, {}, true},
    {"R49AgrarianDate", [](H& h) { H::answer(h.OptAgraria, 1); h.MkePeriodo.setText("15/06/1999"); }, {}, false},
    {"R49AgrarianDateGood", [](H& h) { H::answer(h.OptAgraria, 1); h.MkePeriodo.setText("15/06/2000"); }, {}, true},
    {"R50PartnerRow", [](H& h) { h.tipoSocio[2]->setText("01 PERSONA NATURAL"); }, {}, false},
    {"R50PartnerRowComplete", [](H& h) { h.fillPartner(4); }, {}, true},
    {"R50DisabledFieldsNotNeeded", [](H& h) {
         h.fillPartner(1);
         h.tipoDoc[1]->setText("");
         h.tipoDoc[1]->setEnabled(false);
         h.boxes.setText(251, "");
         h.boxes(251).setEnabled(false);
         h.masks[1]->setText("");
         h.masks[1]->setEnabled(false);
     }, {}, true},
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, ReportLinesAndCompleteness) {
    const RuleCase& c = GetParam();
    {
        ValidationHarness h;
        h.setValid();
        c.spoil(h);
        h.v->ValidaDeclaracion();
        EXPECT_EQ(h.mensLines(), c.lines);
        EXPECT_EQ(h.app.gInconsistencia, c.lines.empty() ? 0 : 1);
    }
    {
        ValidationHarness h;
        h.setValid();
        c.spoil(h);
        EXPECT_EQ(h.v->DeclaracionCompleta(), c.complete);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Rules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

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

TEST(RuleCatalogue, EmptyFormFailsTheEmptinessRulesOnly) {
    ValidationHarness h;
    h.pago.formapago = "E";
    H::answer(h.OptAgraria, 0);
    H::answer(h.OptTipoCont, 0);
    H::answer(h.OptConvEstab, 0);
    H::answer(h.OptDomiciliado, 1);
    h.TxtTelefono.setText("4411234");
    h.SSTab2.setTabVisible(2, false);
    h.SSTab4.setTabVisible(2, false);
    h.v->ValidaDeclaracion();
    EXPECT_EQ(h.mensLines(), (Lines{"Ingrese información en el Activo",
                                    "Ingrese información en el Pasivo y/o Patrimonio",
                                    "Debe ingresar valor en la casilla 113",
                                    "Ingrese el importe a pagar (casilla 180)",
                                    "Ingrese los datos del Representante Legal"}));
}

TEST(PairRules, FailuresRaiseTheFlagAlsoWithoutMessage) {
    ValidationHarness h;
    h.set({{300, "0"}});
    h.state.gMensajeRegla = "before";
    EXPECT_FALSE(h.v->reader().ValidaPar(300, 400, false));
    EXPECT_EQ(h.app.gInconsistencia, 1);
    EXPECT_EQ(h.state.gMensajeRegla, "before");
    h.app.gInconsistencia = 0;
    h.set({{352, "1"}});
    EXPECT_FALSE(h.v->reader().ValidaParAlterno(352, 452, true, 453));
    EXPECT_EQ(h.state.gMensajeRegla, "Ingrese valor en las casillas 352 y (453 o 452)");
    EXPECT_EQ(h.app.gInconsistencia, 1);
}

}  // namespace
