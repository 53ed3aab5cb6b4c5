// Choosing the taxpayer of a new declaration in CmbRuc.
#include <gtest/gtest.h>

#include "core/window_geometry.h"
#include "declaration/box_catalogue.h"
#include "declaration/taxpayer_choice.h"
#include "frm938_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using declaration::Frm938;

constexpr int kSecondCompany = 0;  // "20100047218       EMPRESA DOS S.A."
constexpr int kOne = 1;  // "20100070970       EMPRESA UNO S.A."

class TaxpayerChoiceTest : public frm938test::Frm938Fixture {
protected:
    void SetUp() override {
        Frm938Fixture::SetUp();
        decemberIndex("100");
        // Stands for the load the name's change runs: it records the RUC it
        // would read the stored declaration under.
        fakeLoad = [this](Frm938& f) { loads.push_back(f.sRuc); };
    }
    // The declaration of a taxpayer stored for the period and form.
    void saved(const std::string& ruc) {
        base().execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) "
            "VALUES (?, 6, '2000', '0938', 'X')",
            {ruc});
    }
    std::unique_ptr<Frm938> fresh() {
        auto f = openForm(0);
        f->fireActivate();
        loads.clear();
        platform_.clearMessages();
        f->AlgunCambio = false;
        return f;
    }
    std::vector<std::string> loads;
};

TEST_F(TaxpayerChoiceTest, AFirstChoiceLoadsNothingAndAcceptsTheTaxpayer) {
    auto f = fresh();
    forms::choose(f->CmbRuc, kSecondCompany);
    // The load ran once, under no RUC: it finds no row and blanks the boxes.
    EXPECT_EQ(loads, std::vector<std::string>{""});
    EXPECT_EQ(f->TxtRazon.text(), "   EMPRESA DOS S.A.");
    EXPECT_EQ(f->sDeclNueva, "S");
    EXPECT_EQ(f->sRuc, "20100047218");
    EXPECT_EQ(f->activeControl(), &f->TxtTelefono);
    EXPECT_EQ(statusBar().numdoc(), "20100047218");
    EXPECT_EQ(statusBar().razonsocial(), "EMPRESA DOS S.A.");
    EXPECT_EQ(statusBar().periodo_ejercicio(), "2000");
    EXPECT_EQ(statusBar().formulario(), "0938");
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(f->CmbRuc.width(), 1370);
    EXPECT_GT(f->CmbRuc.dropDownWidth(), 0);
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_EQ(state().gSQL,
              "SELECT * FROM CAB WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");
}

