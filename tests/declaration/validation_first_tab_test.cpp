/*
 * Drives ValidaContForm1, the first tab's checks taken in screen order. Each case changes a valid
 * declaration and names the row that must stop it (0 when the tab may be left), the single
 * critical message titled with the form's caption, the inner tab in front and the focused control.
 * Before the call, the test puts the user on another tab with the hourglass pointer. A stop must
 * bring tab 0 back and reset the pointer, and a pass must leave both alone. runFirstTabChecks is
 * then asked for the same row number. amazonRegime, agrarian and newDeclaration build the answered
 * states that several cases share.
 */
#include <gtest/gtest.h>

#include <functional>

#include "declaration/valida_cont_form1.h"
#include "platform/forms/platform.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;

// The Amazonia regime answered in full, with its tab shown.
void amazonRegime(H& h) {
    // "Si" to the law closes the location question.
    h.answer(h.form->OptLeyAmazonia, 1);
    h.answer(h.form->OptDomFiscal, 1);
    h.answer(h.form->OptZona, 0);
    h.chooseUbigeo("150101");
    // Each of these texts is emptied by one of R18 to R22, so all must be filled for
    // AmazoniaComplete to pass.
    h.fill(h.form->TxtOfReg, "LIMA");
    h.fill(h.form->TxtFicha, "11");
    h.fill(h.form->TxtFolio, "22");
    h.fill(h.form->TxtAsiento, "33");
    h.fill(h.form->TxtActFijAmazonia, "1000");
}

// "Si" to the agrarian question, on its page of SSTab2.
void agrarian(H& h) {
    // The page is set before answering, which is why the R5 cases expect SSTab2 on 1.
    h.form->SSTab2.setTab(1);
    h.answer(h.form->OptAgraria, 1);
}

// A new declaration, valid, on the first tab: its taxpayer chosen (one
// with a stored declaration when `stored`), or none.
void newDeclaration(H& h, bool choose, bool stored = false) {
    // Tabs are reset and messages cleared after the taxpayer is chosen and the form made valid, so
    // the case starts like the others.
    h.openNew();
    if (choose) h.chooseTaxpayer(H::kRuc, stored);
    h.setValid();
    h.form->SSTab1.setTab(0);
    h.form->SSTab2.setTab(0);
    h.platform.clearMessages();
}

struct FirstTabCase {
    const char* name;
    std::function<void(H&)> setup;
    int row;               // 0: the tab may be left
    std::string message;
    int innerTab;          // SSTab2, on 0 before
    std::string focus;     // TxtTelefono before
};

