/*
 * Drives the main window through simulated user actions and checks the resulting program state,
 * status bar, help requests, menus, toolbar and About box. Each MainWindow test starts from
 * MainWindowFixture, whose SetUp here records every exit code passed to onFinish and then starts
 * the program. Actions go through mdi(), and the fixture's platform collects the messages, help
 * requests and mouse pointer changes that the tests inspect afterwards. The last test must seed a
 * database row and a pending file before start() runs, so it uses the base fixture directly.
 */
#include "core/mdi_frm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/frm_acercade.h"
#include "mdi_fixture.h"
#include "platform/db/database.h"
#include "platform/forms/label.h"
#include "tests/support/user_actions.h"

namespace {

using mdi_test::MainWindowFixture;

// Adds exit-code capture and an already started program to the base fixture; tests that end the
// program read exitCodes_ to confirm one exit with code 0.
class MainWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Installed before start(), so any call of onFinish, including one made while starting,
        // lands in exitCodes_.
        state().onFinish = [this](int codigo) { exitCodes_.push_back(codigo); };
        // Any result other than nullopt fails SetUp, and the test body does not run.
        ASSERT_EQ(start(), std::nullopt);
    }
    // Fills all four status bar fields with a known taxpayer, so a test can see which field an
    // action blanks and which it keeps.
    void withTaxpayer() {
        core::ActualizaBarraEstado("20100066603", "COMERCIAL ANDINA S.A.", "2000", "0938");
    }
    std::vector<int> exitCodes_;
};

TEST_F(MainWindow, SalirClosesTheDatabaseReleasesTheUtilityAndEnds) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> paths[] = {
        {"menu", [](core::MDIFrm& m) { m.mnuSalir.userChoose(); }},
        {"toolbar button 5", [](core::MDIFrm& m) { m.tlbMenu.userClickButton(5); }},
    };
    // The first path unloads the window. The guard then resets finished and exitCodes_ and starts
    // the program again, so each iteration checks exactly one exit from a fresh start.
    for (const auto& [nameText, quit] : paths) {
        SCOPED_TRACE(nameText);
        if (!state().mdiFrm || !mdi().isLoaded()) {
            state().finished = false;
            exitCodes_.clear();
            ASSERT_EQ(start(), std::nullopt);
        }
        quit(mdi());
        // Salir releases both globals, unlike the close box in the next test, which leaves them
        // set.
        EXPECT_EQ(state().gDB, nullptr);
        EXPECT_EQ(state().gUtil, nullptr);
        EXPECT_FALSE(mdi().isLoaded());
        EXPECT_TRUE(state().finished);
        EXPECT_EQ(exitCodes_, std::vector<int>{0});
        // No confirmation box appears on either path.
        EXPECT_TRUE(platform.messages().empty());
    }
}

TEST_F(MainWindow, TheCloseBoxEndsAtOnceWithoutAQuestion) {
    EXPECT_TRUE(mdi().userClose());
    EXPECT_TRUE(state().finished);
    EXPECT_EQ(exitCodes_, std::vector<int>{0});
    EXPECT_TRUE(platform.messages().empty());
    // Nothing is closed first: the end of the process releases the database.
    ASSERT_NE(state().gDB, nullptr);
    EXPECT_TRUE(state().gDB->isOpen());
    EXPECT_NE(state().gUtil, nullptr);
}

TEST_F(MainWindow, MovingTheMouseOverTheWindowBlanksOnlyTheName) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> places[] = {
        {"frame", [](core::MDIFrm& m) { m.userMouseMove(0, 0, 100, 100); }},
        {"Picture2", [](core::MDIFrm& m) { m.Picture2.userMouseMove(0, 0, 100, 100); }},
        {"imgFondo", [](core::MDIFrm& m) { m.imgFondo.userMouseMove(0, 0, 100, 100); }},
        {"toolbar", [](core::MDIFrm& m) { m.tlbMenu.userMouseMove(0, 0, 100, 100); }},
    };
    // withTaxpayer runs on every pass, so each place starts with a full name to blank; the other
    // three fields must come through unchanged.
    for (const auto& [nameText, mover] : places) {
        SCOPED_TRACE(nameText);
        withTaxpayer();
        mover(mdi());
        const auto& statusBar = mdi().BarradeEstadoVXD1;
        EXPECT_EQ(statusBar.razonsocial(), "");
        EXPECT_EQ(statusBar.numdoc(), "20100066603");
        EXPECT_EQ(statusBar.periodo_ejercicio(), "2000");
        EXPECT_EQ(statusBar.formulario(), "0938");
    }
    // The status bar itself is no part of the rule.
    withTaxpayer();
    // The same move over the status bar control must leave the name in place.
    mdi().BarradeEstadoVXD1.userMouseMove(0, 0, 10, 10);
    EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "COMERCIAL ANDINA S.A.");
}

