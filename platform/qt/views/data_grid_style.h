#pragma once
class QStyle;

namespace qtui {

// The look of every data grid: the application's style with the narrow
// cell and header margins of the classic grid, so that a column as wide as
// its longest value shows that value whole. Made once, owned by the
// application.
QStyle* dataGridStyle();

// The blank kept on each side of a cell's text and of a header's caption.
int dataGridCellMargin();
int dataGridHeaderMargin();

}  // namespace qtui
