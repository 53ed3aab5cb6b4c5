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

// Option buttons: Qt's own grouping stays off, the model groups them (and
// may leave a group with no choice at all).
class OptionButtonView : public ControlView {
public:
    OptionButtonView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), option_(static_cast<forms::OptionButton&>(c)), widget_(new WholeAreaButton<QRadioButton>) {
        widget_->setObjectName(qs(c.name()));
        widget_->setAutoExclusive(false);
        watch(widget_);
        QObject::connect(widget_, &QRadioButton::clicked, this, [this] {
            if (updating() || detached()) return;
            userClicked();
            if (!detached()) sync(forms::Property::Value);
        });
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption: widget_->setText(qs(option_.caption())); break;
            case forms::Property::Value: widget_->setChecked(option_.value()); break;
            default: ControlView::sync(p); break;
        }
    }

private:
    forms::OptionButton& option_;
    QRadioButton* widget_;
};

class CheckBoxView : public ControlView {
public:
    CheckBoxView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), check_(static_cast<forms::CheckBox&>(c)), widget_(new WholeAreaButton<QCheckBox>) {
        widget_->setObjectName(qs(c.name()));
        widget_->setTristate(true);
        watch(widget_);
        QObject::connect(widget_, &QCheckBox::clicked, this, [this] {
            if (updating() || detached()) return;
            userClicked();
            if (!detached()) sync(forms::Property::Value);
        });
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption: widget_->setText(qs(check_.caption())); break;
            case forms::Property::Value:
                widget_->setCheckState(check_.value() == forms::vbChecked   ? Qt::Checked
                                       : check_.value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                                            : Qt::Unchecked);
                break;
            default: ControlView::sync(p); break;
        }
    }

private:
    forms::CheckBox& check_;
    QCheckBox* widget_;
};

}  // namespace

std::unique_ptr<ControlView> makeOptionButtonView(forms::Control& c, FormView& owner) {
    return std::make_unique<OptionButtonView>(c, owner);
}

std::unique_ptr<ControlView> makeCheckBoxView(forms::Control& c, FormView& owner) {
    return std::make_unique<CheckBoxView>(c, owner);
}

}  // namespace qtui
