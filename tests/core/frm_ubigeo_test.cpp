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
        param("001", "160101", "IQUITOS", "1000000000");
        param("001", "160102", "ALTO NANAY", "0100000000");
        param("001", "150101", "LIMA", "");  // no zone flags: every zone
        database().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0039', ?)",
                       {"Debe seleccionar la ubicación geográfica"});
    }
    void param(const std::string& numero, const std::string& clave, const std::string& nombre,
               const std::string& zonas = "") {
        std::string funcion = nombre;
        funcion.resize(100, ' ');
        funcion += zonas;
        funcion.resize(130, ' ');
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numero, clave, funcion});
    }
    static std::vector<std::string> codigos(const std::vector<suite::UbigeoVXD::Lugar>& l) {
        std::vector<std::string> out;
        for (const auto& x : l) out.push_back(x.codigo);
        return out;
    }
    // Opens the dialog as the declaration form's button does.
    void abrir(const std::string& zona, std::function<void(core::frmUbigeo&)> usuario) {
        state().gZonaUbigeo = zona;
        core::frmUbigeo frm(platform);
        frm.load();
        frm.setCaption("Ubigeo Zona " + state().gZonaUbigeo);
        platform.onModal("frmUbigeo", [&](forms::Form& f) {
            usuario(static_cast<core::frmUbigeo&>(f));
        });
        frm.showModal();
        abierto = frm.isLoaded();
    }
    bool abierto = false;
};

TEST_F(FrmUbigeoTest, WithoutAZoneThePickerKeepsItsSettingsAndStillTakesTheKnownCode) {
    state().gUbigeo = "150101";
    abrir("", [&](core::frmUbigeo& f) {
        EXPECT_EQ(f.UbigeoVXD1.selamazonia(), "T");
        EXPECT_EQ(f.UbigeoVXD1.selfrontera(), "T");
        EXPECT_EQ(f.UbigeoVXD1.regionamazonia(), "");
        EXPECT_EQ(f.UbigeoVXD1.zonafrontera(), "");
        EXPECT_EQ(f.UbigeoVXD1.codigoubigeo(), "150101");
        EXPECT_EQ(f.UbigeoVXD1.cboDistrito.text(), "LIMA");
        EXPECT_EQ(codigos(f.UbigeoVXD1.departamentos()), (std::vector<std::string>{"15", "16"}));
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_EQ(state().gUbigeo, "150101");
    EXPECT_FALSE(abierto);
}

TEST_F(FrmUbigeoTest, AZoneOffersOnlyItsLocations) {
    struct Caso {
        const char* zona;
        const char* mascara;
        std::vector<std::string> distritosLoreto;
    };
    const Caso casos[] = {{"1", "1000000000", {"160101"}}, {"2", "0100000000", {"160102"}}};
    for (const Caso& c : casos) {
        abrir(c.zona, [&](core::frmUbigeo& f) {
            auto& u = f.UbigeoVXD1;
            EXPECT_EQ(u.zonafrontera(), c.mascara);
            EXPECT_EQ(u.regionamazonia(), c.mascara);
            EXPECT_EQ(u.selfrontera(), "A");
            EXPECT_EQ(u.selamazonia(), "A");
            forms::choose(u.cboDepartamento, 1);  // LORETO
            forms::choose(u.cboProvincia, 0);
            EXPECT_EQ(codigos(u.distritos()), c.distritosLoreto) << c.zona;
            forms::click(f.cmdAccion[1]);
        });
    }
}

TEST_F(FrmUbigeoTest, AcceptHandsBackTheChosenDistrict) {
    state().gUbigeo = "150101";
    abrir("1", [&](core::frmUbigeo& f) {
        auto& u = f.UbigeoVXD1;
        forms::choose(u.cboDepartamento, 1);
        EXPECT_EQ(u.codigoubigeo(), "");  // a new department drops the district
        forms::choose(u.cboProvincia, 0);
        forms::choose(u.cboDistrito, 0);
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_EQ(state().gUbigeo, "160101");
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(FrmUbigeoTest, AnEmptyChoiceIsRefusedAndTheKnownCodeSurvivesACancel) {
    state().gUbigeo = "150101";
    abrir("2", [&](core::frmUbigeo& f) {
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
    EXPECT_FALSE(abierto);
}

TEST_F(FrmUbigeoTest, CancelRightAfterOpeningLeavesTheCode) {
    state().gUbigeo = "999999";
    abrir("1", [](core::frmUbigeo& f) { forms::click(f.cmdAccion[1]); });
    EXPECT_EQ(state().gUbigeo, "999999");
}

// The demo suite's map: each zone's picker offers its own districts and the
// provinces and departments that hold them; the coast is in no zone.
class FrmUbigeoDemo : public FrmUbigeoTest {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        useDemoSuite();
    }
    // Every district the picker offers, walking its three lists.
    static std::vector<std::string> todosLosDistritos(suite::UbigeoVXD& u) {
        std::vector<std::string> out;
        for (int d = 0; d < u.cboDepartamento.listCount(); ++d) {
            forms::choose(u.cboDepartamento, d);
            for (int p = 0; p < u.cboProvincia.listCount(); ++p) {
                forms::choose(u.cboProvincia, p);
                for (const auto& x : u.distritos()) out.push_back(x.codigo);
            }
        }
        return out;
    }
};

TEST_F(FrmUbigeoDemo, EachZoneOffersOnlyItsOwnLocations) {
    struct Caso {
        const char* zona;
        std::vector<std::string> departamentos, distritos;
    };
    const Caso casos[] = {
        {"1", {"03", "05"}, {"030101", "030102", "030201", "050101"}},
        {"2", {"02", "04"}, {"020202", "040101", "040102"}},
    };
    for (const Caso& c : casos) {
        abrir(c.zona, [&](core::frmUbigeo& f) {
            EXPECT_EQ(codigos(f.UbigeoVXD1.departamentos()), c.departamentos) << c.zona;
            EXPECT_EQ(todosLosDistritos(f.UbigeoVXD1), c.distritos) << c.zona;
            forms::click(f.cmdAccion[1]);
        });
    }
    abrir("", [&](core::frmUbigeo& f) {
        EXPECT_EQ(f.UbigeoVXD1.departamentos().size(), 6u);
        EXPECT_EQ(todosLosDistritos(f.UbigeoVXD1).size(), 17u);
        forms::click(f.cmdAccion[1]);
    });
}

}  // namespace
