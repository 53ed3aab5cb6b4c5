#pragma once
#include <stdexcept>
#include <string>

namespace suite {

struct DemoOptions {
    bool replace = false;               // write over an existing demo folder
    std::string user = "DEMO";          // SysUser of the INI file
    std::string databaseName = "velmora.db"; // DBName
};

// Where the demo suite was written.
struct SuiteDemo {
    std::string sysPath;     // the system folder, absolute, ending in "/"
    std::string dbPath;      // sysPath + "DATA/"
    std::string database;   // dbPath + databaseName
    std::string iniFile;  // the file written for the Windows folder's QZ512.INI (the one a link there names)
    std::string user;
};

// Refusals and failures of the demo writer, with a message for the user.
class ErrorSuiteDemo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder exists already and replacing was not asked for.
class ExistingFolder : public ErrorSuiteDemo {
public:
    using ErrorSuiteDemo::ErrorSuiteDemo;
};

// Writes a complete demo suite: `folder` as the suite's system folder with
// DATA/ (the database with every table and the reference rows), RPT/, TMP/
// and 0938/, and QZ512.INI in `windowsFolder` with SysPath, DBPath, DBName
// and SysUser (other lines of an existing INI file are kept).
// An existing `folder` is refused unless options.replace; replacing
// rewrites the database and the INI keys and leaves other files alone.
SuiteDemo WriteSuiteDemo(const std::string& folder, const std::string& windowsFolder,
                            const DemoOptions& options = {});

}  // namespace suite