// The phone needs six characters, and six blanks fail like five characters. The 2847 order number
// needs eight characters, a trailing blank counting. Several cases show a closed question never
// asks: not domiciled, "No" to the agrarian question with a bad date, and Amazonia hidden by "Si"
// to the agrarian question. With two problems, only the first in screen order is reported.
const FirstTabCase kCases[] = {
    {"Valid", [](H&) {}, 0, "", 0, "TxtTelefono"},
    {"ValidNewDeclaration", [](H& h) { newDeclaration(h, true); }, 0, "", 0, "TxtTelefono"},
    {"StoredSkipsRows1And3", [](H& h) { h.form->sDeclNueva = "N"; }, 0, "", 0, "TxtTelefono"},
    {"R1NoTaxpayer", [](H& h) { newDeclaration(h, false); }, 1,
     "Debe seleccionar un Contribuyente.", 0, "CmbRuc"},
    {"R2FiveCharacters", [](H& h) { h.fill(h.form->TxtTelefono, "12345"); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
    {"R2SixBlanks", [](H& h) { h.fill(h.form->TxtTelefono, "      "); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
    {"R2SixCharactersPass", [](H& h) { h.fill(h.form->TxtTelefono, "123456"); }, 0, "", 0, "TxtTelefono"},
    {"R3DeclarationExists", [](H& h) { newDeclaration(h, true, true); }, 3,
     "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija "
     "otro contribuyente.", 0, "CmbRuc"},
    {"R4Agrarian", [](H& h) { h.answer(h.form->OptAgraria, -1); }, 4,
     "Indique si esta acogido o no a la ley de prom. agraria.", 0, "CmdCancelar"},
    // Not domiciled: the form clears and closes the agrarian question.
    {"R4R5DisabledUnanswered", [](H& h) { h.answer(h.form->OptDomiciliado, 0); },
     0, "", 0, "TxtTelefono"},
    // Answered on the agrarian question's page, which stays in front.
    {"R5EmptyDate", [](H& h) { agrarian(h); }, 5, "Registre la fecha correctamente.", 1, "MkePeriodo"},
    {"R5NoCalendarDay", [](H& h) { agrarian(h); h.fill(h.form->MkePeriodo, "31/02/2000"); }, 5,
     "Registre la fecha correctamente.", 1, "MkePeriodo"},
    {"R5OutOfYear", [](H& h) { agrarian(h); h.fill(h.form->MkePeriodo, "31/12/1999"); }, 5,
     "Registre la fecha correctamente.", 1, "MkePeriodo"},
    {"R5NoIgnoresTheDate", [](H& h) { h.answer(h.form->OptAgraria, 1); h.fill(h.form->MkePeriodo, "31/02/2000"); h.answer(h.form->OptAgraria, 0); }, 0, "", 0, "TxtTelefono"},
    {"R6Rectifies", [](H& h) { h.answer(h.form->OptRectifica, -1); }, 6,
     "Indique si la presente declaración rectifica o sustituye a otra.", 0, "CmdCancelar"},
    {"R7Exoneration", [](H& h) { h.answer(h.form->OptTipoCont, -1); }, 7,
     "Indique si esta exonerado totalmente del impuesto a la renta.", 1, "CmdCancelar"},
    {"R8LegalBasis", [](H& h) { h.answer(h.form->OptTipoCont, 1); h.fill(h.form->TxtNumOrdenF2847, "12345678"); }, 8,
     "Ingrese la base legal.", 1, "TxtBaseLegal"},
    {"R9SevenCharacters", [](H& h) { h.answer(h.form->OptTipoCont, 1); h.fill(h.form->TxtBaseLegal, "L"); h.fill(h.form->TxtNumOrdenF2847, "1234567"); },
     9, "Ingrese correctamente el número de orden del formulario 2847.", 1, "TxtNumOrdenF2847"},
    {"R9EightWithBlankPass", [](H& h) { h.answer(h.form->OptTipoCont, 1); h.fill(h.form->TxtBaseLegal, "L"); h.fill(h.form->TxtNumOrdenF2847, "1234567 "); },
     0, "", 0, "TxtTelefono"},
    {"R10Domicile", [](H& h) { h.answer(h.form->OptDomiciliado, -1); }, 10, "Indique la condición de domicilio..",
     1, "CmdCancelar"},
    {"R11Stability", [](H& h) { h.answer(h.form->OptConvEstab, -1); }, 11,
     "Indique si tiene o no convenio de estabilidad.", 0, "CmdCancelar"},
    {"R12Order2561", [](H& h) { h.answer(h.form->OptConvEstab, 1); h.fill(h.form->TxtNumOrdenF2561, "1234567"); h.form->SSTab2.setTab(1); },
     12, "Registre correctamente el número de orden del formulario 2561.", 1, "TxtNumOrdenF2561"},
    // "Si" to the agrarian question hides the Amazonia tab.
    {"HiddenAmazoniaNeverAsks", [](H& h) { amazonRegime(h); h.answer(h.form->OptAgraria, 1); h.fill(h.form->MkePeriodo, "15/06/2000"); h.answer(h.form->OptLeyAmazonia, -1); },
     0, "", 0, "TxtTelefono"},
    {"R13Law", [](H& h) { amazonRegime(h); h.answer(h.form->OptLeyAmazonia, -1); }, 13,
     "Señale si tiene acogimiento a la ley de amazonía.", 2, "CmdCancelar"},
    {"R14Location", [](H& h) { amazonRegime(h); h.answer(h.form->OptLeyAmazonia, 0); h.answer(h.form->OptUbicAmazonia, -1); }, 14,
     "Señale si esta ubicado en la amazonía.", 2, "CmdCancelar"},
    {"BothNoEndsBeforeFiscalDomicile", [](H& h) { amazonRegime(h); h.answer(h.form->OptLeyAmazonia, 0); h.answer(h.form->OptUbicAmazonia, 0); h.answer(h.form->OptDomFiscal, -1); },
     0, "", 0, "TxtTelefono"},
    {"R15FiscalDomicile", [](H& h) { amazonRegime(h); h.answer(h.form->OptDomFiscal, -1); }, 15,
     "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar donde "
     "tiene su administración y contabilidad.", 2, "CmdCancelar"},
    {"FiscalDomicileNoEnds", [](H& h) { amazonRegime(h); h.answer(h.form->OptDomFiscal, 0); h.answer(h.form->OptZona, -1); },
     0, "", 0, "TxtTelefono"},
    {"R16Zone", [](H& h) { amazonRegime(h); h.answer(h.form->OptZona, -1); }, 16,
     "Señale la zona a la que corresponde su domicilio.", 2, "CmdCancelar"},
    // Another zone drops the ubigeo chosen for the first.
    {"R17Ubigeo", [](H& h) { amazonRegime(h); h.answer(h.form->OptZona, 1); }, 17,
     "Señale el ubigeo al que corresponde su zona.", 2, "CmdZona1"},
    {"R18", [](H& h) { amazonRegime(h); h.fill(h.form->TxtOfReg, ""); }, 18, "Ingrese la oficina registral.", 2, "TxtOfReg"},
    {"R19", [](H& h) { amazonRegime(h); h.fill(h.form->TxtFicha, ""); }, 19, "Ingrese el tomo o ficha.", 2, "TxtFicha"},
    {"R20", [](H& h) { amazonRegime(h); h.fill(h.form->TxtFolio, ""); }, 20, "Ingrese el folio.", 2, "TxtFolio"},
    {"R21", [](H& h) { amazonRegime(h); h.fill(h.form->TxtAsiento, ""); }, 21, "Ingrese el asiento.", 2, "TxtAsiento"},
    {"R22", [](H& h) { amazonRegime(h); h.fill(h.form->TxtActFijAmazonia, ""); }, 22,
     "Monto de activos fijos al 31/12/2000 ubicados en la Amazonia.", 2, "TxtActFijAmazonia"},
    {"AmazoniaComplete", [](H& h) { amazonRegime(h); }, 0, "", 0, "TxtTelefono"},
    {"OnlyTheFirstOfSeveral", [](H& h) { h.fill(h.form->TxtTelefono, ""); h.answer(h.form->OptRectifica, -1); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
};

class FirstTab : public H, public testing::WithParamInterface<FirstTabCase> {};

TEST_P(FirstTab, ChecksInScreenOrder) {
    const FirstTabCase& c = GetParam();
    H& h = *this;
    h.setValid();
    h.form->SSTab1.setTab(0);
    h.form->SSTab2.setTab(0);
    // Each setup starts from a valid form with both tab strips on page 0.
    c.setup(h);
    // What the fields said while being typed was seen.
    h.platform.clearMessages();
    // Focus, SSTab1 on 3 and the hourglass stand for the user leaving the tab, giving a known
    // state to compare with afterwards.
    h.form->TxtTelefono.setFocus();
    h.form->SSTab1.setTab(3);  // the user clicked another tab
    h.platform.setMousePointer(forms::vbHourglass);

    // The return is true exactly for the cases with row 0.
    EXPECT_EQ(h.v->ValidaContForm1(), c.row == 0);
    if (c.row == 0) {
        EXPECT_TRUE(h.platform.messages().empty());
        EXPECT_EQ(h.form->SSTab1.tab(), 3);
        EXPECT_EQ(h.platform.mousePointer(), forms::vbHourglass);
    } else {
        ASSERT_EQ(h.platform.messages().size(), 1u);
        EXPECT_EQ(h.platform.lastMessage().prompt, c.message);
        EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
        EXPECT_EQ(h.platform.lastMessage().title, h.form->caption());
        EXPECT_EQ(h.form->SSTab1.tab(), 0);
        EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
        // Cross-checks that the reader-level run stops at the same row the form reported.
        EXPECT_EQ(declaration::runFirstTabChecks(h.v->reader()), c.row);
    }
    // R12's setup puts SSTab2 on page 1 itself, so the inner tab is not compared for that row.
    if (c.row != 12) {
        EXPECT_EQ(h.form->SSTab2.tab(), c.innerTab);
    }
    // Passing cases expect focus to stay on TxtTelefono, where the test put it.
    EXPECT_EQ(h.focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstTab, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FirstTabCase>& i) { return std::string(i.param.name); });

}  // namespace
