#include "platform/qt/views/data_grid_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/qt/views/focus_marks.h"

namespace qtui {
namespace {

// Item views keep one pixel beyond the focus frame margin on each side of
// a cell's text.
constexpr int kFocusFrameMargin = 0;
constexpr int kHeaderMargin = 1;

class DataGridStyle : public QProxyStyle {
public:
    explicit DataGridStyle(QStyle* base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric m, const QStyleOption* option, const QWidget* widget) const override {
        if (m == PM_FocusFrameHMargin) return kFocusFrameMargin;
        if (m == PM_HeaderMargin) return kHeaderMargin;
        return QProxyStyle::pixelMetric(m, option, widget);
    }
    // The current cell of a focused grid shows the dotted rectangle
    // whichever way the focus came (the style draws its own only after a Tab).
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            drawDottedFocusRect(*painter, option->rect);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

QStyle* dataGridStyle() {
    // Found among the application's children, so it lives as long as the
    // application and a new application makes its own.
    const QString name = QStringLiteral("dataGridStyle");
    if (auto* found = qApp->findChild<QStyle*>(name, Qt::FindDirectChildrenOnly)) return found;
    auto* style = new DataGridStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setObjectName(name);
    style->setParent(qApp);
    return style;
}

void GridTable::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    if (!hasFocus() || currentIndex().isValid()) return;
    QPainter p(viewport());
    drawDottedFocusRect(p, viewport()->rect());
}

void GridTable::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    viewport()->update();
}

void GridTable::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    viewport()->update();
}

int dataGridCellMargin() { return kFocusFrameMargin + 1; }
int dataGridHeaderMargin() { return kHeaderMargin; }

}  // namespace qtui
