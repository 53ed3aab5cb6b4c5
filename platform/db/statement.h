#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Prepared statements kept for reuse by their text: a save writes the same
// few statements hundreds of times. A statement is taken out while in use,
// so a text run again inside its own use gets a fresh one.
class StatementCache {
public:
    explicit StatementCache(sqlite3* handle) : handle_(handle) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3_stmt* take(const std::string& sql);
    // Resets the statement and keeps it, or finalizes it when full.
    void give(const std::string& sql, sqlite3_stmt* stmt);
    void clear();

private:
    static constexpr std::size_t kMax = 128;
    sqlite3* handle_;
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

// One prepared statement with its values bound, finalized (or handed back
// to the cache) on destruction. Exactly one statement per text: a text that
// goes on after its first statement is refused, so no value can smuggle in
// a second one.
class Statement {
public:
    Statement(sqlite3* handle, std::string_view sql, const std::vector<Value>& params,
              StatementCache* cache = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps once; true while a row is there. Engine failures throw.
    bool step();
    int columnCount() const;
    const char* columnName(int i) const;
    Value column(int i) const;

private:
    void prepare(std::string_view sql);
    void bind(const std::vector<Value>& params);
    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
    StatementCache* cache_;
    std::string sql_;
};

// Registers the language functions the statements use (VAL) and the
// collations (SPANISH), on every connection.
void registerFunctions(sqlite3* handle);
void registerCollations(sqlite3* handle);

}  // namespace db
