#pragma once
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/units.h"

namespace qtui {

class ControlView;
class FormView;
class TypedAhead;

// Turns model forms into Qt windows: one view per control kind, the same
// for every form. The Qt platform calls show/runModal/dismiss as the model
// shows and hides its forms; nothing else needs to know about widgets.
class Renderer {
public:
    using Factory = std::function<std::unique_ptr<ControlView>(forms::Control&, FormView&)>;

    // Units at the primary screen's resolution (96 dpi without a screen).
    Renderer();
    explicit Renderer(Units units);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const Units& units() const { return units_; }
    // The Qt font of a model font, worked out once per font: a form's
    // hundreds of widgets share a handful of fonts.
    QFont font(const forms::Font& f);
    // `base` with `back` in the roles of the mask `backRoles` and `fore` in
    // those of `textRoles` (grey text in the disabled group), worked out once
    // per palette and colours: a page's boxes share a handful of them.
    QPalette coloured(const QPalette& base, QColor back, QColor fore, unsigned backRoles,
                      unsigned textRoles);
    // The style of the controls drawn with the classic geometry (frames,
    // combo boxes), one for all windows.
    QStyle* classicStyle();

    // Shows the form's window (making it on first use).
    FormView& show(forms::Form& form);
    // Shows the form's window modally; returns when dismiss() ends it.
    // Shows a modal form's window (its Activate comes next); runModal waits on it.
    void showModal(forms::Form& form);
    void runModal(forms::Form& form);
    // The model hid or unloaded the form: its window goes (an unloaded
    // form's window is destroyed once the current event is over).
    void dismiss(forms::Form& form);

    FormView* viewOf(const forms::Form& form) const;
    QWidget* windowOf(const forms::Form& form) const;
    QWidget* widgetOf(const forms::Control& control) const;

    // Views of control classes the renderer does not know (the suite's own
    // controls, of kind Custom): matched by the control's dynamic type.
    // Without one a custom control is a plain panel in its colours.
    void registerView(std::type_index type, Factory factory);
    template <class T>
    void registerView(Factory factory) { registerView(std::type_index(typeid(T)), std::move(factory)); }

    // While a hold lasts (the user's switch of tab, whose handlers may call
    // DoEvents half-way), DoEvents paints no window: each is painted once,
    // in its final state, when the switch is over.
    class PaintHold {
    public:
        explicit PaintHold(Renderer& r) : r_(r) { ++r_.paintHolds_; }
        ~PaintHold() { --r_.paintHolds_; }
        PaintHold(const PaintHold&) = delete;
        PaintHold& operator=(const PaintHold&) = delete;

    private:
        Renderer& r_;
    };
    bool paintHeld() const { return paintHolds_ > 0; }

    // While DoEvents lets events through from inside a handler, a form or
    // control that goes away keeps its views and widgets: the handler, and
    // the view that called it, may still be running in them. They are
    // deleted once that handler has returned to the event loop.
    class DisposalHold {
    public:
        explicit DisposalHold(Renderer& r) : r_(r) { ++r_.disposalHolds_; }
        ~DisposalHold();
        DisposalHold(const DisposalHold&) = delete;
        DisposalHold& operator=(const DisposalHold&) = delete;

    private:
        Renderer& r_;
    };
    // Deletes a view or widget of this renderer once the current event is
    // over, and never inside a DisposalHold.
    void disposeLater(QObject* object);

    // Keeps the keys typed while a modal window opens for that window.
    TypedAhead& typedAhead();
    // Tells the keys typed ahead how many handlers of the user's events run.
    void setHandlerDepth(std::function<int()> depth) { handlerDepth_ = std::move(depth); }

    // The view for one control (used by FormView).
    std::unique_ptr<ControlView> makeView(forms::Control& control, FormView& owner) const;

private:
    FormView& ensureView(forms::Form& form);
    void retire(const forms::Form& form);
    Units units_;
    std::vector<std::pair<forms::Font, QFont>> fonts_;
    struct Colouring {
        QPalette base;
        QRgb back, fore;
        unsigned backRoles, textRoles;
        QPalette result;
    };
    std::vector<Colouring> colourings_;
    std::map<const forms::Form*, std::unique_ptr<FormView>> forms_;
    std::map<std::type_index, Factory> custom_;
    QPointer<QStyle> classic_;
    int paintHolds_ = 0;
    int disposalHolds_ = 0;
    std::vector<QPointer<QObject>> held_;
    std::unique_ptr<TypedAhead> typedAhead_;
    std::function<int()> handlerDepth_;
    friend class FormView;
};

}  // namespace qtui
