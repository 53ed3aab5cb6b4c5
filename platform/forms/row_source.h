#pragma once
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace forms {

// The rows of one query, read whole, as text (Null reads as "").
struct RowSet {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// Where a data control's rows come from. The database adapter runs SQL
// with bound values (DatabaseRowSource); tests give rows of their own.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual RowSet fetch(const std::string& sql, const std::vector<db::Value>& params) = 0;
};

}  // namespace forms
