#include "platform/db/database.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/db/errors.h"
#include "platform/db/journal.h"
#include "platform/db/names.h"
#include "platform/db/statement.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/current_folder.h"
#include "platform/files/path_walk.h"
#include "platform/files/shared_files.h"
#include "platform/files/unique_fd.h"

namespace db {

namespace {

[[noreturn]] void lockedError(const std::string& path) {
    throw vb::RuntimeError::naming(kDatabaseLocked, path);
}

// The engine could not open a file of the database: the run out of
// descriptors is said as such, anything else as a database in use.
[[noreturn]] void cannotOpenError(int err, const std::string& path) {
    if (err == EMFILE || err == ENFILE) throw files::FileError::ofSystem(err, path);
    lockedError(path);
}

[[noreturn]] void cannotOpenError(sqlite3* h, const std::string& path) {
    cannotOpenError(h ? sqlite3_system_errno(h) : 0, path);
}

[[noreturn]] void notFoundError(const std::string& path) {
    throw vb::RuntimeError::naming(kFileNotFound, path);
}

// A link at the database's name, or on the way to it, is said as such, with
// what it names: a database is opened only by its own name, never through a
// link, in the suite's shared folder and in the user's own alike.
[[noreturn]] void linkError(const std::string& path, const std::string& link, const std::string& to) {
    const std::string leads = to.empty() ? std::string() : " a '" + to + "'";
    throw vb::RuntimeError(kLinkedFile, "No se abre la base de datos '" + path + "': " +
                                            (link == path ? "es un enlace" + leads
                                                          : "'" + link + "', en su ruta, es un enlace" + leads) +
                                            ", y una base de datos se abre sólo por su propio nombre, nunca a "
                                            "través de un enlace.");
}

// The database's path walked from the current folder (named from the root
// for its messages), no link followed anywhere on it: its folder held and
// its own name opened as it is; the first link met is named.
files::Walk walkToDatabase(const std::string& path) {
    const std::string here = files::CurrentFolder();
    const files::WalkedPath current{here.empty() ? "." : here, true};
    return files::WalkPath(path, files::NoLinkAnywhere(), current);
}

[[noreturn]] void linkError(const std::string& path, const files::Walk& walked) {
    linkError(path, walked.atLastName ? path : walked.where, walked.linkText);
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Runs one statement without values on a raw handle; the result code.
int run(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        do rc = sqlite3_step(st);
        while (rc == SQLITE_ROW);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// Whether the schema has the table (a view does not count); the schema is
// read under the lock already held. The engine's own look-up, not a query
// of the schema table, which would cost a statement to be prepared.
int lookUpTable(sqlite3* h, std::string_view table, bool& found) {
    const std::string name(table);
    int rc = sqlite3_table_column_metadata(h, "main", name.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr);
    found = rc == SQLITE_OK;
    // Not found is a plain error; a schema that cannot be read is its own.
    return rc == SQLITE_ERROR ? SQLITE_OK : rc;
}

// What a statement run while opening failed with, said: a journal this user
// cannot open is named with its owner, anything else that cannot be opened
// or written is a database in use or denied.
[[noreturn]] void openFailure(sqlite3* h, int rc, const std::string& path) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM: lockedError(path);
    case SQLITE_CANTOPEN:
        if (auto blocked = JournalProblem(path)) throw *blocked;
        cannotOpenError(h, path);
    default: throwEngineError(h, rc, path);
    }
}

// Takes the write lock and gives it back, so that a database held by
// another process is reported at open time. Under that one lock the schema
// is read, the required table, when there is one, looked up, and the upkeep
// script run.
void probe(sqlite3* h, const std::string& path, std::string_view requiredTable, std::string_view upkeep) {
    bool found = true;
    int rc = run(h, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = requiredTable.empty() ? run(h, "SELECT count(*) FROM sqlite_master")
                                   : lookUpTable(h, requiredTable, found);
        // What the upkeep did is kept only whole.
        const bool keep = rc == SQLITE_OK && found && !upkeep.empty() &&
                          sqlite3_exec(h, std::string(upkeep).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        int ended = keep ? run(h, "COMMIT") : SQLITE_OK;
        if (!keep || ended != SQLITE_OK) ended = run(h, "ROLLBACK");
        if (rc == SQLITE_OK) rc = ended;
    }
    if (rc == SQLITE_OK && !found) throwEngineError(h, SQLITE_NOTADB, path);
    if (rc != SQLITE_OK) openFailure(h, rc, path);
}

}  // namespace

Database::Database(sqlite3* handle, std::string path)
    : handle_(handle), path_(std::move(path)), statements_(std::make_unique<StatementCache>(handle)) {}

Database::~Database() { close(); }

// Another program holding the write lock is waited for by polling it every
// millisecond up to the timeout. The engine's own waiting backs off to long
// sleeps, so a program that writes often could keep the other one out until
// its timeout ran out; short polls give the waiting one its turn.
void Database::waitWhenBusy(int timeoutMs) {
    busyTimeoutMs_ = timeoutMs;
    sqlite3_busy_handler(handle_, &Database::onBusy, this);
}

int Database::onBusy(void* self, int attempt) {
    auto* db = static_cast<Database*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) db->busySince_ = now;
    if (now - db->busySince_ >= std::chrono::milliseconds(db->busyTimeoutMs_)) return 0;
    ::usleep(1000);
    return 1;
}

std::unique_ptr<Database> Database::open(const std::string& path, int busyTimeoutMs,
                                         std::string_view requiredTable, std::string_view upkeep) {
    if (path.empty()) notFoundError(path);
    // Decided on what the walk and the open hold, never following a link:
    // the suite's folder is shared, and a link there may be anyone's.
    files::Walk walked = walkToDatabase(path);
    if (walked.stop == files::WalkStop::Link) linkError(path, walked);
    const int missing = walked.ok() ? 0 : walked.error;
    if (missing == ENOENT || missing == ENOTDIR) notFoundError(path);
    if (missing) cannotOpenError(missing, path);
    // A folder is no database file; a pipe, a device or a socket is no
    // database, whether or not the user may open it.
    if (!walked.end.opened() || S_ISDIR(walked.end.st.st_mode)) notFoundError(path);
    if (!S_ISREG(walked.end.st.st_mode)) throwEngineError(nullptr, SQLITE_NOTADB, path);
    walked.end.fd.reset();
    // Opened for reading and writing, as the engine needs it, from the
    // folder the walk holds.
    const files::FilePlace place = files::PlaceFileIn(std::move(walked.folder), path);
    const int folder = place.folder.get();
    const files::OpenedFile file = files::OpenRegularFile(place, O_RDWR);
    switch (file.error) {
    case 0: break;
    case ENOENT:
    case ENOTDIR:
    case EISDIR: notFoundError(path);
    case ELOOP: linkError(path, path, files::LinkText(folder, walked.endName));
    case ENXIO: throwEngineError(nullptr, SQLITE_NOTADB, path);
    default: cannotOpenError(file.error, path);
    }
    // The engine takes an empty file for a new, empty database; no suite
    // database is ever empty, so it is no database.
    if (file.st.st_size == 0) throwEngineError(nullptr, SQLITE_NOTADB, path);
    // The engine writes a journal beside the file, so the folder must take
    // writes as well as the file itself.
    if (::faccessat(folder, ".", W_OK | X_OK, 0) != 0) lockedError(path);
    // A journal that cannot be made as it must be is never left for the
    // engine to make with its opener's group.
    if (PreparedJournal journal = PrepareJournal(folder, walked.endName, path, file.st); journal.refusal) {
        if (journal.error == EMFILE || journal.error == ENFILE) cannotOpenError(journal.error, path);
        throw *journal.refusal;
    }
    RefuseUnsafeJournal(folder, walked.endName, path, file.st);

    // The engine opens the journal, as the file, never through a link.
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        const int err = h ? sqlite3_system_errno(h) : 0;
        const int extended = h ? sqlite3_extended_errcode(h) : rc;
        sqlite3_close(h);
        // A link put on the way meanwhile, which the engine refused.
        if (extended == SQLITE_CANTOPEN_SYMLINK)
            if (const files::Walk now = walkToDatabase(path); now.stop == files::WalkStop::Link) linkError(path, now);
        if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM) cannotOpenError(err, path);
        throwEngineError(nullptr, rc, path);
    }
    std::unique_ptr<Database> db(new Database(h, path));
    if (sqlite3_db_readonly(h, "main") == 1) lockedError(path);
    db->waitWhenBusy(busyTimeoutMs);
    registerFunctions(h);
    // The journal is truncated at a commit, never removed: in a sticky
    // folder no one removes another user's file. An unfinished one another
    // run left is rolled back at the first read, which here is made in
    // exclusive locking mode, so that it is zeroed rather than removed.
    for (const char* setting :
         {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA journal_mode = TRUNCATE", "PRAGMA locking_mode = NORMAL"})
        if (rc = run(h, setting); rc != SQLITE_OK) openFailure(h, rc, path);
    probe(h, path, requiredTable, upkeep);
    // The engine opened the name again: it must have found the file looked
    // at, not one put there meanwhile.
    const files::Walk now = walkToDatabase(path);
    if (now.stop == files::WalkStop::Failed) cannotOpenError(now.error, path);
    if (!now.ok() || !now.end.opened() || !files::SameFile(now.end.st, file.st)) lockedError(path);
    // A commit (the journal's truncation) is synced before it returns: files moved into place after it must never outlive
    // a power loss that takes their row back. Set once the probe has read
    // the schema, so that it takes no lock of its own.
    if (const int synced = run(h, "PRAGMA synchronous = EXTRA"); synced != SQLITE_OK) {
        if ((synced & 0xff) == SQLITE_BUSY || (synced & 0xff) == SQLITE_LOCKED) lockedError(path);
        throwEngineError(h, synced, path);
    }
    return db;
}

std::unique_ptr<Database> Database::create(const std::string& path, int busyTimeoutMs) {
    if (path.empty()) notFoundError(path);
    // Whatever its name leads to, as the engine would open it.
    files::WalkRules anyLink = files::NoLinkAnywhere();
    anyLink.mayFollow = [](const struct stat&) { return true; };
    if (files::WalkPath(path, anyLink).ok()) throw vb::RuntimeError::naming(kDatabaseExists, path);
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(h);
        throwEngineError(nullptr, rc, path);
    }
    std::unique_ptr<Database> db(new Database(h, path));
    db->waitWhenBusy(busyTimeoutMs);
    registerFunctions(h);
    // Writes the file header now, so that the new file is a database at once.
    rc = run(h, "PRAGMA user_version = 1");
    if (rc != SQLITE_OK) throwEngineError(h, rc, path);
    return db;
}

