/*
 * Carries what every control of a form shares: its place under a form, container or tab page, its
 * geometry and common properties, whether it is shown, enabled and focusable, and the user's input
 * paths. Each user* entry opens an EventScope; most check that the control is shown and enabled,
 * move the focus where needed, and raise the VB events through callHandler, the form's first when
 * KeyPreview is on. They then hand the effect to the kind's applyKey, applyKeyDown or
 * applyUserClick. Changes are reported to the form through notify.
 */
#include "platform/forms/control.h"

#include <cctype>

#include "platform/forms/access_keys.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/platform.h"
#include "platform/forms/tab_control.h"

namespace forms {

namespace {

// The key code a character's key reports in KeyDown/KeyUp.
int keyCodeOf(int keyAscii) {
    // Lower-case letters report their capital's code ('a' gives 65); four punctuation keys get
    // their own codes, and anything else, capitals and digits included, reports itself.
    if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 'a' + 'A';
    switch (keyAscii) {
        case ',': return 188;
        case '-': return 189;
        case '.': return 190;
        case '/': return 191;
        default: return keyAscii;
    }
}

}  // namespace

Control::Control(Form& form, ControlKind kind, std::string name)
    : form_(form), kind_(kind), name_(std::move(name)) {
    attach();
}

Control::Control(Control& container, ControlKind kind, std::string name)
    : form_(container.form()), kind_(kind), name_(std::move(name)), container_(&container) {
    attach();
}

Control::Control(TabControl& tabs, int tab, ControlKind kind, std::string name)
    : form_(tabs.form()), kind_(kind), name_(std::move(name)), container_(&tabs),
      containerTab_(tab) {
    attach();
}

void Control::attach() {
    // Marks the container as holding controls; the edit-like kinds start on a white background
    // before registration, and the form hands back the tab index.
    if (container_) container_->heldControls_ = true;
    if (kind_ == ControlKind::TextBox || kind_ == ControlKind::MaskedEdit ||
        kind_ == ControlKind::ComboBox || kind_ == ControlKind::DataGrid)
        backColor_ = kWhite;
    tabIndex_ = form_.registerControl(*this);
}

Control::~Control() { form_.unregisterControl(*this); }

Platform& Control::platform() const { return form_.platform(); }

void Control::setContainer(Control* container, int tab) {
    container_ = container;
    // With no container the tab page is reset to -1, so isShown stops consulting a tab control.
    containerTab_ = container ? tab : -1;
    if (container_) container_->heldControls_ = true;
    notify(Property::Container);
}

void Control::setContainer(TabControl& tabs, int tab) { setContainer(&tabs, tab); }

void Control::setLeft(int v) { move(v, top_, width_, height_); }
void Control::setTop(int v) { move(left_, v, width_, height_); }
void Control::setWidth(int v) { move(left_, top_, v, height_); }
void Control::setHeight(int v) { move(left_, top_, width_, v); }

void Control::move(int left, int top, int width, int height) {
    // A negative width or height keeps the current one, so move(10, 20, -1, -1) only moves; an
    // unchanged box notifies nothing.
    if (width < 0) width = width_;
    if (height < 0) height = height_;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(Property::Geometry);
}

void Control::setVisible(bool v) { setProperty(visible_, v, Property::Visible); }

void Control::setEnabled(bool v) { setProperty(enabled_, v, Property::Enabled); }

void Control::setTabIndex(int v) { setProperty(tabIndex_, v, Property::TabIndex); }

void Control::setTabStop(bool v) { setProperty(tabStop_, v, Property::TabStop); }

void Control::setBackColor(Color c) { setProperty(backColor_, c, Property::BackColor); }

void Control::setForeColor(Color c) { setProperty(foreColor_, c, Property::ForeColor); }

void Control::setFont(const Font& f) { setProperty(font_, f, Property::Font); }

void Control::setFontBold(bool b) {
    // Bold goes through setFont on a copy, so it reports like any font change.
    Font f = font_;
    f.bold = b;
    setFont(f);
}

void Control::setToolTipText(const std::string& s) {
    setProperty(toolTip_, s, Property::ToolTipText);
}

void Control::setHelpContextID(int id) { setProperty(helpContextID_, id, Property::HelpContextID); }

bool Control::isShown() const {
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
        // A control on a tab page counts as hidden unless that page is the current one and its tab
        // is visible; any hidden ancestor hides it too.
        if (c->containerTab_ >= 0 && c->container_ &&
            c->container_->kind() == ControlKind::TabControl) {
            const auto& tabs = static_cast<const TabControl&>(*c->container_);
            if (tabs.tab() != c->containerTab_ || !tabs.tabVisible(c->containerTab_)) return false;
        }
    }
    return true;
}

