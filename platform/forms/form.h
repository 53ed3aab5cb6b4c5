#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/observer.h"
#include "platform/forms/types.h"

namespace forms {

class Platform;

// A window of the system. Each form is a class deriving from Form that owns
// the controls its code touches as members; its constructor applies the
// design rows (geometry, tab order, captions, design state: see design.h)
// and then wires every handler, in that one place:
//
//   const forms::design::Row kFrmEjemplo[] = {
//       {"TxtNombre", -1, "", -1, 120, 120, 3000, 315, 0},
//       {"CmdAceptar", -1, "", -1, 120, 600, 1200, 375, 1, "&Aceptar"},
//   };
//   class FrmEjemplo : public forms::Form {
//   public:
//       explicit FrmEjemplo(forms::Platform& p) : Form(p, "FrmEjemplo") {
//           forms::design::apply(*this, kWindow, kFrmEjemplo);
//           TxtNombre.Change = [this] { ... };
//           CmdAceptar.Click = [this] { unload(); };
//       }
//       forms::TextBox TxtNombre{*this, "TxtNombre"};
//       forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
//   };
//
// The Platform must outlive the forms that use it.
class Form {
public:
    Form(Platform& platform, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Platform& platform() const { return platform_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool v);
    bool minButton() const { return minButton_; }
    void setMinButton(bool v);
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool v);
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool v);
    // 0 normal, 1 minimized, 2 maximized.
    int windowState() const { return windowState_; }
    void setWindowState(int v);

    // Outer geometry in twips.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width = -1, int height = -1);
    void setWidth(int v) { move(left_, top_, v, height_); }
    void setHeight(int v) { move(left_, top_, width_, v); }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    int helpContextID() const { return helpContextID_; }
    void setHelpContextID(int id) { helpContextID_ = id; }
    // With KeyPreview the form's key events run before the control's.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }
    // The pointer over this form (the global one is the Platform's).
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p);

    // A disabled form takes no input: none of its controls can get the focus.
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    bool isLoaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool isModal() const { return modal_; }

    // Fires Load once (the original loaded a form on first use).
    void load();
    // Loads, makes visible and shows the form through the Platform (Activate).
    void show();
    // Loads and shows the form modally; returns when it is hidden or unloaded.
    void showModal();
    void hide();
    // QueryUnload (vbFormCode) then Unload; either may cancel. Returns
    // whether the form was unloaded.
    bool unload();
    // The close box: QueryUnload with vbFormControlMenu, then Unload.
    bool userClose();

    Control* activeControl() const { return active_; }
    // Every control of the form in creation order.
    const std::vector<Control*>& controls() const { return controls_; }
    // A control by name (and index for array elements); nullptr when none.
    Control* findControl(const std::string& name, int index = -1) const;
    // The shown and enabled command button with Default / Cancel set.
    Control* defaultButton() const;
    Control* cancelButton() const;
    // The Tab key: the next (or previous) control in TabIndex order that
    // has TabStop and can take the focus. A text box reached so has its
    // whole text selected once its GotFocus has run.
    void focusNext(bool backwards = false);

    // Control arrays make themselves known by name, so that design rows can
    // create their elements; the factory puts element `index` in `container`
    // (nullptr: the form) on tab `tab` (-1 unless the container is a tab control).
    using ElementFactory = std::function<Control&(int index, Control* container, int tab)>;
    void registerArray(const std::string& name, ElementFactory factory);
    void unregisterArray(const std::string& name);
    // Creates an element of the array `name`; nullptr when there is no such array.
    Control* addArrayElement(const std::string& name, int index, Control* container, int tab);
    // Keeps a control that no member holds (a decorative label of the design).
    Control& adoptControl(std::unique_ptr<Control> control);
    // Puts the controls in this order before the others (the design's
    // stacking: later ones are drawn over earlier ones).
    void orderControls(const std::vector<Control*>& first);

    // What design::apply could not place (rows naming no control, controls
    // no row places); design::problems() reports them.
    std::vector<std::string>& designNotes() { return designNotes_; }
    const std::vector<std::string>& designNotes() const { return designNotes_; }

    void addObserver(ControlObserver* o);
    void removeObserver(ControlObserver* o);

    // Events of the form.
    std::function<void()> Load;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<void(int& cancel, int unloadMode)> QueryUnload;
    std::function<void(int& cancel)> Unload;
    std::function<void()> Resize;
    std::function<void()> Paint;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    std::function<void(int button, int shift, double x, double y)> MouseMove;

    // User input on the form itself.
    void userClick();
    void userMouseMove(int button, int shift, double x, double y);
    void userMouseDown(int button, int shift, double x, double y);
    void userMouseUp(int button, int shift, double x, double y);
    void userDblClick();
    void userResize(int width, int height);
    void userPaint();

    // Called by the Platform.
    void fireActivate();
    void fireDeactivate();
    void setModal(bool m) { modal_ = m; }

    // Called by Control; not for form code.
    // Returns the new control's TabIndex (the next one on the form).
    int registerControl(Control& c);
    // Tells observers of a control created after the form was set up
    // (control-array elements); called once the control is fully built.
    void announceControl(Control& c);
    void unregisterControl(Control& c);
    void moveFocus(Control& target);
    void notifyControl(Control& c, Property p);
    void notifyForm(Property p);

private:
    // A property setter: assigns the member and notifies `p` when the value
    // differs; true when it changed.
    template <class T, class V>
    bool setProperty(T& member, V&& value, Property p) {
        if (!assignChanged(member, std::forward<V>(value))) return false;
        notifyForm(p);
        return true;
    }
    bool unloadWith(int mode);
    Platform& platform_;
    std::string name_;
    std::string caption_;
    int borderStyle_ = 2;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
    int windowState_ = 0;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    Color backColor_ = kButtonFace;
    int helpContextID_ = 0;
    bool keyPreview_ = false;
    int mousePointer_ = vbDefault;
    bool loaded_ = false, visible_ = false, modal_ = false, enabled_ = true;
    Control* active_ = nullptr;
    bool activeAnnounced_ = false;   // active_ has had its GotFocus
    unsigned focusMoves_ = 0;
    int nextTabIndex_ = 0;
    std::vector<Control*> controls_;
    // The controls by name (array elements share one), so that a lookup
    // does not walk a form of hundreds of controls.
    std::unordered_map<std::string, std::vector<Control*>> byName_;
    std::vector<ControlObserver*> observers_;
    std::map<std::string, ElementFactory> arrays_;
    std::vector<std::string> designNotes_;
    // Declared after controls_: destroyed first, while the form still lists them.
    std::vector<std::unique_ptr<Control>> adopted_;
};

}  // namespace forms