TEST_F(TaxpayerChoiceTest, AStoredTaxpayerIsRefusedThenAnotherAccepted) {
    saved("20100070970");
    auto f = fresh();
    f->SSTab1.setTab(2);
    core::VisibleFrames(*f, true, true, true, true);
    f->CmbRuc.setListIndex(kOne);  // the choice's event, with the combo out of sight
    EXPECT_EQ(f->sDeclNueva, "N");
    EXPECT_EQ(f->sRuc, "");
    EXPECT_EQ(f->SSTab1.tab(), 0);
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(f->frame1[i].visible()) << i;
    ASSERT_EQ(platform_.messages().size(), 1u);
    const auto& m = platform_.lastMessage();
    EXPECT_EQ(m.prompt,
              "La declaración que desea registrar ya existe, elija la opción modificar "
              "declaración o elija otro contribuyente.");
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");
    EXPECT_EQ(f->activeControl(), &f->CmbRuc);
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_EQ(statusBar().numdoc(), "");

    forms::choose(f->CmbRuc, kSecondCompany);
    EXPECT_EQ(loads, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(f->sDeclNueva, "S");
    EXPECT_EQ(f->sRuc, "20100047218");
    EXPECT_EQ(statusBar().numdoc(), "20100047218");
    EXPECT_EQ(f->activeControl(), &f->TxtTelefono);
}

TEST_F(TaxpayerChoiceTest, TheSameItemAgainTestsTheHeaderWithoutLoading) {
    auto f = fresh();
    forms::choose(f->CmbRuc, kOne);
    ASSERT_EQ(f->sDeclNueva, "S");
    saved("20100070970");  // stored from this form meanwhile
    f->CmbRuc.fireClick();    // the choice event for the item already chosen
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(f->sDeclNueva, "N");
    EXPECT_EQ(f->sRuc, "");
}

TEST_F(TaxpayerChoiceTest, AfterASaveASecondTaxpayerLoadsNoRowOfTheFirst) {
    auto f = fresh();
    forms::choose(f->CmbRuc, kOne);
    saved("20100070970");
    forms::choose(f->CmbRuc, kSecondCompany);
    // Not under the first taxpayer's RUC: its stored values must not become
    // the second one's.
    EXPECT_EQ(loads, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(f->sRuc, "20100047218");
    EXPECT_EQ(f->sDeclNueva, "S");
}

TEST_F(TaxpayerChoiceTest, OnAStoredDeclarationTheChoiceOnlyWritesTheName) {
    saved("20100070970");
    auto f = openForm(1, "20100070970", "EMPRESA UNO S.A.");
    f->CmbRuc.addItem("20100047218       EMPRESA DOS S.A.");
    f->CmbRuc.setListIndex(f->CmbRuc.listCount() - 1);
    EXPECT_EQ(f->TxtRazon.text(), "   EMPRESA DOS S.A.");
    EXPECT_EQ(f->sRuc, "20100070970");
    EXPECT_EQ(f->sDeclNueva, "");
    EXPECT_TRUE(platform_.messages().empty());
}

// With the form's own load on the name's change.
class TaxpayerChoiceLoadTest : public TaxpayerChoiceTest {
protected:
    void SetUp() override {
        TaxpayerChoiceTest::SetUp();
        fakeLoad = nullptr;
    }
    void detail(const std::string& ruc, const std::string& boxNumber, const std::string& valueText) {
        base().execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, cNumero)"
            " VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
            {ruc, boxNumber, valueText});
    }
    // The boxes of the list holding a value after a choice (computed boxes
    // show their recalculated zero).
    static std::vector<int> full(Frm938& f) {
        std::vector<int> out;
        for (int n : declaration::boxList())
            if (const std::string& t = f.TxtValor.text(n); t != "" && t != "0" && t != "(0)")
                out.push_back(n);
        return out;
    }
};

TEST_F(TaxpayerChoiceLoadTest, AFirstChoiceBlanksTheTypedBoxes) {
    auto f = fresh();
    for (int n : {300, 400, 461, 201, 250}) f->TxtValor.setText(n, "7");
    forms::choose(f->CmbRuc, kSecondCompany);
    EXPECT_EQ(full(*f), std::vector<int>{});
    EXPECT_EQ(f->sRuc, "20100047218");
}

TEST_F(TaxpayerChoiceLoadTest, AfterASaveTheSecondTaxpayerGetsNoneOfTheFirstsValues) {
    auto f = fresh();
    forms::choose(f->CmbRuc, kOne);
    // The first taxpayer's declaration as its save stored it.
    saved("20100070970");
    for (const char* c : {"300", "400", "461", "201"}) detail("20100070970", c, "1234");
    f->TxtValor.setText(300, "1,234");
    forms::choose(f->CmbRuc, kSecondCompany);
    EXPECT_EQ(full(*f), std::vector<int>{});
    EXPECT_EQ(f->sRuc, "20100047218");
    EXPECT_EQ(f->sDeclNueva, "S");
}

TEST_F(TaxpayerChoiceTest, NoKeyDoesAnythingOfItsOwn) {
    auto f = fresh();
    int key = forms::vbKeyReturn;
    f->CmbRuc.fireKeyDown(key, 0);
    EXPECT_EQ(key, forms::vbKeyReturn);
    EXPECT_EQ(f->sDeclNueva, "");
    EXPECT_TRUE(loads.empty());
}

}  // namespace
