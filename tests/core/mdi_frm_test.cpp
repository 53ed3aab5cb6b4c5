#include "core/mdi_frm.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/frm_acercade.h"
#include "mdi_fixture.h"
#include "platform/db/database.h"
#include "platform/forms/label.h"
#include "tests/support/user_actions.h"

namespace {

using mdi_test::MainWindowFixture;

class VentanaPrincipal : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        state().alFinalizar = [this](int codigo) { finales_.push_back(codigo); };
        ASSERT_EQ(start(), std::nullopt);
    }
    void conTaxpayer() {
        core::ActualizaBarraEstado("20100066603", "COMERCIAL ANDINA S.A.", "2000", "0938");
    }
    std::vector<int> finales_;
};

TEST_F(VentanaPrincipal, SalirClosesTheDatabaseReleasesTheUtilityAndEnds) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> caminos[] = {
        {"menu", [](core::MDIFrm& m) { m.mnuSalir.userChoose(); }},
        {"toolbar button 5", [](core::MDIFrm& m) { m.tlbMenu.userClickButton(5); }},
    };
    for (const auto& [nombre, salir] : caminos) {
        SCOPED_TRACE(nombre);
        if (!state().mdiFrm || !mdi().isLoaded()) {
            state().bFinalizado = false;
            finales_.clear();
            ASSERT_EQ(start(), std::nullopt);
        }
        salir(mdi());
        EXPECT_EQ(state().gDB, nullptr);
        EXPECT_EQ(state().gUtil, nullptr);
        EXPECT_FALSE(mdi().isLoaded());
        EXPECT_TRUE(state().bFinalizado);
        EXPECT_EQ(finales_, std::vector<int>{0});
        EXPECT_TRUE(platform.messages().empty());
    }
}

TEST_F(VentanaPrincipal, TheCloseBoxEndsAtOnceWithoutAQuestion) {
    EXPECT_TRUE(mdi().userClose());
    EXPECT_TRUE(state().bFinalizado);
    EXPECT_EQ(finales_, std::vector<int>{0});
    EXPECT_TRUE(platform.messages().empty());
    // Nothing is closed first: the end of the process releases the database.
    ASSERT_NE(state().gDB, nullptr);
    EXPECT_TRUE(state().gDB->isOpen());
    EXPECT_NE(state().gUtil, nullptr);
}

TEST_F(VentanaPrincipal, MovingTheMouseOverTheWindowBlanksOnlyTheName) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> lugares[] = {
        {"frame", [](core::MDIFrm& m) { m.userMouseMove(0, 0, 100, 100); }},
        {"Picture2", [](core::MDIFrm& m) { m.Picture2.userMouseMove(0, 0, 100, 100); }},
        {"imgFondo", [](core::MDIFrm& m) { m.imgFondo.userMouseMove(0, 0, 100, 100); }},
        {"toolbar", [](core::MDIFrm& m) { m.tlbMenu.userMouseMove(0, 0, 100, 100); }},
    };
    for (const auto& [nombre, mover] : lugares) {
        SCOPED_TRACE(nombre);
        conTaxpayer();
        mover(mdi());
        const auto& barra = mdi().BarradeEstadoVXD1;
        EXPECT_EQ(barra.razonsocial(), "");
        EXPECT_EQ(barra.numdoc(), "20100066603");
        EXPECT_EQ(barra.periodo_ejercicio(), "2000");
        EXPECT_EQ(barra.formulario(), "0938");
    }
    // The status bar itself is no part of the rule.
    conTaxpayer();
    mdi().BarradeEstadoVXD1.userMouseMove(0, 0, 10, 10);
    EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "COMERCIAL ANDINA S.A.");
}

TEST_F(VentanaPrincipal, ToolbarButtonsRunTheCommandOfTheirMenuItem) {
    std::vector<std::string> ejecutados;
    for (forms::Menu* item : {&mdi().mnuNueva, &mdi().mnuModificar, &mdi().mnuEliminar,
                              &mdi().mnuImprimir, &mdi().mnuImprimir1, &mdi().mnuRegistrar,
                              &mdi().mnuEliminar1})
        item->Click = [&ejecutados, item] { ejecutados.push_back(item->name()); };

    const std::pair<int, const char*> botones[] = {
        {1, "mnuNueva"}, {2, "mnuModificar"}, {3, "mnuEliminar"},
        {4, "mnuImprimir"},  // always the registered declarations
        {7, "mnuRegistrar"}, {6, nullptr}, {8, nullptr}, {9, nullptr},
    };
    for (const auto& [indice, comando] : botones) {
        SCOPED_TRACE(indice);
        ejecutados.clear();
        mdi().tlbMenu.userClickButton(indice);
        if (comando) {
            EXPECT_EQ(ejecutados, std::vector<std::string>{comando});
        } else {
            EXPECT_TRUE(ejecutados.empty());
        }
    }
    EXPECT_TRUE(platform.helpRequests().empty());
    EXPECT_FALSE(state().bFinalizado);
}

