#include "platform/db/row_writer.h"

#include <sqlite3.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/db/affinity.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/names.h"
#include "platform/vb/runtime_error.h"

namespace db {

namespace {

bool isNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// A default written as a lone name (DEFAULT abc, "N", [N] or `N`) is that
// name's text to the engine, not an expression a SELECT could evaluate.
std::optional<std::string> nameDefault(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char open = text.front();
    if (open == '"' || open == '`' || open == '[') {
        const char close = open == '[' ? ']' : open;
        if (text.size() < 2 || text.back() != close) return std::nullopt;
        std::string name;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == close) {
                // Only a doubled quote stands for itself inside the name.
                if (open == '[' || text[i + 1] != close || i + 2 == text.size()) return std::nullopt;
                ++i;
            }
            name += text[i];
        }
        return name;
    }
    if (std::isdigit(static_cast<unsigned char>(open))) return std::nullopt;
    for (char c : text)
        if (!isNameCharacter(static_cast<unsigned char>(c))) return std::nullopt;
    for (const char* word : {"NULL", "TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP"})
        if (sameName(text, word)) return std::nullopt;
    return std::string(text);
}

}  // namespace

RowWriter::RowWriter(Database& db, std::string table) : db_(db), table_(std::move(table)) {
    for (auto& c : db_.columnInfo(table_)) {
        names_.push_back(std::move(c.name));
        types_.push_back(std::move(c.type));
        defaults_.push_back(std::move(c.defaultValue));
    }
    if (names_.empty())
        throw vb::RuntimeError::naming(kTableNotFound, table_);
    values_.assign(names_.size(), Value());
    dirty_.assign(names_.size(), false);
    blobs_.assign(names_.size(), false);
}

// A new row starts with each column's default, as the engine would store
// it, so the row read before the store is the row stored. Evaluated for
// every new row: a default may read the clock. Its text is this database's
// own schema, one expression in parentheses, and nothing a user typed.
void RowWriter::startWithDefaults() {
    std::string evaluate, read;
    std::vector<std::size_t> evaluated;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (!defaults_[i]) continue;
        if (auto name = nameDefault(*defaults_[i])) {
            values_[i] = applyAffinity(Value(std::move(*name)), types_[i]);
            continue;
        }
        const std::string as = "v" + std::to_string(evaluated.size());
        const char* comma = evaluated.empty() ? "" : ", ";
        // The line break ends a "--" comment the default's text may close on.
        evaluate += comma + ("(" + *defaults_[i] + "\n) AS " + as);
        read += comma + as + ", typeof(" + as + ") = 'blob'";
        evaluated.push_back(i);
    }
    if (evaluated.empty()) return;
    // Materialized, so that each default is evaluated once and its value and
    // its type come from that one evaluation (a default may draw random bytes).
    const Recordset found =
        db_.query("WITH d AS MATERIALIZED (SELECT " + evaluate + ") SELECT " + read + " FROM d");
    const auto& row = found.row();
    for (std::size_t k = 0; k < evaluated.size(); ++k) {
        const std::size_t at = evaluated[k];
        // No affinity turns a blob into anything else.
        blobs_[at] = row[2 * k + 1].integer() != 0;
        values_[at] = blobs_[at] ? row[2 * k] : applyAffinity(row[2 * k], types_[at]);
    }
}

RowWriter::RowWriter(Database& db, std::string table,
                     std::vector<std::pair<std::string, Value>> key)
    : RowWriter(db, std::move(table)) {
    key_ = std::move(key);
    std::string sql = "SELECT rowid";
    for (const auto& n : names_) sql += ", " + quoteName(n);
    sql += " FROM " + quoteName(table_);
    Params params;
    for (std::size_t i = 0; i < key_.size(); ++i) {
        int at = indexOf(key_[i].first);
        key_[i].second = applyAffinity(key_[i].second, types_[static_cast<std::size_t>(at)]);
        sql += i == 0 ? " WHERE " : " AND ";
        if (key_[i].second.isNull()) {
            sql += quoteName(names_[static_cast<std::size_t>(at)]) + " IS NULL";
        } else {
            sql += quoteName(names_[static_cast<std::size_t>(at)]) + " = ?";
            params.push_back(key_[i].second);
        }
    }
    sql += " LIMIT 1";
    Recordset found = db_.query(sql, params);
    if (!found.empty()) {
        const auto& row = found.row();
        rowid_ = row[0].integer();
        for (std::size_t i = 0; i < names_.size(); ++i) values_[i] = row[i + 1];
        isNew_ = false;
    } else {
        // Then its key columns, in the table's column order.
        startWithDefaults();
        for (const auto& [column, value] : key_) {
            auto at = static_cast<std::size_t>(indexOf(column));
            values_[at] = value;
            dirty_[at] = true;
            blobs_[at] = false;
        }
    }
}

RowWriter RowWriter::adding(Database& db, std::string table) {
    RowWriter row(db, std::move(table));
    row.startWithDefaults();
    return row;
}

int RowWriter::indexOf(std::string_view column) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (sameName(names_[i], column)) return static_cast<int>(i);
    throw vb::RuntimeError::naming(kItemNotFound, table_ + "." + std::string(column));
}

void RowWriter::set(std::string_view column, Value value) {
    auto at = static_cast<std::size_t>(indexOf(column));
    values_[at] = applyAffinity(value, types_[at]);
    dirty_[at] = true;
    blobs_[at] = false;
}

const Value& RowWriter::get(std::string_view column) const {
    return values_[static_cast<std::size_t>(indexOf(column))];
}

void RowWriter::store() {
    if (isNew_) {
        std::string sql = "INSERT INTO " + quoteName(table_) + " (";
        std::string marks;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            sql += (i ? ", " : "") + quoteName(names_[i]);
            marks += i ? ", " : "";
            // A blob travels as the bytes of a text, made a blob again here.
            marks += blobs_[i] ? "CAST(? AS BLOB)" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        db_.execute(sql, values_);
        rowid_ = sqlite3_last_insert_rowid(db_.handle());
        isNew_ = false;
    } else {
        std::string sql;
        Params params;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (!dirty_[i]) continue;
            sql += (sql.empty() ? "" : ", ") + quoteName(names_[i]) + " = ?";
            params.push_back(values_[i]);
        }
        if (!sql.empty()) {
            params.push_back(Value(static_cast<int64_t>(rowid_)));
            if (db_.execute("UPDATE " + quoteName(table_) + " SET " + sql + " WHERE rowid = ?", params) == 0)
                throw vb::RuntimeError(kRecordDeleted);
        }
    }
    dirty_.assign(names_.size(), false);
}

void RowWriter::remove() {
    if (isNew_) return;
    db_.execute("DELETE FROM " + quoteName(table_) + " WHERE rowid = ?",
                {Value(static_cast<int64_t>(rowid_))});
    isNew_ = true;
    rowid_ = -1;
    dirty_.assign(names_.size(), true);
}

}  // namespace db