bool Control::isEnabledInTree() const {
    // A disabled form disables everything; otherwise any disabled container does.
    if (!form_.enabled()) return false;
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

bool Control::canFocus() const {
    // The form need not be shown: headless tests drive forms never shown.
    return acceptsFocus() && isShown() && isEnabledInTree();
}

void Control::setFocus() {
    // A control that cannot take the focus is silently left alone.
    if (!canFocus()) return;
    form_.moveFocus(*this);
}

bool Control::hasFocus() const { return form_.activeControl() == this; }

void Control::notify(Property p) { form_.notifyControl(*this, p); }

void Control::fireClick() { callHandler(Click); }
void Control::fireDblClick() { callHandler(DblClick); }
void Control::fireChange() { callHandler(Change); }
void Control::fireGotFocus() { callHandler(GotFocus); }
void Control::fireLostFocus() { callHandler(LostFocus); }
void Control::fireKeyPress(int& keyAscii) { callHandler(KeyPress, keyAscii); }
void Control::fireKeyDown(int& keyCode, int shift) { callHandler(KeyDown, keyCode, shift); }
void Control::fireKeyUp(int& keyCode, int shift) { callHandler(KeyUp, keyCode, shift); }

void Control::userSetFocus() {
    Platform::EventScope scope(platform());
    setFocus();
}

bool Control::takeFocusForKey() {
    // setFocus can be refused (canFocus false) or leave the focus elsewhere; the key is dropped
    // unless this control ends up focused.
    if (!hasFocus()) setFocus();
    return hasFocus();
}

void Control::keyDownEvents(int& keyCode, int shift) {
    // keyCode is passed by reference: with KeyPreview the form's KeyDown can change it or zero it
    // before the control's handler sees it.
    if (form_.keyPreview()) callHandler(form_.KeyDown, keyCode, shift);
    fireKeyDown(keyCode, shift);
}

void Control::keyUpEvents(int& keyCode, int shift) {
    if (form_.keyPreview()) callHandler(form_.KeyUp, keyCode, shift);
    fireKeyUp(keyCode, shift);
}

void Control::userTypeKey(int keyAscii, int shift) {
    Platform::EventScope scope(platform());
    if (!takeFocusForKey()) return;
    Form& f = form_;
    // Enter belongs to the default button unless a button has the focus
    // (that one is pressed); Escape to the cancel button wherever the focus is.
    if ((keyAscii == vbKeyReturn && kind_ != ControlKind::CommandButton) || keyAscii == vbKeyEscape) {
        Control* button = keyAscii == vbKeyReturn ? f.defaultButton() : f.cancelButton();
        // Without such a button, Enter and Escape go on as ordinary keys.
        if (button) {
            button->fireClick();
            return;
        }
    }
    // A capital letter implies Shift in KeyDown and KeyUp.
    if (keyAscii >= 'A' && keyAscii <= 'Z') shift |= vbShiftMask;
    int code = keyCodeOf(keyAscii);
    keyDownEvents(code, shift);
    int key = keyAscii;
    if (f.keyPreview()) callHandler(f.KeyPress, key);
    // A handler that sets KeyAscii to 0 stops the key: the form's stops the control's KeyPress,
    // the control's stops applyKey.
    if (key != 0) fireKeyPress(key);
    if (key != 0) applyKey(key);
    // KeyUp reports the key's own code even when a KeyDown handler changed it.
    code = keyCodeOf(keyAscii);
    keyUpEvents(code, shift);
}

void Control::userKeyDown(int keyCode, int shift) {
    Platform::EventScope scope(platform());
    if (!takeFocusForKey()) return;
    Form& f = form_;
    if (keyCode == vbKeyTab) {  // the dialog manager's, no key events
        // Ctrl+Tab turns the pages of the tab control around the focus.
        if (!(shift & vbCtrlMask)) f.focusNext((shift & vbShiftMask) != 0);
        else turnTab(f, (shift & vbShiftMask) != 0);
        return;
    }
    int code = keyCode;
    keyDownEvents(code, shift);
    // The code left after the KeyDown handlers decides; 0 means a handler cancelled the key, so it
    // acts nowhere, but KeyUp still fires with the original code.
    if (code != 0 && (shift & vbAltMask) && runAccessKey(f, code)) {
        // An access key ran (a click, a tab, the focus moved on).
    } else if ((code == vbKeyPageDown || code == vbKeyPageUp) && shift == vbCtrlMask &&
               turnTab(f, code == vbKeyPageUp)) {
        // Ctrl+PageDown and Ctrl+PageUp turn the pages as Ctrl+Tab does.
    } else if (code == vbKeyF1) {
        // Help for the nearest help topic: the control, its containers, the form.
        int topic = 0;
        // The first nonzero help context outward wins: a control with 0 inside a frame with 12
        // gives 12; only when all are 0 does the form's apply.
        for (const Control* c = this; c && topic == 0; c = c->container_) topic = c->helpContextID_;
        if (topic == 0) topic = f.helpContextID();
        Platform& p = platform();
        // Without a help file F1 does nothing; with no topic anywhere it opens the contents.
        if (!p.helpFile().empty()) {
            if (topic) p.showHelpTopic(p.helpFile(), topic);
            else p.showHelpContents(p.helpFile());
        }
    } else if (code != 0) {
        applyKeyDown(code, shift);
    }
    code = keyCode;
    keyUpEvents(code, shift);
}

void Control::userClick() {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    // The focus moves before the kind's click action runs.
    if (acceptsFocus() && !hasFocus()) setFocus();
    applyUserClick();
}

void Control::userClickAfterPress() {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    // Same as userClick without the focus step.
    applyUserClick();
}

void Control::userDblClick() {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    // A double click only raises DblClick; no click action runs here.
    fireDblClick();
}

void Control::userMouseDown(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    // The press takes the focus before MouseDown is raised; MouseUp and MouseMove never move it.
    if (acceptsFocus() && !hasFocus()) setFocus();
    callHandler(MouseDown, button, shift, x, y);
}

void Control::userMouseUp(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    callHandler(MouseUp, button, shift, x, y);
}

void Control::userMouseMove(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    callHandler(MouseMove, button, shift, x, y);
}

}  // namespace forms
