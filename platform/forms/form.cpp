/*
 * Keeps a form's state and raises its events. Property setters assign a member and tell every
 * registered observer which property changed. load, show, showModal, hide and unload run the Load,
 * QueryUnload and Unload handlers and hand the window to the Platform. Controls register
 * themselves into a list in creation order and an index by name, and unregister on destruction;
 * unregistering clears the active control and gives the controls it held back to the form.
 * moveFocus fires LostFocus on the old control before GotFocus on the new one, and stops if a
 * handler moved the focus again.
 */
#include "platform/forms/form.h"

#include <algorithm>
#include <unordered_set>

#include "platform/forms/command_button.h"
#include "platform/forms/handler.h"
#include "platform/forms/option_button.h"
#include "platform/forms/platform.h"
#include "platform/forms/textbox.h"

namespace forms {

Form::Form(Platform& platform, std::string name) : platform_(platform), name_(std::move(name)) {
    // The caption starts as the form's name and stays so until setCaption changes it.
    caption_ = name_;
}

Form::~Form() {
    // A window still showing the form must let go of it now.
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->formDestroyed(*this);
    platform_.formDestroyed(*this);
}

void Form::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void Form::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }
// ControlBox, MinButton, MaxButton and ShowInTaskbar all report Property::BorderStyle, so
// observers see a change to any of them as a BorderStyle change.
void Form::setControlBox(bool v) { setProperty(controlBox_, v, Property::BorderStyle); }
void Form::setMinButton(bool v) { setProperty(minButton_, v, Property::BorderStyle); }
void Form::setMaxButton(bool v) { setProperty(maxButton_, v, Property::BorderStyle); }

void Form::setShowInTaskbar(bool v) { setProperty(showInTaskbar_, v, Property::BorderStyle); }

void Form::setWindowState(int v) { setProperty(windowState_, v, Property::Geometry); }

void Form::move(int left, int top, int width, int height) {
    // A negative width or height keeps the current one. For example, move(100, 200) on a 4800 by
    // 3600 form keeps 4800 by 3600, so resized is false and only Geometry is notified.
    if (width < 0) width = width_;
    if (height < 0) height = height_;
    // With nothing changed there is no notification and no Resize.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notifyForm(Property::Geometry);
    // Resize runs only when the size changed and the form is loaded; a move alone, or a resize
    // before Load, notifies Geometry without calling the handler.
    if (resized && loaded_) callHandler(Resize);
}

void Form::setBackColor(Color c) { setProperty(backColor_, c, Property::BackColor); }

void Form::setMousePointer(int p) { setProperty(mousePointer_, p, Property::MousePointer); }

void Form::setEnabled(bool v) { setProperty(enabled_, v, Property::Enabled); }

void Form::load() {
    // Load fires once for each loaded period: a successful unload clears loaded_, so the next load
    // fires it again.
    if (loaded_) return;
    loaded_ = true;
    callHandler(Load);
}

void Form::show() {
    load();
    if (!loaded_) return;  // the Load event unloaded it
    // Visible is notified only when it goes from false to true, but platform_.show runs on every
    // call, so showing an already visible form still reaches the Platform.
    if (!visible_) {
        visible_ = true;
        notifyForm(Property::Visible);
    }
    platform_.show(*this);
}

void Form::showModal() {
    load();
    if (!loaded_) return;
    if (!visible_) {
        visible_ = true;
        notifyForm(Property::Visible);
    }
    platform_.showModal(*this);
}

void Form::hide() {
    // Hiding an already hidden form does nothing, so formHidden is not reported twice.
    if (!visible_) return;
    visible_ = false;
    notifyForm(Property::Visible);
    platform_.formHidden(*this);
}

bool Form::unload() { return unloadWith(vbFormCode); }
// The close box runs inside a Platform event scope, as the other user input methods do.
bool Form::userClose() {
    Platform::EventScope scope(platform_);
    return unloadWith(vbFormControlMenu);
}

bool Form::unloadWith(int mode) {
    // Unloading a form that is not loaded succeeds at once and fires no events.
    if (!loaded_) return true;
    int cancel = 0;
    // QueryUnload receives the mode, so a handler can tell code from the close box; any nonzero
    // cancel stops the unload before Unload runs.
    callHandler(QueryUnload, cancel, mode);
    if (cancel) return false;
    cancel = 0;
    callHandler(Unload, cancel);
    if (cancel) return false;
    // The form drops its loaded state only after both handlers let it through. Clearing active_
    // and activeAnnounced_ means the next moveFocus fires no LostFocus on the old control.
    loaded_ = false;
    active_ = nullptr;
    activeAnnounced_ = false;
    bool wasVisible = visible_;
    visible_ = false;
    if (wasVisible) notifyForm(Property::Visible);
    // formHidden is reported even when the form was not visible, so the Platform takes it off its
    // open list either way.
    platform_.formHidden(*this);
    return true;
}

