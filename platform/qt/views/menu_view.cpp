/*
 * Builds the Qt side of a form's menu tree. A menu with no parent becomes a QMenu whose action is
 * added to the window's menu bar. A nested menu becomes a QAction put in its parent's submenu,
 * which the parent's view creates the first time a child asks for it. The model's userChoose fires
 * when an item without a submenu is triggered, or when a submenu is about to open. Syncing maps
 * the caption, separator, shortcut, visibility, enabled and checked state onto the action.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/forms/menu.h"
#include "platform/qt/form_view.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// A title of the form's menu bar (a QMenu) or an item under another menu
// (an action, given a submenu of its own once an item is put under it).
class MenuView : public ControlView {
public:
    MenuView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), menu_(static_cast<forms::Menu&>(c)) {
        forms::Menu* parent = menu_.parentMenu();
        if (!parent) {
            submenu_ = new QMenu(owner.window());
            submenu_->setObjectName(qs(c.name()));
            action_ = submenu_->menuAction();
            owner.window()->menuBar()->addAction(action_);
            // The original fired a title's Click as it opened.
            QObject::connect(submenu_, &QMenu::aboutToShow, this, [this] {
                if (!updating() && !detached()) menu_.userChoose();
            });
        } else {
            // The parent's view must already exist for the item to land in its submenu. Without
            // it, the action is owned by the window but appears in no menu.
            auto* parentView = dynamic_cast<MenuView*>(owner.viewOf(*parent));
            QMenu* host = parentView ? parentView->ensureSubmenu() : nullptr;
            action_ = new QAction(host ? static_cast<QObject*>(host) : owner.window());
            action_->setObjectName(qs(c.name()));
            if (host) host->addAction(action_);
            QObject::connect(action_, &QAction::triggered, this, [this] {
                // An item that holds a submenu fires as that submenu opens, so its trigger is
                // ignored here.
                if (!updating() && !detached() && !submenu_) menu_.userChoose();
            });
        }
    }
    QWidget* widget() const override { return nullptr; }
    QAction* action() const { return action_; }

    // Turns a plain item into the holder of a submenu: the action now opens this menu, and the
    // Click moves to the menu's opening.
    QMenu* ensureSubmenu() {
        if (!submenu_) {
            submenu_ = new QMenu(owner().window());
            action_->setMenu(submenu_);
            QObject::connect(submenu_, &QMenu::aboutToShow, this, [this] {
                if (!updating() && !detached()) menu_.userChoose();
            });
        }
        return submenu_;
    }

    void sync(forms::Property p) override {
        // action_ is a QPointer, so once Qt has deleted the action along with its menu or window,
        // syncing does nothing.
        if (!action_) return;
        Updating guard(*this);
        switch (p) {
            case forms::Property::Caption:
                action_->setSeparator(menu_.isSeparator());
                if (!menu_.isSeparator()) action_->setText(qs(menu_.caption()));
                if (!menu_.shortcut().empty()) action_->setShortcut(QKeySequence(qs(menu_.shortcut())));
                break;
            case forms::Property::Visible: action_->setVisible(menu_.visible()); break;
            case forms::Property::Enabled: action_->setEnabled(menu_.enabled()); break;
            case forms::Property::Checked:
                // Once checkable, the action stays checkable after it is unchecked.
                action_->setCheckable(menu_.checked() || action_->isCheckable());
                action_->setChecked(menu_.checked());
                break;
            default: break;
        }
    }
    void syncVisible() override { sync(forms::Property::Visible); }

private:
    forms::Menu& menu_;
    QPointer<QAction> action_;
    QPointer<QMenu> submenu_;
};

}  // namespace

std::unique_ptr<ControlView> makeMenuView(forms::Control& c, FormView& owner) {
    return std::make_unique<MenuView>(c, owner);
}

}  // namespace qtui
