#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <QSize>
#include <map>
#include <string>
#include <vector>

namespace forms { class DataGrid; }

namespace qtui {

// The rows of a data grid as a Qt table: the view asks only for the cells
// it paints, so a list of thousands of rows opens as fast as a few.
// Hidden columns are left out; the record selectors mark the current row.
class DataGridModel : public QAbstractTableModel {
public:
    // `selector` is the record selectors' size, fixed by the view.
    DataGridModel(forms::DataGrid& grid, QIcon marker, QSize selector, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid's rows or shown columns changed: everything is read anew.
    void reload();
    // The grid's column of a shown column; -1 outside them.
    int gridColumn(int shown) const;
    // The shown column of a grid's column; -1 when it is hidden.
    int shownColumn(int gridColumn) const;
    // The current row moved: only the two selectors are repainted.
    void markRow(int row);
    // The grid is gone (its form unloaded) while the table may still be
    // painted or hidden: from now on the table is empty.
    void detach();

private:
    // Each picture file is read once per grid, not once per cell.
    const QIcon& picture(const std::string& path) const;
    forms::DataGrid& grid_;
    QIcon marker_;
    QSize selector_;
    std::vector<int> shown_;
    int rows_ = 0;
    int marked_ = -1;
    bool detached_ = false;
    mutable std::map<std::string, QIcon> pictures_;
};

}  // namespace qtui
