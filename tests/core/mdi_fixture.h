#pragma once
// A suite on disk (the INI file in its Windows folder, a database with every
// table and no rows), a headless platform and a desktop with the host
// window, for the tests of start-up and the main window.
#include <optional>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/end_program.h"
#include "core/mdi_frm.h"
#include "platform/desktop/window_list.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_platform.h"

namespace mdi_test {

// Remembers the pointer at each message, so a test sees which step of the
// load had run.
class PointerRecordingPlatform : public forms::TestPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int style,
                               const std::string& title) override {
        pointerAtMessage.push_back(mousePointer());
        return TestPlatform::msgBox(prompt, style, title);
    }
    std::vector<int> pointerAtMessage;
};

class MainWindowFixture : public test_support::AppFixture<PointerRecordingPlatform> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        createDatabase("suite.db");
        writeIni({"SysPath=" + sysPath(), "DBPath=" + sysPath() + "DATA/", "DBName=suite.db",
                  "SysUser=DEMO"});
        hostWindows.windows = {{"Velmora", true}};
        environment.windowList = &hostWindows;
        environment.secondInstance = [this] {
            ++instanceQueries;
            return otherInstance;
        };
    }

    // Starts the program as its entry point does.
    std::optional<int> start() { return core::Start(environment); }
    core::MDIFrm& mdi() { return *state().mdiFrm; }

    desktop::FakeWindowList hostWindows;
    core::Environment environment;
    bool otherInstance = false;
    int instanceQueries = 0;
};

}  // namespace mdi_test
