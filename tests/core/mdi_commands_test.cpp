/*
 * Drives the main window's menu and toolbar commands. It checks which dialog each opens, the menu
 * option left in gOpcionMenu, the cleared status bar and the mouse pointer. SetUp registers Note
 * for five dialog names, so showing one of them only records its name, its caption and, for the
 * print choice, which list it shows; no user step runs. The declaration form is a double that
 * records its action number. Every string lands in `opened`, which each test compares with the
 * expected openings.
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

// Records "Frm938 " and the action number; a new declaration gives "Frm938 0".
struct Frm938Double : core::Frm938Contract {
    explicit Frm938Double(std::vector<std::string>& r) : r(r) {}
    void openModal(const core::DeclarationRequest& q) override {
        r.push_back("Frm938 " + std::to_string(q.iAccion));
    }
    std::vector<std::string>& r;
};

class CommandsTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        useEmptyDatabase();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        state().formFactories.Frm938 = [this] { return std::make_unique<Frm938Double>(opened); };
        // These handlers take no user steps; they only record the dialog being shown.
        for (const char* nameText : {"FrmContAbrir", "FrmContAbrirEnv", "FrmTipPrnR",
                                   "FrmConsultas", "FrmConsFac"})
            platform.onModal(nameText, [this](forms::Form& f) { Note(f); });
    }
    void TearDown() override {
        state().mdiFrm.reset();
        ListsFixture::TearDown();
    }
    // What each dialog was opened with.
    void Note(forms::Form& f) {
        std::string s = f.name() + " \"" + f.caption() + "\"";
        // Only the print choice gets a suffix, "enviadas" or "registradas", from bEstadoContri.
        if (auto* p = dynamic_cast<core::FrmTipPrnR*>(&f))
            s += p->bEstadoContri ? " enviadas" : " registradas";
        opened.push_back(s);
    }
    core::MDIFrm& mdi() { return *state().mdiFrm; }
    std::vector<std::string> opened;
};

TEST_F(CommandsTest, EachMenuCommandOpensItsFormWithItsRules) {
    // None checks no pointer history, After checks only that the last pointer is default, and
    // ClockAndNormal also checks that the first one is the hourglass.
    enum Pointer { None, After, ClockAndNormal };
    struct TestCase {
        forms::Menu core::MDIFrm::*menu;
        std::string opens;
        int menuOption;  // after the command; 7 = untouched
        Pointer pointer;
    };
    const TestCase testCases[] = {
        {&core::MDIFrm::mnuNueva, "Frm938 0", 0, ClockAndNormal},
        {&core::MDIFrm::mnuModificar, "FrmContAbrir \"Modificar Declaraciones\"", 1, After},
        {&core::MDIFrm::mnuEliminar, "FrmContAbrir \"Eliminar Declaraciones\"", 7, After},
        {&core::MDIFrm::mnuImprimir, "FrmTipPrnR \"Imprimir Declaraciones\" registradas", 7, None},
        {&core::MDIFrm::mnuRegistrar, "FrmContAbrirEnv \"Registrar número de orden\"", 1, ClockAndNormal},
        {&core::MDIFrm::mnuEliminar1, "FrmContAbrirEnv \"Eliminar Declaraciones Enviadas\"", 3,
         ClockAndNormal},
        {&core::MDIFrm::mnuImprimir1, "FrmTipPrnR \"Imprimir Declaraciones Enviadas\" enviadas", 7,
         None},
        {&core::MDIFrm::mnuFactores, "FrmConsFac \"Factores de Actualización\"", 7, None},
        {&core::MDIFrm::mnuDocIdent, "FrmConsultas \"Bancos\"", 1, None},
        {&core::MDIFrm::mnupais, "FrmConsultas \"Paises\"", 2, None},
        {&core::MDIFrm::mnuUIT, "FrmConsultas \"UIT\"", 3, None},
    };
    for (const TestCase& c : testCases) {
        opened.clear();
        // Resetting to 7 before each command means an unchanged 7 shows the command left the
        // option alone.
        state().gOpcionMenu = 7;
        // The filled status bar shows that each command clears the company name.
        mdi().BarradeEstadoVXD1.setNumdoc("20100066603");
        mdi().BarradeEstadoVXD1.setRazonsocial("ALFA SAC");
        // Only pointer changes made during this command are compared.
        const std::size_t before = platform.pointerHistory().size();
        forms::chooseMenu(mdi().*c.menu);
        const std::string& nameText = (mdi().*c.menu).name();
        EXPECT_EQ(opened, std::vector<std::string>{c.opens}) << nameText;
        EXPECT_EQ(state().gOpcionMenu, c.menuOption) << nameText;
        EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "") << nameText;
        const std::vector<int> pointers(platform.pointerHistory().begin() + before,
                                        platform.pointerHistory().end());
        if (c.pointer == ClockAndNormal) {
            ASSERT_FALSE(pointers.empty()) << nameText;
            EXPECT_EQ(pointers.front(), forms::vbHourglass) << nameText;
        }
        if (c.pointer != None) {
            ASSERT_FALSE(pointers.empty()) << nameText;
            EXPECT_EQ(pointers.back(), forms::vbDefault) << nameText;
        }
        // The print choice itself leaves the pointer alone.
        if (c.pointer == None && c.opens.rfind("FrmTipPrnR", 0) == 0) {
            EXPECT_TRUE(pointers.empty()) << nameText;
        }
        // Whatever the history, each command ends with the default pointer.
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault) << nameText;
    }
}

TEST_F(CommandsTest, ToolbarPositionsRunTheirMenuCommands) {
    // Positions 6, 8 and 9 open nothing this fixture records.
    const std::vector<std::pair<int, std::string>> testCases{
        {1, "Frm938 0"},
        {2, "FrmContAbrir \"Modificar Declaraciones\""},
        {3, "FrmContAbrir \"Eliminar Declaraciones\""},
        {4, "FrmTipPrnR \"Imprimir Declaraciones\" registradas"},
        {6, ""},
        {7, "FrmContAbrirEnv \"Registrar número de orden\""},
        {8, ""},
        {9, ""},
    };
    for (const auto& [button, opens] : testCases) {
        opened.clear();
        forms::clickButton(mdi().tlbMenu, button);
        EXPECT_EQ(opened, opens.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{opens})
            << button;
    }
}

// Delete leaves gOpcionMenu untouched, so option 1 from Modify survives.
TEST_F(CommandsTest, DeleteKeepsTheMenuOptionThatModifySet) {
    forms::chooseMenu(mdi().mnuModificar);
    forms::chooseMenu(mdi().mnuEliminar);
    EXPECT_EQ(state().gOpcionMenu, 1);
}

TEST_F(CommandsTest, EachOpeningStartsAFreshDialog) {
    // A remembered row never survives the dialog: the second opening of the
    // list starts at the first row again.
    taxpayer("20100066603", "ALFA SAC", "ANA");
    taxpayer("20100077704", "BETA SRL", "ANA");
    header("20100066603");
    header("20100077704");
    std::vector<int> rowList;
    // This handler replaces Note for the list. It records the current row when the list is shown,
    // then selects row 1, accepts, which opens the declaration double, and exits.
    platform.onModal("FrmContAbrir", [&](forms::Form& f) {
        auto& l = static_cast<core::FrmContAbrir&>(f);
        rowList.push_back(l.grdContrib.row());
        forms::selectRow(l.grdContrib, 1);
        forms::click(l.CmdOpciones[0]);
        forms::click(l.CmdOpciones[1]);
    });
    forms::chooseMenu(mdi().mnuModificar);
    forms::chooseMenu(mdi().mnuModificar);
    // Both openings start at row 0.
    EXPECT_EQ(rowList, (std::vector<int>{0, 0}));
}

}  // namespace

namespace {

TEST_F(CommandsTest, AListThatCannotBeReadIsToldAndTheProgramGoesOn) {
    // Without HCAB the sent list cannot be read; the command shows one critical message and sets
    // the pointer back to default.
    database().executeScript("DROP TABLE HCAB;");
    forms::chooseMenu(mdi().mnuRegistrar);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

}  // namespace
