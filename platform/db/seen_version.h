#pragma once
#include "platform/db/database.h"

namespace db {

// What this connection has seen of the database's changes, read without
// touching the file: its own changed rows, its own commits, and the commits
// of other connections that its reads have met since. Reading it costs no
// lock and no read, so a value kept beside it may be checked at every key;
// another program's commit shows from this connection's next read.
struct SeenVersion {
    long long ownChanges = -1;
    unsigned int file = 0;
    bool operator==(const SeenVersion&) const = default;
};

SeenVersion seenVersion(Database& database);

}  // namespace db
