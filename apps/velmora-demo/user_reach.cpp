#include "apps/velmora-demo/user_reach.h"

#include <utility>
#include <vector>

#include "declaration/frm938.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/vb/utf8.h"

namespace velmora_demo {

void bringIntoView(forms::Control& control) {
    std::vector<std::pair<forms::TabControl*, int>> pestanas;
    for (forms::Control* c = &control; c && c->container(); c = c->container())
        if (c->containerTab() >= 0)
            if (auto* tabs = dynamic_cast<forms::TabControl*>(c->container()))
                pestanas.emplace_back(tabs, c->containerTab());
    for (auto it = pestanas.rbegin(); it != pestanas.rend(); ++it)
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
    forms::TextBox& caja = f.TxtValor(box);
    bringIntoView(caja);
    for (forms::ScrollBar* barra : {&f.VScroll1, &f.VScroll2})
        for (int valor : {barra->min(), barra->max()}) {
            if (caja.canFocus() || !barra->isShown()) break;
            barra->userDragTo(valor);
            barra->userReleaseAt(valor);
        }
    return caja;
}

}  // namespace velmora_demo
