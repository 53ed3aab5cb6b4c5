/*
 * Drives the main MDI window through its menu items and toolbar buttons, and checks which dialog
 * each one opens, with what caption, and what it leaves in the shared state. The fixture installs
 * a fresh MDIFrm on an empty database and swaps the Frm938 factory for a double that records
 * setIAccion. It also registers a modal hook for five dialog names that writes each dialog's name
 * and caption into abiertos. Each test clears abiertos, triggers a command, then compares
 * abiertos, gOpcionMenu, the status bar and the platform's pointer history.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frm_cont_abrir.h"
#include "core/frm_tip_prn_r.h"
#include "core/mdi_frm.h"
#include "lists_fixture.h"
#include "tests/support/user_actions.h"

namespace {

// Stands in for the declaration form: only setIAccion leaves a trace, as "Frm938 <action>" in the
// shared list, so a test can tell that the form was created and with which action, while
// MostrarModal returns at once.
struct Frm938Doble : core::Frm938Contrato {
    explicit Frm938Doble(std::vector<std::string>& r) : r(r) {}
    void setIAccion(int i) override { r.push_back("Frm938 " + std::to_string(i)); }
    void setSRuc(const std::string&) override {}
    void setSRazon(const std::string&) override {}
    void MostrarModal() override {}
    std::vector<std::string>& r;
};

class ComandosTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        useEmptyDatabase();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        // Every request for Frm938 builds a new double that writes into the same abiertos list the
        // modal hook uses.
        state().formas.Frm938 = [this] { return std::make_unique<Frm938Doble>(abiertos); };
        for (const char* nombre : {"FrmContAbrir", "FrmContAbrirEnv", "FrmTipPrnR",
                                   "FrmConsultas", "FrmConsFac"})
            platform.onModal(nombre, [this](forms::Form& f) { Anotar(f); });
    }
    void TearDown() override {
        // The window is released before the base fixture's own teardown, the reverse of the order
        // SetUp built them in.
        state().mdiFrm.reset();
        ListsFixture::TearDown();
    }
    // What each dialog was opened with.
    void Anotar(forms::Form& f) {
        std::string s = f.name() + " \"" + f.caption() + "\"";
        // Only the print dialog adds a word: bEstadoContri true marks the sent declarations, so a
        // record reads FrmTipPrnR "Imprimir Declaraciones Enviadas" enviadas.
        if (auto* p = dynamic_cast<core::FrmTipPrnR*>(&f))
            s += p->bEstadoContri ? " enviadas" : " registradas";
        abiertos.push_back(s);
    }
    core::MDIFrm& mdi() { return *state().mdiFrm; }
    std::vector<std::string> abiertos;
};

TEST_F(ComandosTest, EachMenuCommandOpensItsFormWithItsRules) {
    // Ninguno requires no pointer change, Despues requires the last pointer set to be the default,
    // and RelojYNormal also requires the first one to be the hourglass.
    enum Puntero { Ninguno, Despues, RelojYNormal };
    struct Caso {
        // A pointer to member lets one table name a menu item of whichever MDIFrm the fixture
        // built.
        forms::Menu core::MDIFrm::*menu;
        std::string abre;
        int opcionMenu;  // after the command; 7 = untouched
        Puntero puntero;
    };
    const Caso casos[] = {
        {&core::MDIFrm::mnuNueva, "Frm938 0", 0, RelojYNormal},
        {&core::MDIFrm::mnuModificar, "FrmContAbrir \"Modificar Declaraciones\"", 1, Despues},
        {&core::MDIFrm::mnuEliminar, "FrmContAbrir \"Eliminar Declaraciones\"", 7, Despues},
        {&core::MDIFrm::mnuImprimir, "FrmTipPrnR \"Imprimir Declaraciones\" registradas", 7, Ninguno},
        {&core::MDIFrm::mnuRegistrar, "FrmContAbrirEnv \"Registrar número de orden\"", 1, RelojYNormal},
        {&core::MDIFrm::mnuEliminar1, "FrmContAbrirEnv \"Eliminar Declaraciones Enviadas\"", 3,
         RelojYNormal},
        {&core::MDIFrm::mnuImprimir1, "FrmTipPrnR \"Imprimir Declaraciones Enviadas\" enviadas", 7,
         Ninguno},
        {&core::MDIFrm::mnuFactores, "FrmConsFac \"Factores de Actualización\"", 7, Ninguno},
        {&core::MDIFrm::mnuDocIdent, "FrmConsultas \"Bancos\"", 1, Ninguno},
        {&core::MDIFrm::mnupais, "FrmConsultas \"Paises\"", 2, Ninguno},
        {&core::MDIFrm::mnuUIT, "FrmConsultas \"UIT\"", 3, Ninguno},
    };
    for (const Caso& c : casos) {
        abiertos.clear();
        // No command sets 7, so a case expecting 7 proves that the command left gOpcionMenu alone.
        state().gOpcionMenu = 7;
        // The status bar is filled before each command, so the check below proves that every
        // command clears the company name.
        mdi().BarradeEstadoVXD1.setNumdoc("20100066603");
        mdi().BarradeEstadoVXD1.setRazonsocial("ALFA SAC");
        // The history keeps growing across cases, so only the entries added by this command are
        // compared.
        const std::size_t antes = platform.pointerHistory().size();
        forms::chooseMenu(mdi().*c.menu);
        const std::string& nombre = (mdi().*c.menu).name();
        EXPECT_EQ(abiertos, std::vector<std::string>{c.abre}) << nombre;
        EXPECT_EQ(state().gOpcionMenu, c.opcionMenu) << nombre;
        EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "") << nombre;
        const std::vector<int> punteros(platform.pointerHistory().begin() + antes,
                                        platform.pointerHistory().end());
        if (c.puntero == RelojYNormal) {
            ASSERT_FALSE(punteros.empty()) << nombre;
            EXPECT_EQ(punteros.front(), forms::vbHourglass) << nombre;
        }
        if (c.puntero != Ninguno) {
            ASSERT_FALSE(punteros.empty()) << nombre;
            EXPECT_EQ(punteros.back(), forms::vbDefault) << nombre;
        }
        // The print choice itself leaves the pointer alone.
        if (c.puntero == Ninguno && c.abre.rfind("FrmTipPrnR", 0) == 0) {
            EXPECT_TRUE(punteros.empty()) << nombre;
        }
        // Whatever path the command took, the pointer must be back to the default once it returns.
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault) << nombre;
    }
}

TEST_F(ComandosTest, ToolbarPositionsRunTheirMenuCommands) {
    // Positions 6, 8 and 9 must open no dialog at all, while the others match the first menu
    // commands of the previous test.
    const std::vector<std::pair<int, std::string>> casos{
        {1, "Frm938 0"},
        {2, "FrmContAbrir \"Modificar Declaraciones\""},
        {3, "FrmContAbrir \"Eliminar Declaraciones\""},
        {4, "FrmTipPrnR \"Imprimir Declaraciones\" registradas"},
        {6, ""},
        {7, "FrmContAbrirEnv \"Registrar número de orden\""},
        {8, ""},
        {9, ""},
    };
    for (const auto& [boton, abre] : casos) {
        abiertos.clear();
        forms::clickButton(mdi().tlbMenu, boton);
        EXPECT_EQ(abiertos, abre.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{abre})
            << boton;
    }
}

TEST_F(ComandosTest, DeleteKeepsTheMenuOptionThatModifySet) {
    forms::chooseMenu(mdi().mnuModificar);
    forms::chooseMenu(mdi().mnuEliminar);
    // Modificar sets 1 and Eliminar leaves gOpcionMenu untouched, so the 1 survives.
    EXPECT_EQ(state().gOpcionMenu, 1);
}

TEST_F(ComandosTest, EachOpeningStartsAFreshDialog) {
    // A remembered row never survives the dialog: the second opening of the
    // list starts at the first row again.
    taxpayer("20100066603", "ALFA SAC", "ANA");
    taxpayer("20100077704", "BETA SRL", "ANA");
    header("20100066603");
    header("20100077704");
    std::vector<int> filas;
    // The hook records the grid's row at opening, moves to row 1, then presses CmdOpciones 0 and
    // then 1.
    platform.onModal("FrmContAbrir", [&](forms::Form& f) {
        auto& l = static_cast<core::FrmContAbrir&>(f);
        filas.push_back(l.grdContrib.row());
        forms::selectRow(l.grdContrib, 1);
        forms::click(l.CmdOpciones[0]);
        forms::click(l.CmdOpciones[1]);
    });
    forms::chooseMenu(mdi().mnuModificar);
    forms::chooseMenu(mdi().mnuModificar);
    // Both openings saw row 0, even though the first one moved the grid to row 1.
    EXPECT_EQ(filas, (std::vector<int>{0, 0}));
}

}  // namespace

namespace {

TEST_F(ComandosTest, AListThatCannotBeReadIsToldAndTheProgramGoesOn) {
    // Dropping HCAB makes the list behind Registrar unreadable, and the command must then show
    // exactly one critical message and restore the default pointer instead of letting an error
    // escape the test.
    database().executeScript("DROP TABLE HCAB;");
    forms::chooseMenu(mdi().mnuRegistrar);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

}  // namespace
