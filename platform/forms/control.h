#pragma once
#include <functional>
#include <string>

#include "platform/forms/property.h"
#include "platform/forms/types.h"

namespace forms {

class Form;
class Platform;
class TabControl;

enum class ControlKind {
    Label, TextBox, MaskedEdit, ComboBox, OptionButton, CheckBox, CommandButton,
    Frame, TabControl, ScrollBar, PictureBox, DataControl, DataGrid, Toolbar,
    ImageList, Menu, Image, Custom
};

// Base of every control: common properties, events and the input entry
// points. A control registers with its form when constructed and leaves it
// when destroyed; it sits on the form, in a container control (frame,
// picture box) or on one tab of a tab control.
class Control {
public:
    Control(Form& form, ControlKind kind, std::string name);
    Control(Control& container, ControlKind kind, std::string name);
    Control(TabControl& tabs, int tab, ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // The element's index in its control array, -1 for a single control.
    int index() const { return index_; }
    Form& form() const { return form_; }
    Platform& platform() const;

    // Where the control sits: nullptr = the form itself. containerTab() is
    // the tab number when the container is a tab control, else -1.
    Control* container() const { return container_; }
    int containerTab() const { return containerTab_; }
    void setContainer(Control* container, int tab = -1);
    void setContainer(TabControl& tabs, int tab);

    // Geometry in twips, relative to the container.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width = -1, int height = -1);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontBold(bool b);
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& s);
    int helpContextID() const { return helpContextID_; }
    void setHelpContextID(int id);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& s) { tag_ = s; }

    // Visible itself and through every container (and its tab is the shown one).
    bool isShown() const;
    // Enabled itself, through every container and on an enabled form.
    bool isEnabledInTree() const;
    // Whether SetFocus would succeed now.
    bool canFocus() const;
    // Moves the focus here: LostFocus on the old control, GotFocus here.
    // Does nothing when the control cannot take the focus.
    void setFocus();
    bool hasFocus() const;
    // Whether this kind of control ever takes the focus (labels, frames: no).
    virtual bool acceptsFocus() const { return true; }
    // Whether other controls can sit in this one.
    virtual bool isContainer() const { return false; }
    // Whether a control has ever been placed in this one (known even while
    // it is being destroyed, when isContainer() no longer answers).
    bool hasHeldControls() const { return heldControls_; }

    // Events. Handlers of control-array elements are wired by the array.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> Change;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    std::function<void(int button, int shift, double x, double y)> MouseMove;

    // User input (the renderer and the test helpers call these; both run
    // the same event sequence). A typed character: the control takes the
    // focus if it has not got it, then KeyDown, KeyPress (the form's first
    // with KeyPreview), the control's own reaction unless the key was
    // dropped, KeyUp. Enter clicks the form's default button and Escape its
    // cancel button instead, as in the original.
    void userTypeKey(int keyAscii, int shift = 0);
    // A key without a character (Delete, arrows, Shift+Insert, F1...).
    void userKeyDown(int keyCode, int shift = 0);
    void userClick();
    // The mouse button released over the control after its MouseDown
    // already moved the focus: the click, without a second focus move (a
    // LostFocus that kept the focus elsewhere must not run again).
    void userClickAfterPress();
    void userDblClick();
    void userSetFocus();
    void userMouseDown(int button, int shift, double x, double y);
    void userMouseUp(int button, int shift, double x, double y);
    void userMouseMove(int button, int shift, double x, double y);

    // Raise an event from code (derived controls and control arrays).
    void fireClick();
    void fireDblClick();
    void fireChange();
    void fireGotFocus();
    void fireLostFocus();
    void fireKeyPress(int& keyAscii);
    void fireKeyDown(int& keyCode, int shift);
    void fireKeyUp(int& keyCode, int shift);

    // Used by ControlArray when it adds an element.
    void setIndex(int index) { index_ = index; }

protected:
    // Tells the form's observers that a property changed.
    void notify(Property p);
    // A property setter: assigns the member and notifies `p` when the value
    // differs; true when it changed.
    template <class T, class V>
    bool setProperty(T& member, V&& value, Property p) {
        if (!assignChanged(member, std::forward<V>(value))) return false;
        notify(p);
        return true;
    }
    // The control's own reaction to a character that KeyPress kept.
    virtual void applyKey(int /*keyAscii*/) {}
    // A character through KeyPress (the form's first with KeyPreview) and,
    // when kept, to applyKey: as typed, without KeyDown and KeyUp.
    void keyPressAsTyped(int keyAscii);
    // The control's own reaction to a key without a character.
    virtual void applyKeyDown(int /*keyCode*/, int /*shift*/) {}
    // What a user's click does (option buttons select, check boxes toggle).
    virtual void applyUserClick() { fireClick(); }

private:
    void attach();
    // A key goes to the focused control: it takes the focus first, and
    // nothing happens when it cannot.
    bool takeFocusForKey();
    // KeyDown and KeyUp: the form's first with KeyPreview, then the control's.
    void keyDownEvents(int& keyCode, int shift);
    void keyUpEvents(int& keyCode, int shift);
    Form& form_;
    ControlKind kind_;
    std::string name_;
    int index_ = -1;
    Control* container_ = nullptr;
    int containerTab_ = -1;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    bool visible_ = true;
    bool enabled_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    Color backColor_ = kButtonFace;
    Color foreColor_ = kBlack;
    Font font_;
    std::string toolTip_;
    int helpContextID_ = 0;
    std::string tag_;
    bool heldControls_ = false;
};

}  // namespace forms
