// The fiscal domicile, its zone and location code on both forms, with the
// location picker scripted as the user works it.
#include <gtest/gtest.h>

#include "answers_harness.h"
#include "core/frm_ubigeo.h"
#include "frm938_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using declaration::Frm938;
using declaration::Frm938E;

class FiscalDomicileTest : public frm938test::Frm938Fixture {
protected:
    // Adds the place chain for department 16, its province 1601 and two districts under it, plus
    // the December index of 100. Error 0039 holds the prompt the picker shows when it is accepted
    // with no code, which the cancelling test expects word for word.
    void SetUp() override {
        Frm938Fixture::SetUp();
        decemberIndex("100");
        place("030", "16", "LORETO");
        place("031", "1601", "MAYNAS");
        place("001", "160101", "IQUITOS", "1000000000");
        place("001", "160102", "ALTO NANAY", "0100000000");
        base().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0039', ?)",
                       {"Debe seleccionar la ubicación geográfica"});
    }
    // Builds the list text for a place: the name is padded or cut to 100 columns and the zone
    // flags follow from column 101, all padded or cut to 130. For example, "IQUITOS" becomes 7
    // letters and 93 blanks, then "1000000000", then 20 blanks. Zone text longer than 30
    // characters is lost by the second resize.
    void place(const std::string& numberValue, const std::string& keyText, const std::string& nameText,
               const std::string& zones = "") {
        std::string func = nameText;
        func.resize(100, ' ');
        func += zones;
        func.resize(130, ' ');
        param(numberValue, keyText, func);
    }

    // A new declaration with the Amazonia regime open and the fiscal domicile "Si".
    std::unique_ptr<Frm938> openWithAddress() {
        // Both options are set before AlgunCambio is cleared, so a test sees only the changes it
        // makes itself.
        auto f = openForm(0);
        f->OptLeyAmazonia[1].setValue(true);
        f->OptDomFiscal[1].setValue(true);
        f->AlgunCambio = false;
        return f;
    }

    // The user, inside the shown form, presses "Ubigeo"; the picker then
    // runs `inPicker`; the form becomes active again afterwards.
    void clickUbigeo(Frm938& f, std::function<void(core::frmUbigeo&)> inPicker) {
        // Both handlers are registered before showModal. Showing the form triggers the "Frm938"
        // handler, which clicks CmdZona1. That click opens the picker modally and reaches the
        // first handler. Each caption is recorded so a test can check which zone the picker was
        // opened for.
        platform_.onModalAs<core::frmUbigeo>("frmUbigeo", [&](core::frmUbigeo& u) {
            captions.push_back(u.caption());
            inPicker(u);
        });
        platform_.onModal("Frm938", [&](forms::Form&) { f.CmdZona1.fireClick(); });
        f.showModal();
    }
    // Accepts `codigo` in the picker.
    static std::function<void(core::frmUbigeo&)> accept(const std::string& codigo) {
        // codigo is captured by value because the returned lambda runs after accept has returned.
        return [codigo](core::frmUbigeo& u) {
            u.UbigeoVXD1.setCodigoubigeo(codigo);
            u.cmdAccion[0].fireClick();
        };
    }
    // Picker captions in the order the pickers opened, across every clickUbigeo call in one test.
    std::vector<std::string> captions;
};

// With "Si", both zone options are enabled but the picker button stays off until a zone is chosen.
// Choosing a zone does not clear a code already typed.
TEST_F(FiscalDomicileTest, SiOpensTheZoneButNotTheButtonUntilAZoneIsChosen) {
    auto f = openForm(0);
    f->OptLeyAmazonia[1].setValue(true);
    // The code is set before "Si" to show that answering "Si" leaves an existing code in place.
    f->TxtUbigeo.setText("160101");
    f->AlgunCambio = false;
    f->OptDomFiscal[1].setValue(true);
    answerstest::expectState(
        *f,
        {{"sResp860", "1"}, {"OptZona(0)", "on"}, {"OptZona(1)", "on"}, {"CmdZona1", "off"},
         {"TxtUbigeo", "off grey '160101'"}, {"Frame22", "on"}, {"Label1(14)", "on"},
         {"TxtOfReg", "on white ''"}, {"TxtActFijAmazonia", "on white ''"}},
        "Si");
    EXPECT_TRUE(f->AlgunCambio);
    f->OptZona[0].setValue(true);
    EXPECT_TRUE(f->CmdZona1.enabled());
    EXPECT_EQ(f->sResp811, "0");
    EXPECT_EQ(f->TxtUbigeo.text(), "160101");  // a first zone keeps the code
}

