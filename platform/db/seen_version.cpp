/*
 * Reads the connection's total change count and the main file's data version; a closed connection
 * gives the defaults.
 */
#include "platform/db/seen_version.h"

#include <sqlite3.h>

namespace db {

SeenVersion seenVersion(Database& database) {
    SeenVersion v;
    sqlite3* handle = database.handle();
    if (!handle) return v;
    v.ownChanges = sqlite3_total_changes64(handle);
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &v.file);
    return v;
}

}  // namespace db
