#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include "platform/forms/scroll_bar.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// A bar that holds the focus shows it: a dotted rectangle inside its thumb.
class FocusedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        if (!hasFocus()) return;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect thumb =
            style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
        QPainter p(this);
        drawDottedFocusRect(p, thumb.isEmpty() ? rect().adjusted(1, 1, -1, -1)
                                               : thumb.adjusted(2, 2, -2, -2));
    }
};

// The model moves the value: the widget's steps and drags are turned into
// the model's input and the widget is put back to the model's value. Keys
// go to the model (arrows, page keys, Home and End move the bar there).
class ScrollBarView : public ControlView {
public:
    ScrollBarView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), bar_(static_cast<forms::ScrollBar&>(c)),
          widget_(new FocusedScrollBar(bar_.orientation() == forms::Orientation::Vertical
                                           ? Qt::Vertical
                                           : Qt::Horizontal)) {
        widget_->setObjectName(qs(c.name()));
        widget_->setTracking(true);
        widget_->setStyle(owner.renderer().classicStyle());
        // The classic scroll bar has no menu of its own.
        widget_->setContextMenuPolicy(Qt::PreventContextMenu);
        watch(widget_);
        QObject::connect(widget_, &QScrollBar::actionTriggered, this, [this](int action) { act(action); });
        QObject::connect(widget_, &QScrollBar::sliderReleased, this, [this] {
            if (updating() || detached()) return;
            bar_.userReleaseAt(sign() * widget_->sliderPosition());
            if (!detached()) showValue();
        });
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Range:
            case forms::Property::Value: showValue(); break;
            default: ControlView::sync(p); break;
        }
    }

private:
    // Min is always at the top (left) end and Max at the other. The widget
    // runs from its minimum there, so a bar whose Min exceeds its Max holds
    // the values negated: the widget's arrows, track and thumb then move
    // toward Max as they do on any bar.
    int sign() const { return bar_.min() > bar_.max() ? -1 : 1; }

    void showValue() {
        Updating guard(*this);
        widget_->setRange(sign() * bar_.min(), sign() * bar_.max());
        widget_->setSingleStep(bar_.smallChange());
        widget_->setPageStep(bar_.largeChange());
        widget_->setValue(sign() * bar_.value());
        widget_->setSliderPosition(sign() * bar_.value());
    }

    void act(int action) {
        if (updating() || detached()) return;
        // Add is toward the bottom (right) end: toward Max.
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: bar_.userLineStep(1); break;
            case QAbstractSlider::SliderSingleStepSub: bar_.userLineStep(-1); break;
            case QAbstractSlider::SliderPageStepAdd: bar_.userPageStep(1); break;
            case QAbstractSlider::SliderPageStepSub: bar_.userPageStep(-1); break;
            case QAbstractSlider::SliderMove:
                bar_.userDragTo(sign() * widget_->sliderPosition());
                return;  // the thumb stays where the user holds it
            default: break;
        }
        if (detached()) return;
        // The widget would now apply its own step: keep the model's value.
        Updating guard(*this);
        widget_->setSliderPosition(sign() * bar_.value());
    }

    forms::ScrollBar& bar_;
    QScrollBar* widget_;
};

}  // namespace

std::unique_ptr<ControlView> makeScrollBarView(forms::Control& c, FormView& owner) {
    return std::make_unique<ScrollBarView>(c, owner);
}

}  // namespace qtui
