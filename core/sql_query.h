#pragma once
#include <string>

#include "platform/db/database.h"

namespace core {

// A statement together with the values bound to its "?" marks, for callers
// that hand the selection on (to a recordset or a grid's data control).
struct SqlQuery {
    std::string sql;
    db::Params params;
};

}  // namespace core
