#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace db {

// Error numbers of the database layer. Those a caller tests keep the numbers
// of the engine the suite was built on; every other engine failure is
// 3000 + SQLite's primary result code, with SQLite's own message.
enum ErrorNumber : int {
    kNoCurrentRecord = 3021,   // no current row in a recordset
    kDuplicateKey = 3022,      // a unique index refused the row
    kFileNotFound = 3024,      // the database file does not exist
    kReadOnly = 3027,          // a write on a read-only database
    kDatabaseLocked = 3051,    // held by another process, or access denied
    kRecordDeleted = 3167,     // the row being edited is gone
    kDatabaseExists = 3204,    // create() on an existing file
    kRecordLocked = 3218,      // a write waited for another process too long
    kItemNotFound = 3265,      // no column of that name
    kTableNotFound = 3078,     // no table of that name
    kBadName = 3125,           // a table or column name that is no identifier
    kNotADatabase = 3343,      // the file is no database (or is damaged)
    kClosed = 3420,            // the database object is closed
};

// Throws the vb::RuntimeError for a failing SQLite result code.
[[noreturn]] void throwEngineError(sqlite3* handle, int rc, std::string_view path = {});

// The error number that a SQLite result code maps to.
int engineErrorNumber(int rc);

}  // namespace db
