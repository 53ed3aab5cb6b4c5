#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db { class Recordset; }

namespace forms {

// The rows of one query, as text (Null reads as ""): either rows given as
// text, or a query's rows as the database read them, turned into text only
// for the cells asked for (a list of thousands of rows shows a few dozen).
struct RowSet {
    RowSet() = default;
    RowSet(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows)
        : columns(std::move(columns)), rows(std::move(rows)) {}

    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::shared_ptr<const db::Recordset> table;  // when set, in place of `rows`

    int size() const;
    // The number of cells of row `row`.
    int width(int row) const;
    // A cell as text; the caller keeps within size() and width().
    std::string cell(int row, int column) const;
};

// Where a data control's rows come from. The database adapter runs SQL
// with bound values (DatabaseRowSource); tests give rows of their own.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual RowSet fetch(const std::string& sql, const std::vector<db::Value>& params) = 0;
};

}  // namespace forms
