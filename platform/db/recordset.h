#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {

// A read-only snapshot of a query's rows, read whole when it opens.
// Columns are found by name without regard to case, or by position (0-based).
class Recordset {
public:
    Recordset() = default;
    Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows);

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return rows_.empty(); }
    bool empty() const { return rows_.empty(); }
    std::size_t recordCount() const { return rows_.size(); }
    std::size_t position() const { return pos_; }

    void moveNext() { if (pos_ < rows_.size()) ++pos_; }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    void movePrevious() { if (pos_ > 0) --pos_; }
    void moveTo(std::size_t pos) { pos_ = pos; }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    const std::string& fieldName(int index) const;
    // Position of a column, -1 when the query has none of that name.
    int fieldIndex(std::string_view name) const;

    // Current row's column. RuntimeError 3265 for an unknown column,
    // 3021 when there is no current row.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    const Value& operator[](int index) const;

    const std::vector<Value>& row() const;
    const std::vector<std::vector<Value>>& rows() const { return rows_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    std::size_t pos_ = 0;
};

}  // namespace db
