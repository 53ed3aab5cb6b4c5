#pragma once
#include <string>

#include "platform/forms/platform.h"
#include "platform/vb/clock.h"

// The services of a program without windows: a message goes to standard
// error as "title: text" and, when a display is there, into a message box
// as well. It has no forms, no clipboard, no help and no printer.
class PlataformaRecibo : public forms::Platform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int style = forms::vbOKOnly,
                               const std::string& title = "") override;
    void setMousePointer(int pointer) override { pointer_ = pointer; }
    int mousePointer() const override { return pointer_; }
    void clipboardClear() override {}
    void clipboardSetText(const std::string&) override {}
    std::string clipboardGetText() override { return ""; }
    void showHelpContents(const std::string&) override {}
    void showHelpTopic(const std::string&, int) override {}
    const vb::Clock& clock() const override { return clock_; }
    draw::Surface& printer() override;

protected:
    void presentForm(forms::Form&) override {}
    void runModal(forms::Form&) override {}

private:
    vb::SystemClock clock_;
    int pointer_ = forms::vbDefault;
};
