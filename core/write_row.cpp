#include "core/write_row.h"

#include <optional>
#include <vector>

#include "core/numero_control.h"
#include "platform/db/database.h"
#include "platform/db/names.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

// Position of cNumero in the row, -1 when the table has none.
int controlPosition(const db::RowWriter& row) {
    const auto& names = row.columnNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (db::sameName(names[i], "cNumero")) return static_cast<int>(i);
    return -1;
}

std::string controlNumberOf(const db::RowWriter& row) {
    int at = controlPosition(row);
    return at < 0 ? std::string() : row.pendingRow()[static_cast<std::size_t>(at)].text();
}

}  // namespace

RowResult WriteRow(db::Database& db, const std::string& table, const Columns& key,
                           const Columns& values, const RowOptions& options) {
    RowResult result;
    // Inside the caller's transaction the write lock is held already: no
    // other program can add the key between the look-up and the store.
    std::optional<db::Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    db::RowWriter row(db, table, key);
    const bool fresh = row.isNew();
    if ((fresh && options.mode == ModeRow::OnlyIfExists) ||
        (!fresh && options.mode == ModeRow::OnlyIfMissing)) {
        if (!fresh) result.cNumero = controlNumberOf(row);
        if (tx) tx->commit();
        return result;
    }
    for (const auto& [column, value] : values) row.set(column, value);

    const bool compute = options.control == RowControl::Calcular ||
                          (options.control == RowControl::ComputeOnAdd && fresh);
    if (compute || options.control == RowControl::Zero) {
        const int at = controlPosition(row);
        if (at < 0) throw vb::RuntimeError::naming(3265, "cNumero");
        // The number reads the columns before it; columns a suite added
        // after it are no part of the row's check, as in DET's insert.
        const auto& pending = row.pendingRow();
        const std::vector<db::Value> checked(pending.begin(), pending.begin() + at + 1);
        row.set("cNumero", compute ? NumeroControl(checked, options.n) : std::string("0"));
    }
    result.cNumero = controlNumberOf(row);
    row.store();
    if (tx) tx->commit();
    result.wasWritten = true;
    result.added = fresh;
    return result;
}

}  // namespace core