// Answering "No" clears the code, the registry fields and the Amazonia amount. It also disables
// the zone controls, and it does all this even while bCargando marks the form as loading.
TEST_F(FiscalDomicileTest, NoEmptiesTheCodeAndTheRegistryAlsoWhileLoading) {
    auto f = openWithAddress();
    f->OptZona[0].setValue(true);
    f->TxtUbigeo.setText("160101");
    f->TxtOfReg.setText("LIMA");
    f->TxtAsiento.setText("9");
    f->TxtActFijAmazonia.setText("5,000");
    f->bCargando = true;
    f->OptDomFiscal[0].setValue(true);
    f->bCargando = false;
    answerstest::expectState(
        *f,
        {{"sResp860", "0"}, {"gUbigeo", ""}, {"TxtUbigeo", "off grey ''"},
         {"Frame22", "off"}, {"Frame23", "off"}, {"Label1(13)", "off"},
         {"OptDomFiscal(1)", "on"}, {"OptZona(0)", "off"}, {"OptZona(1)", "off"},
         {"CmdZona1", "off"}, {"Label1(19)", "off"}, {"TxtOfReg", "off grey ''"},
         {"TxtAsiento", "off grey ''"}, {"TxtActFijAmazonia", "off grey ''"},
         {"Label1(23)", "off"}},
        "No");
    EXPECT_TRUE(f->AlgunCambio);
}

// Box 113 is computed from box 110 set to 1000. Zone 1 gives 100 and zone 2 gives 50, which is 10%
// and 5% of 1000. "No" gives 300 (30%). "Si" with no zone chosen gives 0.
TEST_F(FiscalDomicileTest, ZoneAndDomicileDecideTheRate) {
    struct TestCase {
        int address;
        int zone;  // -1: none
        const char* tax;
    };
    const TestCase testCases[] = {{1, 0, "100"}, {1, 1, "50"}, {0, -1, "300"}, {1, -1, "0"}};
    for (const TestCase& c : testCases) {
        auto f = openForm(0);
        f->TxtValor.setText(110, "1000");
        f->OptLeyAmazonia[1].setValue(true);
        f->OptDomFiscal[c.address].setValue(true);
        if (c.zone >= 0) f->OptZona[c.zone].setValue(true);
        EXPECT_EQ(f->TxtValor.text(113), c.tax) << c.address << "/" << c.zone;
    }
}

// Choosing the other zone clears both the global and the shown code and sets sResp811 to "1".
// Going back to the first zone leaves the code empty.
TEST_F(FiscalDomicileTest, AnotherZoneDropsThePickedCodeForGood) {
    auto f = openWithAddress();
    f->OptZona[0].setValue(true);
    clickUbigeo(*f, accept("160101"));
    ASSERT_EQ(f->TxtUbigeo.text(), "160101");
    f->OptZona[1].setValue(true);
    EXPECT_EQ(state().gUbigeo, "");
    EXPECT_EQ(f->TxtUbigeo.text(), "");
    EXPECT_EQ(f->sResp811, "1");
    f->OptZona[0].setValue(true);
    EXPECT_EQ(f->TxtUbigeo.text(), "");
}

