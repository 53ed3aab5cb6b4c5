#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// A tabbed dialog: `tabs()` tabs, each a container of controls. Setting
// Tab by code fires Click (PreviousTab tells the old tab) and never
// GotFocus; the user's click on a header changes Tab, then gives the
// control the focus (LostFocus elsewhere, GotFocus here).
class TabControl : public Control {
public:
    TabControl(Form& form, std::string name, int tabs = 3);
    TabControl(Control& container, std::string name, int tabs = 3);
    TabControl(TabControl& tabs, int tab, std::string name, int tabCount = 3);

    int tabs() const { return static_cast<int>(pages_.size()); }
    void setTabs(int n);
    int tab() const { return tab_; }
    // Selects a tab by code: Click fires when the tab changes.
    void setTab(int i);
    int previousTab() const { return previousTab_; }
    std::string tabCaption(int i) const;
    void setTabCaption(int i, const std::string& s);
    // Hiding the current tab moves the selection to the first visible one.
    bool tabVisible(int i) const;
    void setTabVisible(int i, bool v);
    bool tabEnabled(int i) const;
    void setTabEnabled(int i, bool v);
    int tabsPerRow() const { return tabsPerRow_; }
    void setTabsPerRow(int n);
    // Height of one row of headers in twips (0: as high as one line needs)
    // and whether captions wrap on words inside their header.
    int tabHeight() const { return tabHeight_; }
    void setTabHeight(int twips);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    // The rows of headers the shown tabs take (TabsPerRow to a row).
    int headerRows() const;

    bool isContainer() const override { return true; }

    // The user clicks the header of tab `i` (ignored when it is hidden or
    // disabled or the control cannot take the focus).
    void userSelectTab(int i);
    // Whether the tab now being chosen is the user's choice (true while its
    // Click runs), not one made by code.
    bool selectingByUser() const { return selectingByUser_; }

private:
    struct Page {
        std::string caption;
        bool visible = true;
        bool enabled = true;
    };
    const Page& page(int i) const;
    Page& page(int i);
    std::vector<Page> pages_;
    int tab_ = 0;
    int previousTab_ = 0;
    bool selectingByUser_ = false;
    int tabsPerRow_ = 3;
    int tabHeight_ = 0;
    bool wordWrap_ = true;
};

}  // namespace forms
