#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/forms/picture_box.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/views/sized_picture.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// Paints the box's kept drawing (its display list) at every paint, over
// its background colour and picture.
class PictureWidget : public QWidget {
public:
    PictureWidget(forms::PictureBox& box, double dpi) : box_(box), dpi_(dpi) {
        setAutoFillBackground(true);
    }
    bool detached = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (detached) return;
        QPainter painter(this);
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

private:
    forms::PictureBox& box_;
    double dpi_;
    SizedPicture picture_;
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
        if (widget_) widget_->detached = true;
    }
    QWidget* widget() const override { return widget_; }
    QWidget* childArea(int) const override { return widget_; }

    void sync(forms::Property p) override {
        switch (p) {
            case forms::Property::Picture:
            case forms::Property::BorderStyle:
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
