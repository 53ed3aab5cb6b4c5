/*
 * Keeps the stack of open forms and a queue of actions held back until the outermost user event
 * returns. EventScope counts nested events in depth_. When the outermost scope ends and no drain
 * is running, runPosted executes the queue in order, including actions queued while it runs. show
 * and showModal put the form on open_, deactivate the previous top form, fire Activate, and give
 * the first tab stop the focus when no control has it; showModal also resets the depth for its
 * loop and reactivates the form beneath afterwards. formHidden and formDestroyed take a form off
 * the stack and pass the focus form to the new top.
 */
#include "platform/forms/form_host.h"

#include <algorithm>
#include <exception>

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"

namespace forms {

FormHost::FormHost() = default;
FormHost::~FormHost() = default;

void FormHost::postFocusNext() {
    post([this] {
        if (Form* f = focusForm()) f->focusNext();
    });
}

void FormHost::post(std::function<void()> action) { posted_.push_back(std::move(action)); }

void FormHost::doEvents() { runPosted(); }

void FormHost::runPosted() {
    if (draining_) return;  // the outer drain picks up what is added meanwhile
    // The guard clears draining_ even if an action throws, so later drains are not blocked.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{draining_};
    draining_ = true;
    while (!posted_.empty()) {
        auto action = std::move(posted_.front());
        posted_.pop_front();
        // While an action runs, depth_ is nonzero, so an EventScope opened inside it is not
        // outermost and starts no nested drain.
        ++depth_;
        struct Depth {
            int& d;
            ~Depth() { --d; }
        } depthGuard{depth_};
        action();
    }
}

FormHost::EventScope::EventScope(FormHost& host) : host_(host), unwinding_(std::uncaught_exceptions()) {
    // At the start of an outermost event, a held list search that does not go on is ended first,
    // so its Click runs before this event's handlers.
    if (host_.depth_ == 0 && host_.heldSearch_ && !host_.heldSearch_->searchGoesOn())
        host_.endHeldSearch();
    ++host_.depth_;
}

void FormHost::endHeldSearch() {
    // heldSearch_ is cleared before endSearch, so the scope opened below does not find the search
    // still held.
    ComboBox* list = std::exchange(heldSearch_, nullptr);
    if (!list) return;
    EventScope scope(*this);
    list->endSearch();
}

FormHost::EventScope::~EventScope() noexcept(false) {
    // Only the outermost scope drains, and only when no drain is running and something is queued.
    if (--host_.depth_ != 0 || host_.draining_ || host_.posted_.empty()) return;
    // While another exception is unwinding, a failing action is swallowed, so no second exception
    // leaves this destructor.
    if (std::uncaught_exceptions() > unwinding_) {
        try {
            host_.runPosted();
        } catch (...) {
            // One failure is already on its way to the caller.
        }
        return;
    }
    host_.runPosted();
}

// The last entry of open_ is the top form.
Form* FormHost::activeForm() const { return open_.empty() ? nullptr : open_.back(); }

Form* FormHost::focusForm() const {
    if (Form* f = activeForm()) return f;
    return focusForm_;
}

void FormHost::show(Form& form) {
    Form* previous = activeForm();
    // A form that is already open keeps its place in the stack rather than moving to the top.
    if (std::find(open_.begin(), open_.end(), &form) == open_.end()) open_.push_back(&form);
    if (previous && previous != &form) previous->fireDeactivate();
    presentForm(form);
    form.fireActivate();
    if (!form.activeControl()) form.focusNext();
}

void FormHost::showModal(Form& form) {
    Form* previous = activeForm();
    // A modal form is moved to the top of the stack even if it was already open.
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    open_.push_back(&form);
    if (previous && previous != &form) previous->fireDeactivate();
    form.setModal(true);
    // The modal loop is a fresh event loop: its events drain posted actions.
    int savedDepth = depth_;
    // depth_ is zero during the modal loop, so the events inside it are outermost and drain the
    // queue; Restore puts the saved depth back and clears modal even if runModal throws.
    depth_ = 0;
    struct Restore {
        FormHost& p;
        Form& f;
        int depth;
        ~Restore() {
            p.depth_ = depth;
            f.setModal(false);
        }
    } restore{*this, form, savedDepth};
    {
        // Posted actions from presentModal and Activate drain when this scope ends, before the
        // loop starts.
        EventScope scope(*this);
        presentModal(form);
        form.fireActivate();
        // Activate may have hidden or unloaded the form; then there is no focus move and no loop.
        if (form.isLoaded() && form.visible() && !form.activeControl()) form.focusNext();
    }
    if (form.isLoaded() && form.visible()) runModal(form);
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    // If this form was the focus form, the focus form goes back to the one beneath it.
    if (focusForm_ == &form) focusForm_ = previous;
    // The previous form is activated again only if it is still loaded and still open.
    if (previous && previous != &form && previous->isLoaded() &&
        std::find(open_.begin(), open_.end(), previous) != open_.end())
        previous->fireActivate();
}

void FormHost::formHidden(Form& form) {
    bool wasOpen = std::find(open_.begin(), open_.end(), &form) != open_.end();
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (focusForm_ == &form) focusForm_ = activeForm();
    // dismissForm runs only for a form that was on the stack.
    if (wasOpen) dismissForm(form);
}

void FormHost::formDestroyed(Form& form) {
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (focusForm_ == &form) focusForm_ = activeForm();
}

}  // namespace forms
