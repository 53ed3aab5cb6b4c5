/*
 * Handles access keys, the "&"-marked letter of a caption, on a form. accessKeyOf reads the key
 * from a caption. targetsOf gathers every shown, enabled control and tab header carrying that key,
 * ordered by tab index. runAccessKey picks the target after the focused control and acts on it: it
 * selects a tab, passes the focus on from a label or frame, or clicks. turnTab steps the nearest
 * enclosing tab control to its next usable tab.
 */
#include "platform/forms/access_keys.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"

namespace forms {
namespace {

// One place an access key can lead: a control, or one header of a tab control.
struct Target {
    Control* control;
    int tab;  // the header's tab; -1 for the control itself
};

// Only these kinds carry a caption here. Null means the control takes no access key of its own;
// tab controls are searched header by header instead.
const std::string* captionOf(const Control& c) {
    switch (c.kind()) {
        case ControlKind::CommandButton: return &static_cast<const CommandButton&>(c).caption();
        case ControlKind::OptionButton: return &static_cast<const OptionButton&>(c).caption();
        case ControlKind::CheckBox: return &static_cast<const CheckBox&>(c).caption();
        case ControlKind::Label: return &static_cast<const Label&>(c).caption();
        case ControlKind::Frame: return &static_cast<const Frame&>(c).caption();
        default: return nullptr;
    }
}

// A hidden control, or one disabled itself or through a container, is never a target.
bool live(const Control& c) { return c.isShown() && c.isEnabledInTree(); }

// Every target of `keyCode`, in tab order.
std::vector<Target> targetsOf(const Form& form, int keyCode) {
    std::vector<Target> out;
    for (Control* c : form.controls()) {
        if (!live(*c)) continue;
        if (c->kind() == ControlKind::TabControl) {
            auto& tabs = static_cast<TabControl&>(*c);
            // Each visible, enabled header of a live tab control is its own target, so one key can
            // lead to a single page.
            for (int i = 0; i < tabs.tabs(); ++i)
                if (tabs.tabVisible(i) && tabs.tabEnabled(i) && accessKeyOf(tabs.tabCaption(i)) == keyCode)
                    out.push_back({c, i});
        } else if (const std::string* caption = captionOf(*c); caption && accessKeyOf(*caption) == keyCode) {
            out.push_back({c, -1});
        }
    }
    // The sort is stable: targets with equal tab index keep the order of form.controls(), and a
    // tab control's headers stay in tab order.
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        return a.control->tabIndex() < b.control->tabIndex();
    });
    return out;
}

// A label or frame hands the focus on: the first control after it in tab
// order that can take it; arriving so selects a box's whole text.
void focusAfter(Form& form, const Control& from) {
    std::vector<Control*> order;
    // Only tab stops that can take the focus are candidates.
    for (Control* c : form.controls())
        if (c->tabStop() && c->canFocus()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    // The first candidate with a strictly greater tab index is chosen, wrapping to the first. With
    // indices 0, 2, 5, a label at 2 leads to 5, and one at 5 leads to 0.
    auto next = std::find_if(order.begin(), order.end(),
                             [&](Control* c) { return c->tabIndex() > from.tabIndex(); });
    if (next == order.end()) next = order.begin();
    // With no candidates at all, nothing happens.
    if (next == order.end()) return;
    Control* target = *next;
    target->setFocus();
    // Focus is checked again because setFocus may not succeed. The selection is only made on a
    // text box that actually holds the focus.
    if (target->hasFocus() && target->kind() == ControlKind::TextBox) {
        auto* box = static_cast<TextBox*>(target);
        box->setSelStart(0);
        box->setSelLength(box->length());
    }
}

}  // namespace

// A doubled "&&" is a literal ampersand and is skipped. The first single "&" decides: followed by
// a letter or digit it gives that character in upper case ("Save &As" gives 'A', 65); followed by
// anything else it gives 0. A trailing "&" is never read, since the loop stops one short of the
// end.
int accessKeyOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        const unsigned char next = static_cast<unsigned char>(caption[i + 1]);
        if (next == '&') {
            ++i;
            continue;
        }
        if (std::isalnum(next)) return std::toupper(next);
        return 0;
    }
    return 0;
}

// Builds the whole target list only to test it for emptiness.
bool hasAccessKey(const Form& form, int keyCode) { return !targetsOf(form, keyCode).empty(); }

bool runAccessKey(Form& form, int keyCode) {
    const std::vector<Target> targets = targetsOf(form, keyCode);
    if (targets.empty()) return false;
    // The search starts after the focused control, so that a key that
    // several controls carry moves from one to the next.
    const Control* focused = form.activeControl();
    auto it = targets.begin();
    // With one target, or no focus, the first target is used. Otherwise the first target past the
    // focused control's tab index wins, wrapping around. With targets at 1 and 4, focus at 2 picks
    // 4, and focus at 4 picks 1.
    if (focused && targets.size() > 1) {
        it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            return t.control->tabIndex() > focused->tabIndex();
        });
        if (it == targets.end()) it = targets.begin();
    }
    const Target t = *it;
    // A tab header selects its page; a label or frame passes the focus on; any other control is
    // clicked.
    if (t.tab >= 0) {
        static_cast<TabControl&>(*t.control).userSelectTab(t.tab);
    } else if (t.control->kind() == ControlKind::Label || t.control->kind() == ControlKind::Frame) {
        focusAfter(form, *t.control);
    } else {
        t.control->userClick();
    }
    return true;
}

bool turnTab(Form& form, bool backwards) {
    Control* c = form.activeControl();
    while (c && c->kind() != ControlKind::TabControl) c = c->container();
    if (!c) return false;
    auto& tabs = static_cast<TabControl&>(*c);
    const int n = tabs.tabs();
    // At most n-1 other tabs are tried, and the first visible, enabled one is selected. True is
    // returned even when none qualifies.
    for (int step = 1; step < n; ++step) {
        // Adding n before the second modulo keeps the index non-negative. With n=4, stepping back
        // from tab 0 gives ((-1)%4+4)%4 = 3.
        const int i = ((tabs.tab() + (backwards ? -step : step)) % n + n) % n;
        if (tabs.tabVisible(i) && tabs.tabEnabled(i)) {
            tabs.userSelectTab(i);
            break;
        }
    }
    return true;
}

}  // namespace forms
