#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/types.h"

namespace vb { class Clock; }
namespace draw { class Surface; class TextMetrics; }

namespace forms {

class Form;

// Message-box style: one button set + one icon + one default button,
// added together as in the original (vbYesNo + vbQuestion + vbDefaultButton2).
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
    vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};

// The answer of a message box (the original's numbers).
enum MsgBoxResult : int {
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7
};

// The parts of a style value.
inline int msgBoxButtons(int style) { return style & 0x0F; }
inline int msgBoxIcon(int style) { return style & 0x70; }
// 1, 2 or 3.
inline int msgBoxDefaultButton(int style) { return ((style & 0x300) >> 8) + 1; }
// The answers of a button set, in the order the buttons are shown.
std::vector<MsgBoxResult> msgBoxAnswers(int style);
// The answer of the default button.
MsgBoxResult msgBoxDefaultAnswer(int style);

// Everything outside the model: message boxes, the pointer, the clipboard,
// showing forms, help, the clock and the printer. TestPlatform scripts it;
// the Qt layer shows real windows. The base class keeps the forms shown and
// the queue of posted actions, which both kinds share.
class Platform {
public:
    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Shows a message box and returns the button chosen. Closing the box
    // without a choice answers Cancel where the set has it (OK for vbOKOnly).
    // An empty title stands for the program's own title (appTitle()).
    virtual MsgBoxResult msgBox(const std::string& prompt, int style = vbOKOnly,
                                const std::string& title = "") = 0;

    // The global mouse pointer (Screen.MousePointer): vbDefault or vbHourglass.
    virtual void setMousePointer(int pointer) = 0;
    virtual int mousePointer() const = 0;

    virtual void clipboardClear() = 0;
    virtual void clipboardSetText(const std::string& text) = 0;
    virtual std::string clipboardGetText() = 0;

    // The program's title (App.Title), the title of untitled message boxes.
    void setAppTitle(const std::string& title) { appTitle_ = title; }
    const std::string& appTitle() const { return appTitle_; }
    // The program's help file (App.HelpFile); F1 opens it at the topic of
    // the focused control, its containers or the form.
    void setHelpFile(const std::string& path) { helpFile_ = path; }
    const std::string& helpFile() const { return helpFile_; }
    // Opens the help file at its contents, or at a topic number.
    virtual void showHelpContents(const std::string& helpFile) = 0;
    virtual void showHelpTopic(const std::string& helpFile, int topic) = 0;

    virtual const vb::Clock& clock() const = 0;
    // The system printer as a drawing surface. RuntimeError 482 when there
    // is no printer, 484 when it cannot be reached.
    virtual draw::Surface& printer() = 0;
    // Names the next document printed (the printer's job; a PDF file's
    // name where printing goes to files). Nothing by default.
    virtual void setPrintJobName(const std::string& /*name*/) {}
    // Width in pixels of a text in the system's variable-pitch font (the
    // original measured the average character width with it). The default
    // counts 6 pixels a character; the Qt platform measures.
    virtual int systemTextWidth(const std::string& text) const;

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
        explicit EventScope(Platform& p);
        // A posted action that fails reaches the caller, unless the scope
        // ends by an exception already (then the posted actions still run).
        ~EventScope() noexcept(false);
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;
    private:
        Platform& p_;
        int unwinding_;
    };
    int eventDepth() const { return depth_; }

    // Form::show / showModal come here. Activate fires on the form; a form
    // under a closing modal one is activated again.
    void show(Form& form);
    void showModal(Form& form);
    // Form::hide and Form::unload tell the platform so.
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
    // The form was hidden or unloaded: close its window, end its modal loop.
    virtual void dismissForm(Form& /*form*/) {}

private:
    std::deque<std::function<void()>> posted_;
    int depth_ = 0;
    bool draining_ = false;
    std::vector<Form*> open_;
    Form* focusForm_ = nullptr;
    std::string helpFile_;
    std::string appTitle_;
};

}  // namespace forms
