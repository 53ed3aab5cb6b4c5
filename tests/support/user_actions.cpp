/*
 * Drives controls as a user would, calling their user-event entry points in the order real input
 * produces. Focus moves from Tab run inside a Platform::EventScope so each counts as one event.
 * type also follows the focus from key to key.
 */
#include "tests/support/user_actions.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/menu.h"
#include "platform/forms/platform.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/utf8.h"

namespace forms {

void type(Control& control, std::string_view text) {
    if (!control.hasFocus() && !control.canFocus()) return;  // no key can reach it
    Control* target = &control;
    for (char32_t c : vb::decodeUtf8(text)) {
        if (c == U'\t') {
            // Tab never goes through userTypeKey; it moves the focus inside an event scope, and
            // later characters go to the newly active control.
            Platform::EventScope scope(target->platform());
            target->form().focusNext();
            if (Control* now = target->form().activeControl()) target = now;
            continue;
        }
        // Every other code point, Enter and Backspace included, is sent as its own KeyAscii.
        target->userTypeKey(static_cast<int>(c));
        // Posted focus moves (Enter as Tab) send the next keys elsewhere.
        if (Control* now = target->form().activeControl()) target = now;
    }
}

void pressKey(Control& control, int keyAscii, int shift) { control.userTypeKey(keyAscii, shift); }

void keyDown(Control& control, int keyCode, int shift) { control.userKeyDown(keyCode, shift); }

void click(Control& control) {
    control.userMouseDown(vbLeftButton, 0, 0, 0);
    control.userMouseUp(vbLeftButton, 0, 0, 0);
    control.userClickAfterPress();  // the press already moved the focus
}

void doubleClick(Control& control) {
    // A double click is a full click followed by DblClick, so Click handlers run before DblClick
    // ones.
    click(control);
    control.userDblClick();
}

void rightClick(Control& control) {
    control.userMouseDown(vbRightButton, 0, 0, 0);
    control.userMouseUp(vbRightButton, 0, 0, 0);
}

void choose(ComboBox& combo, int index) { combo.userChoose(index); }
void selectTab(TabControl& tabs, int tab) { tabs.userSelectTab(tab); }
void selectRow(DataGrid& grid, int row) { grid.userSelectRow(row); }
void activateRow(DataGrid& grid, int row) { grid.userActivateRow(row); }
void clickButton(Toolbar& toolbar, int index) { toolbar.userClickButton(index); }
void chooseMenu(Menu& item) { item.userChoose(); }

void focus(Control& control) { control.userSetFocus(); }

void tabNext(Form& form) {
    Platform::EventScope scope(form.platform());
    form.focusNext();
}

void tabPrevious(Form& form) {
    Platform::EventScope scope(form.platform());
    // focusNext(true) walks the tab order backwards.
    form.focusNext(true);
}

}  // namespace forms