// For each zone the picker is cancelled with cmdAccion[1]. gZonaUbigeo is "1" for OptZona[0] and
// "2" for OptZona[1].
TEST_F(FiscalDomicileTest, ThePickerOpensForTheZoneChosen) {
    for (int zone : {0, 1}) {
        auto f = openWithAddress();
        f->OptZona[zone].setValue(true);
        clickUbigeo(*f, [](core::frmUbigeo& u) { u.cmdAccion[1].fireClick(); });
        EXPECT_EQ(state().gZonaUbigeo, zone == 0 ? "1" : "2");
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Ubigeo Zona 1", "Ubigeo Zona 2"}));
}

// AlgunCambio is cleared after the zone is chosen, so only the accepted location can set it again.
TEST_F(FiscalDomicileTest, AnAcceptedLocationShowsWhenTheFormIsActiveAgainAndMarks) {
    auto f = openWithAddress();
    f->OptZona[0].setValue(true);
    f->AlgunCambio = false;
    clickUbigeo(*f, accept("160101"));
    EXPECT_EQ(state().gUbigeo, "160101");
    EXPECT_EQ(f->TxtUbigeo.text(), "160101");
    EXPECT_TRUE(f->AlgunCambio);
}

// A location is accepted first; the second picker session then tries an empty code and afterwards
// cancels.
TEST_F(FiscalDomicileTest, CancellingOrAnEmptyChoiceLeavesTheLocationAlone) {
    auto f = openWithAddress();
    f->OptZona[0].setValue(true);
    clickUbigeo(*f, accept("160101"));
    f->AlgunCambio = false;
    // this is captured so the lambda can read platform_'s last message.
    clickUbigeo(*f, [this](core::frmUbigeo& u) {
        u.UbigeoVXD1.setCodigoubigeo("");
        u.cmdAccion[0].fireClick();
        EXPECT_TRUE(u.isLoaded());  // an empty choice is refused, the picker stays
        EXPECT_EQ(platform_.lastMessage().prompt, "Debe seleccionar la ubicación geográfica");
        u.cmdAccion[1].fireClick();
    });
    EXPECT_EQ(state().gUbigeo, "160101");
    EXPECT_EQ(f->TxtUbigeo.text(), "160101");
    EXPECT_FALSE(f->AlgunCambio);
}

// On the editing form a zone sets AlgunCambio. On the view, Frm938E, choosing zone 2 shows the
// stored gUbigeo but leaves bCambio false.
TEST_F(FiscalDomicileTest, AZoneMarksTheDeclarationOnTheFormOnly) {
    auto f = openWithAddress();
    f->OptZona[1].setValue(true);
    EXPECT_TRUE(f->AlgunCambio);

    Frm938E v(platform_, state());
    // The stored code and answer are set before the option, so the option's handler finds them in
    // place.
    state().gUbigeo = "160102";
    v.sResp811 = "1";
    v.OptZona[1].setValue(true);
    EXPECT_EQ(v.TxtUbigeo.text(), "160102");
    EXPECT_FALSE(v.CmdZona1.enabled());  // the picker is never opened from the view
    EXPECT_FALSE(v.bCambio);
}

// On the view, "Si" and "No" change only visibility and values. The registry text stays locked
// grey, and "No" empties its text but keeps it shown.
TEST_F(FiscalDomicileTest, TheViewsDomicileAnswersTouchNoField) {
    Frm938E v(platform_, state());
    v.TxtOfReg.setText("LIMA");
    v.TxtUbigeo.setText("160101");
    v.OptDomFiscal[1].setValue(true);
    answerstest::expectState(v,
                             {{"sResp860", "1"}, {"Frame22", "on"}, {"Label1(24)", "on"},
                              {"OptZona(0)", "off"}, {"CmdZona1", "off"},
                              {"TxtOfReg", "on grey 'LIMA'"}, {"TxtUbigeo", "off grey '160101'"}},
                             "view Si");
    EXPECT_TRUE(v.bCambio);
    v.OptDomFiscal[0].setValue(true);
    answerstest::expectState(v,
                             {{"sResp860", "0"}, {"gUbigeo", ""}, {"TxtUbigeo", "off grey ''"},
                              {"Frame22", "off"}, {"Label1(13)", "off"},
                              {"TxtOfReg", "on grey ''"}},
                             "view No");
}

TEST_F(FiscalDomicileTest, AStoredZoneKeepsTheStoredLocation) {
    // openForm wires fakeLoad to the name box's Change event, so these stored answers are set
    // while the form loads instead of being read from the database.
    fakeLoad = [this](Frm938& f) {
        f.sResp810 = "1";
        f.sResp860 = "1";
        f.sResp811 = "1";
        f.TxtUbigeo.setText("160102");
        state().gUbigeo = "160102";
    };
    // Action 1 opens an existing declaration for the first taxpayer the fixture inserted.
    auto f = openForm(1, "20100070970", "EMPRESA UNO S.A.");
    EXPECT_TRUE(f->OptDomFiscal[1].value());
    EXPECT_TRUE(f->OptZona[1].value());
    EXPECT_TRUE(f->CmdZona1.enabled());
    EXPECT_EQ(f->TxtUbigeo.text(), "160102");
    // Restoring the stored zone and location during the load does not count as a change.
    EXPECT_FALSE(f->AlgunCambio);
}

}  // namespace
