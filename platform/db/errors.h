#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace db {

// Error numbers of the database layer: those of the engine the suite was
// built on. Their descriptions are the shared table's (vb::ErrorText); a
// failure of the engine with no number of its own is kEngineError, naming
// SQLite's result code.
enum ErrorNumber : int {
    kEngineError = 3000,       // any other engine failure
    kTableExists = 3010,       // CREATE TABLE of a table that exists
    kNoCurrentRecord = 3021,   // no current row in a recordset
    kDuplicateKey = 3022,      // a unique index refused the row
    kFileNotFound = 3024,      // the database file does not exist
    kDiskFull = 3026,          // no space left for the database or its journal
    kReadOnly = 3027,          // a write on a read-only database
    kDiskError = 3043,         // reading or writing the file failed
    kLinkedFile = 3044,        // a link at the database's name, never followed
    kDamaged = 3049,           // the file is a database, but damaged
    kDatabaseLocked = 3051,    // held by another process, or access denied
    kTooFewValues = 3061,      // a statement given fewer or more values than it has places
    kUnknownField = 3070,      // a statement names a column that does not exist
    kSyntaxError = 3075,       // a statement the engine cannot read
    kTableNotFound = 3078,     // no table of that name
    kUnknownFunction = 3085,   // a statement calls a function that does not exist
    kBadName = 3125,           // a table or column name that is no identifier
    kBadStatement = 3129,      // no statement, or more than one
    kRecordDeleted = 3167,     // the row being edited is gone
    kDatabaseExists = 3204,    // create() on an existing file
    kRecordLocked = 3218,      // another process held the database too long
    kItemNotFound = 3265,      // no column of that name
    kNullField = 3314,         // Null in a column that requires a value
    kNotATable = 3326,         // a write on a query (a view) in place of a table
    kRuleBroken = 3317,        // a check or trigger refused the change
    kNotADatabase = 3343,      // the file is no database
    kClosed = 3420,            // the database object is closed
    kTypeConversion = 3421,    // a value the column cannot take
};

// Throws the vb::RuntimeError for a failing SQLite result code: its number
// and the shared table's description, naming the file, table, column or
// word concerned. `path` names the file when there is no handle yet.
[[noreturn]] void throwEngineError(sqlite3* handle, int rc, std::string_view path = {});

// The error for a result code and SQLite's message about it.
struct EngineError {
    int number;
    std::string name;  // what the description names ("" for nothing)
};
EngineError engineError(int rc, std::string_view message, std::string_view path);

}  // namespace db
