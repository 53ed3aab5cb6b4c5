/*
 * Drives controls as a user would: enclosing tabs chosen outermost first, focus given and checked,
 * text typed one code point per key, and a box of an Frm938 made focusable by moving its scroll
 * bars.
 */
#include "apps/velmora-demo/user_reach.h"

#include <utility>
#include <vector>

#include "declaration/frm938.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/vb/utf8.h"

namespace velmora_demo {

void bringIntoView(forms::Control& control) {
    std::vector<std::pair<forms::TabControl*, int>> tabStrip;
    // Collects, innermost first, each tab control holding an ancestor together with the tab that
    // ancestor sits on.
    for (forms::Control* c = &control; c && c->container(); c = c->container())
        if (c->containerTab() >= 0)
            if (auto* tabs = dynamic_cast<forms::TabControl*>(c->container()))
                tabStrip.emplace_back(tabs, c->containerTab());
    // Reversed so each outer tab is chosen before the inner ones it shows.
    for (auto it = tabStrip.rbegin(); it != tabStrip.rend(); ++it)
        if (it->first->tab() != it->second) it->first->userSelectTab(it->second);
}

bool reach(forms::Control& control) {
    bringIntoView(control);
    control.userSetFocus();
    return control.hasFocus();
}

void typeKeys(forms::Control& control, const std::string& text) {
    for (char32_t c : vb::decodeUtf8(text)) control.userTypeKey(static_cast<int>(c));
}

forms::TextBox& boxInView(declaration::Frm938& f, int box) {
    forms::TextBox& field = f.TxtValor(box);
    bringIntoView(field);
    for (forms::ScrollBar* scrollBar : {&f.VScroll1, &f.VScroll2})
        for (int end : {scrollBar->min(), scrollBar->max()}) {
            // Each bar goes to its minimum, then its maximum, until the field can take the focus;
            // a bar that is not shown is skipped.
            if (field.canFocus() || !scrollBar->isShown()) break;
            scrollBar->userDragTo(end);
            scrollBar->userReleaseAt(end);
        }
    return field;
}

}  // namespace velmora_demo
