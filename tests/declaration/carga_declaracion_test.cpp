// Loading a stored declaration into the declaration form: the box map's
// display rules, the skipped rows, the payment data and the name pairs.
#include <gtest/gtest.h>

#include <functional>

#include "declaration_fixture.h"
#include "declaration/carga_declaracion.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kOtherRuc;
using frm938test::kRazon;
using frm938test::kRuc;

struct LoadCase {
    const char* boxNumber;
    const char* valueText;
    std::function<std::string(Frm938&)> leer;
    const char* expectedText;
};

std::function<std::string(Frm938&)> boxControl(int n) {
    return [n](Frm938& f) { return f.TxtValor.text(n); };
}

class LoadBox : public DeclarationFixture {};

TEST_F(LoadBox, EachBoxShowsInItsControlByItsRule) {
    const std::vector<LoadCase> testCases = {
        {"113", "1500", [](Frm938& f) { return f.sValor113; }, "1500"},
        {"140", "2000", [](Frm938& f) { return f.sValor140; }, "2000"},
        {"101", "2500", boxControl(101), "(2,500)"},
        {"101", "0", boxControl(101), "(0)"},
        {"101", "-300", boxControl(101), "(300)"},
        // The taxpayer's balance: none shows "0", as its computation writes it.
        {"138", "0", boxControl(138), "0"},
        {"138", "-1050", boxControl(138), "(1,050)"},
        {"342", "-1500", boxControl(342), "(1,500)"},
        {"342", "1500", boxControl(342), "1,500"},
        {"300", "1234567", boxControl(300), "1,234,567"},
        {"203", kOtherRuc, boxControl(203), kOtherRuc},
        {"226", "00123456", boxControl(226), "00123456"},
        {"260", "0032", boxControl(260), "0032"},
        {"250", "00412345", boxControl(250), "00412345"},
        {"200", "20000315", [](Frm938& f) { return f.MkePeriodo.text(); }, "15/03/2000"},
        {"200", "2000031", [](Frm938& f) { return f.MkePeriodo.text(); }, "__/__/____"},
        {"255", "19700102", [](Frm938& f) { return f.MaskEdBox1.text(); }, "02/01/1970"},
        {"274", "19991231", [](Frm938& f) { return f.MaskEdBox10.text(); }, "31/12/1999"},
        {"028", "0123456", [](Frm938& f) { return f.TxtTelefono.text(); }, "0123456"},
        {"210", "0001", [](Frm938& f) { return f.TxtBaseLegal.text(); }, "0001"},
        {"220", "00777", [](Frm938& f) { return f.TxtNumOrdenF2847.text(); }, "00777"},
        {"223", "450", [](Frm938& f) { return f.TxtActFijAmazonia.text(); }, "450"},
        {"224", "0099", [](Frm938& f) { return f.TxtNumOrdenF2561.text(); }, "0099"},
        {"282", "0012", [](Frm938& f) { return f.TxtFolio.text(); }, "0012"},
        {"815", "QUISPE", [](Frm938& f) { return f.TxtNombreA.text(); }, "QUISPE"},
        {"818", "ANA", [](Frm938& f) { return f.txtNombreRL.text(); }, "ANA"},
        {"803", "1", [](Frm938& f) { return f.sResp803; }, "1"},
        {"860", "0", [](Frm938& f) { return f.sResp860; }, "0"},
        {"599", "E", [](Frm938& f) { return f.FormaDePagoVXD1.formapago(); }, "E"},
        {"812", "150101", [](Frm938& f) { return f.TxtUbigeo.text(); }, "150101"},
    };
    for (const LoadCase& c : testCases) {
        auto f = openForm(0);
        f->pCargaCasilla(c.boxNumber, c.valueText);
        EXPECT_EQ(c.leer(*f), c.expectedText) << "box " << c.boxNumber << " value " << c.valueText;
    }
}

TEST_F(LoadBox, LocationGoesToTheGlobalAndTheField) {
    auto f = openForm(0);
    f->pCargaCasilla("812", "150101");
    EXPECT_EQ(state().gUbigeo, "150101");
    EXPECT_EQ(f->TxtUbigeo.text(), "150101");
}

// What a form shows, to see that a row changed nothing.
std::vector<std::string> everything(Frm938& f) {
    std::vector<std::string> out;
    for (int n = 0; n < 1000; ++n)
        if (f.TxtValor.exists(n)) out.push_back(f.TxtValor.text(n));
    for (forms::TextBox* t : {&f.TxtRazon, &f.TxtTelefono, &f.TxtUbigeo, &f.TxtNombreA})
        out.push_back(t->text());
    for (int k = 10; k <= 14; ++k) out.push_back(f.TxtAccion[k].text());
    out.push_back(f.FormaDePagoVXD1.formapago());
    out.push_back(f.FormaDePagoVXD1.numcheque());
    out.push_back(f.sResp802 + f.sResp803 + f.sValor113 + f.state().gUbigeo);
    return out;
}

TEST_F(LoadBox, SkippedUnknownAndEmptyBoxesChangeNothing) {
    auto f = openForm(0);
    const auto before = everything(*f);
    for (const char* boxNumber : {"002", "005", "012", "015", "520", "537", "554", "721", "801",
                                "871", "000", "003", "999", "", "abc", "806"})
        f->pCargaCasilla(boxNumber, "77");
    EXPECT_EQ(everything(*f), before);
}

