#pragma once
#include <cstdint>
#include <string>

namespace forms {

// Colours are the original's values: 0x00BBGGRR (blue in the high byte).
using Color = std::uint32_t;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kButtonFace = 0xC8D0D4;   // the classic dialog grey
constexpr Color kGrayText = 0x808080;
constexpr Color kLightGrey = 0xC0C0C0;    // the grey the forms and the boxes set

// Builds a colour from its red, green and blue parts, as RGB() did.
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Text alignment inside a text box, label or grid column.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// The mouse pointer values the system uses (the original's numbers).
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

// Mouse buttons and shift states as the original's events carry them.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Key codes of KeyDown/KeyUp (the original's vbKey... values).
enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112
};

// Border styles of a form (BorderStyle) and its window states (WindowState).
enum FormBorderStyle : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum WindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// The characters KeyPress carries for Ctrl+C, Ctrl+V and Ctrl+X (the
// clipboard keys of an edit field) and Ctrl+Z (its undo); Ctrl+A is 1 ...
// Ctrl+Z is 26.
enum KeyChar : int { vbKeyCtrlC = 3, vbKeyCtrlV = 22, vbKeyCtrlX = 24, vbKeyCtrlZ = 26 };

// Why a form is being unloaded (QueryUnload's UnloadMode).
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

// What changed on a control or form; observers (the renderer) re-read it.
enum class Property {
    Text, Caption, Visible, Enabled, Geometry, BackColor, ForeColor, Font,
    Locked, MaxLength, Alignment, Selection, ToolTipText, HelpContextID,
    TabIndex, TabStop, Container, Value, Default, Cancel, MultiLine,
    List, ListIndex, Style, DropDownWidth,
    Mask, Tab, Tabs, TabCaption, TabVisible, TabEnabled,
    Range, Picture, AutoRedraw, Rows, Row, Columns,
    Buttons, Items, Checked, BorderStyle, MousePointer, ActiveControl, Other
};

}  // namespace forms
