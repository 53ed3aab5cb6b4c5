#include "platform/qt/views/data_grid_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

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

int dataGridCellMargin() { return kFocusFrameMargin + 1; }
int dataGridHeaderMargin() { return kHeaderMargin; }

}  // namespace qtui
