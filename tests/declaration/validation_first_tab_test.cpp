#include <gtest/gtest.h>

#include <functional>

#include "declaration/valida_cont_form1.h"
#include "platform/forms/platform.h"
#include "validation_harness.h"

namespace {

using valtest::ValidationHarness;
using H = ValidationHarness;

// The Amazonia regime answered in full, with its tab shown.
void amazonia(H& h) {
    h.SSTab2.setTabVisible(2, true);
    H::answer(h.OptLeyAmazonia, 1);
    H::answer(h.OptUbicAmazonia, 0);
    H::answer(h.OptDomFiscal, 1);
    H::answer(h.OptZona, 0);
    h.TxtUbigeo.setText("150101");
    h.TxtOfReg.setText("LIMA");
    h.TxtFicha.setText("11");
    h.TxtFolio.setText("22");
    h.TxtAsiento.setText("33");
    h.TxtActFijAmazonia.setText("1000");
}

void nueva(H& h, const char* declNueva) {
    h.iAccion = 0;
    h.CmbRuc.setText("20100070970   EMPRESA DEMO S.A.");
    h.sDeclNueva = declNueva;
}

struct FirstTabCase {
    const char* name;
    std::function<void(H&)> setup;
    int row;               // 0: the tab may be left
    std::string message;
    int innerTab;          // SSTab2, on 0 before
    std::string focus;     // TxtTelefono before
};

const FirstTabCase kCases[] = {
    {"Valid", [](H&) {}, 0, "", 0, "TxtTelefono"},
    {"ValidNewDeclaration", [](H& h) { nueva(h, "S"); }, 0, "", 0, "TxtTelefono"},
    {"StoredSkipsRows1And3", [](H& h) { h.sDeclNueva = "N"; }, 0, "", 0, "TxtTelefono"},
    {"R1NoTaxpayer", [](H& h) { nueva(h, ""); h.CmbRuc.setText("           EMPRESA"); }, 1,
     "Debe seleccionar un Contribuyente.", 0, "CmbRuc"},
    {"R2FiveCharacters", [](H& h) { h.TxtTelefono.setText("12345"); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
    {"R2SixBlanks", [](H& h) { h.TxtTelefono.setText("      "); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
    {"R2SixCharactersPass", [](H& h) { h.TxtTelefono.setText("123456"); }, 0, "", 0, "TxtTelefono"},
    {"R3DeclarationExists", [](H& h) { nueva(h, "N"); }, 3,
     "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija "
     "otro contribuyente.", 0, "CmbRuc"},
    {"R4Agrarian", [](H& h) { H::answer(h.OptAgraria, -1); }, 4,
     "Indique si esta acogido o no a la ley de prom. agraria.", 0, "CmdCancelar"},
    {"R4R5DisabledUnanswered", [](H& h) { H::answer(h.OptAgraria, -1); h.OptAgraria[0].setEnabled(false); h.OptAgraria[1].setEnabled(false); },
     0, "", 0, "TxtTelefono"},
    {"R5EmptyDate", [](H& h) { H::answer(h.OptAgraria, 1); }, 5, "Registre la fecha correctamente.", 0,
     "MkePeriodo"},
    {"R5NoCalendarDay", [](H& h) { H::answer(h.OptAgraria, 1); h.MkePeriodo.setText("31/02/2000"); }, 5,
     "Registre la fecha correctamente.", 0, "MkePeriodo"},
    {"R5OutOfYear", [](H& h) { H::answer(h.OptAgraria, 1); h.MkePeriodo.setText("31/12/1999"); }, 5,
     "Registre la fecha correctamente.", 0, "MkePeriodo"},
    {"R5NoIgnoresTheDate", [](H& h) { h.MkePeriodo.setText("31/02/2000"); }, 0, "", 0, "TxtTelefono"},
    {"R6Rectifies", [](H& h) { H::answer(h.OptRectifica, -1); }, 6,
     "Indique si la presente declaración rectifica o sustituye a otra.", 0, "CmdCancelar"},
    {"R7Exoneration", [](H& h) { H::answer(h.OptTipoCont, -1); }, 7,
     "Indique si esta exonerado totalmente del impuesto a la renta.", 1, "CmdCancelar"},
    {"R8LegalBasis", [](H& h) { H::answer(h.OptTipoCont, 1); h.TxtNumOrdenF2847.setText("12345678"); }, 8,
     "Ingrese la base legal.", 1, "TxtBaseLegal"},
    {"R9SevenCharacters", [](H& h) { H::answer(h.OptTipoCont, 1); h.TxtBaseLegal.setText("L"); h.TxtNumOrdenF2847.setText("1234567"); },
     9, "Ingrese correctamente el número de orden del formulario 2847.", 1, "TxtNumOrdenF2847"},
    {"R9EightWithBlankPass", [](H& h) { H::answer(h.OptTipoCont, 1); h.TxtBaseLegal.setText("L"); h.TxtNumOrdenF2847.setText("1234567 "); },
     0, "", 0, "TxtTelefono"},
    {"R10Domicile", [](H& h) { H::answer(h.OptDomiciliado, -1); }, 10, "Indique la condición de domicilio..",
     1, "CmdCancelar"},
    {"R11Stability", [](H& h) { H::answer(h.OptConvEstab, -1); }, 11,
     "Indique si tiene o no convenio de estabilidad.", 0, "CmdCancelar"},
    {"R12Order2561", [](H& h) { H::answer(h.OptConvEstab, 1); h.TxtNumOrdenF2561.setText("1234567"); h.SSTab2.setTab(1); },
     12, "Registre correctamente el número de orden del formulario 2561.", 1, "TxtNumOrdenF2561"},
    {"HiddenAmazoniaNeverAsks", [](H& h) { amazonia(h); h.SSTab2.setTabVisible(2, false); H::answer(h.OptLeyAmazonia, -1); },
     0, "", 0, "TxtTelefono"},
    {"R13Law", [](H& h) { amazonia(h); H::answer(h.OptLeyAmazonia, -1); }, 13,
     "Señale si tiene acogimiento a la ley de amazonía.", 2, "CmdCancelar"},
    {"R14Location", [](H& h) { amazonia(h); H::answer(h.OptLeyAmazonia, 0); H::answer(h.OptUbicAmazonia, -1); }, 14,
     "Señale si esta ubicado en la amazonía.", 2, "CmdCancelar"},
    {"BothNoEndsBeforeFiscalDomicile", [](H& h) { amazonia(h); H::answer(h.OptLeyAmazonia, 0); H::answer(h.OptUbicAmazonia, 0); H::answer(h.OptDomFiscal, -1); },
     0, "", 0, "TxtTelefono"},
    {"NeitherSiEnds", [](H& h) { amazonia(h); H::answer(h.OptLeyAmazonia, 0); H::answer(h.OptUbicAmazonia, -1); h.Frame21.setEnabled(false); H::answer(h.OptDomFiscal, -1); },
     0, "", 0, "TxtTelefono"},
    {"R15FiscalDomicile", [](H& h) { amazonia(h); H::answer(h.OptDomFiscal, -1); }, 15,
     "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar donde "
     "tiene su administración y contabilidad.", 2, "CmdCancelar"},
    {"FiscalDomicileNoEnds", [](H& h) { amazonia(h); H::answer(h.OptDomFiscal, 0); H::answer(h.OptZona, -1); },
     0, "", 0, "TxtTelefono"},
    {"R16Zone", [](H& h) { amazonia(h); H::answer(h.OptZona, -1); }, 16,
     "Señale la zona a la que corresponde su domicilio.", 2, "CmdCancelar"},
    {"R17Ubigeo", [](H& h) { amazonia(h); h.TxtUbigeo.setText(" "); }, 17,
     "Señale el ubigeo al que corresponde su zona.", 2, "CmdZona1"},
    {"R18", [](H& h) { amazonia(h); h.TxtOfReg.setText(""); }, 18, "Ingrese la oficina registral.", 2, "TxtOfReg"},
    {"R19", [](H& h) { amazonia(h); h.TxtFicha.setText(""); }, 19, "Ingrese el tomo o ficha.", 2, "TxtFicha"},
    {"R20", [](H& h) { amazonia(h); h.TxtFolio.setText(""); }, 20, "Ingrese el folio.", 2, "TxtFolio"},
    {"R21", [](H& h) { amazonia(h); h.TxtAsiento.setText(""); }, 21, "Ingrese el asiento.", 2, "TxtAsiento"},
    {"R22", [](H& h) { amazonia(h); h.TxtActFijAmazonia.setText(""); }, 22,
     "Monto de activos fijos al 31/12/2000 ubicados en la Amazonia.", 2, "TxtActFijAmazonia"},
    {"AmazoniaComplete", [](H& h) { amazonia(h); }, 0, "", 0, "TxtTelefono"},
    {"OnlyTheFirstOfSeveral", [](H& h) { h.TxtTelefono.setText(""); H::answer(h.OptRectifica, -1); }, 2,
     "Ingrese su número de teléfono o un número de referencia.", 0, "TxtTelefono"},
};

class FirstTab : public testing::TestWithParam<FirstTabCase> {};

TEST_P(FirstTab, ChecksInScreenOrder) {
    const FirstTabCase& c = GetParam();
    H h;
    h.setValid();
    h.SSTab2.setTabVisible(2, false);
    h.SSTab1.setTab(0);
    h.SSTab2.setTab(0);
    c.setup(h);
    h.TxtTelefono.setFocus();
    h.SSTab1.setTab(3);  // the user clicked another tab
    h.platform.setMousePointer(forms::vbHourglass);

    EXPECT_EQ(h.v->ValidaContForm1(), c.row == 0);
    if (c.row == 0) {
        EXPECT_TRUE(h.platform.messages().empty());
        EXPECT_EQ(h.SSTab1.tab(), 3);
        EXPECT_EQ(h.platform.mousePointer(), forms::vbHourglass);
    } else {
        ASSERT_EQ(h.platform.messages().size(), 1u);
        EXPECT_EQ(h.platform.lastMessage().prompt, c.message);
        EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
        EXPECT_EQ(h.platform.lastMessage().title, h.form.caption());
        EXPECT_EQ(h.SSTab1.tab(), 0);
        EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
        EXPECT_EQ(declaration::runFirstTabChecks(h.v->reader()), c.row);
    }
    if (c.row != 12) {
        EXPECT_EQ(h.SSTab2.tab(), c.innerTab);
    }
    EXPECT_EQ(h.focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstTab, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FirstTabCase>& i) { return std::string(i.param.name); });

}  // namespace
