#include "platform/db/errors.h"

#include <sqlite3.h>

#include "platform/vb/runtime_error.h"

namespace db {

int engineErrorNumber(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kRecordLocked;
    case SQLITE_CONSTRAINT: return kDuplicateKey;
    case SQLITE_READONLY: return kReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return kNotADatabase;
    case SQLITE_PERM:
    case SQLITE_AUTH: return kDatabaseLocked;
    default: return 3000 + (rc & 0xff);
    }
}

void throwEngineError(sqlite3* handle, int rc, std::string_view path) {
    int number = engineErrorNumber(rc);
    std::string text;
    if (number == kNotADatabase) {
        text = "Formato de base de datos no reconocido '" + std::string(path) + "'.";
    } else if (handle) {
        text = sqlite3_errmsg(handle);
    } else {
        text = sqlite3_errstr(rc);
    }
    throw vb::RuntimeError(number, text);
}

}  // namespace db
