/*
 * Tests program start-up: the order of its checks, the exit code 1 and single message each failing
 * check leaves, and the state and main window after a good start. The utility component is created
 * first. Start-up then requires a visible host window with an exactly matching title, and only
 * after that asks whether another instance is running. Later it shows the main window, reads the
 * configuration, writes SystemDB to the ini file and opens the database. The fixture's host
 * windows, instance flag and environment hook steer each path, while restart gives each table case
 * a fresh state, message list and query count.
 */
#include "core/arranque.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "mdi_fixture.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "suite/utilitarios.h"

namespace {

using mdi_test::MainWindowFixture;

// Expected prompt and title when the host check fails; the title is also the one shown when the
// utility component cannot be created.
constexpr const char* kMensajeAnfitrion = "Debe ejecutar este módulo desde el Zazezozide del VXD";
constexpr const char* kTituloAnfitrion = "Error al ejecutar el módulo";
constexpr const char* kMensajeInstancia = "La Aplicación ya se encuentra en ejecución";
constexpr const char* kTituloInstancia = "Declaración Pago Anual Impuesto a la Renta";

class ArranqueModulo : public MainWindowFixture {
protected:
    // A fresh program state, as a new run of the program has.
    void restart() {
        // Without this reset, messages and the instance query count of one case would carry into
        // the next.
        resetState();
        platform.clearMessages();
        instanceQueries = 0;
    }
};

TEST_F(ArranqueModulo, HostAndSecondInstanceChecksEndTheProgramWithTheirMessage) {
    struct Caso {
        const char* nombre;
        desktop::TopLevelWindows ventanas;
        bool otraInstancia;
        const char* mensaje;
        int icono;
        const char* titulo;
        bool consultaInstancia;
    };
    // The host title must match in capitals with no trailing blank, and the window must be
    // visible. A second copy is detected only beside the host, because the instance query comes
    // after the host check.
    const Caso casos[] = {
        {"no host", {}, false, kMensajeAnfitrion, forms::vbCritical, kTituloAnfitrion, false},
        {"host title in other capitals", {{"velmora", true}, {"VELMORA", true}}, false,
         kMensajeAnfitrion, forms::vbCritical, kTituloAnfitrion, false},
        {"host title with a trailing blank", {{"Velmora ", true}}, false, kMensajeAnfitrion,
         forms::vbCritical, kTituloAnfitrion, false},
        {"host window hidden", {{"Velmora", false}}, false, kMensajeAnfitrion, forms::vbCritical,
         kTituloAnfitrion, false},
        {"second copy without host", {}, true, kMensajeAnfitrion, forms::vbCritical,
         kTituloAnfitrion, false},
        {"second copy beside the host", {{"Velmora", true}}, true, kMensajeInstancia,
         forms::vbInformation, kTituloInstancia, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        restart();
        hostWindows.windows = c.ventanas;
        otherInstance = c.otraInstancia;

        // start returns 1 when a check fails and no value when start-up succeeds.
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(platform.messages().size(), 1u);
        const auto& m = platform.lastMessage();
        EXPECT_EQ(m.prompt, c.mensaje);
        EXPECT_EQ(m.icon(), c.icono);
        EXPECT_EQ(m.buttons(), forms::vbOKOnly);
        EXPECT_EQ(m.title, c.titulo);
        EXPECT_EQ(instanceQueries > 0, c.consultaInstancia);
        // The utility component comes first; the main window never opens.
        EXPECT_NE(state().gUtil, nullptr);
        EXPECT_EQ(state().mdiFrm, nullptr);
        EXPECT_EQ(state().gDB, nullptr);
    }
}

TEST_F(ArranqueModulo, AUtilityComponentThatCannotBeCreatedEndsTheProgramBeforeAnyCheck) {
    hostWindows.windows = {};  // the host check would fail too, but comes later
    for (bool lanza : {true, false}) {
        SCOPED_TRACE(lanza ? "creation throws" : "creation gives nothing");
        restart();
        // A creator that throws and one that returns null both end the program; only a thrown
        // error puts its text into the prompt.
        environment.crearUtilitarios = [lanza]() -> std::unique_ptr<suite::cUtilitarios> {
            if (lanza) throw std::runtime_error("componente no registrado");
            return nullptr;
        };
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_NE(platform.lastMessage().prompt, kMensajeAnfitrion);
        EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
        EXPECT_EQ(platform.lastMessage().title, kTituloAnfitrion);
        if (lanza) {
            EXPECT_NE(platform.lastMessage().prompt.find("componente no registrado"),
                      std::string::npos);
        }
        EXPECT_EQ(state().mdiFrm, nullptr);
    }
}

TEST_F(ArranqueModulo, StartsBesideTheHostWithTheConfigurationAndTheDatabase) {
    // A good start makes exactly one instance query and shows no message.
    EXPECT_EQ(start(), std::nullopt);
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(instanceQueries, 1);

    core::AppState& a = state();
    EXPECT_NE(a.gUtil, nullptr);
    EXPECT_EQ(a.gFormulario, "0938");
    EXPECT_EQ(a.gPeriodo, "2000");
    EXPECT_EQ(a.gSysPath, sysPath());
    ASSERT_NE(a.gDB, nullptr);
    EXPECT_TRUE(a.gDB->isOpen());
    EXPECT_EQ(platform.helpFile(), sysPath() + "0938/decl938.hlp");
    EXPECT_NE(readIni().find("SystemDB=" + sysPath() + "QZ512.MDW"), std::string::npos);

    core::MDIFrm& m = mdi();
    EXPECT_TRUE(m.isLoaded());
    EXPECT_TRUE(m.visible());
    EXPECT_EQ(m.caption(), core::MDIFrm::kCaption);
    EXPECT_EQ(m.left(), -60);
    EXPECT_EQ(m.top(), -60);
    EXPECT_EQ(m.width(), 9720);
    EXPECT_EQ(m.height(), 7320);
    // Cannot be minimized or maximized, but can be closed.
    EXPECT_FALSE(m.minButton());
    EXPECT_FALSE(m.maxButton());
    EXPECT_TRUE(m.controlBox());

    // The status bar: no taxpayer, the period and the form code.
    const auto& barra = m.BarradeEstadoVXD1;
    EXPECT_EQ(barra.esruc(), 1);
    EXPECT_EQ(barra.numdoc(), "");
    EXPECT_EQ(barra.razonsocial(), "");
    EXPECT_EQ(barra.periodo_ejercicio(), "2000");
    EXPECT_EQ(barra.formulario(), "0938");

    // Hourglass while loading, the default pointer once the window runs.
    EXPECT_EQ(platform.pointerHistory(),
              (std::vector<int>{forms::vbHourglass, forms::vbDefault}));
}

TEST_F(ArranqueModulo, TheHourglassIsOnAndTheWindowShownBeforeTheConfigurationIsRead) {
    // An ini without SysPath fails after the main window is already shown with the hourglass on,
    // but before SystemDB is written and the database is opened.
    writeIni({"DBPath=" + sysPath() + "DATA/", "DBName=suite.db"});  // no SysPath
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.pointerAtMessage.front(), forms::vbHourglass);
    ASSERT_NE(state().mdiFrm, nullptr);
    EXPECT_EQ(platform.shownForms(), std::vector<std::string>{"MDIFrm"});
    EXPECT_EQ(state().gFormulario, "0938");
    EXPECT_EQ(state().gDB, nullptr);
    EXPECT_EQ(readIni().find("SystemDB"), std::string::npos);
}

TEST_F(ArranqueModulo, ADatabaseThatCannotBeOpenedEndsTheProgramAfterSystemDBIsWritten) {
    // Deleting the database file makes the open fail after SystemDB has already been written to
    // the ini.
    std::filesystem::remove(sysPath() + "DATA/suite.db");
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, "Error de Conección");
    EXPECT_EQ(platform.pointerAtMessage.front(), forms::vbHourglass);
    EXPECT_NE(readIni().find("SystemDB=" + sysPath() + "QZ512.MDW"), std::string::npos);
    EXPECT_EQ(state().gDB, nullptr);
    // The status bar was never filled.
    EXPECT_EQ(mdi().BarradeEstadoVXD1.periodo_ejercicio(), "");
}

}  // namespace
