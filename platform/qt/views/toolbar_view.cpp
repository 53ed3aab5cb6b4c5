#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/image_list.h"
#include "platform/forms/toolbar.h"
#include "platform/qt/drawn_icon.h"
#include "platform/qt/form_view.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The toolbar's buttons as actions; placeholders and separators are blank
// gaps of their width. A press goes to the model's ButtonClick.
class ToolbarView : public ControlView {
public:
    ToolbarView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), bar_(static_cast<forms::Toolbar&>(c)), widget_(new QToolBar) {
        widget_->setObjectName(qs(c.name()));
        widget_->setMovable(false);
        widget_->setFloatable(false);
        widget_->setFocusPolicy(Qt::NoFocus);
        watch(widget_);
        // Docked, it follows the width of the window's client area.
        owner.client()->installEventFilter(this);
        build();
    }
    QWidget* widget() const override { return widget_; }
    QWidget* childArea(int) const override { return widget_; }
    QAction* action(int index) const {
        return index >= 1 && index <= static_cast<int>(actions_.size())
                   ? actions_[static_cast<std::size_t>(index - 1)]
                   : nullptr;
    }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Buttons: build(); break;
            case forms::Property::Geometry:
                ControlView::sync(p);
                dock();
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The client area is watched for its size only: its pointer and
        // keys are the form's.
        if (watched == owner().client()) {
            if (event->type() == QEvent::Resize) dock();
            return false;
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    // Docked at the top or bottom, it spans the client area (not the
    // window's frame, which would cut its right end).
    void dock() {
        if (bar_.align() != forms::Align::Top && bar_.align() != forms::Align::Bottom) return;
        const forms::Form& form = owner().form();
        const int client = units().px(form.width()) - FormView::frameSize(form.borderStyle()).width();
        QRect r = widget_->geometry();
        r.setLeft(0);
        r.setWidth(std::max(1, owner().client()->isVisible() ? owner().client()->width() : client));
        widget_->setGeometry(r);
    }

    // Each picture is drawn once at the buttons' icon size and kept: a
    // change of a button's state or caption reuses it.
    QIcon iconOf(int image) {
        forms::ImageList* images = bar_.imageList();
        if (!images || image < 1 || image > images->count()) return {};
        const std::string& file = images->picture(image).file;
        auto it = icons_.find(file);
        if (it == icons_.end()) it = icons_.emplace(file, drawnIcon(qs(file), {widget_->iconSize()})).first;
        return it->second;
    }

    // Changes of captions, pictures and states are made in place; a
    // different set of buttons is built again.
    void build() {
        if (static_cast<int>(actions_.size()) == bar_.buttonCount() && sameStyles()) {
            for (int i = 1; i <= bar_.buttonCount(); ++i) update(i);
            return;
        }
        widget_->clear();
        styles_.clear();
        actions_.clear();
        const QSize iconSize(units().px(bar_.buttonWidth()) - 8, units().px(bar_.buttonHeight()) - 8);
        if (iconSize != widget_->iconSize()) icons_.clear();
        widget_->setIconSize(iconSize);
        for (int i = 1; i <= bar_.buttonCount(); ++i) {
            const forms::ToolButton& b = bar_.button(i);
            QAction* a = nullptr;
            if (b.style == forms::tbrSeparator || b.style == forms::tbrPlaceholder) {
                auto* gap = new QWidget;
                gap->setFixedWidth(b.width > 0 ? units().px(b.width) : 8);
                a = widget_->addWidget(gap);
            } else {
                a = widget_->addAction(iconOf(b.image), qs(b.caption.empty() ? b.toolTipText : b.caption));
                a->setToolTip(qs(b.toolTipText));
                a->setEnabled(b.enabled);
                a->setCheckable(b.style == forms::tbrCheck || b.style == forms::tbrButtonGroup);
                if (auto* tb = qobject_cast<QToolButton*>(widget_->widgetForAction(a))) {
                    tb->setObjectName(qs(bar_.name() + "_" + std::to_string(i)));
                    tb->setToolButtonStyle(a->icon().isNull() || !b.caption.empty()
                                               ? Qt::ToolButtonTextOnly
                                               : Qt::ToolButtonIconOnly);
                    tb->setFocusPolicy(Qt::NoFocus);
                }
                QObject::connect(a, &QAction::triggered, this, [this, i] {
                    if (!updating() && !detached()) bar_.userClickButton(i);
                });
            }
            a->setVisible(b.visible);
            actions_.push_back(a);
            styles_.push_back(b.style);
        }
    }

    bool sameStyles() const {
        for (int i = 1; i <= bar_.buttonCount(); ++i)
            if (styles_[static_cast<std::size_t>(i - 1)] != bar_.button(i).style) return false;
        return true;
    }

    void update(int i) {
        const forms::ToolButton& b = bar_.button(i);
        QAction* a = actions_[static_cast<std::size_t>(i - 1)];
        a->setVisible(b.visible);
        if (b.style == forms::tbrSeparator || b.style == forms::tbrPlaceholder) {
            if (QWidget* gap = widget_->widgetForAction(a))
                gap->setFixedWidth(b.width > 0 ? units().px(b.width) : 8);
            return;
        }
        a->setIcon(iconOf(b.image));
        a->setText(qs(b.caption.empty() ? b.toolTipText : b.caption));
        a->setToolTip(qs(b.toolTipText));
        a->setEnabled(b.enabled);
    }

    forms::Toolbar& bar_;
    QToolBar* widget_;
    std::vector<QAction*> actions_;
    std::vector<int> styles_;
    std::map<std::string, QIcon> icons_;  // by picture file, at the icon size
};

}  // namespace

std::unique_ptr<ControlView> makeToolbarView(forms::Control& c, FormView& owner) {
    return std::make_unique<ToolbarView>(c, owner);
}

}  // namespace qtui
