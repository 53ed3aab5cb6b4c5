#include "platform/db/transaction.h"
#include "suite/demo_suite.h"

#include <filesystem>
#include <system_error>

#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_data.h"
#include "suite/schema.h"
#include "suite/ruc.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

std::string fullRuc(const std::string& first10) {
    return first10 + std::to_string(RucCheckDigit(first10));
}

void writeReferences(db::Database& db, const std::string& user) {
    for (const auto& c : demo::kTaxpayers)
        db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario, Direccion) "
                   "VALUES (6, ?, '3', ?, ?, ?)",
                   {fullRuc(c.ruc10), c.name, c.userOwned ? user : demo::kOtherUser, c.direccion});
    const std::pair<std::string, const char*> users[] = {
        {user, "1"}, {demo::kOtherUser, "1"}, {demo::kAdministrator, "0"}};
    for (const auto& [name, userType] : users)
        db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {name, userType});
    for (const auto& m : demo::kMessages)
        db.execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)", {m.codigo, m.description});
    for (const auto& f : demo::ParamRows())
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                   {f.table, f.argument, f.func});
}

void createFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw ErrorSuiteDemo("No se pudo crear la carpeta \"" + folder.string() + "\": " + ec.message());
}

void removeBase(const std::string& filePath) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(filePath + suffix, ec);
    }
}

}  // namespace

SuiteDemo WriteSuiteDemo(const std::string& folder, const std::string& windowsFolder,
                            const DemoOptions& options) {
    if (folder.empty()) throw ErrorSuiteDemo("Falta la carpeta de la suite de demostración.");
    if (windowsFolder.empty()) throw ErrorSuiteDemo("Falta la carpeta del archivo QZ512.INI.");
    if (options.databaseName.empty() || options.databaseName.find('/') != std::string::npos)
        throw ErrorSuiteDemo("Nombre de base de datos no válido: \"" + options.databaseName + "\".");
    fs::path root = fs::absolute(folder).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    if (fs::exists(root)) {
        if (!fs::is_directory(root))
            throw ErrorSuiteDemo("\"" + root.string() + "\" existe y no es una carpeta; no se ha escrito nada.");
        if (!options.replace)
            throw ExistingFolder("La carpeta \"" + root.string() + "\" ya existe; no se ha escrito nada.");
    }

    SuiteDemo suite;
    suite.sysPath = root.string() + "/";
    suite.dbPath = suite.sysPath + "DATA/";
    suite.database = suite.dbPath + options.databaseName;
    suite.user = options.user;
    for (const char* sub : {"DATA", "RPT", "TMP", "0938"}) createFolder(root / sub);

    // The database is built aside and put in place whole.
    const std::string fresh = suite.database + ".nueva";
    removeBase(fresh);
    try {
        auto db = db::Database::create(fresh);
        CreateSchema(*db);
        db::Transaction tx(*db);
        // The declarations, sent and registered, are the demo program's: it
        // types them through the forms.
        writeReferences(*db, options.user);
        tx.commit();
        db->close();
    } catch (const vb::RuntimeError& e) {
        removeBase(fresh);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.database +
                             "\": " + vb::DescribeError(e));
    }
    removeBase(suite.database);
    std::error_code ec;
    fs::rename(fresh, suite.database, ec);
    if (ec) {
        removeBase(fresh);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.database + "\": " + ec.message());
    }

    createFolder(windowsFolder);
    const std::string iniFile = (fs::path(windowsFolder) / "QZ512.INI").string();
    const std::pair<const char*, std::string> keys[] = {
        {"SysPath", suite.sysPath},
        {"DBPath", suite.dbPath},
        {"DBName", options.databaseName},
        {"SysUser", options.user},
    };
    for (const auto& [key, value] : keys) {
        ini::WriteOutcome outcome;
        if (!ini::WritePrivateProfileString("Options", key, value, iniFile, &outcome))
            throw ErrorSuiteDemo("No se pudo escribir el archivo \"" + outcome.written +
                                 "\": " + ini::DescribeWriteFailure(outcome) + ".");
        // Named as written: a link in the user's own folder names another file.
        suite.iniFile = outcome.written;
    }
    return suite;
}

}  // namespace suite
