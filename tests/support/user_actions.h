#pragma once
#include <string_view>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace forms {

class ComboBox;
class TabControl;
class DataGrid;
class Toolbar;
class Menu;
class ScrollBar;

// Headless stand-ins for the user, for the tests of every layer. Each runs
// the same event sequence as the renderer's input, and posted actions
// (the original's SendKeys) run when it returns.

// Types `text` key by key (UTF-8) into the control: it takes the focus
// first, then each character goes through KeyDown, KeyPress, the edit
// (Change) and KeyUp. "\r" is Enter, "\b" Backspace, "\x1b" Escape and
// "\t" the Tab key (moves the focus; later characters go to the new control).
void type(Control& control, std::string_view text);
// One character key by its code (13 Enter, 8 Backspace...).
void pressKey(Control& control, int keyAscii, int shift = 0);
// A key without a character (vbKeyDelete, vbKeyF1, Shift+vbKeyInsert...).
void keyDown(Control& control, int keyCode, int shift = 0);
// A left click: the press moves the focus (MouseDown), then MouseUp and
// Click. A LostFocus elsewhere that keeps the focus runs once; the Click
// still happens, as in the original.
void click(Control& control);
void doubleClick(Control& control);
// The right button pressed and released over the control.
void rightClick(Control& control);
// The user opens the combo's list and picks item `index` (Click).
void choose(ComboBox& combo, int index);
// The user clicks the header of tab `tab` (Click, then GotFocus).
void selectTab(TabControl& tabs, int tab);
inline void tabTo(TabControl& tabs, int tab) { selectTab(tabs, tab); }
// The user clicks row `row` of a grid (RowColChange, Click) / double-clicks it.
void selectRow(DataGrid& grid, int row);
void activateRow(DataGrid& grid, int row);
// The user presses toolbar button `index` (ButtonClick).
void clickButton(Toolbar& toolbar, int index);
// The user chooses a menu item (Click).
void chooseMenu(Menu& item);
// Gives the control the focus as a user click would (no Click).
void focus(Control& control);
// The Tab key on the form: the focus moves to the next control.
void tabNext(Form& form);
void tabPrevious(Form& form);

}  // namespace forms
