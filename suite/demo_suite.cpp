#include "platform/db/transaction.h"
#include "suite/demo_suite.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "platform/db/database.h"
#include "platform/files/current_folder.h"
#include "platform/files/file_error.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_words.h"
#include "platform/files/folder_bits.h"
#include "platform/files/look_through.h"
#include "platform/files/paths.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"
#include "platform/ini/profile.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_data.h"
#include "suite/schema.h"
#include "suite/ruc.h"

namespace suite {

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

// Made with its parent's bits and group, as every folder of the suite is.
void createFolder(const std::string& folder) {
    if (const files::FolderOutcome made = files::MakeFolders(folder); !made.ok())
        throw ErrorSuiteDemo("No se pudo crear la carpeta \"" + folder + "\": " + vb::DescribeError(files::FolderFailureOf(made)));
}

// Removes what stands at `path` unless it is a folder, never following a
// link there, and only while it still is what was looked at.
void removeEntry(const std::string& path) {
    const files::FilePlace place = files::PlaceFile(path);
    if (place.error) return;
    const files::OpenedFile seen = files::OpenRegularFileAt(place.folder.get(), place.name, O_PATH);
    if (seen.st.st_mode == 0 || S_ISDIR(seen.st.st_mode)) return;
    (void)files::RemoveIfStill(place.folder.get(), place.name, files::FileId::of(seen.st));
}

void removeBase(const std::string& filePath) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeEntry(filePath + suffix);
}

// The bytes of the database built aside, put in place of `database` whole
// (files::ReplaceFile: its folder's bits and group, never through a link);
// the errno of what failed, or 0.
int putInPlace(const std::string& fresh, const std::string& database) {
    const files::OpenedFile built = files::OpenRegularFile(fresh);
    if (built.error) return built.error;
    std::string bytes;
    if (const int err = files::ReadBytes(built.fd.get(), bytes).error) return err;
    // A journal left beside the old database is no journal of the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) removeEntry(database + suffix);
    const files::FileFate fate = files::ReplaceFile(database, bytes);
    return fate.inPlace() ? 0 : fate.error;
}

// `folder` as a full path, with no "." or ".." and no closing "/".
std::string fullPath(const std::string& folder) {
    const std::string named = folder.front() == '/' ? folder : files::InFolder(files::CurrentFolder(), folder);
    // A lexical normalization alone: no name is looked up.
    std::filesystem::path root = std::filesystem::path(named).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    return root.string();
}

}  // namespace

SuiteDemo WriteSuiteDemo(const std::string& folder, const std::string& windowsFolder,
                            const DemoOptions& options) {
    if (folder.empty()) throw ErrorSuiteDemo("Falta la carpeta de la suite de demostración.");
    if (windowsFolder.empty()) throw ErrorSuiteDemo("Falta la carpeta del archivo QZ512.INI.");
    if (options.databaseName.empty() || options.databaseName.find('/') != std::string::npos)
        throw ErrorSuiteDemo("Nombre de base de datos no válido: \"" + options.databaseName + "\".");
    const std::string root = fullPath(folder);
    // Looked at on what its name opens (the folder the user named).
    if (const files::Look there = files::LookThrough(AT_FDCWD, root); there.error == 0) {
        if (!there.is(S_IFDIR))
            throw ErrorSuiteDemo("\"" + root + "\" existe y no es una carpeta; no se ha escrito nada.");
        if (!options.replace)
            throw ExistingFolder("La carpeta \"" + root + "\" ya existe; no se ha escrito nada.");
    }

    SuiteDemo suite;
    suite.sysPath = root + "/";
    suite.dbPath = suite.sysPath + "DATA/";
    suite.database = suite.dbPath + options.databaseName;
    suite.user = options.user;
    for (const char* sub : {"DATA", "RPT", "TMP", "0938"}) createFolder(files::InFolder(root, sub));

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
    const int err = putInPlace(fresh, suite.database);
    removeBase(fresh);
    if (err)
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.database +
                             "\": " + vb::DescribeError(files::FileError::ofSystem(err, suite.database)));

    createFolder(windowsFolder);
    const std::string iniFile = files::InFolder(windowsFolder, "QZ512.INI");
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
