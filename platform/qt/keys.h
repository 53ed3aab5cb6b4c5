#pragma once
#include <Qt>
#include <vector>

class QString;

class QKeyEvent;

namespace qtui {

// What a Qt key press means to the model.
struct KeyInput {
    int keyCode = 0;    // the original's key code for KeyDown (0: none)
    int keyAscii = 0;   // the character for KeyPress (0: a key without one)
    int shift = 0;      // vbShiftMask | vbCtrlMask | vbAltMask
};

KeyInput translateKey(const QKeyEvent& e);

// The Shift argument of the model's key and mouse events
// (vbShiftMask | vbCtrlMask | vbAltMask).
int shiftOf(Qt::KeyboardModifiers m);
// The Button argument of the model's mouse events (vbLeftButton | ...).
int buttonsOf(Qt::MouseButtons b);

// The characters a text typed at once (an input method's commit) types,
// one KeyPress each, as translateKey gives them for single keys.
std::vector<int> typedKeys(const QString& text);

// Shift with an arrow, Home or End: extends the selection of an edit field.
// The widget does it; the model reads the selection before the next input.
bool isSelectionKey(const QKeyEvent& e);

}  // namespace qtui
