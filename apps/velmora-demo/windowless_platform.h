#pragma once
#include <string>
#include <vector>

#include "platform/forms/platform.h"
#include "platform/vb/clock.h"

namespace velmora_demo {

// The platform of the demo writer, which types a declaration into forms
// nobody sees: messages get their default answer and are kept, a modal
// dialog or the printer is a fault of the writer.
class WindowlessPlatform : public forms::Platform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int style = forms::vbOKOnly,
                               const std::string& title = "") override;
    const std::vector<std::string>& messages() const { return messages_; }

    void setMousePointer(int pointer) override { pointer_ = pointer; }
    int mousePointer() const override { return pointer_; }
    void clipboardClear() override { clipboard_.clear(); }
    void clipboardSetText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardGetText() override { return clipboard_; }
    void showHelpContents(const std::string&) override {}
    void showHelpTopic(const std::string&, int) override {}
    draw::Surface& printer() override;
    const vb::Clock& clock() const override { return clock_; }

protected:
    void presentForm(forms::Form&) override {}
    void runModal(forms::Form& form) override;

private:
    std::vector<std::string> messages_;
    int pointer_ = 0;
    std::string clipboard_;
    vb::SystemClock clock_;
};

}  // namespace velmora_demo
