/*
 * Answers each message box from a matching rule, else from the next queued answer, else with the
 * style's default, and records it with the answer given. A modal form runs the latest action
 * registered for its name and is then hidden. Other services only record their calls for the test
 * to inspect.
 */
#include "tests/support/test_platform.h"

#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/vb/runtime_error.h"

namespace forms {

TestPlatform::TestPlatform() : clock_(vb::DateTime{2001, 3, 15, 10, 0, 0}) {}

void TestPlatform::answerNext(MsgBoxResult answer) { answers_.push_back(answer); }

void TestPlatform::answerWhen(const std::string& promptPart, MsgBoxResult answer) {
    rules_.emplace_back(promptPart, answer);
}

MsgBoxResult TestPlatform::msgBox(const std::string& prompt, int style, const std::string& title) {
    MsgBoxResult answer = msgBoxDefaultAnswer(style);
    bool found = false;
    // Rules are searched newest first, so a later answerWhen for an overlapping text overrides an
    // earlier one; a rule match leaves the queued answers untouched.
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
        if (prompt.find(it->first) != std::string::npos) {
            answer = it->second;
            found = true;
            break;
        }
    }
    if (!found && !answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // Recorded after the answer is chosen, so the record shows what the calling code received.
    messages_.push_back({prompt, style, title, answer});
    return answer;
}

std::vector<std::string> TestPlatform::prompts() const {
    std::vector<std::string> out;
    for (const auto& m : messages_) out.push_back(m.prompt);
    return out;
}

const MessageRecord& TestPlatform::lastMessage() const {
    if (messages_.empty()) throw std::logic_error("no message box was shown");
    return messages_.back();
}

void TestPlatform::onModal(const std::string& formName, std::function<void(Form&)> action) {
    modalActions_.emplace_back(formName, std::move(action));
}

void TestPlatform::setMousePointer(int pointer) {
    pointer_ = pointer;
    pointerHistory_.push_back(pointer);
}

void TestPlatform::showHelpContents(const std::string& helpFile) { help_.push_back({helpFile, 0}); }

void TestPlatform::showHelpTopic(const std::string& helpFile, int topic) {
    help_.push_back({helpFile, topic});
}

draw::Surface& TestPlatform::printer() {
    // A nonzero number set by failPrinter turns every printer request into that runtime error
    // until it is set back to 0.
    if (printerFailure_ != 0) throw vb::RuntimeError(printerFailure_);
    return printer_;
}

void TestPlatform::presentForm(Form& form) { shownForms_.push_back(form.name()); }

void TestPlatform::runModal(Form& form) {
    modalForms_.push_back(form.name());
    std::function<void(Form&)> action;
    // Newest action first, as with message rules; a form with no action is only hidden.
    for (auto it = modalActions_.rbegin(); it != modalActions_.rend(); ++it)
        if (it->first == form.name()) {
            action = it->second;
            break;
        }
    if (action) action(form);  // each user step inside is an event of its own
    if (form.visible()) form.hide();  // a real modal loop would wait here for ever
}

}  // namespace forms
