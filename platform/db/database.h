#pragma once
#include <map>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

struct sqlite3;

namespace db {

class StatementCache;

using Params = std::vector<Value>;

// A column of a table as the schema declares it.
struct ColumnInfo {
    std::string name;
    std::string type;  // declared type, e.g. "TEXT", "INTEGER", "CURRENCY TEXT"
    // The DEFAULT clause's text as the schema holds it ("'N'", "0",
    // "CURRENT_TIMESTAMP", "1+2"); none when the column has no default.
    std::optional<std::string> defaultValue;
};

// How long a statement waits for another process's lock before it fails:
// two programs writing at once queue instead of failing at once.
inline constexpr int kDefaultBusyTimeoutMs = 5000;

// The suite's one database file over SQLite. Values always travel as bound
// parameters ("?"); no value is ever spliced into SQL text. The SQL function
// VAL(x) reads a text with the language's Val.
class Database {
public:
    // Opens an existing file read-write and shared; never creates one. Each
    // commit of the connection is on the disk, the journal's truncation
    // synced, before it returns; the journal is kept (platform/db/journal.h),
    // and one another run left unfinished is rolled back here.
    // RuntimeError 3024 missing file, 3044 a link at its name or on the way
    // to it (never followed), 3051 locked by another process or denied by
    // permissions (a journal this user cannot write named in its detail,
    // with its owner), 3343 not a database: an empty (0-byte) file,
    // which the engine would take for a new database, and, when
    // `requiredTable` is given, a database without that table (another
    // program's file). The lock is probed here (a read and a write lock
    // taken and given back at once), since the engine itself would only find
    // it at the first statement; the table is looked up by the same read.
    // `upkeep`, when given, is a script run and committed under that same
    // write lock (indexes made when missing); its failure is no failure to
    // open: the database is used as it is.
    static std::unique_ptr<Database> open(const std::string& path,
                                          int busyTimeoutMs = kDefaultBusyTimeoutMs,
                                          std::string_view requiredTable = {}, std::string_view upkeep = {});
    // Creates a new, empty database file (the demo suite writer and tests);
    // RuntimeError 3204 when the file exists already.
    static std::unique_ptr<Database> create(const std::string& path,
                                            int busyTimeoutMs = kDefaultBusyTimeoutMs);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Recordset query(std::string_view sql, const Params& params = {});
    // A query read again and again with nothing changed in between (a list
    // refreshed at every activation of its window): while neither this
    // connection nor another one has changed the database's rows or schema
    // since the last call, the same text and values give back the rows read
    // then, without running the query again. One query is kept.
    std::shared_ptr<const Recordset> queryShared(std::string_view sql, const Params& params = {});
    // Runs one action statement; returns the number of rows it changed.
    int execute(std::string_view sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(std::string_view sql);

    // Column names of a table in their physical order; empty when there is
    // no such table.
    std::vector<std::string> columns(std::string_view table);
    std::vector<ColumnInfo> columnInfo(std::string_view table);

    void close();
    bool isOpen() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return handle_; }
    int transactionDepth() const { return txDepth_; }
    // Whether the engine holds a transaction open on this connection (one
    // that a failed statement or commit may have left behind).
    bool inTransaction() const;

    // Heard right after each outermost commit has landed, before it
    // returns: a test raises there what the engine raises when its sync
    // after the journal's truncation fails, the row on the disk and the commit
    // said failed. Empty in the programs.
    void setAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

    // What changes the database's contents: this connection's changed rows,
    // other connections' commits, the schema. Equal versions of one open
    // database mean that every query would read what it read before.
    struct DataVersion {
        long long ownChanges = -1, others = -1, schema = -1;
        bool operator==(const DataVersion&) const = default;
    };
    DataVersion dataVersion();
    // Stands for this database while it is open: a weak copy kept beside a
    // value read from it expires when it closes, so another database opened
    // later at the same address is never taken for this one.
    std::weak_ptr<const void> identity() const { return identity_; }

    // How long a statement waits for another program's lock, in
    // milliseconds; 0 waits not at all.
    int busyTimeout() const { return busyTimeoutMs_; }
    void setBusyTimeout(int timeoutMs) { waitWhenBusy(timeoutMs); }

    // Whether a statement, once run, is kept prepared for the next time its
    // text is run (the default). A program that runs each text once or twice
    // and ends is faster preparing again than keeping them all in memory.
    void keepStatements(bool keep);

private:
    friend class Transaction;
    Database(sqlite3* handle, std::string path);
    void forgetSchemaIf(std::string_view sql);
    void waitWhenBusy(int timeoutMs);
    static int onBusy(void* self, int attempt);
    sqlite3* handle_ = nullptr;
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
    std::chrono::steady_clock::time_point busySince_{};
    std::string path_;
    int txDepth_ = 0;
    std::function<void()> afterCommit_;
    std::unique_ptr<StatementCache> statements_;
    bool keepStatements_ = true;
    StatementCache* statementCache() { return keepStatements_ ? statements_.get() : nullptr; }
    // Tables' columns by upper-case name; the schema changes only through
    // this object's own CREATE, ALTER and DROP, which empty it.
    std::map<std::string, std::vector<ColumnInfo>> columnCache_;
    std::shared_ptr<const void> identity_ = std::make_shared<char>();
    struct SharedQuery {
        std::string sql;
        Params params;
        DataVersion version;
        std::shared_ptr<const Recordset> rows;
    } shared_;
};

}  // namespace db
