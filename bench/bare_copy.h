// The floor of a form's window: bare Qt widgets, one for each control of
// the model form that the window shows, of the matching kind, with the same
// texts and places, made by plain Qt calls (no model, no views, no mirrors).
// A container's widgets are made as its area is asked for, as a real window
// makes them when first shown.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"

namespace benchforms {

class BareCopy {
public:
    // The window of `form`'s size with the widgets of its own area.
    // `texts` gives some text boxes a text of their own (one read by the
    // floor itself) in place of the model's.
    explicit BareCopy(const forms::Form& form, std::map<const forms::Control*, QString> texts = {})
        : form_(form), window_(std::make_unique<QWidget>()), texts_(std::move(texts)) {
        for (forms::Control* c : form.controls()) children_[c->container()].push_back(c);
        window_->resize(px(form.width()), px(form.height()));
        makeArea(nullptr, -1);
    }

    QWidget& window() { return *window_; }

    // The widgets of one tab of a tab control (and the areas inside it),
    // then that tab shown.
    void showTab(const forms::TabControl& tabs, int tab) {
        makeArea(&tabs, tab);
        if (auto it = tabWidgets_.find(&tabs); it != tabWidgets_.end()) it->second->setCurrentIndex(tab);
    }

    // The tab widget that stands for `tabs`; nullptr before it is made.
    QTabWidget* tabWidget(const forms::TabControl& tabs) const {
        auto it = tabWidgets_.find(&tabs);
        return it == tabWidgets_.end() ? nullptr : it->second;
    }

    // How many widgets stand for controls.
    std::size_t size() const { return made_.size(); }

private:
    static int px(int twips) { return twips / 15; }
    static QString qs(const std::string& s) { return QString::fromStdString(s); }
    QString textOf(const forms::Control& c, const std::string& own) const {
        auto it = texts_.find(&c);
        return it == texts_.end() ? qs(own) : it->second;
    }
    static int areaTab(const forms::Control& c) {
        const forms::Control* k = c.container();
        return k && k->kind() == forms::ControlKind::TabControl ? c.containerTab() : -1;
    }

    QWidget* parentFor(const forms::Control& c) {
        const forms::Control* k = c.container();
        if (!k) return window_.get();
        if (k->kind() == forms::ControlKind::TabControl) {
            auto it = tabWidgets_.find(k);
            if (it != tabWidgets_.end() && c.containerTab() >= 0) return it->second->widget(c.containerTab());
        }
        auto it = made_.find(k);
        return it == made_.end() ? window_.get() : it->second;
    }

    QWidget* make(const forms::Control& c) {
        using K = forms::ControlKind;
        switch (c.kind()) {
            case K::Label: return new QLabel(qs(static_cast<const forms::Label&>(c).caption()));
            case K::TextBox: return new QLineEdit(textOf(c, static_cast<const forms::TextBox&>(c).text()));
            case K::MaskedEdit: return new QLineEdit(qs(static_cast<const forms::MaskedEdit&>(c).text()));
            case K::ComboBox: {
                auto* w = new QComboBox;
                w->setEditable(true);
                w->setEditText(qs(static_cast<const forms::ComboBox&>(c).text()));
                return w;
            }
            case K::OptionButton:
                return new QRadioButton(qs(static_cast<const forms::OptionButton&>(c).caption()));
            case K::CheckBox: return new QCheckBox(qs(static_cast<const forms::CheckBox&>(c).caption()));
            case K::CommandButton:
                return new QPushButton(qs(static_cast<const forms::CommandButton&>(c).caption()));
            case K::Frame: return new QGroupBox(qs(static_cast<const forms::Frame&>(c).caption()));
            case K::TabControl: {
                const auto& t = static_cast<const forms::TabControl&>(c);
                auto* w = new QTabWidget;
                for (int i = 0; i < t.tabs(); ++i) w->addTab(new QWidget, qs(t.tabCaption(i)));
                w->setCurrentIndex(t.tab());
                tabWidgets_[&c] = w;
                return w;
            }
            case K::ScrollBar: return new QScrollBar(Qt::Vertical);
            case K::DataGrid: return new QTableView;
            case K::PictureBox:
            case K::Image:
            case K::Custom: return new QFrame;
            default: return nullptr;  // menus, image lists, data controls: no widget of their own
        }
    }

    void makeArea(const forms::Control* container, int tab) {
        if (!areas_.insert({container, tab}).second) return;
        auto it = children_.find(container);
        if (it == children_.end()) return;
        std::vector<const forms::Control*> made;
        for (const forms::Control* c : it->second) {
            if (areaTab(*c) != tab || made_.count(c)) continue;
            QWidget* w = make(*c);
            if (!w) continue;
            w->setParent(parentFor(*c));
            w->setGeometry(px(c->left()), px(c->top()), px(c->width()), px(c->height()));
            w->setVisible(c->visible());
            made_[c] = w;
            made.push_back(c);
        }
        for (const forms::Control* c : made) {
            if (!c->hasHeldControls() || !c->visible()) continue;
            if (c->kind() == forms::ControlKind::TabControl)
                makeArea(c, static_cast<const forms::TabControl*>(c)->tab());
            makeArea(c, -1);
        }
    }

    const forms::Form& form_;
    std::unique_ptr<QWidget> window_;
    std::map<const forms::Control*, QString> texts_;
    std::map<const forms::Control*, std::vector<const forms::Control*>> children_;
    std::map<const forms::Control*, QWidget*> made_;
    std::map<const forms::Control*, QTabWidget*> tabWidgets_;
    std::set<std::pair<const forms::Control*, int>> areas_;
};

}  // namespace benchforms
