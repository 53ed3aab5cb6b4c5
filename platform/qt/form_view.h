#pragma once
#include <QDialog>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/observer.h"
#include "platform/qt/units.h"

class QMenuBar;

namespace qtui {

class ControlView;
class Renderer;
class FormView;

// The window of one form: a dialog (modal or not) with an optional menu bar
// over the client area in which the controls sit.
class FormWindow : public QDialog {
public:
    FormWindow(FormView& view, QWidget* parent);
    QWidget* client() const { return client_; }
    QMenuBar* menuBar();
    bool hasMenuBar() const { return menuBar_ != nullptr; }
    // Closing by the program, not by the user's close box.
    bool closingByCode = false;
    // Gives the keyboard focus to the widget of the form's active control.
    void focusActiveControl();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The view deletes itself when its form goes; the window may outlive it a little.
    bool live() const;
    // The client-area point of a mouse event, when it falls on the form's
    // bare background (a control's own click stays the control's).
    std::optional<QPointF> onBackground(const QMouseEvent& e) const;
    QPointer<FormView> view_;
    bool pressed_ = false;  // the left button went down on the background
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
};

// Mirrors one model form into its window and routes the window's input back.
// Once the form is unloaded the view is detached: it no longer touches the
// model and is deleted when the current event is over.
class FormView : public QObject, public forms::ControlObserver {
public:
    FormView(Renderer& renderer, forms::Form& form, QWidget* parent);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    forms::Form& form() const { return form_; }
    Renderer& renderer() const { return renderer_; }
    const Units& units() const;
    FormWindow* window() const { return window_; }
    QWidget* client() const { return window_->client(); }

    // The view of a control, nullptr while it has none yet.
    ControlView* viewOf(const forms::Control& c) const;
    // The widget of a control, made now if its page was never shown.
    QWidget* widgetOf(const forms::Control& c);
    // The view of a control, made now (with the rest of its container's
    // area, so that the stacking stays the model's) if it has none yet.
    ControlView* ensureView(const forms::Control& c);

    // Gives the keyboard focus to the widget of the model's active control.
    void syncFocus();
    // True while the view writes the model's state into the widgets: a
    // focus change then is Qt's reshuffle, not the user's.
    bool applyingModel() const { return updating_ > 0; }
    // Re-reads the form's own properties.
    void syncForm(forms::Property p);
    // The window's client size changed by the user: tell the model.
    void userResized(QSize client);
    // Visible controls' widgets are shown; used after (re)parenting.
    void place(ControlView& v);
    // The widget a control's widget sits in: its container's area, or the
    // client area. A view makes its widget there, which spares moving a
    // made window into its place.
    QWidget* areaFor(const forms::Control& c) const;

    // forms::ControlObserver
    void propertyChanged(forms::Control& c, forms::Property p) override;
    void formPropertyChanged(forms::Form& f, forms::Property p) override;
    void controlAdded(forms::Control& c) override;
    void controlRemoved(forms::Control& c) override;
    void focusChanged(forms::Form& f, forms::Control* c) override;
    void formDestroyed(forms::Form& f) override;

    // The size of the window's frame and title bar in pixels, by border style.
    static QSize frameSize(int borderStyle);

    // The window a modal showing of the form stands over, which takes the
    // focus back when it ends (null: none).
    QWidget* windowBeneath() const { return beneath_; }
    void setWindowBeneath(QWidget* w) { beneath_ = w; }

    // Stops mirroring: the form is unloaded or gone. Deletes itself later.
    void detach();
    bool detached() const { return detached_; }

private:
    void create(forms::Control& c);
    // Widgets are made when their area is first shown: the form itself,
    // a frame or picture box that is visible, the shown tab of a tab
    // control. A window of many tabs opens with the widgets of its shown
    // pages only; the others are made, from the model's state, when shown.
    // An area is the container and, for a tab control, the tab (else -1).
    static int areaTab(const forms::Control& c);
    bool areaOpen(const forms::Control* container, int tab) const;
    // Makes the views of every control of one area (in the model's
    // stacking order), then of the areas inside them that are open.
    void materialize(const forms::Control* container, int tab);
    void openAreasOf(const forms::Control& c);
    void syncGeometry();
    Renderer& renderer_;
    forms::Form& form_;
    QPointer<FormWindow> window_;
    QPointer<QWidget> beneath_;
    std::unordered_map<const forms::Control*, std::unique_ptr<ControlView>> views_;
    std::set<std::pair<const forms::Control*, int>> materialized_;
    // The controls of each container in creation order, while areas are being made.
    std::optional<std::unordered_map<const forms::Control*, std::vector<forms::Control*>>> children_;
    int materializing_ = 0;
    int updating_ = 0;
    bool detached_ = false;
    friend class FormWindow;
};

}  // namespace qtui