TEST_F(DeclarationFixture, StoredDeclarationLoadsInBoxOrderWhateverTheStorageOrder) {
    // Stored last box first: the second half of each name comes first.
    detail("519", "ANDEZ");
    detail("518", "JUAN PEREZ HERN");
    detail("517", "Z");
    detail("516", "ROSA  ");
    detail("599", "C");
    detail("300", "5000");
    detail("203", kOtherRuc);
    detail("200", "20000315");
    detail("113", "1500");
    detail("028", "0123456");
    detail("812", "150101");
    detail("802", "1");
    detail("537", "900");  // an assistant's row: nothing on the form
    // An investment (box 150, from the assistant's 553) keeps the investment
    // boxes open; a stability agreement leaves box 113 as stored.
    detail("553", "10000");
    detail("804", "1");
    detail("150", "10000");
    cab("123456", "02 ", " 123 ");

    auto f = openSaved();
    EXPECT_EQ(f->TxtAccion[10].text(), "JUAN PEREZ HERNANDEZ");
    EXPECT_EQ(f->TxtAccion[11].text(), "ROSA  Z");
    EXPECT_EQ(f->TxtValor.text(300), "5,000");
    EXPECT_EQ(f->TxtValor.text(203), kOtherRuc);
    EXPECT_EQ(f->MkePeriodo.text(), "15/03/2000");
    EXPECT_EQ(f->TxtTelefono.text(), "0123456");
    // The set-up writes the stored tax back unformatted.
    EXPECT_EQ(f->TxtValor.text(113), "1500");
    EXPECT_EQ(f->sValor113, "1500");
    EXPECT_EQ(f->sResp802, "1");
    EXPECT_EQ(state().gUbigeo, "150101");
    // The kind first, then the header's bank (the control keeps it trimmed)
    // and the cheque trimmed.
    EXPECT_EQ(f->FormaDePagoVXD1.formapago(), "C");
    EXPECT_EQ(f->FormaDePagoVXD1.banco(), "02");
    EXPECT_EQ(f->FormaDePagoVXD1.numcheque(), "123");
    EXPECT_FALSE(f->AlgunCambio);

    // A second load leaves the names as they are, not doubled.
    f->TxtRazon_Change();
    EXPECT_EQ(f->TxtAccion[10].text(), "JUAN PEREZ HERNANDEZ");
}

TEST_F(DeclarationFixture, HeaderWithoutBoxesBlanksTheListAndLoadsThePayment) {
    cab("123456", "07", "555");
    base().execute("UPDATE CAB SET bcolibrad = NULL");
    auto f = openSaved();
    f->TxtValor.setText(300, "5,000");
    f->TxtValor.setText(180, "1");
    f->TxtTelefono.setText("4444");
    f->TxtRazon_Change();
    // Typed boxes are emptied (computed ones then show their recalculation).
    EXPECT_EQ(f->TxtValor.text(300), "");
    EXPECT_EQ(f->TxtValor.text(180), "");
    // Only the boxes of the list are blanked.
    EXPECT_EQ(f->TxtTelefono.text(), "4444");
    // A Null bank reads "".
    EXPECT_EQ(f->FormaDePagoVXD1.banco(), "");
    EXPECT_EQ(f->FormaDePagoVXD1.numcheque(), "555");
}

TEST_F(DeclarationFixture, StoredDeclarationWithAnEmptyNameStillLoads) {
    detail("300", "5000");
    auto f = openSaved(kRuc, "");
    EXPECT_EQ(f->TxtValor.text(300), "5,000");
}

TEST_F(DeclarationFixture, NewDeclarationLoadsOnlyItsOwnKey) {
    detail("300", "5000", kOtherRuc);
    auto f = openForm(0);
    f->sRuc = kOtherRuc;
    f->TxtRazon.setText("EMPRESA DOS S.A.");
    EXPECT_EQ(f->TxtValor.text(300), "5,000");
    // No CAB query by an empty TxtNumRuc reaches the payment control.
    EXPECT_EQ(f->FormaDePagoVXD1.formapago(), "X");
    (void)kRazon;
}

TEST_F(LoadBox, TheViewUsesTheSameMapWithBox806AsItsDifference) {
    declaration::Frm938E v(platform_, state());
    // A document number with its leading zero shows as stored, as on the form.
    declaration::pCargaCasilla(v, "226", "00412345");
    EXPECT_EQ(v.TxtValor.text(226), "00412345");
    declaration::pCargaCasilla(v, "806", "0042");
    EXPECT_EQ(v.TxtNumOrdenE[1].text(), "0042");
    declaration::pCargaCasilla(v, "300", "5000");
    EXPECT_EQ(v.TxtValor.text(300), "5,000");
    declaration::pCargaCasilla(v, "812", "150101");
    EXPECT_EQ(v.TxtUbigeo.text(), "150101");
    // The declaration form has no control for 806.
    auto f = openForm(0);
    const auto before = everything(*f);
    f->pCargaCasilla("806", "0042");
    EXPECT_EQ(everything(*f), before);
}

}  // namespace
