#pragma once
#include <string>

#include "platform/forms/services.h"
#include "platform/vb/clock.h"

// The two services the receipt program uses: a message goes to standard
// error as "title: text" and, when the X display named by DISPLAY answers
// in time, into a message box as well; the clock is the system's. It has no
// forms, pointer, clipboard, help or printer.
class ReceiptServices : public forms::MessageService, public forms::ClockService {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int style = forms::vbOKOnly,
                               const std::string& title = "") override;
    const vb::Clock& clock() const override { return clock_; }

private:
    vb::SystemClock clock_;
    bool displayAnswers_ = true;  // false once it did not take a box in time
};
