#pragma once
#include <QTableView>

class QStyle;

namespace qtui {

// The look of every data grid: the application's style with the narrow
// cell and header margins of the classic grid, so that a column as wide as
// its longest value shows that value whole. Made once, owned by the
// application.
QStyle* dataGridStyle();

// The table of a data grid. A focused grid shows the dotted rectangle on
// its current cell (the style's focus rectangle), or, while it has no
// current cell (no rows), just inside its cells' area.
class GridTable : public QTableView {
protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The blank kept on each side of a cell's text and of a header's caption.
int dataGridCellMargin();
int dataGridHeaderMargin();

}  // namespace qtui
