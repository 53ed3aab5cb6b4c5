/*
 * Draws a push button with the classic marks and ties it to a command button model.
 * ClassicPushButton paints the style's button without the style's focus marks, then adds the black
 * border when showsDefaultBorder allows it and the dotted rectangle while it has the focus. Each
 * focus change repaints the window's other default buttons, so their border can follow the focus.
 * CommandButtonView sends clicks to the model through userClicked and, in sync, takes the caption
 * and the default state from the model.
 */
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/forms/command_button.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The classic marks: a heavier black border on the button Enter presses and
// the dotted rectangle inside a focused one, whatever the style would draw.
class ClassicPushButton : public QPushButton {
protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // Both focus flags are cleared so the style draws no focus mark of its own; the dotted
        // rectangle below is the only one.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
        p.drawControl(QStyle::CE_PushButton, opt);
        if (showsDefaultBorder(*this)) {
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            // drawRect with a cosmetic pen reaches one pixel past the rectangle's width and
            // height, so shrinking by one keeps the right and bottom edges inside the widget.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (hasFocus()) drawDottedFocusRect(p, rect().adjusted(4, 4, -4, -4));
    }
    // The default button gives its border up while another button has the focus.
    void focusInEvent(QFocusEvent* e) override {
        QPushButton::focusInEvent(e);
        // Whether a default button shows its border depends on where the focus is, so it must
        // repaint when any button gains or loses the focus.
        repaintDefault();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPushButton::focusOutEvent(e);
        repaintDefault();
    }

private:
    void repaintDefault() {
        for (QPushButton* b : window()->findChildren<QPushButton*>())
            if (b != this && b->isDefault()) b->update();
    }
};

class CommandButtonView : public ControlView {
public:
    CommandButtonView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), button_(static_cast<forms::CommandButton&>(c)), widget_(new ClassicPushButton) {
        widget_->setObjectName(qs(c.name()));
        widget_->setStyle(owner.renderer().classicStyle());
        // A focused button does not become the default just by taking the focus; the default comes
        // only from the model's Default property, applied in sync.
        widget_->setAutoDefault(false);
        watch(widget_);
        QObject::connect(widget_, &QPushButton::clicked, this, [this] {
            userClicked();
        });
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption: widget_->setText(qs(button_.caption())); break;
            case forms::Property::Default: widget_->setDefault(button_.isDefault()); break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    void applyColors() override {
        widget_->setPalette(paletteOf(widget_->palette(), {QPalette::Button}, {QPalette::ButtonText}));
    }

private:
    forms::CommandButton& button_;
    QPushButton* widget_;
};

}  // namespace

std::unique_ptr<ControlView> makeCommandButtonView(forms::Control& c, FormView& owner) {
    return std::make_unique<CommandButtonView>(c, owner);
}

}  // namespace qtui
