#include "platform/forms/db_row_source.h"

#include "platform/db/database.h"

namespace forms {

RowSet DatabaseRowSource::fetch(const std::string& sql, const std::vector<db::Value>& params) {
    std::unique_ptr<db::Database> owned;
    db::Database* database = database_;
    if (!database) {
        owned = db::Database::open(path_);
        database = owned.get();
    }
    // A list refreshed with nothing changed is not read again.
    const std::shared_ptr<const db::Recordset> rs = database->queryShared(sql, params);
    RowSet out;
    out.columns = rs->names();
    out.table = rs;
    return out;
}

}  // namespace forms
