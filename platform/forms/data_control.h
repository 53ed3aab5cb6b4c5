#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/forms/control.h"
#include "platform/forms/row_source.h"

namespace db { class Database; }

namespace forms {

class DataGrid;

// Feeds grids with the rows of one query: a record source (SQL text with
// bound values) over a database (a file named by DatabaseName, an open
// database, or any RowSource). Refresh runs the query and makes the first
// row current; the rows stay until the next Refresh or close(). Moving the
// current row fires Reposition and tells the bound grids.
class DataControl : public Control {
public:
    DataControl(Form& form, std::string name);
    DataControl(Control& container, std::string name);
    ~DataControl() override;

    bool acceptsFocus() const override { return false; }

    // The database file, opened for each Refresh (DatabaseName).
    void setDatabaseName(const std::string& path);
    const std::string& databaseName() const { return databaseName_; }
    // An open database kept by the caller.
    void setDatabase(db::Database& database);
    // Any source of rows (tests). Not owned.
    void setRowSource(RowSource* source);
    void setRecordSource(const std::string& sql, std::vector<db::Value> params = {});
    const std::string& recordSource() const { return sql_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }

    // Runs the query. Errors of the source (RuntimeErrors) reach the caller
    // and leave the rows as they were.
    void refresh();
    // Forgets the rows (the original closed the recordset).
    void close();

    const std::vector<std::string>& fields() const { return rows_.columns; }
    // A cell as text; "" past its row's cells. RuntimeError 3021 outside the rows.
    std::string cell(int row, int column) const;
    int recordCount() const { return rows_.size(); }
    // Current row, 0-based; -1 when there is none.
    int position() const { return position_; }
    bool eof() const { return position_ < 0 || position_ >= recordCount(); }
    bool bof() const { return rows_.size() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes row `pos` current; RuntimeError 3021 outside the rows.
    void moveTo(int pos);
    // A column of the current row, by position or by name (case-blind).
    // RuntimeError 3021 without a current row, 3265 for an unknown column.
    std::string value(int column) const;
    std::string value(const std::string& field) const;
    int fieldIndex(const std::string& field) const;

    std::function<void()> Reposition;

    // Grids bound to this control (DataGrid::setDataSource keeps these).
    void bind(DataGrid* grid);
    void unbind(DataGrid* grid);

private:
    void setPosition(int pos);
    RowSource* source();
    std::string databaseName_;
    std::unique_ptr<RowSource> ownSource_;
    RowSource* source_ = nullptr;
    std::string sql_;
    std::vector<db::Value> params_;
    bool readOnly_ = true;
    RowSet rows_;
    int position_ = -1;
    std::vector<DataGrid*> grids_;
};

}  // namespace forms
