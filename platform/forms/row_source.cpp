/*
 * Reads a RowSet's size, row widths and cells from the recordset when one is set, else from the
 * text rows, with no index checks.
 */
#include "platform/forms/row_source.h"

#include "platform/db/recordset.h"

namespace forms {

int RowSet::size() const {
    return static_cast<int>(table ? table->recordCount() : rows.size());
}

int RowSet::width(int row) const {
    const auto r = static_cast<std::size_t>(row);
    return static_cast<int>(table ? table->rows()[r].size() : rows[r].size());
}

std::string RowSet::cell(int row, int column) const {
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(column);
    return table ? table->rows()[r][c].text() : rows[r][c];
}

}  // namespace forms
