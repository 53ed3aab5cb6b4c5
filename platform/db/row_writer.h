#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {

class Database;

// Writing one row by key: find the row whose key columns hold the given
// values; start a new row (each column's default, then the key columns)
// when there is none, else edit it; set data columns; read the pending row
// in table order; store.
class RowWriter {
public:
    RowWriter(Database& db, std::string table,
              std::vector<std::pair<std::string, Value>> key);
    // A writer that always adds a new row (registers without a key).
    static RowWriter adding(Database& db, std::string table);

    bool isNew() const { return isNew_; }
    void set(std::string_view column, Value value);
    const Value& get(std::string_view column) const;
    // The pending row: set values over stored ones (over the defaults for a
    // new row), in table column order. It is exactly what store() writes.
    const std::vector<Value>& pendingRow() const { return values_; }
    const std::vector<std::string>& columnNames() const { return names_; }
    // INSERT for a new row, UPDATE of the found row otherwise (only the
    // columns set); after it the writer edits the stored row.
    // RuntimeError 3167 when the row was deleted meanwhile.
    void store();
    // Deletes the found row (nothing for a row never stored).
    void remove();

private:
    RowWriter(Database& db, std::string table);
    int indexOf(std::string_view column) const;
    void startWithDefaults();
    Database& db_;
    std::string table_;
    std::vector<std::string> names_;
    std::vector<std::string> types_;
    std::vector<std::optional<std::string>> defaults_;
    std::vector<Value> values_;
    std::vector<bool> dirty_;
    // Columns whose pending value is a blob's bytes: a default the program
    // has not replaced (a Value holds them as a text).
    std::vector<bool> blobs_;
    std::vector<std::pair<std::string, Value>> key_;
    long long rowid_ = -1;
    bool isNew_ = true;
};

}  // namespace db
