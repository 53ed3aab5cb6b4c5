#pragma once
#include <deque>
#include <functional>
#include <vector>

namespace forms {

class ComboBox;
class Form;

// The host of a program's forms: the forms shown and their order, modal
// loops, and the queue of actions posted until the event now running has
// returned (the original's SendKeys and DoEvents). This base keeps the
// stack and the queue, which every host shares; a host shows the windows
// (presentForm, runModal, dismissForm).
class FormHost {
public:
    FormHost();
    virtual ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // The original's SendKeys "{TAB}": the focus moves to the next control
    // of the active form after the current event handler has returned.
    virtual void postFocusNext();
    // Runs `action` once the outermost event now running has returned.
    void post(std::function<void()> action);
    // Lets pending events run (the original's DoEvents): here, the posted
    // actions. The Qt platform also processes window events.
    virtual void doEvents();
    // Runs the posted actions now (what the end of an event does).
    void runPosted();
    bool hasPosted() const { return !posted_.empty(); }

    // Marks one user event: posted actions run when the outermost ends.
    class EventScope {
    public:
        explicit EventScope(FormHost& host);
        // A posted action that fails reaches the caller, unless the scope
        // ends by an exception already (then the posted actions still run).
        ~EventScope() noexcept(false);
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        FormHost& host_;
        int unwinding_;
    };
    int eventDepth() const { return depth_; }

    // A closed list's typed search holds back its Click until the search
    // ends, so that only its last item is chosen: the next user event,
    // wherever it goes, ends it first (the list's own next search key goes
    // on with it).
    void holdSearch(ComboBox& list) { heldSearch_ = &list; }
    void releaseSearch(const ComboBox& list) {
        if (heldSearch_ == &list) heldSearch_ = nullptr;
    }
    // Ends the held search now, its Click an event of its own.
    void endHeldSearch();

    // Form::show / showModal come here. Activate fires on the form; a form
    // under a closing modal one is activated again.
    void show(Form& form);
    void showModal(Form& form);
    // Form::hide and Form::unload tell the host so.
    void formHidden(Form& form);
    // A form's control took the focus / a form is being destroyed.
    void formFocused(Form& form) { focusForm_ = &form; }
    void formDestroyed(Form& form);
    // The topmost shown form (the one keys go to), nullptr when none.
    Form* activeForm() const;
    // The form whose control has the focus: the active form, or, when no
    // form has been shown (headless tests), the last form given the focus.
    Form* focusForm() const;
    const std::vector<Form*>& openForms() const { return open_; }

protected:
    // The real showing: create the window (show) or run the modal loop
    // until the form is hidden or unloaded (runModal).
    virtual void presentForm(Form& form) = 0;
    virtual void runModal(Form& form) = 0;
    // A modal form's window goes on screen before its Activate runs, so that
    // what Activate says shows over it; runModal then waits on it.
    virtual void presentModal(Form& /*form*/) {}
    // The form was hidden or unloaded: close its window, end its modal loop.
    virtual void dismissForm(Form& /*form*/) {}

private:
    std::deque<std::function<void()>> posted_;
    int depth_ = 0;
    bool draining_ = false;
    std::vector<Form*> open_;
    Form* focusForm_ = nullptr;
    ComboBox* heldSearch_ = nullptr;
};

}  // namespace forms
