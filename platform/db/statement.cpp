/*
 * Prepares, binds and steps single SQL statements, and keeps finished ones for reuse by their
 * text. A Statement takes a kept one from its cache or prepares a new one, binds values by
 * position, and then step and column read the rows. Its destructor gives the statement back to the
 * cache, which resets it, or finalizes it. A statement that has been taken out is absent from the
 * cache until it is given back.
 */
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <string>

#include "platform/db/errors.h"
#include "platform/vb/runtime_error.h"

namespace db {

sqlite3_stmt* StatementCache::take(const std::string& sql) {
    auto it = kept_.find(sql);
    if (it == kept_.end()) return nullptr;
    sqlite3_stmt* stmt = it->second;
    kept_.erase(it);
    return stmt;
}

void StatementCache::give(const std::string& sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A text already kept (a nested use's copy given back first) or a cache holding 128 finalizes
    // the statement, so each text keeps at most one.
    if (kept_.size() >= kMax || kept_.count(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    kept_.emplace(sql, stmt);
}

void StatementCache::clear() {
    for (auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
    kept_.clear();
}

Statement::Statement(sqlite3* handle, std::string_view sql, const std::vector<Value>& params,
                     StatementCache* cache)
    : handle_(handle), cache_(cache), sql_(sql) {
    if (!handle_) throw vb::RuntimeError(kClosed);
    if (cache_) stmt_ = cache_->take(sql_);
    if (!stmt_) prepare(sql);
    try {
        bind(params);
    } catch (...) {
        // A throw here skips the destructor, so the statement is finalized now rather than given
        // back to the cache.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw;
    }
}

void Statement::prepare(std::string_view sql) {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwEngineError(handle_, rc);
    }
    // An empty or comment-only text prepares with SQLITE_OK but yields no statement.
    if (!stmt_) throw vb::RuntimeError(kBadStatement);
    // Anything after the first statement but blanks and semicolons is refused: for "SELECT 1;
    // SELECT 2" the tail starts at " SELECT 2", and its S throws kBadStatement.
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw vb::RuntimeError(kBadStatement);
        }
    }
}

void Statement::bind(const std::vector<Value>& params) {
    int expected = sqlite3_bind_parameter_count(stmt_);
    // The number of values must equal the statement's placeholders exactly, and the detail gives
    // both counts.
    if (expected != static_cast<int>(params.size()))
        throw vb::RuntimeError::naming(kTooFewValues, "espera " + std::to_string(expected) + ", recibió " +
                                                          std::to_string(params.size()));
    for (std::size_t i = 0; i < params.size(); ++i) {
        int at = static_cast<int>(i) + 1;
        const Value& v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, at); break;
        case Value::Kind::Integer: rc = sqlite3_bind_int64(stmt_, at, v.integer()); break;
        case Value::Kind::Real: rc = sqlite3_bind_double(stmt_, at, v.number()); break;
        case Value::Kind::Text: {
            // text() returns a copy, and SQLITE_TRANSIENT makes the engine copy it before t goes
            // away.
            std::string t = v.text();
            rc = sqlite3_bind_text(stmt_, at, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) throwEngineError(handle_, rc);
    }
}

Statement::~Statement() {
    if (!stmt_) return;
    if (cache_)
        cache_->give(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwEngineError(handle_, rc);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

const char* Statement::columnName(int i) const { return sqlite3_column_name(stmt_, i); }

Value Statement::column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return Value();
    default: {
        const unsigned char* p = sqlite3_column_text(stmt_, i);
        // The byte count is read after the text so that it is the count of the text form; blobs
        // also come through here as their bytes in a text, and a null pointer becomes an empty
        // text.
        int n = sqlite3_column_bytes(stmt_, i);
        return Value(std::string(reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")),
                                 static_cast<std::size_t>(n)));
    }
    }
}

}  // namespace db
