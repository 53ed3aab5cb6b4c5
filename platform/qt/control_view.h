#pragma once
#include <QObject>
#include <QPalette>
#include <initializer_list>
#include <optional>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/forms/control.h"
#include "platform/qt/units.h"

class QKeyEvent;
class QMouseEvent;

namespace qtui {

class FormView;

// The Qt widget of one model control. The model is the one source of
// truth: sync() re-reads a property into the widget, and user input goes
// back through the control's input entry points. One subclass per control
// kind; a form's views are made and owned by its FormView.
class ControlView : public QObject {
public:
    ControlView(forms::Control& control, FormView& owner);
    ~ControlView() override;

    forms::Control& control() const { return control_; }
    FormView& owner() const { return owner_; }
    const Units& units() const;

    // The widget placed in the container; nullptr for controls without one
    // (image lists, menus).
    virtual QWidget* widget() const = 0;
    // The widget that takes the keyboard focus (the line edit of a combo).
    virtual QWidget* focusWidget() const { return widget(); }
    // Where controls placed in this one go (a frame, a picture box, one tab
    // of a tab control); nullptr when nothing can sit here.
    virtual QWidget* childArea(int /*tab*/) const { return nullptr; }

    // Re-reads one property of the control into the widget.
    virtual void sync(forms::Property p);
    // Re-reads everything (the widget was just made or moved).
    void syncAll();
    // Applies visibility: the control's own Visible (containers do the rest).
    virtual void syncVisible();

    // The control is gone or its form unloaded: input is no longer routed.
    virtual void detach() { detached_ = true; }
    bool detached() const { return detached_; }

    // A point of one widget in another's coordinates, whichever way the
    // two are related.
    static QPointF mapBetween(const QWidget& from, const QWidget& to, QPointF pos);

protected:
    // Watches a widget of this view (the widget or one inside it) for keys,
    // focus and the mouse.
    void watch(QWidget* w);
    // Watches an edit widget whose text the model owns: no context menu
    // and no drag and drop, which would change the text behind the
    // model's key rules.
    void watchEdit(QWidget* w);
    // A key press on a watched widget; true when handled. The default sends
    // characters through KeyPress and other keys through KeyDown.
    virtual bool keyPressed(QKeyEvent& e);
    // Before a key or a click reaches the model (edit fields push the
    // widget's caret and selection into the model here).
    virtual void beforeInput() {}
    // A click of the widget reaches the model: after a mouse press (which
    // moved the focus already) or from the keyboard (an access key).
    void userClicked();
    // Colours: which palette roles carry BackColor and ForeColor.
    virtual void applyColors();
    // `pal` with BackColor in `backRoles` and ForeColor in `textRoles`
    // (grey text in the disabled group).
    QPalette paletteOf(QPalette pal, std::initializer_list<QPalette::ColorRole> backRoles,
                       std::initializer_list<QPalette::ColorRole> textRoles) const;
    // True while the view writes the model's state into the widget, so that
    // the widget's signals are not taken for user input.
    bool updating() const { return updating_ > 0; }
    struct Updating {
        explicit Updating(ControlView& v) : v(v) { ++v.updating_; }
        ~Updating() { --v.updating_; }
        ControlView& v;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text that would enter an edit widget other than by its keys (an input
    // method, a drop): typed through the model or refused; true when taken.
    bool textFromElsewhere(QEvent& event);
    void mouse(QMouseEvent& e, int kind);
    forms::Control& control_;
    FormView& owner_;
    int updating_ = 0;
    bool detached_ = false;
    bool pressed_ = false;  // the left button went down on the widget
    std::vector<QPointer<QWidget>> watched_;
};

}  // namespace qtui
