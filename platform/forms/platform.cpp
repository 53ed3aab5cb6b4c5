/*
 * Implements the host side of a forms program: the answer sets of message boxes, a queue of posted
 * actions, and the stack of open forms whose top is the active one. Posted actions run once the
 * outermost event level ends. depth_ counts open EventScopes and running actions, and draining_
 * keeps drains from nesting. showModal starts its own loop at depth zero and restores the outer
 * depth afterwards. show, showModal, formHidden and formDestroyed keep open_ and focusForm_ in
 * step with the Activate and Deactivate events.
 */
#include "platform/forms/platform.h"

#include <algorithm>
#include <exception>

#include "platform/forms/form.h"
#include "platform/vb/utf8.h"

namespace forms {

// Maps the button bits of a style to its answers in button order; any other set falls back to OK
// alone.
std::vector<MsgBoxResult> msgBoxAnswers(int style) {
    switch (msgBoxButtons(style)) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

MsgBoxResult msgBoxDefaultAnswer(int style) {
    auto answers = msgBoxAnswers(style);
    // The default button is counted from 1: vbYesNoCancel with the second button as default gives
    // k = 1, vbNo. A default past the set, or 0 wrapping to a huge k, gives the first answer.
    std::size_t k = static_cast<std::size_t>(msgBoxDefaultButton(style) - 1);
    return k < answers.size() ? answers[k] : answers.front();
}

Platform::Platform() = default;
Platform::~Platform() = default;

int Platform::systemTextWidth(const std::string& text) const {
    // Six pixels for each character counted by utf8Length.
    return 6 * static_cast<int>(vb::utf8Length(text));
}

void Platform::postFocusNext() {
    // Deferred, so the focus moves after the current handler returns, on whichever form is focused
    // by then.
    post([this] {
        if (Form* f = focusForm()) f->focusNext();
    });
}

void Platform::post(std::function<void()> action) { posted_.push_back(std::move(action)); }

void Platform::doEvents() { runPosted(); }

void Platform::runPosted() {
    if (draining_) return;  // the outer drain picks up what is added meanwhile
    // Clears draining_ even when an action throws, so a later drain is not blocked.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{draining_};
    draining_ = true;
    while (!posted_.empty()) {
        auto action = std::move(posted_.front());
        posted_.pop_front();
        // Each action counts as an event level, so an EventScope opened inside it cannot start a
        // drain of its own.
        ++depth_;
        struct Depth {
            int& d;
            ~Depth() { --d; }
        } depthGuard{depth_};
        action();
    }
}

// Records the exceptions already in flight, so the destructor can tell whether it runs during
// unwinding.
Platform::EventScope::EventScope(Platform& p) : p_(p), unwinding_(std::uncaught_exceptions()) {
    ++p_.depth_;
}

Platform::EventScope::~EventScope() noexcept(false) {
    // Only the outermost scope drains, and only when no drain is running and something is queued.
    if (--p_.depth_ != 0 || p_.draining_ || p_.posted_.empty()) return;
    // A throw from a destructor during unwinding would call std::terminate, so failures here are
    // swallowed.
    if (std::uncaught_exceptions() > unwinding_) {
        try {
            p_.runPosted();
        } catch (...) {
            // One failure is already on its way to the caller.
        }
        return;
    }
    p_.runPosted();
}

Form* Platform::activeForm() const { return open_.empty() ? nullptr : open_.back(); }

Form* Platform::focusForm() const {
    if (Form* f = activeForm()) return f;
    return focusForm_;
}

void Platform::show(Form& form) {
    Form* previous = activeForm();
    // A form that is already open keeps its place in open_ and is not moved to the top.
    if (std::find(open_.begin(), open_.end(), &form) == open_.end()) open_.push_back(&form);
    if (previous && previous != &form) previous->fireDeactivate();
    presentForm(form);
    form.fireActivate();
    if (!form.activeControl()) form.focusNext();
}

void Platform::showModal(Form& form) {
    Form* previous = activeForm();
    // The modal form moves to the top of open_, so it is the active form while its loop runs.
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    open_.push_back(&form);
    if (previous && previous != &form) previous->fireDeactivate();
    form.setModal(true);
    // The modal loop is a fresh event loop: its events drain posted actions.
    int savedDepth = depth_;
    depth_ = 0;
    // Puts back the outer depth and clears modality even when Activate or the loop throws.
    struct Restore {
        Platform& p;
        Form& f;
        int depth;
        ~Restore() {
            p.depth_ = depth;
            f.setModal(false);
        }
    } restore{*this, form, savedDepth};
    {
        // With depth_ at 0, this scope drains the actions posted by Activate and the first focus
        // before the loop starts.
        EventScope scope(*this);
        form.fireActivate();
        if (form.isLoaded() && form.visible() && !form.activeControl()) form.focusNext();
    }
    // A form that its Activate unloaded or hid gets no loop.
    if (form.isLoaded() && form.visible()) runModal(form);
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (focusForm_ == &form) focusForm_ = previous;
    // The previous form is activated again only while it is still loaded and still open.
    if (previous && previous != &form && previous->isLoaded() &&
        std::find(open_.begin(), open_.end(), previous) != open_.end())
        previous->fireActivate();
}

void Platform::formHidden(Form& form) {
    bool wasOpen = std::find(open_.begin(), open_.end(), &form) != open_.end();
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (focusForm_ == &form) focusForm_ = activeForm();
    // Only a form that was open is dismissed, so hiding it twice dismisses it once.
    if (wasOpen) dismissForm(form);
}

void Platform::formDestroyed(Form& form) {
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (focusForm_ == &form) focusForm_ = activeForm();
}

}  // namespace forms
