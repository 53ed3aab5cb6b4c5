/*
 * Translates Qt input into the model's terms: modifier and button masks, a KeyDown code and a
 * KeyPress character per key, the characters of committed text, and whether a key only extends a
 * selection. translateKey sets the key code from the named-key table first, then from letters,
 * digits and F1 to F12; it then picks the character in a fixed order: special keys, Ctrl+letter
 * control codes, other Ctrl or Alt chords (none), and finally the event's text.
 */
#include "platform/qt/keys.h"

#include <QKeyEvent>
#include <utility>

#include "platform/forms/types.h"

namespace qtui {
namespace {

// Keys without a character, by the original's key codes.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, forms::vbKeyBack},  {Qt::Key_Tab, forms::vbKeyTab},
    {Qt::Key_Backtab, forms::vbKeyTab},     {Qt::Key_Return, forms::vbKeyReturn},
    {Qt::Key_Enter, forms::vbKeyReturn},    {Qt::Key_Escape, forms::vbKeyEscape},
    {Qt::Key_Space, forms::vbKeySpace},     {Qt::Key_PageUp, forms::vbKeyPageUp},
    {Qt::Key_PageDown, forms::vbKeyPageDown}, {Qt::Key_End, forms::vbKeyEnd},
    {Qt::Key_Home, forms::vbKeyHome},       {Qt::Key_Left, forms::vbKeyLeft},
    {Qt::Key_Up, forms::vbKeyUp},           {Qt::Key_Right, forms::vbKeyRight},
    {Qt::Key_Down, forms::vbKeyDown},       {Qt::Key_Insert, forms::vbKeyInsert},
    {Qt::Key_Delete, forms::vbKeyDelete},   {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},                  {Qt::Key_Alt, 18},
};

}  // namespace

// Each Qt modifier sets its own model bit; any other modifier, such as Meta alone, gives 0.
int shiftOf(Qt::KeyboardModifiers m) {
    int out = 0;
    if (m & Qt::ShiftModifier) out |= forms::vbShiftMask;
    if (m & Qt::ControlModifier) out |= forms::vbCtrlMask;
    if (m & Qt::AltModifier) out |= forms::vbAltMask;
    return out;
}

// Buttons other than left, right and middle add no bit.
int buttonsOf(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= forms::vbLeftButton;
    if (b & Qt::RightButton) out |= forms::vbRightButton;
    if (b & Qt::MiddleButton) out |= forms::vbMiddleButton;
    return out;
}

KeyInput translateKey(const QKeyEvent& e) {
    KeyInput in;
    Qt::KeyboardModifiers m = e.modifiers();
    in.shift = shiftOf(m);
    // Backtab maps to the Tab code below, so Shift is forced on to keep it apart from a plain Tab.
    if (e.key() == Qt::Key_Backtab) in.shift |= forms::vbShiftMask;

    int key = e.key();
    // No Qt key appears twice in the table, so at most one entry matches.
    for (auto [qt, code] : kNamedKeys)
        if (qt == key) in.keyCode = code;
    if (!in.keyCode) {
        // Reached only when no named key matched: Qt::Key_C gives 'A' + 2 = 'C', and Key_F3 gives
        // vbKeyF1 + 2.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) in.keyCode = 'A' + (key - Qt::Key_A);
        else if (key >= Qt::Key_0 && key <= Qt::Key_9) in.keyCode = '0' + (key - Qt::Key_0);
        else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) in.keyCode = forms::vbKeyF1 + (key - Qt::Key_F1);
    }

    // The character the key types, in the original's single-byte code.
    switch (key) {
        case Qt::Key_Backspace:
            // Alt+Backspace is a key of its own (an edit box's undo), no character.
            if (!(m & Qt::AltModifier)) in.keyAscii = forms::vbKeyBack;
            // Returns before the text check, so Alt+Backspace keeps its key code but has keyAscii
            // 0.
            return in;
        case Qt::Key_Return:
        case Qt::Key_Enter: in.keyAscii = forms::vbKeyReturn; return in;
        case Qt::Key_Escape: in.keyAscii = forms::vbKeyEscape; return in;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return in;  // moves the focus, types nothing
        default: break;
    }
    if ((m & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Ctrl+C gives 1 + 2 = 3, with or without Shift.
        in.keyAscii = 1 + (key - Qt::Key_A);  // Ctrl+A = 1 ... Ctrl+Z = 26
        return in;
    }
    // Any other Ctrl or Alt chord sends KeyDown only.
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return in;
    QString text = e.text();
    // One UTF-16 unit, or one surrogate pair for a character beyond it; longer text leaves
    // keyAscii 0.
    if (text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate())) {
        // The model takes a character's code point (Latin-1 and the
        // original's single-byte code agree on every letter users type).
        char32_t cp = text.toUcs4().value(0);
        // Control characters below 32 and DEL are dropped, so a text of "\t" types nothing.
        if (cp >= 32 && cp != 127) in.keyAscii = static_cast<int>(cp);
    }
    return in;
}

// Uses the same filter per code point: control characters are skipped, not ended on, and empty
// text gives an empty vector.
std::vector<int> typedKeys(const QString& text) {
    std::vector<int> out;
    for (char32_t cp : text.toUcs4())
        if (cp >= 32 && cp != 127) out.push_back(static_cast<int>(cp));
    return out;
}

bool isSelectionKey(const QKeyEvent& e) {
    // Shift is required and Alt excludes it; Ctrl is allowed, so Ctrl+Shift+Left counts too.
    if (!(e.modifiers() & Qt::ShiftModifier) || (e.modifiers() & Qt::AltModifier)) return false;
    switch (e.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace qtui
