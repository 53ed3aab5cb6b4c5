#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class DataControl;

// One column of a grid.
struct GridColumn {
    GridColumn() = default;
    GridColumn(std::string caption, std::string dataField, int width = 1000,
               std::string numberFormat = "", bool visible = true)
        : caption(std::move(caption)), dataField(std::move(dataField)), width(width),
          visible(visible), numberFormat(std::move(numberFormat)) {}

    std::string caption;
    std::string dataField;      // the query column shown (case-blind)
    int width = 1000;           // twips
    bool visible = true;
    // Display format: a vb::Format pattern ("###,##0", "dd/mm/yyyy"); "" as stored.
    std::string numberFormat;
    Alignment alignment = Alignment::Left;
    // Cells whose stored value is a key here show that picture instead
    // ("0" -> "check"); other values show as text.
    std::map<std::string, std::string> valuePictures;
};

// A read-only grid over a data control's rows. Its current row is the data
// control's; RowColChange(lastRow, lastCol) fires whenever the current row
// or column changes, by code or by the user.
class DataGrid : public Control {
public:
    DataGrid(Form& form, std::string name);
    DataGrid(Control& container, std::string name);
    DataGrid(TabControl& tabs, int tab, std::string name);
    ~DataGrid() override;

    void setDataSource(DataControl* source);
    DataControl* dataSource() const { return source_; }

    // Columns; without any, one column per query field is shown.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const;
    int columnCount() const { return static_cast<int>(columns().size()); }
    // RuntimeError 6148 (invalid column index) outside the columns.
    const GridColumn& column(int index) const;
    void setColumn(int index, GridColumn c);
    void setColumnVisible(int index, bool v);
    void setColumnWidth(int index, int width);

    int rowCount() const;
    // The text a cell shows (its format applied). RuntimeError 6148 / 3021.
    std::string cellText(int row, int column) const;
    // The stored value of a cell, unformatted.
    std::string cellValue(int row, int column) const;
    // Column `column` of the current row (the original's Columns(n)):
    // its stored value, or its shown text. RuntimeError 3021 without a row.
    std::string columnValue(int column) const { return cellValue(row(), column); }
    std::string columnText(int column) const { return cellText(row(), column); }
    // The picture a cell shows in place of its value ("" = its text).
    std::string cellPicture(int row, int column) const;

    // Current row (0-based, -1 none) and column; setting them moves the data control.
    int row() const;
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    // The current row's bookmark (its position), -1 when none.
    int bookmark() const { return row(); }

    bool recordSelectors() const { return recordSelectors_; }
    void setRecordSelectors(bool v);
    // Lines of the column heads (their captions wrap on words); 1 by default.
    int headLines() const { return headLines_; }
    void setHeadLines(int n);
    bool allowUpdate() const { return false; }
    // Reads the rows again from the data control's current state.
    void refresh();

    std::function<void(int lastRow, int lastCol)> RowColChange;

    // The user clicks a cell: the grid takes the focus, the row becomes
    // current (RowColChange), then Click.
    void userSelectRow(int row, int col = -1);
    // The user double-clicks a row: as userSelectRow, then DblClick.
    void userActivateRow(int row, int col = -1);
    // The user walks to a row with the keys: as setRow.
    void userMoveTo(int row);
    // True while RowColChange reports a move the user made (a click, a
    // key); false for a move by code, a refresh or a new data source.
    bool userMove() const { return userMove_; }

    // Called by the data control.
    void sourceChanged(bool rowsChanged, int lastRow);
    void sourceGone();

private:
    std::vector<GridColumn> columns_;
    mutable std::vector<GridColumn> autoColumns_;
    DataControl* source_ = nullptr;
    int col_ = 0;
    bool recordSelectors_ = true;
    int headLines_ = 1;
    bool userMove_ = false;
};

}  // namespace forms
