#pragma once
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/recording_surface.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"

namespace forms {

// One message box as the user saw it.
struct MessageRecord {
    std::string prompt;
    int style = 0;
    std::string title;
    MsgBoxResult answer = vbOK;
    int buttons() const { return msgBoxButtons(style); }
    int icon() const { return msgBoxIcon(style); }
    int defaultButton() const { return msgBoxDefaultButton(style); }
};

// One request to the help viewer; topic 0 = the contents.
struct HelpRequest {
    std::string file;
    int topic = 0;
    bool operator==(const HelpRequest&) const = default;
};

// The headless Platform of tests. Its services: message boxes answered from
// a script and recorded; pointer, clipboard and help recorded; a fixed
// clock and a recording printer. Its form host: modal forms driven by
// scripted actions, the forms shown recorded.
class TestPlatform : public Platform {
public:
    TestPlatform();

    // The services.
    // Answers for the coming message boxes, in order.
    void answerNext(MsgBoxResult answer);
    // Answers every message whose prompt contains `promptPart` (checked
    // before the ordered answers; the latest rule for a text wins).
    void answerWhen(const std::string& promptPart, MsgBoxResult answer);
    // Messages without a scripted answer get their default button.
    MsgBoxResult msgBox(const std::string& prompt, int style = vbOKOnly,
                        const std::string& title = "") override;
    const std::vector<MessageRecord>& messages() const { return messages_; }
    // The prompts only, in order.
    std::vector<std::string> prompts() const;
    const MessageRecord& lastMessage() const;
    void clearMessages() { messages_.clear(); }
    std::size_t pendingAnswers() const { return answers_.size(); }

    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    // Every value the pointer was set to, in order (repeats included).
    const std::vector<int>& pointerHistory() const { return pointerHistory_; }

    void clipboardClear() override { clipboard_.clear(); }
    void clipboardSetText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardGetText() override { return clipboard_; }
    void beep() override { ++beeps_; }
    // How many times input was refused with a beep.
    int beeps() const { return beeps_; }

    void showHelpContents(const std::string& helpFile) override;
    void showHelpTopic(const std::string& helpFile, int topic) override;
    const std::vector<HelpRequest>& helpRequests() const { return help_; }

    const vb::Clock& clock() const override { return clock_; }
    void setNow(vb::DateTime when) { clock_.set(when); }

    // The recording printer; failPrinter(482 or 484) makes printer() throw.
    draw::Surface& printer() override;
    draw::RecordingSurface& recordingPrinter() { return printer_; }
    void failPrinter(int number) { printerFailure_ = number; }
    void setPrintJobName(const std::string& name, const std::string& waitingName,
                         std::shared_ptr<const files::PendingFolderHandle>, std::optional<files::FileError>) override {
        printJobNames_.push_back(name);
        printWaitingNames_.push_back(waitingName);
    }
    // Every name given to a print job, in order.
    const std::vector<std::string>& printJobNames() const { return printJobNames_; }
    const std::vector<std::string>& printWaitingNames() const { return printWaitingNames_; }
    void withdrawLastDocument() override { ++documentsWithdrawn_; }
    int documentsWithdrawn() const { return documentsWithdrawn_; }

    // The form host.
    // What the user does when the form named `formName` is shown modally
    // (every time it is). A modal form that the action leaves open is
    // hidden when the action returns; one without an action is hidden at once.
    void onModal(const std::string& formName, std::function<void(Form&)> action);
    // The same with the form's own class: onModalAs<FrmAnexo128>("FrmAnexo128", ...).
    template <class F>
    void onModalAs(const std::string& formName, std::function<void(F&)> action) {
        onModal(formName, [action](Form& f) { action(static_cast<F&>(f)); });
    }
    // Names of the forms shown modally / non-modally, in order.
    const std::vector<std::string>& modalForms() const { return modalForms_; }
    const std::vector<std::string>& shownForms() const { return shownForms_; }

protected:
    void presentForm(Form& form) override;
    void runModal(Form& form) override;

private:
    std::deque<MsgBoxResult> answers_;
    std::vector<std::pair<std::string, MsgBoxResult>> rules_;
    std::vector<MessageRecord> messages_;
    std::vector<std::pair<std::string, std::function<void(Form&)>>> modalActions_;
    std::vector<std::string> modalForms_, shownForms_;
    int pointer_ = vbDefault;
    std::vector<int> pointerHistory_;
    std::string clipboard_;
    int beeps_ = 0;
    std::vector<HelpRequest> help_;
    vb::FixedClock clock_;
    draw::RecordingSurface printer_;
    int printerFailure_ = 0;
    std::vector<std::string> printJobNames_;
    std::vector<std::string> printWaitingNames_;
    int documentsWithdrawn_ = 0;
};

}  // namespace forms