Control* Form::findControl(const std::string& name, int index) const {
    // Lookup goes through byName_ and then matches the index; the default -1 finds a control whose
    // index() is -1.
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (Control* c : it->second)
        if (c->index() == index) return c;
    return nullptr;
}

Control* Form::defaultButton() const {
    // Buttons are scanned in controls_ order, so after orderControls the stacking order picks
    // among several flagged buttons; a flagged button that fails isShown or isEnabledInTree is
    // passed over for a later one.
    for (Control* c : controls_)
        if (c->kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->isDefault() &&
            c->isShown() && c->isEnabledInTree())
            return c;
    return nullptr;
}

Control* Form::cancelButton() const {
    for (Control* c : controls_)
        if (c->kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->isCancel() &&
            c->isShown() && c->isEnabledInTree())
            return c;
    return nullptr;
}

void Form::focusNext(bool backwards) {
    // An option group is one stop, entered at its selected button.
    const auto groupOf = [](const Control* c) -> const Control* {
        return c && c->kind() == ControlKind::OptionButton ? c->container() : nullptr;
    };
    // When the focus is on an option button, the other buttons of its container are left out and
    // the active one stands for the group.
    const bool inGroup = active_ && active_->kind() == ControlKind::OptionButton;
    std::vector<Control*> order;
    for (Control* c : controls_) {
        if (!c->tabStop() || !c->canFocus()) continue;
        if (c->kind() == ControlKind::OptionButton && c != active_) {
            if (inGroup && groupOf(c) == groupOf(active_)) continue;
            // Any other option button enters the order only if it is its group's tab entry.
            if (static_cast<OptionButton*>(c)->tabEntry() != c) continue;
        }
        order.push_back(c);
    }
    if (active_ && std::find(order.begin(), order.end(), active_) == order.end())
        order.push_back(active_);  // a control without TabStop still has a place
    if (order.empty()) return;
    // stable_sort keeps controls_ order among equal TabIndex values.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    Control* const origin = active_;
    Control* target = nullptr;
    const std::size_t n = order.size();
    const auto at = [&order](const Control* c) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), c) - order.begin());
    };
    std::size_t pos = at(origin);
    // pos equals n only when there is no active control, because an active one was appended above.
    if (pos == n) {
        target = backwards ? order.back() : order.front();
        target->setFocus();
    } else {
        for (std::size_t step = 1; step <= n; ++step) {
            // Walks around the ring. With n = 5 and pos = 1, going back visits k = 0, 4, 3, 2, and
            // the last step (k = 1) is the origin, which is skipped.
            std::size_t k = backwards ? (pos + n - step) % n : (pos + step) % n;
            Control* c = order[k];
            if (c == origin || !c->tabStop() || !c->canFocus()) continue;
            target = c;
            target->setFocus();
            // A stop whose GotFocus hands the focus on to its page's first
            // field (a tab control does) is passed over going back, as it is
            // going forward: else Shift+Tab would land where it came from.
            if (!backwards || active_ == target) break;
            const std::size_t landed = at(active_);
            // The walk goes on only if the focus landed between k and the origin, counting forward
            // from k. With n = 5, pos = 3, k = 2 and landed = 3, the offset 1 is not greater than
            // 1, so the walk steps back to k = 1.
            if (landed == n || (landed + n - k) % n > (pos + n - k) % n) break;
        }
    }
    if (!target) return;
    // Arriving by the keyboard selects the whole text (after GotFocus has
    // reformatted it), so that typing replaces the value shown.
    if (target->hasFocus() && target->kind() == ControlKind::TextBox) {
        auto* box = static_cast<TextBox*>(target);
        box->setSelStart(0);
        box->setSelLength(box->length());
    }
}

// Duplicates are not checked: an observer added twice is called twice, and removeObserver drops
// every copy.
void Form::addObserver(ControlObserver* o) { observers_.push_back(o); }
void Form::removeObserver(ControlObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Form::userClick() {
    Platform::EventScope scope(platform_);
    callHandler(Click);
}

void Form::userMouseMove(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform_);
    callHandler(MouseMove, button, shift, x, y);
}

void Form::userMouseDown(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform_);
    callHandler(MouseDown, button, shift, x, y);
}

void Form::userMouseUp(int button, int shift, double x, double y) {
    Platform::EventScope scope(platform_);
    callHandler(MouseUp, button, shift, x, y);
}

