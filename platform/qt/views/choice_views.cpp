#include <QCheckBox>
#include <QRadioButton>

#include "platform/forms/check_box.h"
#include "platform/forms/option_button.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The whole control answers a click, not only its box and caption (an
// option or check box without a caption is still clicked anywhere on it).
template <class Button>
class WholeAreaButton : public Button {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Option buttons and check boxes: a click of the widget goes to the
// model, which decides the value; the widget then shows the model's value.
template <class Button, class Model>
class ChoiceView : public ControlView {
public:
    ChoiceView(forms::Control& c, FormView& owner)
        : ControlView(c, owner),
          model_(static_cast<Model&>(c)),
          widget_(new WholeAreaButton<Button>) {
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
class OptionButtonView : public ChoiceView<QRadioButton, forms::OptionButton> {
public:
    OptionButtonView(forms::Control& c, FormView& owner) : ChoiceView(c, owner) {
        widget_->setAutoExclusive(false);
    }

protected:
    void showValue() override { widget_->setChecked(model_.value()); }
};

class CheckBoxView : public ChoiceView<QCheckBox, forms::CheckBox> {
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
