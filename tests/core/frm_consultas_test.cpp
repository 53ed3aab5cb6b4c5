/*
 * Tests the list dialogs FrmConsultas and FrmConsFac, which fill their grid grdBancos from PARAM
 * rows. SetUp empties the database and seeds list 004 (banks), 976 (countries), 404 (UIT) and 975
 * (factors). FrmConsultas picks its list from state().gOpcionMenu. show() registers a modal
 * handler that copies each grid row's two cells and the column captions, then clicks CmdSalir, so
 * showModal returns with the form unloaded.
 */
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
        // Neither "00" row appears in the expected bank list of EachOptionShowsItsList.
        param("004", " 00 ", "NINGUNO CON BLANCOS");
        // A 46-character name, shown cut to its first 36 characters in the grid.
        param("004", "11", "BANCO CONTINENTAL DEL NORTE Y SUR DEL PACIFICO");
        param("004", "02", "BANCO DE CREDITO");
        param("976", "0249", "ESTADOS UNIDOS");
        param("976", "0023", "ALEMANIA");
        param("976", "0589", "PERU");
        // Leading blanks and decimals: the grid shows this value as "2800", listed after 20000101.
        param("404", "19990101", "      2800.00");
        param("404", "20000101", "2900");
        // These show as "12/2000|1.046" and "01/2000|.987": month/year, three decimals, no leading
        // zero, oldest month first.
        param("975", "200012", "1.0455");
        param("975", "200001", "0.9871");
    }
    void param(const std::string& numberValue, const std::string& keyText, const std::string& func) {
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numberValue, keyText, func});
    }
    // The handler runs while the form is modal; the cast to F reaches the concrete form's grid and
    // exit button.
    template <class F>
    std::vector<std::string> show(F& frm, std::vector<std::string>* headers = nullptr) {
        std::vector<std::string> rowList;
        platform.onModal(frm.name(), [&](forms::Form& f) {
            auto& g = static_cast<F&>(f).grdBancos;
            for (int r = 0; r < g.rowCount(); ++r)
                rowList.push_back(g.cellText(r, 0) + "|" + g.cellText(r, 1));
            if (headers) *headers = {g.column(0).caption, g.column(1).caption};
            forms::click(static_cast<F&>(f).CmdSalir);
        });
        frm.showModal();
        EXPECT_FALSE(frm.isLoaded());
        return rowList;
    }
};

TEST_F(FrmConsultasTest, EachOptionShowsItsList) {
    struct TestCase {
        int option;
        const char* caption;
        std::vector<std::string> headers;
        std::vector<std::string> rowList;
    };
    // Banks and countries come out ordered by code, e.g. "02" before "11" although "11" was
    // inserted first.
    const TestCase testCases[] = {
        {1, "Bancos", {"Código", "Descripción"},
         {"02|BANCO DE CREDITO", "11|BANCO CONTINENTAL DEL NORTE Y SUR DE"}},
        {2, "Paises", {"Código", "Descripción"},
         {"0023|ALEMANIA", "0249|ESTADOS UNIDOS", "0589|PERU"}},
        {3, "UIT", {"Periodo", "Valor"}, {"20000101|2900", "19990101|2800"}},
    };
    for (const TestCase& c : testCases) {
        state().gOpcionMenu = c.option;
        core::FrmConsultas frm(platform);
        std::vector<std::string> headers;
        EXPECT_EQ(show(frm, &headers), c.rowList) << c.option;
        EXPECT_EQ(frm.caption(), c.caption);
        EXPECT_EQ(headers, c.headers);
        // Both column widths are the same for every option.
        EXPECT_EQ(frm.grdBancos.column(0).width, 870);
        EXPECT_EQ(frm.grdBancos.column(1).width, 4845);
    }
}

TEST_F(FrmConsultasTest, FactorsShowMonthAndThreeDecimals) {
    core::FrmConsFac frm(platform);
    std::vector<std::string> headers;
    EXPECT_EQ(show(frm, &headers), (std::vector<std::string>{"01/2000|.987", "12/2000|1.046"}));
    EXPECT_EQ(headers, (std::vector<std::string>{"Mes", "Factor"}));
    EXPECT_EQ(frm.caption(), "Factores de Actualización");
}

// With PARAM emptied, the grid is disabled and CmdSalir still closes each dialog.
TEST_F(FrmConsultasTest, AnEmptyListDisablesTheGridAndStillCloses) {
    database().execute("DELETE FROM PARAM");
    state().gOpcionMenu = 2;
    core::FrmConsultas frm(platform);
    EXPECT_TRUE(show(frm).empty());
    EXPECT_FALSE(frm.grdBancos.enabled());
    core::FrmConsFac consFac(platform);
    EXPECT_TRUE(show(consFac).empty());
    EXPECT_FALSE(consFac.grdBancos.enabled());
}

}  // namespace