void Form::userDblClick() {
    Platform::EventScope scope(platform_);
    callHandler(DblClick);
}

void Form::userResize(int width, int height) {
    Platform::EventScope scope(platform_);
    // A user resize keeps the position and goes through move, so Resize fires only on a real size
    // change of a loaded form.
    move(left_, top_, width, height);
}

void Form::userPaint() {
    Platform::EventScope scope(platform_);
    callHandler(Paint);
}

void Form::fireActivate() { callHandler(Activate); }
void Form::fireDeactivate() { callHandler(Deactivate); }

void Form::registerArray(const std::string& name, ElementFactory factory) {
    // Registering a name again replaces its factory.
    arrays_[name] = std::move(factory);
}

void Form::unregisterArray(const std::string& name) { arrays_.erase(name); }

Control* Form::addArrayElement(const std::string& name, int index, Control* container, int tab) {
    auto it = arrays_.find(name);
    if (it == arrays_.end()) return nullptr;
    return &it->second(index, container, tab);
}

Control& Form::adoptControl(std::unique_ptr<Control> control) {
    // Adopted controls live until the form is destroyed; the returned reference stays valid as
    // adopted_ grows, because the vector holds pointers.
    adopted_.push_back(std::move(control));
    return *adopted_.back();
}

void Form::orderControls(const std::vector<Control*>& first) {
    // Entries of first that are not on the form, or that are listed twice, are skipped, and the
    // rest keep their relative order after them. Controls A, B, C, D with first {C, X, A, C}
    // become C, A, B, D.
    const std::unordered_set<Control*> known(controls_.begin(), controls_.end());
    std::unordered_set<Control*> placed;
    std::vector<Control*> ordered;
    ordered.reserve(controls_.size());
    for (Control* c : first)
        if (known.count(c) && placed.insert(c).second) ordered.push_back(c);
    for (Control* c : controls_)
        if (placed.insert(c).second) ordered.push_back(c);
    controls_ = std::move(ordered);
}

int Form::registerControl(Control& c) {
    controls_.push_back(&c);
    byName_[c.name()].push_back(&c);
    // Tab indices count up on each form and are never reused, even after a control unregisters.
    return nextTabIndex_++;
}

void Form::announceControl(Control& c) {
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->controlAdded(c);
}

void Form::unregisterControl(Control& c) {
    // Observers hear of the removal first, while the control is still listed and its name still
    // resolves.
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->controlRemoved(c);
    // Controls mostly go in the reverse of their creation: look from the end.
    if (auto it = std::find(controls_.rbegin(), controls_.rend(), &c); it != controls_.rend())
        controls_.erase(std::next(it).base());
    if (auto named = byName_.find(c.name()); named != byName_.end()) {
        auto& same = named->second;
        same.erase(std::remove(same.begin(), same.end(), &c), same.end());
        // An empty name bucket is removed, so byName_ holds only names in use.
        if (same.empty()) byName_.erase(named);
    }
    // Without this, active_ would point at a destroyed control.
    if (active_ == &c) {
        active_ = nullptr;
        activeAnnounced_ = false;
    }
    // Controls inside a destroyed container fall back to the form.
    if (c.hasHeldControls())
        for (Control* other : controls_)
            if (other->container() == &c) other->setContainer(nullptr);
}

void Form::moveFocus(Control& target) {
    // Moving the focus to the control that already has it fires nothing.
    if (&target == active_) return;
    // Only a control that received GotFocus gets LostFocus.
    Control* old = activeAnnounced_ ? active_ : nullptr;
    active_ = &target;
    activeAnnounced_ = false;
    // Each move takes a new number. If LostFocus starts move 8 while this is move 7, the check
    // below sees 7 != 8 and returns, so this target never gets GotFocus.
    unsigned move = ++focusMoves_;
    platform_.formFocused(*this);
    // The Platform and the observers learn of the new control before LostFocus runs.
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->focusChanged(*this, &target);
    // During LostFocus ActiveControl already names the new control, as in the original.
    if (old) old->fireLostFocus();
    if (move != focusMoves_) return;  // LostFocus moved the focus elsewhere
    activeAnnounced_ = true;
    target.fireGotFocus();
}

void Form::notifyControl(Control& c, Property p) {
    // Both notifiers return early without copying when no observer is registered.
    if (observers_.empty()) return;
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->propertyChanged(c, p);
}

void Form::notifyForm(Property p) {
    if (observers_.empty()) return;
    for (auto* o : std::vector<ControlObserver*>(observers_)) o->formPropertyChanged(*this, p);
}

}  // namespace forms
