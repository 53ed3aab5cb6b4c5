#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "suite/demo_suite.h"
#include "suite/schema.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace test_support {

// One test's program state over a suite of its own. In a temporary folder:
// the suite's system folder (sysPath(), with DATA/, RPT/ and TMP/) and the
// Windows folder (windowsFolder(), named by WINDIR while the test runs).
// A fresh AppState with `platform` as its platform exists from the
// fixture's construction (members may hold it) and is installed as the
// program's (core::app()) in SetUp; what the start-up would set is left to
// the test. The database is the test's choice: the demo suite's (useDemoSuite)
// or one with every table and no rows (useEmptyDatabase, createDatabase).
// Afterwards the state is uninstalled and destroyed, and the current folder
// and WINDIR are as they were.
template <class P = forms::TestPlatform>
class AppFixture : public ::testing::Test {
protected:
    AppFixture() : state_(std::make_unique<core::AppState>()) { state_->platform = &platform; }

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        if (const char* w = getenv("WINDIR")) previousWindir_ = w;
        for (const char* folder : {"DATA", "RPT", "TMP"})
            std::filesystem::create_directories(dir.path() / "suite" / folder);
        std::filesystem::create_directories(windowsFolder());
        setenv("WINDIR", windowsFolder().c_str(), 1);
        core::install(state_.get());
    }

    void TearDown() override {
        core::install(nullptr);
        if (state_) state_->files.CloseAll();
        state_.reset();
        std::filesystem::current_path(previousFolder_);
        if (previousWindir_)
            setenv("WINDIR", previousWindir_->c_str(), 1);
        else
            unsetenv("WINDIR");
    }

    core::AppState& state() { return *state_; }
    const core::AppState& state() const { return *state_; }

    // A new state in place of the current one, as a new run of the program
    // has; the platform stays.
    void resetState() {
        core::install(nullptr);
        state_ = std::make_unique<core::AppState>();
        state_->platform = &platform;
        core::install(state_.get());
    }

    // The system folder, ending in "/".
    std::string sysPath() const { return (dir.path() / "suite").string() + "/"; }
    std::string windowsFolder() const { return (dir.path() / "windows").string(); }

    // The demo suite written into the folders: the INI file and the
    // database with its reference rows. The state is left alone.
    const suite::SuiteDemo& writeDemoSuite(suite::DemoOptions options = {}) {
        options.replace = true;  // the folders are there already
        demo_ = suite::WriteSuiteDemo(sysPath(), windowsFolder(), options);
        return *demo_;
    }

    // The same, and the state pointed at it: gSysPath, gBaseDatos,
    // gUsuario, and gDB open.
    const suite::SuiteDemo& useDemoSuite(suite::DemoOptions options = {}) {
        writeDemoSuite(std::move(options));
        state().gSysPath = demo_->sysPath;
        state().gBaseDatos = demo_->database;
        state().gUsuario = demo_->user;
        state().gDB = db::Database::open(demo_->database);
        return *demo_;
    }

    // A database with every table and no rows, `name` in DATA/; returns its
    // path. The state is left alone (the start-up opens it).
    std::string createDatabase(const std::string& name = "suite.db") {
        const std::string path = sysPath() + "DATA/" + name;
        suite::CreateSchema(*db::Database::create(path));
        return path;
    }

    // The same, open as gDB (gBaseDatos names it).
    db::Database& useEmptyDatabase(const std::string& name = "suite.db") {
        state().gBaseDatos = createDatabase(name);
        state().gDB = db::Database::open(state().gBaseDatos);
        return *state().gDB;
    }

    // The INI file of the Windows folder: its path, writing it ("[Options]"
    // and these lines) and reading it back.
    std::string iniPath() const { return windowsFolder() + "/QZ512.INI"; }
    void writeIni(const std::vector<std::string>& lines) {
        std::ofstream ini(iniPath(), std::ios::binary | std::ios::trunc);
        ini << "[Options]\r\n";
        for (const auto& line : lines) ini << line << "\r\n";
    }
    std::string readIni() const {
        std::ifstream ini(iniPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    }

    TempDir dir;
    P platform;

private:
    std::unique_ptr<core::AppState> state_;
    std::optional<suite::SuiteDemo> demo_;
    std::filesystem::path previousFolder_;
    std::optional<std::string> previousWindir_;
};

}  // namespace test_support
