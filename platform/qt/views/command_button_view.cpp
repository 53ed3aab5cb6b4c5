#include <QPushButton>

#include "platform/forms/command_button.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

class CommandButtonView : public ControlView {
public:
    CommandButtonView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), button_(static_cast<forms::CommandButton&>(c)), widget_(new QPushButton) {
        widget_->setObjectName(qs(c.name()));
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
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Button, toQColor(control().backColor()));
        pal.setColor(QPalette::ButtonText, toQColor(control().foreColor()));
        widget_->setPalette(pal);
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