TEST_F(MainWindow, ToolbarButtonsRunTheCommandOfTheirMenuItem) {
    std::vector<std::string> executed;
    // Each Click is replaced with a recorder of the item's name. A toolbar click then shows which
    // menu command it reached, without running the real command.
    for (forms::Menu* item : {&mdi().mnuNueva, &mdi().mnuModificar, &mdi().mnuEliminar,
                              &mdi().mnuImprimir, &mdi().mnuImprimir1, &mdi().mnuRegistrar,
                              &mdi().mnuEliminar1})
        item->Click = [&executed, item] { executed.push_back(item->name()); };

    // Maps each button index to the one menu item it must run; nullptr marks positions that must
    // run nothing. Button 4 reaches mnuImprimir, not mnuImprimir1, and button 5 is covered by the
    // Salir test.
    const std::pair<int, const char*> buttons[] = {
        {1, "mnuNueva"}, {2, "mnuModificar"}, {3, "mnuEliminar"},
        {4, "mnuImprimir"},  // always the registered declarations
        {7, "mnuRegistrar"}, {6, nullptr}, {8, nullptr}, {9, nullptr},
    };
    for (const auto& [index, command] : buttons) {
        SCOPED_TRACE(index);
        executed.clear();
        mdi().tlbMenu.userClickButton(index);
        if (command) {
            EXPECT_EQ(executed, std::vector<std::string>{command});
        } else {
            EXPECT_TRUE(executed.empty());
        }
    }
    // No toolbar click here reaches help or ends the program.
    EXPECT_TRUE(platform.helpRequests().empty());
    EXPECT_FALSE(state().finished);
}

TEST_F(MainWindow, HelpBlanksTheNameAndOpensTheHelpFileAtItsContents) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> paths[] = {
        {"toolbar button 10", [](core::MDIFrm& m) { m.tlbMenu.userClickButton(10); }},
        {"&Contenido", [](core::MDIFrm& m) { m.mnuContenido.userChoose(); }},
    };
    for (const auto& [nameText, help] : paths) {
        SCOPED_TRACE(nameText);
        withTaxpayer();
        // Counting from the earlier size lets both paths add to the same platform log and still
        // check one new request each.
        const auto before = platform.helpRequests().size();
        help(mdi());
        ASSERT_EQ(platform.helpRequests().size(), before + 1);
        // The request holds the help file below sysPath() and index 0, compared as one HelpRequest
        // value.
        EXPECT_EQ(platform.helpRequests().back(),
                  (forms::HelpRequest{sysPath() + "0938/decl938.hlp", 0}));
        // Like a mouse move, help blanks only the name; numdoc stays.
        EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "");
        EXPECT_EQ(mdi().BarradeEstadoVXD1.numdoc(), "20100066603");
    }
}

TEST_F(MainWindow, MenusCarryTheirCaptionsAndSeparatorsInOrder) {
    // Lists the captions of a menu's children in order. Separators appear as "-", so their
    // positions are checked too.
    auto captions = [](const forms::Menu& titleText) {
        std::vector<std::string> v;
        for (const forms::Menu* item : titleText.items()) v.push_back(item->caption());
        return v;
    };
    // Despite its name, this holds the top-level menus of the main window's menu bar.
    const auto statusBar = forms::menuBar(mdi());
    std::vector<std::string> titles;
    for (const forms::Menu* t : statusBar) titles.push_back(t->caption());
    EXPECT_EQ(titles, (std::vector<std::string>{"&Declaraciones", "Declaraciones &Enviadas",
                                                 "&Consultas", "&Ayuda"}));
    EXPECT_EQ(captions(mdi().mnuDeclara),
              (std::vector<std::string>{"&Nueva", "&Modificar", "&Eliminar", "-", "&Imprimir", "-",
                                        "&Salir"}));
    EXPECT_EQ(captions(mdi().mnuDeclarEnv),
              (std::vector<std::string>{"&Registrar número de orden", "&Eliminar", "-",
                                        "&Imprimir"}));
    EXPECT_EQ(captions(mdi().mnuConsultas),
              (std::vector<std::string>{"&Factores de Actualización", "&Bancos", "&Paises",
                                        "&UIT"}));
    EXPECT_EQ(captions(mdi().mnuayuda),
              (std::vector<std::string>{"&Contenido", "-", "Acerca &de VXD"}));
}

TEST_F(MainWindow, ToolbarHasTenPositionsWithThreeEmptyOnes) {
    const char* textList[] = {"Nueva", "Modificar", "Eliminar", "Imprimir", "Salir",
                            "",      "Num. Orden", "",       "",         "Ayuda"};
    const auto& tlb = mdi().tlbMenu;
    ASSERT_EQ(tlb.buttonCount(), 10);
    // Buttons are numbered from 1, so textList is read at i - 1. An empty tooltip must come with
    // separator style and image 0, and a non-empty one with neither.
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const auto& b = tlb.button(i);
        EXPECT_EQ(b.toolTipText, textList[i - 1]);
        const bool blankValue = *textList[i - 1] == '\0';
        EXPECT_EQ(b.style == forms::tbrSeparator, blankValue);
        EXPECT_EQ(b.image == 0, blankValue);
    }
}

