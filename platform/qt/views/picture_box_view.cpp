/*
 * Shows a PictureBox as a widget that draws at every paint. It first draws the control's picture,
 * then replays the control's recorded drawing through a painter surface at the view's dpi, then
 * adds a border when BorderStyle is nonzero. A child FocusMark lays the dotted focus rectangle
 * over the widget's contents, clipped to what its ancestors leave on show. The mark is fitted
 * again on each focus change, move and resize. The view asks only for a repaint when the picture,
 * border or AutoRedraw changes, and after detach the widget stops reading the control.
 */
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/forms/picture_box.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/sized_picture.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The dotted rectangle of a focused box, laid over what the box holds (the
// page that covers the preview's background box) around the part of the
// box its containers leave on show (a page larger than its view).
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* box) : QWidget(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void follow(bool focused) {
        QWidget* box = parentWidget();
        QRect shown = box->rect();
        // Each ancestor up to the window clips the shown part: its rectangle, mapped into the
        // box's coordinates, is intersected in. For example, a 400×300 box at (0,-100) in a
        // 400×200 parent keeps (0,100) to (399,299).
        for (QWidget* a = box->parentWidget(); a; a = a->parentWidget()) {
            shown &= QRect(box->mapFrom(a, QPoint(0, 0)), a->size());
            if (a->isWindow()) break;
        }
        if (!focused || shown.isEmpty()) {
            hide();
            return;
        }
        setGeometry(shown);
        // Raising keeps the mark above the box's other children, such as a page laid over it.
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawDottedFocusRect(p, rect());
    }
};

// Paints the box's kept drawing (its display list) at every paint, over
// its background colour and picture.
class PictureWidget : public QWidget {
public:
    PictureWidget(forms::PictureBox& box, double dpi) : box_(box), dpi_(dpi) {
        setAutoFillBackground(true);
    }
    // Set by the view's detach, so no later paint reads the control.
    bool detached = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (detached) return;
        QPainter painter(this);
        // The picture is drawn at the widget's top-left corner, under the replayed drawing.
        if (!box_.picture().empty()) painter.drawPixmap(0, 0, picture_.at(qs(box_.picture())));
        if (!box_.drawing().empty()) {
            PainterSurface surface(painter, dpi_);
            box_.drawing().replay(surface);
        }
        if (box_.borderStyle() != 0) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        focusMark_.follow(true);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        focusMark_.follow(false);
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        // A move or resize changes what the ancestors leave on show, so the mark is fitted again;
        // without the focus it stays hidden.
        focusMark_.follow(hasFocus());
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        focusMark_.follow(hasFocus());
    }

private:
    forms::PictureBox& box_;
    double dpi_;
    SizedPicture picture_;
    // Built with this widget as its parent, so the mark is a child laid over the picture; as a
    // member, it is destroyed before the QWidget base.
    FocusMark focusMark_{this};
};

class PictureBoxView : public ControlView {
public:
    PictureBoxView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), box_(static_cast<forms::PictureBox&>(c)),
          widget_(new PictureWidget(box_, units().dpi())) {
        widget_->setObjectName(qs(c.name()));
        watch(widget_);
    }
    void detach() override {
        ControlView::detach();
        // widget_ is a QPointer, so a widget Qt has already deleted is skipped.
        if (widget_) widget_->detached = true;
    }
    QWidget* widget() const override { return widget_; }
    QWidget* childArea(int) const override { return widget_; }

    void sync(forms::Property p) override {
        switch (p) {
            case forms::Property::Picture:
            case forms::Property::BorderStyle:
            // These only change what paintEvent draws, so a repaint is enough.
            case forms::Property::AutoRedraw: widget_->update(); break;
            default: ControlView::sync(p); break;
        }
    }

private:
    forms::PictureBox& box_;
    QPointer<PictureWidget> widget_;
};

}  // namespace

std::unique_ptr<ControlView> makePictureBoxView(forms::Control& c, FormView& owner) {
    return std::make_unique<PictureBoxView>(c, owner);
}

}  // namespace qtui
