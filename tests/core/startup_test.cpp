/*
 * Runs the module's start routine through a main-window fixture and checks the order of its steps:
 * creating the utility component, finding a visible host window, asking whether another copy runs,
 * then, with the hourglass on, showing the main window, reading the configuration, writing
 * SystemDB and opening the database. Each failing step is expected to make start() return 1 after
 * exactly one message box, leaving every later piece of state unset. The success case expects no
 * exit code, one instance query and a filled status bar. restart() has to run before each table
 * row, because the fixture keeps state, messages and counts between starts.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "mdi_fixture.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "suite/utilitarios.h"

namespace {

using mdi_test::MainWindowFixture;

constexpr const char* kHostMessage = "Debe ejecutar este módulo desde el Zazezozide del VXD";
constexpr const char* kHostTitle = "Error al ejecutar el módulo";
constexpr const char* kInstanceMessage = "La Aplicación ya se encuentra en ejecución";
constexpr const char* kInstanceTitle = "Declaración Pago Anual Impuesto a la Renta";

class ModuleStartup : public MainWindowFixture {
protected:
    // A fresh program state, as a new run of the program has.
    void restart() {
        // Without this reset, a row would see the previous row's message list, state pointers and
        // instance-query count, and its size and null checks would fail for the wrong reason.
        resetState();
        platform.clearMessages();
        instanceQueries = 0;
    }
};

// A host counts only as a visible window whose title matches exactly: other capitals, a trailing
// blank or a hidden window all give the host message. The instance query runs only once a host is
// found, so a second copy without a host still gets the host message and no query.
TEST_F(ModuleStartup, HostAndSecondInstanceChecksEndTheProgramWithTheirMessage) {
    struct TestCase {
        const char* nameText;
        desktop::TopLevelWindows windowList;
        bool secondInstance;
        const char* message;
        int iconName;
        const char* titleText;
        bool queryInstance;
    };
    const TestCase testCases[] = {
        {"no host", {}, false, kHostMessage, forms::vbCritical, kHostTitle, false},
        {"host title in other capitals", {{"velmora", true}, {"VELMORA", true}}, false,
         kHostMessage, forms::vbCritical, kHostTitle, false},
        {"host title with a trailing blank", {{"Velmora ", true}}, false, kHostMessage,
         forms::vbCritical, kHostTitle, false},
        {"host window hidden", {{"Velmora", false}}, false, kHostMessage, forms::vbCritical,
         kHostTitle, false},
        {"second copy without host", {}, true, kHostMessage, forms::vbCritical,
         kHostTitle, false},
        {"second copy beside the host", {{"Velmora", true}}, true, kInstanceMessage,
         forms::vbInformation, kInstanceTitle, true},
    };
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.nameText);
        restart();
        hostWindows.windows = c.windowList;
        otherInstance = c.secondInstance;

        // 1 is the exit code of every failed start, whichever message was shown.
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(platform.messages().size(), 1u);
        const auto& m = platform.lastMessage();
        EXPECT_EQ(m.prompt, c.message);
        EXPECT_EQ(m.icon(), c.iconName);
        EXPECT_EQ(m.buttons(), forms::vbOKOnly);
        EXPECT_EQ(m.title, c.titleText);
        // A query count above zero only in the last row shows that the instance check comes after
        // the host check.
        EXPECT_EQ(instanceQueries > 0, c.queryInstance);
        // The utility component comes first; the main window never opens.
        EXPECT_NE(state().gUtil, nullptr);
        EXPECT_EQ(state().mdiFrm, nullptr);
        EXPECT_EQ(state().gDB, nullptr);
    }
}

// Utility creation fails before the host check, so the message carries the host-error title and
// icon but not the host prompt.
TEST_F(ModuleStartup, AUtilityComponentThatCannotBeCreatedEndsTheProgramBeforeAnyCheck) {
    hostWindows.windows = {};  // the host check would fail too, but comes later
    for (bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "creation throws" : "creation gives nothing");
        restart();
        environment.createUtilities = [throws]() -> std::unique_ptr<suite::cUtilitarios> {
            if (throws) throw std::runtime_error("componente no registrado");
            return nullptr;
        };
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_NE(platform.lastMessage().prompt, kHostMessage);
        EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
        EXPECT_EQ(platform.lastMessage().title, kHostTitle);
        if (throws) {
            // A thrown exception's text is expected inside the prompt; a null result has no text
            // to show.
            EXPECT_NE(platform.lastMessage().prompt.find("componente no registrado"),
                      std::string::npos);
        }
        EXPECT_EQ(state().mdiFrm, nullptr);
    }
}

TEST_F(ModuleStartup, StartsBesideTheHostWithTheConfigurationAndTheDatabase) {
    // nullopt means the program keeps running instead of ending with a code.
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
    // SystemDB points at a file under the system path, written into the ini before the database
    // opens.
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
    const auto& statusBar = m.BarradeEstadoVXD1;
    EXPECT_EQ(statusBar.esruc(), 1);
    EXPECT_EQ(statusBar.numdoc(), "");
    EXPECT_EQ(statusBar.razonsocial(), "");
    EXPECT_EQ(statusBar.periodo_ejercicio(), "2000");
    EXPECT_EQ(statusBar.formulario(), "0938");

    // Hourglass while loading, the default pointer once the window runs.
    EXPECT_EQ(platform.pointerHistory(),
              (std::vector<int>{forms::vbHourglass, forms::vbDefault}));
}

TEST_F(ModuleStartup, TheHourglassIsOnAndTheWindowShownBeforeTheConfigurationIsRead) {
    // With SysPath missing, reading the configuration fails; the main window already shown and
    // gFormulario already set prove both happen before that read.
    writeIni({"DBPath=" + sysPath() + "DATA/", "DBName=suite.db"});  // no SysPath
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(platform.messages().size(), 1u);
    // The message appears while the hourglass is still on, since the pointer is restored only
    // after a full start.
    EXPECT_EQ(platform.pointerAtMessage.front(), forms::vbHourglass);
    ASSERT_NE(state().mdiFrm, nullptr);
    EXPECT_EQ(platform.shownForms(), std::vector<std::string>{"MDIFrm"});
    EXPECT_EQ(state().gFormulario, "0938");
    EXPECT_EQ(state().gDB, nullptr);
    EXPECT_EQ(readIni().find("SystemDB"), std::string::npos);
}

// Removing the database file makes the open fail after SystemDB is written; the status bar is
// filled only after a successful open.
TEST_F(ModuleStartup, ADatabaseThatCannotBeOpenedEndsTheProgramAfterSystemDBIsWritten) {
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