Recordset Database::query(std::string_view sql, const Params& params) {
    Statement st(handle_, sql, params, statementCache());
    std::vector<std::string> names;
    int n = st.columnCount();
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) names.emplace_back(st.columnName(i));
    std::vector<std::vector<Value>> rows;
    while (st.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(st.column(i));
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(names), std::move(rows));
}

void Database::keepStatements(bool keep) {
    keepStatements_ = keep;
    if (!keep && statements_) statements_->clear();
}

Database::DataVersion Database::dataVersion() {
    DataVersion v;
    v.ownChanges = sqlite3_total_changes64(handle_);
    Statement st(handle_, "SELECT data_version, schema_version FROM pragma_data_version, pragma_schema_version", {},
                 statementCache());
    if (st.step()) {
        v.others = st.column(0).integer();
        v.schema = st.column(1).integer();
    }
    return v;
}

std::shared_ptr<const Recordset> Database::queryShared(std::string_view sql, const Params& params) {
    // Read before the query: a change made meanwhile shows at the next call.
    const DataVersion version = dataVersion();
    if (shared_.rows && shared_.version == version && shared_.sql == sql && shared_.params == params)
        return shared_.rows;
    auto rows = std::make_shared<const Recordset>(query(sql, params));
    shared_ = {std::string(sql), params, version, rows};
    return rows;
}

