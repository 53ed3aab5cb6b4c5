#include <QFrame>
#include <QGroupBox>
#include <QPainter>

#include "platform/forms/frame.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "platform/qt/views/sized_picture.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// A group box that, without a border, draws only its background: a frame
// of BorderStyle 0 shows neither its border nor its caption.
class FrameBox : public QGroupBox {
public:
    void setBorderless(bool v) {
        if (v == borderless_) return;
        borderless_ = v;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!borderless_) QGroupBox::paintEvent(e);
    }

private:
    bool borderless_ = false;
};

// A captioned box; the controls in it keep coordinates relative to its
// top-left corner.
class FrameView : public ControlView {
public:
    FrameView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), frame_(static_cast<forms::Frame&>(c)), widget_(new FrameBox) {
        widget_->setObjectName(qs(c.name()));
        widget_->setStyle(owner.renderer().classicStyle());
        widget_->setAutoFillBackground(true);
        widget_->setFocusPolicy(Qt::NoFocus);
        watch(widget_);
    }
    QWidget* widget() const override { return widget_; }
    QWidget* childArea(int) const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption: widget_->setTitle(qs(frame_.caption())); break;
            case forms::Property::BorderStyle: widget_->setBorderless(frame_.borderStyle() == 0); break;
            default: ControlView::sync(p); break;
        }
    }

private:
    forms::Frame& frame_;
    FrameBox* widget_;
};

// A picture drawn when painted, at the size it is shown when stretched:
// read once per size, and not at all while the window hides it. Its reading
// starts as the widget is placed in a window about to show, or as it is
// shown, beside the rest of the window's start.
class PictureFrame : public QFrame {
public:
    void setPicture(const QString& path) {
        if (path == path_) return;
        path_ = path;
        prepare();
        update();
    }
    void setStretch(bool v) {
        if (v == stretch_) return;
        stretch_ = v;
        prepare();
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (path_.isEmpty()) return;
        const QRect area = contentsRect();
        QPainter painter(this);
        painter.drawPixmap(area.topLeft(), picture_.at(path_, shownSize()));
    }
    void setVisible(bool visible) override {
        QFrame::setVisible(visible);
        // Placed in a window that is still being built: its reading starts
        // now, beside the rest of the window's building, not at its show.
        if (visible && !window()->isVisible() && isVisibleTo(window()) && !path_.isEmpty())
            picture_.prepare(path_, shownSize());
    }
    void showEvent(QShowEvent* e) override {
        QFrame::showEvent(e);
        prepare();
    }
    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        prepare();
    }

private:
    QSize shownSize() const { return stretch_ ? contentsRect().size() : QSize(); }
    void prepare() {
        if (isVisible() && !path_.isEmpty()) picture_.prepare(path_, shownSize());
    }

    QString path_;
    bool stretch_ = false;
    SizedPicture picture_;
};

class ImageView : public ControlView {
public:
    ImageView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), image_(static_cast<forms::Image&>(c)), widget_(new PictureFrame) {
        widget_->setObjectName(qs(c.name()));
        widget_->setFocusPolicy(Qt::NoFocus);
        watch(widget_);
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Picture: widget_->setPicture(qs(image_.picture())); break;
            case forms::Property::Style: widget_->setStretch(image_.stretch()); break;
            case forms::Property::BorderStyle:
                widget_->setFrameStyle(image_.borderStyle() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    void applyColors() override {}  // an image has no colours of its own

private:
    forms::Image& image_;
    PictureFrame* widget_;
};

}  // namespace

std::unique_ptr<ControlView> makeFrameView(forms::Control& c, FormView& owner) {
    return std::make_unique<FrameView>(c, owner);
}

std::unique_ptr<ControlView> makeImageView(forms::Control& c, FormView& owner) {
    return std::make_unique<ImageView>(c, owner);
}

}  // namespace qtui
