/*
 * Writes a sending's order number into its HCAB header and keeps the box-806 row of HDET in step
 * with `second`, all inside one transaction. The header write runs first and only against an
 * existing row. When it writes nothing, the function returns NoHeader before HDET is touched and
 * before the commit. After that, box 806 is deleted, rewritten or added, depending on whether it
 * exists and whether `second` is empty.
 */
#include "declaration/order_number_store.h"

#include "core/declaration_key.h"
#include "core/write_row.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/convert.h"

namespace declaration {

OrderNumberWrite storeOrderNumber(db::Database& db, const core::DeclarationKey& key,
                                  const std::string& orderNumber, const std::string& second) {
    db::Transaction tx(db);
    core::Columns keyColumns = key.columns();
    // vb::Val reads the leading number of the text, so "" or "abc" gives 0, and norden is then
    // written as Null.
    const double norden = vb::Val(orderNumber);
    const core::RowResult header = core::WriteRow(
        db, "HCAB", keyColumns, {{"norden", norden == 0 ? db::Value() : db::Value(norden)}},
        {.control = core::RowControl::None, .mode = core::ModeRow::OnlyIfExists});
    if (!header.wasWritten) return OrderNumberWrite::NoHeader;

    // keyColumns gains Casilla 806 for the HDET writes, and the filter gets the same value for its
    // extra placeholder, so the existence test, the delete and the writes all address one row.
    keyColumns.emplace_back("Casilla", "806");
    db::Params filter = key.values();
    filter.emplace_back("806");
    const std::string whereSql = key.where() + " AND CASILLA=?";
    const bool doesExist = !db.query(std::string("SELECT Casilla FROM HDET") + whereSql, filter).empty();
    // With no row and an empty `second`, no branch runs: nothing reaches HDET, yet the header
    // write is committed and Stored is returned.
    if (doesExist && second.empty()) {
        db.execute(std::string("DELETE FROM HDET") + whereSql, filter);
    } else if (doesExist) {
        // Only the value changes; the stored control number stays.
        core::WriteRow(db, "HDET", keyColumns, {{"i_valor", second}},
                           {.control = core::RowControl::None,
                            .mode = core::ModeRow::OnlyIfExists});
    } else if (!second.empty()) {
        // OnlyIfMissing adds the row only when it is absent, and ComputeOnAdd computes its control
        // number at that moment.
        core::WriteRow(db, "HDET", keyColumns,
                           {{"i_valor", second}, {"idcasilla", "01"}, {"estado", 0}},
                           {.control = core::RowControl::ComputeOnAdd, .n = 7,
                            .mode = core::ModeRow::OnlyIfMissing});
    }
    tx.commit();
    return OrderNumberWrite::Stored;
}

}  // namespace declaration
