/*
 * Reads the columns of a snapshot held whole in memory, and fails with RuntimeError codes when a
 * column or the current row is missing.
 */
#include "platform/db/recordset.h"

#include "platform/db/errors.h"
#include "platform/db/names.h"
#include "platform/vb/runtime_error.h"

namespace db {

Recordset::Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

const std::string& Recordset::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        throw vb::RuntimeError(kItemNotFound);
    return names_[static_cast<std::size_t>(index)];
}

int Recordset::fieldIndex(std::string_view name) const {
    // When names differ only in case, the first match wins.
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (sameName(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const std::vector<Value>& Recordset::row() const {
    // There is no current record past the last row, nor on an empty snapshot, where pos_ 0 is
    // already past the end.
    if (pos_ >= rows_.size()) throw vb::RuntimeError(kNoCurrentRecord);
    return rows_[pos_];
}

const Value& Recordset::operator[](std::string_view name) const {
    // The column is checked first, so an unknown name reports 3265 even when there is no current
    // row.
    int index = fieldIndex(name);
    if (index < 0)
        throw vb::RuntimeError::naming(kItemNotFound, name);
    return row()[static_cast<std::size_t>(index)];
}

const Value& Recordset::operator[](int index) const {
    if (index < 0 || index >= fieldCount())
        throw vb::RuntimeError(kItemNotFound);
    return row()[static_cast<std::size_t>(index)];
}

}  // namespace db
