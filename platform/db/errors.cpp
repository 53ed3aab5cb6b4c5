#include "platform/db/errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/db/journal.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace db {

namespace {

// SQLite's generic error told apart by its message: what the statement
// names that does not exist, or where it cannot be read.
struct MessageRule {
    std::string_view prefix;
    int number;
};

constexpr MessageRule kMessageRules[] = {
    {"no such table: ", kTableNotFound},
    {"no such column: ", kUnknownField},
    {"no such function: ", kUnknownFunction},
};

// A name after SQLite's schema prefix ("main.CAB") is the table's own.
std::string withoutSchema(std::string_view name) {
    if (name.starts_with("main.")) name.remove_prefix(5);
    return std::string(name);
}

EngineError generalError(int rc, std::string_view message) {
    for (const MessageRule& rule : kMessageRules)
        if (message.starts_with(rule.prefix)) return {rule.number, withoutSchema(message.substr(rule.prefix.size()))};
    // "table ReportRuns has no column named Run": named with its table.
    if (const std::size_t named = message.find(" has no column named ");
        message.starts_with("table ") && named != std::string_view::npos)
        return {kUnknownField, withoutSchema(message.substr(6, named - 6)) + "." +
                                   std::string(message.substr(named + 21))};
    // "cannot modify ReportRuns because it is a view": a table someone
    // replaced by a query, named.
    if (message.starts_with("cannot modify ") && message.ends_with(" because it is a view"))
        return {kNotATable, withoutSchema(message.substr(14, message.size() - 14 - 21))};
    // "table CAB already exists"
    if (message.starts_with("table ") && message.ends_with(" already exists"))
        return {kTableExists, std::string(message.substr(6, message.size() - 6 - 15))};
    // 'near "FORM": syntax error', "incomplete input"
    if (message.starts_with("near \"")) {
        const std::size_t end = message.find("\": syntax error");
        if (end != std::string_view::npos) return {kSyntaxError, std::string(message.substr(6, end - 6))};
    }
    if (message.find("syntax error") != std::string_view::npos || message == "incomplete input")
        return {kSyntaxError, ""};
    return {kEngineError, std::to_string(rc)};
}

EngineError constraintError(int rc, std::string_view message) {
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return {kDuplicateKey, ""};
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: DET.casilla"
        const std::size_t dot = message.rfind('.');
        return {kNullField, dot == std::string_view::npos ? std::string() : std::string(message.substr(dot + 1))};
    }
    case SQLITE_CONSTRAINT_CHECK: {
        // "CHECK constraint failed: importe >= 0"
        const std::size_t colon = message.find(": ");
        return {kRuleBroken, colon == std::string_view::npos ? std::string() : std::string(message.substr(colon + 2))};
    }
    // A trigger's own words say what it refused.
    case SQLITE_CONSTRAINT_TRIGGER: return {kRuleBroken, std::string(message)};
    default: return {kRuleBroken, ""};
    }
}

// Whether the device failed the engine's last failed read of the database's
// file (EIO): it said so as damage, though the read may succeed again.
bool lastReadFailed(sqlite3* handle) {
    int err = 0;
    return sqlite3_file_control(handle, "main", SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK && err == EIO;
}

// Whether the database's file fails to be read: the engine takes a read
// the device failed (EIO) for a damaged file. Read through the engine's own
// descriptor, since closing another one of the file would drop its locks.
bool readFails(sqlite3* handle) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return true;
    std::vector<char> block(1 << 16);
    for (sqlite3_int64 at = 0; at < size; at += static_cast<sqlite3_int64>(block.size())) {
        const int amount = static_cast<int>(std::min<sqlite3_int64>(size - at, static_cast<sqlite3_int64>(block.size())));
        const int rc = file->pMethods->xRead(file, block.data(), amount, at);
        if ((rc & 0xff) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ) return true;
    }
    return false;
}

}  // namespace

EngineError engineError(int rc, std::string_view message, std::string_view path) {
    switch (rc & 0xff) {
    case SQLITE_ERROR: return generalError(rc, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {kRecordLocked, ""};
    case SQLITE_CONSTRAINT: return constraintError(rc, message);
    case SQLITE_READONLY: return {kReadOnly, ""};
    case SQLITE_FULL: return {kDiskFull, ""};
    case SQLITE_IOERR: return {kDiskError, ""};
    case SQLITE_NOMEM: return {7, ""};
    case SQLITE_MISMATCH: return {kTypeConversion, ""};
    case SQLITE_CORRUPT: return {kDamaged, std::string(path)};
    case SQLITE_NOTADB: return {kNotADatabase, std::string(path)};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return {kDatabaseLocked, std::string(path)};
    default: return {kEngineError, std::to_string(rc)};
    }
}

void throwEngineError(sqlite3* handle, int rc, std::string_view path) {
    std::string file(path);
    if (file.empty() && handle) {
        const char* name = sqlite3_db_filename(handle, "main");
        if (name) file = name;
    }
    // A file the engine could not open for want of descriptors is said as that.
    if (const int err = handle ? sqlite3_system_errno(handle) : 0;
        (rc & 0xff) == SQLITE_CANTOPEN && (err == EMFILE || err == ENFILE))
        throw files::FileError::ofSystem(err, file);
    // A journal the engine cannot open, or opened only to read and so
    // cannot write, is said with whose it is.
    if (((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_IOERR) && handle)
        if (auto blocked = JournalProblem(file)) throw *blocked;
    // A file the device failed to read is no damaged database, though the
    // read fails no more: the engine's own read said EIO (it reports that as
    // damage), or a read of the file fails now.
    if (((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) && handle &&
        (lastReadFailed(handle) || readFails(handle))) {
        vb::RuntimeError unread(kDiskError);
        unread.detail = "No se pudo leer el archivo '" + file + "': " + vb::ErrorText(57) + ".";
        throw unread;
    }
    // The handle holds the extended code, which tells constraints apart.
    if (handle && (sqlite3_extended_errcode(handle) & 0xff) == (rc & 0xff)) rc = sqlite3_extended_errcode(handle);
    const EngineError e = engineError(rc, handle ? sqlite3_errmsg(handle) : "", file);
    throw vb::RuntimeError::naming(e.number, e.name);
}

}  // namespace db
