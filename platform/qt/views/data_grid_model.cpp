/*
 * Presents a forms data grid as a Qt table, reading cell text, pictures and alignment from the
 * grid only when the view asks for them. reload records the visible grid columns in shown_ and the
 * row count in rows_, and gridColumn maps each view column back to its grid column. The vertical
 * header holds the record selectors, each with a fixed size and with the marker icon on the row
 * markRow last set. After detach the model reports no rows or columns and ignores reload.
 */
#include "platform/qt/views/data_grid_model.h"

#include <algorithm>

#include "platform/forms/data_grid.h"
#include "platform/qt/units.h"

namespace qtui {

DataGridModel::DataGridModel(forms::DataGrid& grid, QIcon marker, QSize selector, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), marker_(std::move(marker)), selector_(selector) {
    reload();
}

int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int DataGridModel::gridColumn(int shown) const {
    // With grid columns 0 to 3 and column 1 hidden, shown_ is {0, 2, 3}, so gridColumn(1) is 2 and
    // shownColumn(1) is -1.
    return shown >= 0 && shown < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(shown)] : -1;
}

int DataGridModel::shownColumn(int gridColumn) const {
    auto it = std::find(shown_.begin(), shown_.end(), gridColumn);
    return it == shown_.end() ? -1 : static_cast<int>(it - shown_.begin());
}

void DataGridModel::detach() {
    if (detached_) return;
    // The reset brackets make attached views drop their indexes before the rows and columns
    // disappear.
    beginResetModel();
    detached_ = true;
    shown_.clear();
    rows_ = 0;
    marked_ = -1;
    endResetModel();
}

void DataGridModel::reload() {
    if (detached_) return;
    beginResetModel();
    shown_.clear();
    for (int i = 0; i < grid_.columnCount(); ++i)
        if (grid_.column(i).visible) shown_.push_back(i);
    rows_ = grid_.rowCount();
    // A reset forgets the mark, so markRow must be called again afterwards for the marker to show.
    marked_ = -1;
    endResetModel();
}

void DataGridModel::markRow(int row) {
    if (row == marked_) return;
    const int old = marked_;
    // A row outside the table clears the mark; with rows_ 10, markRow(12) sets -1 and repaints
    // only the old selector.
    marked_ = row >= 0 && row < rows_ ? row : -1;
    if (old >= 0) emit headerDataChanged(Qt::Vertical, old, old);
    if (marked_ >= 0) emit headerDataChanged(Qt::Vertical, marked_, marked_);
}

const QIcon& DataGridModel::picture(const std::string& path) const {
    auto it = pictures_.find(path);
    // An icon is stored even when its file fails to load, so a missing file is not read again; the
    // map is mutable so that const data can fill it.
    if (it == pictures_.end()) it = pictures_.emplace(path, QIcon(qs(path))).first;
    return it->second;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    const int c = gridColumn(index.column());
    // The row is checked against the grid's current count as well as rows_, so a grid that shrank
    // since the last reload gives empty cells.
    if (detached_ || !index.isValid() || c < 0 || index.row() >= rows_ || index.row() >= grid_.rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole: {
            // A picture in place of the value: its file when there is one,
            // else its name.
            const std::string pic = grid_.cellPicture(index.row(), c);
            if (pic.empty()) return qs(grid_.cellText(index.row(), c));
            // A loaded picture leaves the text empty and shows through DecorationRole; one that
            // fails to load shows its path as text.
            return picture(pic).isNull() ? QVariant(qs(pic)) : QVariant();
        }
        case Qt::DecorationRole: {
            const std::string pic = grid_.cellPicture(index.row(), c);
            if (pic.empty() || picture(pic).isNull()) return {};
            return picture(pic);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(grid_.column(c).alignment));
        default: return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (detached_) return {};
    if (orientation == Qt::Horizontal) {
        const int c = gridColumn(section);
        if (c < 0) return {};
        if (role == Qt::DisplayRole) return qs(grid_.column(c).caption);
        return {};
    }
    // The selectors' size is fixed: given, the header measures no
    // selector's contents (it would measure a few hundred at each reset).
    if (role == Qt::SizeHintRole) return selector_;
    if (role == Qt::DecorationRole && section == marked_) return marker_;
    if (role == Qt::DisplayRole) return QString();
    return {};
}

}  // namespace qtui
