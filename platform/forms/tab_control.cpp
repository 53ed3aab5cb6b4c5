/*
 * Stores the pages of a tabbed dialog and selects among them, by code through setTab or by the
 * user through userSelectTab. Every accessor for one tab goes through page, which raises error 380
 * for an index outside the pages. The header layout setters notify Property::Tabs.
 */
#include "platform/forms/tab_control.h"

#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"

namespace forms {

TabControl::TabControl(Form& form, std::string name, int tabs)
    : Control(form, ControlKind::TabControl, std::move(name)), pages_(static_cast<std::size_t>(tabs)) {}
TabControl::TabControl(Control& container, std::string name, int tabs)
    : Control(container, ControlKind::TabControl, std::move(name)),
      pages_(static_cast<std::size_t>(tabs)) {}
TabControl::TabControl(TabControl& outer, int tab, std::string name, int tabCount)
    : Control(outer, tab, ControlKind::TabControl, std::move(name)),
      pages_(static_cast<std::size_t>(tabCount)) {}

const TabControl::Page& TabControl::page(int i) const {
    if (i < 0 || i >= tabs()) throw vb::RuntimeError(380);
    return pages_[static_cast<std::size_t>(i)];
}

TabControl::Page& TabControl::page(int i) {
    // Reuses the const overload's range check; casting the const away is sound because *this is
    // not const here.
    return const_cast<Page&>(static_cast<const TabControl&>(*this).page(i));
}

void TabControl::setTabs(int n) {
    if (n < 1) throw vb::RuntimeError(380);
    pages_.resize(static_cast<std::size_t>(n));
    // Shrinking past the selection moves it to the last remaining tab, with no Click and no change
    // to previousTab_.
    if (tab_ >= n) tab_ = n - 1;
    notify(Property::Tabs);
}

void TabControl::setTab(int i) {
    page(i);  // checks the range
    // Selecting the current tab again fires no Click and keeps previousTab_.
    if (i == tab_) return;
    previousTab_ = tab_;
    tab_ = i;
    notify(Property::Tab);
    fireClick();
}

std::string TabControl::tabCaption(int i) const { return page(i).caption; }

void TabControl::setTabCaption(int i, const std::string& s) {
    setProperty(page(i).caption, s, Property::TabCaption);
}

bool TabControl::tabVisible(int i) const { return page(i).visible; }

void TabControl::setTabVisible(int i, bool v) {
    if (!setProperty(page(i).visible, v, Property::TabVisible)) return;
    // Hiding the current tab selects the lowest-numbered visible one, with Click; when no tab is
    // visible, the hidden tab stays selected.
    if (!v && i == tab_) {
        for (int k = 0; k < tabs(); ++k)
            if (pages_[static_cast<std::size_t>(k)].visible) {
                setTab(k);
                break;
            }
    }
}

bool TabControl::tabEnabled(int i) const { return page(i).enabled; }

void TabControl::setTabEnabled(int i, bool v) {
    setProperty(page(i).enabled, v, Property::TabEnabled);
}

void TabControl::setTabsPerRow(int n) { setProperty(tabsPerRow_, n, Property::Tabs); }

void TabControl::setTabHeight(int twips) {
    // A negative height is stored as 0, the height one line needs; this setter notifies even when
    // the value is unchanged.
    tabHeight_ = twips < 0 ? 0 : twips;
    notify(Property::Tabs);
}

void TabControl::setWordWrap(bool v) {
    wordWrap_ = v;
    notify(Property::Tabs);
}

int TabControl::headerRows() const {
    int shown = 0;
    for (const Page& p : pages_) shown += p.visible ? 1 : 0;
    const int perRow = tabsPerRow_ > 0 ? tabsPerRow_ : 1;
    // Rows round up: 5 visible tabs at 3 to a row take 2 rows. No visible tab still takes one row,
    // and a count per row below 1 counts as 1.
    return shown == 0 ? 1 : (shown + perRow - 1) / perRow;
}

void TabControl::userSelectTab(int i) {
    Platform::EventScope scope(platform());
    // Out-of-range, hidden or disabled tabs are ignored here, before setTab could throw 380.
    if (i < 0 || i >= tabs() || !tabVisible(i) || !tabEnabled(i)) return;
    if (!isShown() || !isEnabledInTree()) return;
    // Clears the flag even when a Click handler throws, so later selections by code do not read as
    // the user's.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{selectingByUser_};
    selectingByUser_ = true;
    setTab(i);
    selectingByUser_ = false;
    // The focus comes after Click, so Click sees the new tab before GotFocus fires.
    setFocus();
}

}  // namespace forms
