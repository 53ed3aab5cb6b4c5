/*
 * Turns a message-box style into the answers of its buttons and picks the answer of the default
 * button.
 */
#include "platform/forms/msg_box.h"

#include <cstddef>

namespace forms {

std::vector<MsgBoxResult> msgBoxAnswers(int style) {
    switch (msgBoxButtons(style)) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        // Button-set values 6 to 15 fall back to OK alone.
        default: return {vbOK};
    }
}

MsgBoxResult msgBoxDefaultAnswer(int style) {
    auto answers = msgBoxAnswers(style);
    std::size_t k = static_cast<std::size_t>(msgBoxDefaultButton(style) - 1);
    // vbYesNo + vbDefaultButton3 gives k = 2, which is past the two answers, so the result is
    // vbYes. vbYesNoCancel + vbDefaultButton2 gives vbNo.
    return k < answers.size() ? answers[k] : answers.front();
}

}  // namespace forms
