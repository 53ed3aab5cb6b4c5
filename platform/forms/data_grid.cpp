/*
 * Shows a data control's rows as cells and follows its cursor: the grid keeps no rows or row
 * position of its own, only its column layout and current column. Columns are set explicitly or
 * derived from the query's fields on demand, and cell reads map a column to a field, then apply
 * its format or picture. Row moves by code, by the data control or by user input all arrive in
 * sourceChanged, which raises RowColChange.
 */
#include "platform/forms/data_grid.h"

#include <algorithm>

#include "platform/forms/data_control.h"
#include "platform/forms/handler.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace forms {

namespace {

// A pattern counts as a date pattern when it holds "dd" or "yyyy"; anything else is formatted as a
// number.
bool isDatePattern(const std::string& p) {
    return p.find("dd") != std::string::npos || p.find("yyyy") != std::string::npos;
}

bool digits(const std::string& s, std::size_t from, std::size_t n) {
    // Checked before indexing, so a short string fails instead of reading past its end.
    if (from + n > s.size()) return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Dates as the database keeps them: "yyyy-mm-dd[ hh:mm:ss]" or "yyyymmdd".
bool readDate(const std::string& s, vb::DateTime& out) {
    if (digits(s, 0, 4) && s.size() >= 10 && s[4] == '-' && digits(s, 5, 2) && s[7] == '-' && digits(s, 8, 2)) {
        out.year = std::stoi(s.substr(0, 4));
        out.month = std::stoi(s.substr(5, 2));
        out.day = std::stoi(s.substr(8, 2));
        // The time part is read only when all 19 characters are present; otherwise the time fields
        // of out are left untouched.
        if (s.size() >= 19 && digits(s, 11, 2) && digits(s, 14, 2) && digits(s, 17, 2)) {
            out.hour = std::stoi(s.substr(11, 2));
            out.minute = std::stoi(s.substr(14, 2));
            out.second = std::stoi(s.substr(17, 2));
        }
        return true;
    }
    if (s.size() == 8 && digits(s, 0, 8)) {
        out.year = std::stoi(s.substr(0, 4));
        out.month = std::stoi(s.substr(4, 2));
        out.day = std::stoi(s.substr(6, 2));
        return true;
    }
    return false;
}

}  // namespace

DataGrid::DataGrid(Form& form, std::string name) : Control(form, ControlKind::DataGrid, std::move(name)) {}
DataGrid::DataGrid(Control& container, std::string name)
    : Control(container, ControlKind::DataGrid, std::move(name)) {}
DataGrid::DataGrid(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::DataGrid, std::move(name)) {}

DataGrid::~DataGrid() {
    if (source_) source_->unbind(this);
}

void DataGrid::setDataSource(DataControl* source) {
    if (source_) source_->unbind(this);
    source_ = source;
    if (source_) source_->bind(this);
    notify(Property::Rows);
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    notify(Property::Columns);
}

const std::vector<GridColumn>& DataGrid::columns() const {
    if (!columns_.empty()) return columns_;
    // Made again only when the query's fields change, so that a column
    // handed out stays valid while cells are read.
    static const std::vector<std::string> none;
    const std::vector<std::string>& fields = source_ ? source_->fields() : none;
    // Compared by exact text, in order; with no source the fields are empty, so the auto columns
    // become empty too.
    const bool same = std::equal(fields.begin(), fields.end(), autoColumns_.begin(), autoColumns_.end(),
                                 [](const std::string& f, const GridColumn& c) { return f == c.dataField; });
    if (!same) {
        autoColumns_.clear();
        for (const std::string& f : fields) autoColumns_.push_back({f, f});
    }
    return autoColumns_;
}

const GridColumn& DataGrid::column(int index) const {
    const auto& cols = columns();
    if (index < 0 || index >= static_cast<int>(cols.size()))
        throw vb::RuntimeError(6148);
    return cols[static_cast<std::size_t>(index)];
}

void DataGrid::setColumn(int index, GridColumn c) {
    // Called only for its range check: it throws 6148 before anything changes.
    column(index);
    // Editing one auto column turns all of them into explicit columns, which then no longer follow
    // the query's fields.
    if (columns_.empty()) columns_ = autoColumns_;
    columns_[static_cast<std::size_t>(index)] = std::move(c);
    notify(Property::Columns);
}

void DataGrid::setColumnVisible(int index, bool v) {
    // Copied first, since setColumn overwrites the element that a reference would point at.
    GridColumn c = column(index);
    c.visible = v;
    setColumn(index, std::move(c));
}

void DataGrid::setColumnWidth(int index, int width) {
    GridColumn c = column(index);
    c.width = width;
    setColumn(index, std::move(c));
}

int DataGrid::rowCount() const { return source_ ? source_->recordCount() : 0; }

std::string DataGrid::cellValue(int row, int col) const {
    const GridColumn& c = column(col);
    if (!source_ || row < 0 || row >= source_->recordCount())
        throw vb::RuntimeError(3021);
    int field = c.dataField.empty() ? col : source_->fieldIndex(c.dataField);
    return source_->cell(row, field);  // an unbound column shows nothing
}

std::string DataGrid::cellText(int row, int col) const {
    std::string v = cellValue(row, col);
    const std::string& pattern = column(col).numberFormat;
    if (pattern.empty() || v.empty()) return v;
    if (isDatePattern(pattern)) {
        vb::DateTime when;
        // A value in neither of the two stored date forms is shown unformatted.
        return readDate(v, when) ? vb::Format(when, pattern) : v;
    }
    return vb::Format(std::string_view(v), pattern);
}

std::string DataGrid::cellPicture(int row, int col) const {
    const GridColumn& c = column(col);
    if (c.valuePictures.empty()) return "";
    auto it = c.valuePictures.find(cellValue(row, col));
    return it == c.valuePictures.end() ? "" : it->second;
}

int DataGrid::row() const {
    if (!source_ || source_->eof()) return -1;
    return source_->position();
}

void DataGrid::setRow(int r) {
    if (!source_) throw vb::RuntimeError(3021);
    source_->moveTo(r);  // tells this grid back through sourceChanged
}

void DataGrid::setCol(int c) {
    column(c);
    // Reselecting the same column raises nothing; otherwise RowColChange gets the current row and
    // the previous column.
    if (c == col_) return;
    int lastCol = col_;
    col_ = c;
    notify(Property::Row);
    callHandler(RowColChange, row(), lastCol);
}

// Values below 1 are clamped, so 0 or -3 become 1; Columns is notified only when the stored value
// changes.
void DataGrid::setHeadLines(int n) { setProperty(headLines_, n < 1 ? 1 : n, Property::Columns); }

void DataGrid::setRecordSelectors(bool v) { setProperty(recordSelectors_, v, Property::Style); }

void DataGrid::refresh() { notify(Property::Rows); }

void DataGrid::sourceChanged(bool rowsChanged, int lastRow) {
    notify(rowsChanged ? Property::Rows : Property::Row);
    int now = row();
    // A refresh fires even when the row stays 0, because rowsChanged is true; close() leaves the
    // row at -1, so nothing fires.
    if (now >= 0 && (now != lastRow || rowsChanged)) {
        // Rows read again are never the user's move, even from a handler
        // of one.
        const bool before = movingByUser_;
        if (rowsChanged) movingByUser_ = false;
        callHandler(RowColChange, lastRow, col_);
        movingByUser_ = before;
    }
}

void DataGrid::sourceGone() {
    // No unbind here: this is called from the data control's destructor, which is already walking
    // its grid list.
    source_ = nullptr;
    notify(Property::Rows);
}

void DataGrid::userSelectRow(int r, int c) {
    Platform::EventScope scope(platform());
    // Ignored while hidden, disabled, unbound or out of range; otherwise the focus moves before
    // the row does.
    if (!isShown() || !isEnabledInTree() || !source_ || r < 0 || r >= rowCount()) return;
    if (!hasFocus()) setFocus();
    // The column changes quietly here; RowColChange comes only from the row move.
    if (c >= 0 && c < columnCount() && c != col_) {
        col_ = c;
        notify(Property::Row);
    }
    if (r != row()) moveByUser(r);
    fireClick();
}

void DataGrid::userMoveRow(int r) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree() || !source_ || r < 0 || r >= rowCount()) return;
    if (r != row()) moveByUser(r);
}

void DataGrid::moveByUser(int r) {
    struct Reset {
        bool& b;
        bool was;
        ~Reset() { b = was; }
    } reset{movingByUser_, movingByUser_};
    // Set before setRow so the RowColChange raised back through sourceChanged sees a user move;
    // the Reset above restores the old value even if moveTo throws 3021.
    movingByUser_ = true;
    setRow(r);
}

void DataGrid::userActivateRow(int r, int c) {
    Platform::EventScope scope(platform());
    // Same guard as userSelectRow, so DblClick never fires when the selection would be ignored.
    if (!isShown() || !isEnabledInTree() || !source_ || r < 0 || r >= rowCount()) return;
    userSelectRow(r, c);
    fireDblClick();
}

}  // namespace forms
