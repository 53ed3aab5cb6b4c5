/*
 * Tests frmUbigeo, a dialog around a UbigeoVXD picker of department, province and district built
 * from PARAM lists 030, 031 and 001. state().gZonaUbigeo chooses the zone flags the picker filters
 * on. openForm does what the calling form's button does: it sets the zone, loads the form, sets
 * the caption and shows the form modally, while the test's handler acts as the user. cmdAccion[0]
 * accepts and writes the chosen district to state().gUbigeo; cmdAccion[1] cancels. Accepting an
 * empty choice shows ERROR row 0039 and leaves the form open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frm_ubigeo.h"
#include "lists_fixture.h"
#include "tests/support/user_actions.h"

namespace {

class FrmUbigeoTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        useEmptyDatabase();
        param("030", "16", "LORETO");
        param("030", "15", "LIMA");
        param("031", "1601", "MAYNAS");
        param("031", "1501", "LIMA");
        // IQUITOS carries only the first flag and ALTO NANAY only the second, so zone 1 and zone 2
        // each see one Loreto district.
        param("001", "160101", "IQUITOS", "1000000000");
        param("001", "160102", "ALTO NANAY", "0100000000");
        param("001", "150101", "LIMA", "");  // no zone flags: every zone
        // Text of the message shown when acceptance is refused.
        database().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0039', ?)",
                       {"Debe seleccionar la ubicación geográfica"});
    }
    // Funcion holds the name in its first 100 characters and the zone flags in the next 30. For
    // example, "IQUITOS" is padded to 100, "1000000000" is appended, and the total is padded to
    // 130.
    void param(const std::string& numberValue, const std::string& keyText, const std::string& nameText,
               const std::string& zones = "") {
        std::string func = nameText;
        func.resize(100, ' ');
        func += zones;
        func.resize(130, ' ');
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numberValue, keyText, func});
    }
    static std::vector<std::string> codes(const std::vector<suite::UbigeoVXD::Place>& l) {
        std::vector<std::string> out;
        for (const auto& x : l) out.push_back(x.codigo);
        return out;
    }
    // Opens the dialog as the declaration form's button does.
    void openForm(const std::string& zone, std::function<void(core::frmUbigeo&)> user) {
        state().gZonaUbigeo = zone;
        core::frmUbigeo frm(platform);
        frm.load();
        frm.setCaption("Ubigeo Zona " + state().gZonaUbigeo);
        platform.onModal("frmUbigeo", [&](forms::Form& f) {
            user(static_cast<core::frmUbigeo&>(f));
        });
        frm.showModal();
        // False once the dialog has unloaded on accept or cancel.
        opened = frm.isLoaded();
    }
    bool opened = false;
};

// Without a zone, both selections read "T" and both masks stay empty. The known code 150101 is
// preselected with district LIMA, and accepting keeps it.
TEST_F(FrmUbigeoTest, WithoutAZoneThePickerKeepsItsSettingsAndStillTakesTheKnownCode) {
    state().gUbigeo = "150101";
    openForm("", [&](core::frmUbigeo& f) {
        EXPECT_EQ(f.UbigeoVXD1.selamazonia(), "T");
        EXPECT_EQ(f.UbigeoVXD1.selfrontera(), "T");
        EXPECT_EQ(f.UbigeoVXD1.regionamazonia(), "");
        EXPECT_EQ(f.UbigeoVXD1.zonafrontera(), "");
        EXPECT_EQ(f.UbigeoVXD1.codigoubigeo(), "150101");
        EXPECT_EQ(f.UbigeoVXD1.cboDistrito.text(), "LIMA");
        EXPECT_EQ(codes(f.UbigeoVXD1.departments()), (std::vector<std::string>{"15", "16"}));
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_EQ(state().gUbigeo, "150101");
    EXPECT_FALSE(opened);
}

// A zone sets both masks to that zone's flags and both selections to "A". Departments are listed
// by code (15, 16), so index 1 is LORETO, and its one province offers only the district whose flag
// matches.
TEST_F(FrmUbigeoTest, AZoneOffersOnlyItsLocations) {
    struct TestCase {
        const char* zone;
        const char* mascara;
        std::vector<std::string> loretoDistricts;
    };
    const TestCase testCases[] = {{"1", "1000000000", {"160101"}}, {"2", "0100000000", {"160102"}}};
    for (const TestCase& c : testCases) {
        openForm(c.zone, [&](core::frmUbigeo& f) {
            auto& u = f.UbigeoVXD1;
            EXPECT_EQ(u.zonafrontera(), c.mascara);
            EXPECT_EQ(u.regionamazonia(), c.mascara);
            EXPECT_EQ(u.selfrontera(), "A");
            EXPECT_EQ(u.selamazonia(), "A");
            forms::choose(u.cboDepartamento, 1);  // LORETO
            forms::choose(u.cboProvincia, 0);
            EXPECT_EQ(codes(u.districts()), c.loretoDistricts) << c.zone;
            forms::click(f.cmdAccion[1]);
        });
    }
}

TEST_F(FrmUbigeoTest, AcceptHandsBackTheChosenDistrict) {
    state().gUbigeo = "150101";
    openForm("1", [&](core::frmUbigeo& f) {
        auto& u = f.UbigeoVXD1;
        forms::choose(u.cboDepartamento, 1);
        // Choosing a department clears the district code until a district is picked again.
        EXPECT_EQ(u.codigoubigeo(), "");  // a new department drops the district
        forms::choose(u.cboProvincia, 0);
        forms::choose(u.cboDistrito, 0);
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_EQ(state().gUbigeo, "160101");
    EXPECT_FALSE(opened);
    EXPECT_TRUE(platform.messages().empty());
}

// In zone 2, choosing Loreto leaves no district. Accepting shows one critical message titled with
// the caption and keeps the form loaded; cancel then keeps 150101.
TEST_F(FrmUbigeoTest, AnEmptyChoiceIsRefusedAndTheKnownCodeSurvivesACancel) {
    state().gUbigeo = "150101";
    openForm("2", [&](core::frmUbigeo& f) {
        forms::choose(f.UbigeoVXD1.cboDepartamento, 1);  // another department: no district
        forms::click(f.cmdAccion[0]);
        EXPECT_TRUE(f.isLoaded());
        forms::click(f.cmdAccion[1]);
    });
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Debe seleccionar la ubicación geográfica");
    EXPECT_EQ(platform.lastMessage().title, "Ubigeo Zona 2");
    EXPECT_EQ(platform.lastMessage().style, forms::vbOKOnly + forms::vbCritical);
    EXPECT_EQ(state().gUbigeo, "150101");
    EXPECT_FALSE(opened);
}

// Cancel leaves even a code the lists do not hold.
TEST_F(FrmUbigeoTest, CancelRightAfterOpeningLeavesTheCode) {
    state().gUbigeo = "999999";
    openForm("1", [](core::frmUbigeo& f) { forms::click(f.cmdAccion[1]); });
    EXPECT_EQ(state().gUbigeo, "999999");
}

// The demo suite's map: each zone's picker offers its own districts and the
// provinces and departments that hold them; the coast is in no zone.
class FrmUbigeoDemo : public FrmUbigeoTest {
protected:
    // Calls ListsFixture::SetUp directly, skipping FrmUbigeoTest's seeding, so only the demo
    // suite's data is used.
    void SetUp() override {
        ListsFixture::SetUp();
        useDemoSuite();
    }
    // Every district the picker offers, walking its three lists.
    static std::vector<std::string> allDistricts(suite::UbigeoVXD& u) {
        std::vector<std::string> out;
        // Each choice refills the next list, so the provinces are read after choosing the
        // department, and the districts after choosing the province.
        for (int d = 0; d < u.cboDepartamento.listCount(); ++d) {
            forms::choose(u.cboDepartamento, d);
            for (int p = 0; p < u.cboProvincia.listCount(); ++p) {
                forms::choose(u.cboProvincia, p);
                for (const auto& x : u.districts()) out.push_back(x.codigo);
            }
        }
        return out;
    }
};

TEST_F(FrmUbigeoDemo, EachZoneOffersOnlyItsOwnLocations) {
    struct TestCase {
        const char* zone;
        std::vector<std::string> departments, districts;
    };
    const TestCase testCases[] = {
        {"1", {"03", "05"}, {"030101", "030102", "030201", "050101"}},
        {"2", {"02", "04"}, {"020202", "040101", "040102"}},
    };
    for (const TestCase& c : testCases) {
        openForm(c.zone, [&](core::frmUbigeo& f) {
            EXPECT_EQ(codes(f.UbigeoVXD1.departments()), c.departments) << c.zone;
            EXPECT_EQ(allDistricts(f.UbigeoVXD1), c.districts) << c.zone;
            forms::click(f.cmdAccion[1]);
        });
    }
    // No zone offers every location of the demo map: 6 departments and 17 districts.
    openForm("", [&](core::frmUbigeo& f) {
        EXPECT_EQ(f.UbigeoVXD1.departments().size(), 6u);
        EXPECT_EQ(allDistricts(f.UbigeoVXD1).size(), 17u);
        forms::click(f.cmdAccion[1]);
    });
}

}  // namespace
