/*
 * Holds the rows of one query and a current-row cursor over them, and keeps bound grids in step. A
 * row source is set first (owned when made from a path or a database, borrowed otherwise), then
 * the record source, and refresh fetches through it. Every change of rows or position runs the
 * same loop over grids_, telling each grid whether the rows themselves changed.
 */
#include "platform/forms/data_control.h"

#include <algorithm>

#include "platform/forms/data_grid.h"
#include "platform/forms/db_row_source.h"
#include "platform/forms/handler.h"
#include "platform/vb/runtime_error.h"

namespace forms {

namespace {
// Case-insensitive equality; strings of different lengths never match because the four-iterator
// std::equal compares lengths too.
bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

DataControl::DataControl(Form& form, std::string name)
    : Control(form, ControlKind::DataControl, std::move(name)) {}
DataControl::DataControl(Control& container, std::string name)
    : Control(container, ControlKind::DataControl, std::move(name)) {}

DataControl::~DataControl() {
    // Iterates over a copy, so a grid that binds or unbinds while being told cannot invalidate the
    // loop.
    for (DataGrid* g : std::vector<DataGrid*>(grids_)) g->sourceGone();
}

void DataControl::setDatabaseName(const std::string& path) {
    databaseName_ = path;
    ownSource_ = std::make_unique<DatabaseRowSource>(path);
    source_ = ownSource_.get();
}

void DataControl::setDatabase(db::Database& database) {
    ownSource_ = std::make_unique<DatabaseRowSource>(database);
    source_ = ownSource_.get();
}

// Dropping the owned source first means a borrowed one replaces it, and the caller keeps the
// borrowed source alive.
void DataControl::setRowSource(RowSource* source) {
    ownSource_.reset();
    source_ = source;
}

void DataControl::setRecordSource(const std::string& sql, std::vector<db::Value> params) {
    sql_ = sql;
    params_ = std::move(params);
}

RowSource* DataControl::source() {
    if (!source_) throw vb::RuntimeError(3420);
    return source_;
}

void DataControl::refresh() {
    // Fetched into a local before anything is assigned, so a throwing fetch leaves rows_ and
    // position_ unchanged.
    RowSet fresh = source()->fetch(sql_, params_);
    int last = position_;
    rows_ = std::move(fresh);
    position_ = rows_.size() == 0 ? -1 : 0;
    for (DataGrid* g : std::vector<DataGrid*>(grids_)) g->sourceChanged(true, last);
    callHandler(Reposition);
}

void DataControl::close() {
    int last = position_;
    rows_ = RowSet{};
    position_ = -1;
    for (DataGrid* g : std::vector<DataGrid*>(grids_)) g->sourceChanged(true, last);
}

void DataControl::setPosition(int pos) {
    // The same position is a no-op, so no grid notice and no Reposition fire.
    if (pos == position_) return;
    int last = position_;
    position_ = pos;
    for (DataGrid* g : std::vector<DataGrid*>(grids_)) g->sourceChanged(false, last);
    callHandler(Reposition);
}

void DataControl::moveFirst() {
    if (rows_.size() > 0) setPosition(0);
}

void DataControl::moveLast() {
    if (rows_.size() > 0) setPosition(recordCount() - 1);
}

void DataControl::moveNext() {
    // With three rows, position 2 becomes 3, which eof() reports; from 3 the test fails and
    // nothing moves.
    if (position_ < recordCount()) setPosition(position_ + 1);  // may step onto EOF
}

void DataControl::movePrevious() {
    if (position_ > 0) setPosition(position_ - 1);
}

void DataControl::moveTo(int pos) {
    if (pos < 0 || pos >= recordCount()) throw vb::RuntimeError(3021);
    setPosition(pos);
}

int DataControl::fieldIndex(const std::string& field) const {
    for (std::size_t i = 0; i < rows_.columns.size(); ++i)
        if (sameName(rows_.columns[i], field)) return static_cast<int>(i);
    return -1;
}

std::string DataControl::value(int column) const {
    if (eof()) throw vb::RuntimeError(3021);
    if (column < 0 || column >= rows_.width(position_)) throw vb::RuntimeError(3265);
    return rows_.cell(position_, column);
}

std::string DataControl::cell(int row, int column) const {
    if (row < 0 || row >= recordCount()) throw vb::RuntimeError(3021);
    // Unlike value(), a column past the row's cells (or -1 from an unknown field) gives an empty
    // string.
    if (column < 0 || column >= rows_.width(row)) return "";
    return rows_.cell(row, column);
}

std::string DataControl::value(const std::string& field) const {
    int k = fieldIndex(field);
    if (k < 0) throw vb::RuntimeError::naming(3265, field);
    return value(k);
}

void DataControl::bind(DataGrid* grid) {
    // Duplicates are ignored, so a grid is told only once per change.
    if (std::find(grids_.begin(), grids_.end(), grid) == grids_.end()) grids_.push_back(grid);
}

void DataControl::unbind(DataGrid* grid) {
    grids_.erase(std::remove(grids_.begin(), grids_.end(), grid), grids_.end());
}

}  // namespace forms
