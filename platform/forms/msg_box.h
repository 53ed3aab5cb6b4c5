#pragma once
#include <vector>

namespace forms {

// Message-box style: one button set + one icon + one default button,
// added together as in the original (vbYesNo + vbQuestion + vbDefaultButton2).
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
    vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};

// The answer of a message box (the original's numbers).
enum MsgBoxResult : int {
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7
};

// The parts of a style value.
inline int msgBoxButtons(int style) { return style & 0x0F; }
inline int msgBoxIcon(int style) { return style & 0x70; }
// 1, 2 or 3.
inline int msgBoxDefaultButton(int style) { return ((style & 0x300) >> 8) + 1; }
// The answers of a button set, in the order the buttons are shown.
std::vector<MsgBoxResult> msgBoxAnswers(int style);
// The answer of the default button.
MsgBoxResult msgBoxDefaultAnswer(int style);

}  // namespace forms
