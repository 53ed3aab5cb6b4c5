#pragma once
#include <string>

#include "platform/forms/row_source.h"

namespace db { class Database; }

namespace forms {

// Rows from the suite's database: either an open database, or a file that
// is opened for each fetch and closed again (as the original's data control
// opened the database file by name). Engine errors come as RuntimeErrors.
class DatabaseRowSource : public RowSource {
public:
    explicit DatabaseRowSource(db::Database& database) : database_(&database) {}
    explicit DatabaseRowSource(std::string path) : path_(std::move(path)) {}

    RowSet fetch(const std::string& sql, const std::vector<db::Value>& params) override;

private:
    db::Database* database_ = nullptr;
    std::string path_;
};

}  // namespace forms
