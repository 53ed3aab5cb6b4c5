#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db { class Database; }

namespace core {

using Columns = std::vector<std::pair<std::string, db::Value>>;

// What a write does with the row's record control number `cNumero`.
enum class RowControl {
    Calcular,            // computed over the pending row (ordered tables)
    ComputeOnAdd,   // computed on a new row; an edited row keeps its value
    Zero,                // "0": a header that only a box assistant wrote
    None,             // the table has none written (HCAB, SPOOL)
};

// Whether the row may be added, edited or both.
enum class ModeRow {
    AddOrEdit,   // the usual write
    OnlyIfMissing,      // add when absent; an existing row is left untouched
    OnlyIfExists,     // edit when present; nothing happens otherwise
};

struct RowOptions {
    RowControl control = RowControl::Calcular;
    int n = 0;  // leading columns of the control number's first half
    ModeRow mode = ModeRow::AddOrEdit;
};

struct RowResult {
    bool wasWritten = false;   // a row was stored
    bool added = false;  // it was a new row
    std::string cNumero;    // the value it carries (as stored or left)
};

// Writing one row: find the row by its full key; start a new row with the
// key columns when there is none, else edit the one found; set the data
// columns; compute `cNumero` over the pending row (or set "0"); store.
// The look-up and the store run under the write lock (the caller's
// transaction, or one of its own), so two programs never both add a key.
RowResult WriteRow(db::Database& db, const std::string& table, const Columns& key,
                           const Columns& values, const RowOptions& options);

}  // namespace core
