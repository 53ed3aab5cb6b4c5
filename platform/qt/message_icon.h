#pragma once
// Header only: the receipt program's message module includes it without
// linking this layer.
#include <QMessageBox>

#include "platform/forms/msg_box.h"

namespace qtui {

// The icon of a message-box style (its vbCritical... part).
inline QMessageBox::Icon messageIcon(int style) {
    switch (forms::msgBoxIcon(style)) {
        case forms::vbCritical: return QMessageBox::Critical;
        case forms::vbQuestion: return QMessageBox::Question;
        case forms::vbExclamation: return QMessageBox::Warning;
        case forms::vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace qtui
