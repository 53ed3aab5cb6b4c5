#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/forms/check_box.h"
#include "platform/forms/option_button.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The whole control answers a click, not only its box and caption (an
// option or check box without a caption is still clicked anywhere on it).
// The focus shows as the classic dotted rectangle around the caption (or
// around the box when there is none), whatever the style would draw.
template <class Button, QStyle::ControlElement kElement, QStyle::SubElement kFocusRect>
class WholeAreaButton : public Button {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
        p.drawControl(kElement, opt);
        if (this->hasFocus())
            drawDottedFocusRect(p, this->style()->subElementRect(kFocusRect, &opt, this));
    }
};

// Option buttons and check boxes: a click of the widget goes to the
// model, which decides the value; the widget then shows the model's value.
template <class Button, class Model, class Widget>
class ChoiceView : public ControlView {
public:
    ChoiceView(forms::Control& c, FormView& owner)
        : ControlView(c, owner),
          model_(static_cast<Model&>(c)),
          widget_(new Widget) {
        widget_->setObjectName(qs(c.name()));
        watch(widget_);
        QObject::connect(widget_, &Button::clicked, this, [this] {
            if (updating() || detached()) return;
            userClicked();
            if (!detached()) sync(forms::Property::Value);
        });
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption: widget_->setText(qs(model_.caption())); break;
            case forms::Property::Value: showValue(); break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    virtual void showValue() = 0;
    Model& model_;
    Button* widget_;
};

// Qt's own grouping stays off: the model groups option buttons (and may
// leave a group with no choice at all).
using OptionWidget =
    WholeAreaButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonFocusRect>;
using CheckWidget = WholeAreaButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxFocusRect>;

class OptionButtonView : public ChoiceView<QRadioButton, forms::OptionButton, OptionWidget> {
public:
    OptionButtonView(forms::Control& c, FormView& owner) : ChoiceView(c, owner) {
        widget_->setAutoExclusive(false);
    }

protected:
    void showValue() override { widget_->setChecked(model_.value()); }
};

class CheckBoxView : public ChoiceView<QCheckBox, forms::CheckBox, CheckWidget> {
public:
    CheckBoxView(forms::Control& c, FormView& owner) : ChoiceView(c, owner) {
        widget_->setTristate(true);
    }

protected:
    void showValue() override {
        widget_->setCheckState(model_.value() == forms::vbChecked   ? Qt::Checked
                               : model_.value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked);
    }
};

}  // namespace

std::unique_ptr<ControlView> makeOptionButtonView(forms::Control& c, FormView& owner) {
    return std::make_unique<OptionButtonView>(c, owner);
}

std::unique_ptr<ControlView> makeCheckBoxView(forms::Control& c, FormView& owner) {
    return std::make_unique<CheckBoxView>(c, owner);
}

}  // namespace qtui