int Database::execute(std::string_view sql, const Params& params) {
    forgetSchemaIf(sql);
    Statement st(handle_, sql, params, statementCache());
    while (st.step()) {
    }
    return sqlite3_changes(handle_);
}

void Database::executeScript(std::string_view sql) {
    if (!handle_) throw vb::RuntimeError(kClosed);
    columnCache_.clear();
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) throwEngineError(handle_, rc);
}

std::vector<ColumnInfo> Database::columnInfo(std::string_view table) {
    std::string key = upper(table);
    if (auto it = columnCache_.find(key); it != columnCache_.end()) return it->second;
    // The pragma itself, not its table-valued form: that one builds a virtual
    // table and a second statement, some six times the work. A name cannot
    // be bound here, so it goes in quoted as an identifier.
    Statement st(handle_, "PRAGMA table_info(" + quoteName(table) + ")", {}, statementCache());
    std::vector<ColumnInfo> out;
    while (st.step()) {
        const Value defaultText = st.column(4);
        out.push_back({st.column(1).text(), st.column(2).text(),
                       defaultText.isNull() ? std::nullopt : std::optional(defaultText.text())});
    }
    if (!out.empty()) columnCache_[key] = out;
    return out;
}

void Database::forgetSchemaIf(std::string_view sql) {
    std::string head = upper(sql.substr(0, 16));
    auto b = head.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return;
    head = head.substr(b);
    for (const char* word : {"CREATE", "ALTER", "DROP"})
        if (head.rfind(word, 0) == 0) columnCache_.clear();
}

std::vector<std::string> Database::columns(std::string_view table) {
    std::vector<std::string> out;
    for (auto& c : columnInfo(table)) out.push_back(std::move(c.name));
    return out;
}

bool Database::inTransaction() const { return handle_ && !sqlite3_get_autocommit(handle_); }

void Database::close() {
    shared_ = {};
    identity_.reset();
    if (statements_) statements_->clear();
    columnCache_.clear();
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

}  // namespace db