TEST_F(VentanaPrincipal, HelpBlanksTheNameAndOpensTheHelpFileAtItsContents) {
    const std::pair<const char*, std::function<void(core::MDIFrm&)>> caminos[] = {
        {"toolbar button 10", [](core::MDIFrm& m) { m.tlbMenu.userClickButton(10); }},
        {"&Contenido", [](core::MDIFrm& m) { m.mnuContenido.userChoose(); }},
    };
    for (const auto& [nombre, ayuda] : caminos) {
        SCOPED_TRACE(nombre);
        conTaxpayer();
        const auto antes = platform.helpRequests().size();
        ayuda(mdi());
        ASSERT_EQ(platform.helpRequests().size(), antes + 1);
        EXPECT_EQ(platform.helpRequests().back(),
                  (forms::HelpRequest{sysPath() + "0938/decl938.hlp", 0}));
        EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "");
        EXPECT_EQ(mdi().BarradeEstadoVXD1.numdoc(), "20100066603");
    }
}

TEST_F(VentanaPrincipal, MenusCarryTheirCaptionsAndSeparatorsInOrder) {
    auto captions = [](const forms::Menu& titulo) {
        std::vector<std::string> v;
        for (const forms::Menu* item : titulo.items()) v.push_back(item->caption());
        return v;
    };
    const auto barra = forms::menuBar(mdi());
    std::vector<std::string> titulos;
    for (const forms::Menu* t : barra) titulos.push_back(t->caption());
    EXPECT_EQ(titulos, (std::vector<std::string>{"&Declaraciones", "Declaraciones &Enviadas",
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

TEST_F(VentanaPrincipal, ToolbarHasTenPositionsWithThreeEmptyOnes) {
    const char* textos[] = {"Nueva", "Modificar", "Eliminar", "Imprimir", "Salir",
                            "",      "Num. Orden", "",       "",         "Ayuda"};
    const auto& tlb = mdi().tlbMenu;
    ASSERT_EQ(tlb.buttonCount(), 10);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const auto& b = tlb.button(i);
        EXPECT_EQ(b.toolTipText, textos[i - 1]);
        const bool vacio = *textos[i - 1] == '\0';
        EXPECT_EQ(b.style == forms::tbrSeparator, vacio);
        EXPECT_EQ(b.image == 0, vacio);
    }
}

TEST_F(VentanaPrincipal, AboutBoxShowsItsTextsAndClosesOnlyByAceptar) {
    bool visto = false;
    platform.onModal("frmAcercade", [&](forms::Form& f) {
        visto = true;
        auto& a = static_cast<core::frmAcercade&>(f);
        // The names and the rule are design rows, not members.
        auto label = [&a](const char* name) -> const forms::Label& {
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
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
        // Escape has no cancel button to press: the box stays.
        forms::pressKey(a.cmdAceptar, 27);
        EXPECT_TRUE(a.isLoaded());
        EXPECT_EQ(a.cmdAceptar.caption(), "&Aceptar");
        forms::click(a.cmdAceptar);
        EXPECT_FALSE(a.isLoaded());
    });
    conTaxpayer();
    const auto punteros = platform.pointerHistory().size();
    mdi().mnuAcercade.userChoose();
    EXPECT_TRUE(visto);
    // The About command leaves the status bar's name alone.
    EXPECT_EQ(mdi().BarradeEstadoVXD1.razonsocial(), "COMERCIAL ANDINA S.A.");
    const auto& h = platform.pointerHistory();
    ASSERT_GE(h.size(), punteros + 2);
    EXPECT_EQ(h[punteros], forms::vbHourglass);
    EXPECT_EQ(h.back(), forms::vbDefault);
}

}  // namespace
