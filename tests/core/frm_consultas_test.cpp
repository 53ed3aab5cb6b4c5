#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frm_consultas.h"
#include "lists_fixture.h"
#include "tests/support/user_actions.h"

namespace {

class FrmConsultasTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        useEmptyDatabase();
        param("004", "00", "NINGUNO");
        param("004", " 00 ", "NINGUNO CON BLANCOS");
        param("004", "11", "BANCO CONTINENTAL DEL NORTE Y SUR DEL PACIFICO");
        param("004", "02", "BANCO DE CREDITO");
        param("976", "0249", "ESTADOS UNIDOS");
        param("976", "0023", "ALEMANIA");
        param("976", "0589", "PERU");
        param("404", "19990101", "      2800.00");
        param("404", "20000101", "2900");
        param("975", "200012", "1.0455");
        param("975", "200001", "0.9871");
    }
    void param(const std::string& numero, const std::string& clave, const std::string& funcion) {
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numero, clave, funcion});
    }
    template <class F>
    std::vector<std::string> mostrar(F& frm, std::vector<std::string>* cabeceras = nullptr) {
        std::vector<std::string> filas;
        platform.onModal(frm.name(), [&](forms::Form& f) {
            auto& g = static_cast<F&>(f).grdBancos;
            for (int r = 0; r < g.rowCount(); ++r)
                filas.push_back(g.cellText(r, 0) + "|" + g.cellText(r, 1));
            if (cabeceras) *cabeceras = {g.column(0).caption, g.column(1).caption};
            forms::click(static_cast<F&>(f).CmdSalir);
        });
        frm.showModal();
        EXPECT_FALSE(frm.isLoaded());
        return filas;
    }
};

TEST_F(FrmConsultasTest, EachOptionShowsItsList) {
    struct Caso {
        int opcion;
        const char* caption;
        std::vector<std::string> cabeceras;
        std::vector<std::string> filas;
    };
    const Caso casos[] = {
        {1, "Bancos", {"Código", "Descripción"},
         {"02|BANCO DE CREDITO", "11|BANCO CONTINENTAL DEL NORTE Y SUR DE"}},
        {2, "Paises", {"Código", "Descripción"},
         {"0023|ALEMANIA", "0249|ESTADOS UNIDOS", "0589|PERU"}},
        {3, "UIT", {"Periodo", "Valor"}, {"20000101|2900", "19990101|2800"}},
    };
    for (const Caso& c : casos) {
        state().gOpcionMenu = c.opcion;
        core::FrmConsultas frm(platform);
        std::vector<std::string> cabeceras;
        EXPECT_EQ(mostrar(frm, &cabeceras), c.filas) << c.opcion;
        EXPECT_EQ(frm.caption(), c.caption);
        EXPECT_EQ(cabeceras, c.cabeceras);
        EXPECT_EQ(frm.grdBancos.column(0).width, 870);
        EXPECT_EQ(frm.grdBancos.column(1).width, 4845);
    }
}

TEST_F(FrmConsultasTest, FactorsShowMonthAndThreeDecimals) {
    core::FrmConsFac frm(platform);
    std::vector<std::string> cabeceras;
    EXPECT_EQ(mostrar(frm, &cabeceras), (std::vector<std::string>{"01/2000|.987", "12/2000|1.046"}));
    EXPECT_EQ(cabeceras, (std::vector<std::string>{"Mes", "Factor"}));
    EXPECT_EQ(frm.caption(), "Factores de Actualización");
}

TEST_F(FrmConsultasTest, AnEmptyListDisablesTheGridAndStillCloses) {
    database().execute("DELETE FROM PARAM");
    state().gOpcionMenu = 2;
    core::FrmConsultas frm(platform);
    EXPECT_TRUE(mostrar(frm).empty());
    EXPECT_FALSE(frm.grdBancos.enabled());
    core::FrmConsFac fac(platform);
    EXPECT_TRUE(mostrar(fac).empty());
    EXPECT_FALSE(fac.grdBancos.enabled());
}

}  // namespace
