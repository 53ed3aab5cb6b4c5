#pragma once
// What widgets draw as text, read from the painter's calls rather than from
// pixels: a text the widget shortened with "…" comes as shortened.
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace qttest {

namespace detail {

// A paint engine that draws nothing and keeps every text given to it.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

// A screen-like surface of the given size whose engine records the texts.
class TextSurface : public QPaintDevice {
public:
    explicit TextSurface(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecorder engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / 960;
            case PdmHeightMM: return size_.height() * 254 / 960;
            case PdmNumColors: return 0x7fffffff;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize size_;
};

}  // namespace detail

// The texts a widget and the children on show in it draw, as they reach
// the painter.
inline QStringList drawnTexts(QWidget& widget) {
    detail::TextSurface surface(widget.size().expandedTo(QSize(1, 1)));
    widget.render(&surface);
    return surface.engine.texts;
}

// The texts the items of a combo box's list draw when the list drops, each
// item painted by the list's own delegate at the list's width.
inline QStringList drawnListItems(QComboBox& combo) {
    if (combo.count() == 0) return {};
    // Dropped once, so that the list takes the width the combo gives it.
    combo.showPopup();
    QApplication::processEvents();
    QAbstractItemView& list = *combo.view();
    const int width = list.viewport()->width();
    combo.hidePopup();
    QApplication::processEvents();
    detail::TextSurface surface(QSize(width, 100));
    QPainter p(&surface);
    for (int row = 0; row < combo.count(); ++row) {
        const QModelIndex index = list.model()->index(row, combo.modelColumn(), list.rootIndex());
        QStyleOptionViewItem opt;
        opt.initFrom(&list);
        opt.widget = &list;
        opt.font = list.font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.textElideMode = list.textElideMode();
        opt.features = QStyleOptionViewItem::HasDisplay;
        QAbstractItemDelegate* delegate = list.itemDelegateForIndex(index);
        opt.rect = QRect(QPoint(0, 0), QSize(width, delegate->sizeHint(opt, index).height()));
        delegate->paint(&p, opt, index);
    }
    p.end();
    return surface.engine.texts;
}

}  // namespace qttest