TEST_F(MainWindow, AboutBoxShowsItsTextsAndClosesOnlyByAceptar) {
    bool wasSeen = false;
    // The handler runs while the box is shown modally, so every check on the box happens inside
    // it, before the menu command returns.
    platform.onModal("frmAcercade", [&](forms::Form& f) {
        wasSeen = true;
        auto& a = static_cast<core::frmAcercade&>(f);
        // The names and the rule are design rows, not members.
        auto label = [&a](const char* name) -> const forms::Label& {
            // Looks up a control by name and treats it as a Label, because these controls exist
            // only as design rows.
            return static_cast<const forms::Label&>(*a.findControl(name));
        };
        EXPECT_EQ(a.caption(), "Acerca de Velmora ");
        EXPECT_FALSE(a.controlBox());
        EXPECT_FALSE(a.minButton());
        EXPECT_FALSE(a.maxButton());
        EXPECT_FALSE(a.showInTaskbar());
        EXPECT_EQ(a.borderStyle(), 3);
        EXPECT_EQ(a.backColor(), 0x00C0C0C0u);
        EXPECT_EQ(a.width(), 5355);
        EXPECT_EQ(a.height(), 4005);
        // Centred on the main window (9720 x 7320).
        EXPECT_EQ(a.left(), 2182);
        EXPECT_EQ(a.top(), 1657);
        EXPECT_EQ(label("lblFamilia").caption(), "Velmora");
        EXPECT_EQ(label("lblFamilia").foreColor(), 0x00000080u);
        EXPECT_EQ(label("lblFamilia").font(),
                  (forms::Font{"MS Sans Serif", 12, true, false, false}));
        EXPECT_EQ(label("lblTitulo").caption(), "Renta Anual 2000");
        EXPECT_EQ(label("lblTitulo").foreColor(), 0x00000080u);
        EXPECT_EQ(label("lblTitulo").font(),
                  (forms::Font{"MS Sans Serif", 9.75, true, false, false}));
        EXPECT_EQ(label("linRegla").backColor(), 0x00800000u);
        EXPECT_EQ(a.txtVersion.text(), "Versión 1.1");
        EXPECT_TRUE(a.txtVersion.locked());
        // While the box is open, the pointer is already back to default.
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
        // Escape has no cancel button to press: the box stays.
        forms::pressKey(a.cmdAceptar, 27);
        EXPECT_TRUE(a.isLoaded());
        EXPECT_EQ(a.cmdAceptar.caption(), "&Aceptar");
        forms::click(a.cmdAceptar);
        // Only the Aceptar click unloads the box.
        EXPECT_FALSE(a.isLoaded());
    });
    withTaxpayer();
    // Records the history length first, so only the changes caused by this command are checked.
    const auto pointers = platform.pointerHistory().size();
    mdi().mnuAcercade.userChoose();
    EXPECT_TRUE(wasSeen);
    // The About command leaves the status bar's name alone.
    EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "COMERCIAL ANDINA S.A.");
    const auto& h = platform.pointerHistory();
    // At least two pointer changes follow the command: the first is the hourglass, and the last
    // returns to default.
    ASSERT_GE(h.size(), pointers + 2);
    EXPECT_EQ(h[pointers], forms::vbHourglass);
    EXPECT_EQ(h.back(), forms::vbDefault);
}

}  // namespace

namespace {

// At its start the program settles what dead prints left; a registered
// report whose waiting file another user replaced by a link is removed, and
// a box says once which report stays without its file.
TEST_F(MainWindowFixture, AtTheStartABoxSaysWhatTheSettlingRemovedOfARegisteredReport) {
    namespace fs = std::filesystem;
    {
        // The handle lives only inside this block, so it is released before start() opens the same
        // database file.
        auto db = db::Database::open(sysPath() + "DATA/suite.db");
        // A SPOOL row names report file 00000001.PRN, which the startup settling will look for.
        db->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                    " VALUES ('RPJ001', '000001', '00000001.PRN', '2001-01-01 00:00:00', 'X', 6, '1')");
    }
    // A symbolic link sits where the report's waiting file is expected, so startup finds something
    // that is not that file.
    const fs::path pending = fs::path(sysPath()) / "RPT" / ".pending";
    fs::create_directories(pending);
    fs::create_symlink("/etc/passwd", pending / "00000001.PRN");
    ASSERT_EQ(start(), std::nullopt);
    // Exactly one box covers both outcomes: the removed link and the report file that could not be
    // written.
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].prompt,
              "Estos archivos de reportes registrados no están en su lugar como debían:\n" +
                  (pending / "00000001.PRN").string() + " no era el archivo de este reporte y se eliminó; " +
                  sysPath() + "RPT/00000001.PRN no se pudo escribir: su reporte queda registrado sin él.");
    // symlink_status checks the link itself rather than its target, so this passes only if the
    // link was removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(pending / "00000001.PRN")));
    // The box comes with the normal pointer, once the window is up.
    EXPECT_EQ(platform.pointerAtMessage, std::vector<int>{forms::vbDefault});
}

}  // namespace
