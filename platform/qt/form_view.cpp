#include "platform/qt/form_view.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <climits>
#include <utility>

#include "platform/forms/access_keys.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/forms/tab_control.h"
#include "platform/qt/control_view.h"
#include "platform/qt/keys.h"
#include "platform/qt/renderer.h"

namespace qtui {

// ---- FormWindow ----

FormWindow::FormWindow(FormView& view, QWidget* parent) : QDialog(parent), view_(&view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    client_->setMouseTracking(true);
    layout->addWidget(client_);
    setSizeGripEnabled(false);
    setMouseTracking(true);
}

QMenuBar* FormWindow::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    }
    return menuBar_;
}

bool FormWindow::live() const { return view_ && !view_->detached(); }

void FormWindow::focusActiveControl() {
    if (live()) view_->syncFocus();
}

bool FormWindow::event(QEvent* e) {
    // An access key that the model knows reaches the focused control as
    // Alt+letter and runs there; no widget's own shortcut takes it first.
    // Other Alt keys stay with the menu bar.
    if (e->type() == QEvent::ShortcutOverride && live()) {
        auto& k = static_cast<QKeyEvent&>(*e);
        if ((k.modifiers() & Qt::AltModifier) && !(k.modifiers() & Qt::ControlModifier)) {
            const KeyInput in = translateKey(k);
            if (in.keyCode && forms::hasAccessKey(view_->form(), in.keyCode)) {
                e->accept();
                return true;
            }
        }
    }
    return QDialog::event(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    if (closingByCode || !live()) {
        e->accept();
        return;
    }
    // The close box asks the model: QueryUnload and Unload may refuse.
    e->ignore();
    view_->form().userClose();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (live() && view_->updating_ == 0 && isVisible()) view_->userResized(client_->size());
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Escape must not close the dialog behind the model's back; a key that
    // no control took goes to the form's active control if any.
    if (!live()) return;
    if (forms::Control* c = view_->form().activeControl()) {
        KeyInput in = translateKey(*e);
        if (in.keyAscii) c->userTypeKey(in.keyAscii, in.shift);
        else if (in.keyCode) c->userKeyDown(in.keyCode, in.shift);
    }
}

std::optional<QPointF> FormWindow::onBackground(const QMouseEvent& e) const {
    const QPointF p = client_->mapFrom(this, e.position().toPoint());
    const QPoint at = p.toPoint();
    if (!client_->rect().contains(at) || client_->childAt(at)) return std::nullopt;
    return p;
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
    if (!live()) return;
    const auto p = onBackground(*e);
    if (!p) return;
    pressed_ = e->button() == Qt::LeftButton;
    const Units& u = view_->units();
    view_->form().userMouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), u.twipsF(p->x()),
                               u.twipsF(p->y()));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
    // Down, up and then Click, when the left button comes up where it went down.
    const bool pressed = std::exchange(pressed_, false);
    if (!live()) return;
    const auto p = onBackground(*e);
    if (!p) return;
    const Units& u = view_->units();
    view_->form().userMouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), u.twipsF(p->x()),
                             u.twipsF(p->y()));
    if (pressed && e->button() == Qt::LeftButton && live()) view_->form().userClick();
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is DblClick; its release is a
    // MouseUp without a Click.
    pressed_ = false;
    if (!live() || e->button() != Qt::LeftButton || !onBackground(*e)) return;
    view_->form().userDblClick();
}

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!live()) return;
    QPointF p = client_->mapFrom(this, e->position().toPoint());
    const Units& u = view_->units();
    view_->form().userMouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), u.twipsF(p.x()),
                               u.twipsF(p.y()));
}

void FormWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && live())
        view_->syncFocus();
}

// ---- FormView ----

FormView::FormView(Renderer& renderer, forms::Form& form, QWidget* parent)
    : renderer_(renderer), form_(form) {
    window_ = new FormWindow(*this, parent);
    window_->setObjectName(qs(form.name()));
    form_.addObserver(this);
    ++updating_;
    materialize(nullptr, -1);
    for (auto f : {forms::Property::Caption, forms::Property::BackColor, forms::Property::BorderStyle,
                   forms::Property::MousePointer})
        syncForm(f);
    syncGeometry();
    --updating_;
}

FormView::~FormView() {
    if (!detached_) form_.removeObserver(this);
    views_.clear();
    if (window_) window_->deleteLater();
}

void FormView::detach() {
    if (detached_) return;
    detached_ = true;
    form_.removeObserver(this);
    for (auto& [c, v] : views_) v->detach();
    if (window_) {
        window_->closingByCode = true;
        window_->hide();
    }
    renderer_.disposeLater(this);
}

const Units& FormView::units() const { return renderer_.units(); }

ControlView* FormView::viewOf(const forms::Control& c) const {
    auto it = views_.find(&c);
    return it == views_.end() ? nullptr : it->second.get();
}

QWidget* FormView::widgetOf(const forms::Control& c) {
    ControlView* v = ensureView(c);
    return v ? v->widget() : nullptr;
}

ControlView* FormView::ensureView(const forms::Control& c) {
    if (ControlView* v = viewOf(c)) return v;
    if (detached_ || &c.form() != &form_) return nullptr;
    if (const forms::Control* container = c.container())
        if (!ensureView(*container)) return nullptr;
    materialize(c.container(), areaTab(c));
    return viewOf(c);
}

void FormView::create(forms::Control& c) {
    if (views_.count(&c)) return;
    views_[&c] = renderer_.makeView(c, *this);
}

int FormView::areaTab(const forms::Control& c) {
    const forms::Control* container = c.container();
    return container && container->kind() == forms::ControlKind::TabControl ? c.containerTab() : -1;
}

bool FormView::areaOpen(const forms::Control* container, int tab) const {
    using K = forms::ControlKind;
    if (!container) return true;
    if (!viewOf(*container)) return false;
    // Menus and toolbars build their items as they come.
    if (container->kind() == K::Menu || container->kind() == K::Toolbar) return true;
    if (!container->visible()) return false;
    if (container->kind() == K::TabControl)
        return tab < 0 || static_cast<const forms::TabControl*>(container)->tab() == tab;
    return true;
}

void FormView::materialize(const forms::Control* container, int tab) {
    if (!materialized_.insert({container, tab}).second) return;
    ++materializing_;
    if (!children_) {
        children_.emplace();
        for (forms::Control* c : form_.controls()) (*children_)[c->container()].push_back(c);
    }
    std::vector<forms::Control*> made;
    if (auto it = children_->find(container); it != children_->end())
        for (forms::Control* c : it->second)
            if (areaTab(*c) == tab && !views_.count(c)) {
                create(*c);
                made.push_back(c);
            }
    // In creation order: a control made later lies over the ones before it.
    for (forms::Control* c : made) place(*views_[c]);
    for (forms::Control* c : made) openAreasOf(*c);
    if (--materializing_ == 0) children_.reset();
}

void FormView::openAreasOf(const forms::Control& c) {
    if (!c.hasHeldControls() || !viewOf(c)) return;
    if (c.kind() == forms::ControlKind::TabControl) {
        const int shown = static_cast<const forms::TabControl&>(c).tab();
        if (areaOpen(&c, shown)) materialize(&c, shown);
    }
    if (areaOpen(&c, -1)) materialize(&c, -1);
}

void FormView::place(ControlView& v) {
    QWidget* w = v.widget();
    if (!w) {
        v.syncAll();
        return;
    }
    if (forms::Control* container = v.control().container()) ensureView(*container);
    QWidget* parent = areaFor(v.control());
    // Either way it goes on top of the widgets placed before it.
    if (w->parentWidget() != parent) w->setParent(parent);
    else w->raise();
    v.syncAll();
}

QWidget* FormView::areaFor(const forms::Control& c) const {
    if (const forms::Control* container = c.container())
        if (ControlView* cv = viewOf(*container))
            if (QWidget* area = cv->childArea(c.containerTab())) return area;
    return client();
}

void FormView::syncFocus() {
    if (detached_) return;
    forms::Control* active = form_.activeControl();
    if (!active) return;
    ControlView* v = ensureView(*active);
    if (!v || !v->focusWidget()) return;
    QWidget* fw = v->focusWidget();
    if (!fw->hasFocus()) {
        ++updating_;
        fw->setFocus(Qt::OtherFocusReason);
        --updating_;
    }
}

QSize FormView::frameSize(int borderStyle) {
    // A sizable window's size includes its frame and caption bar. A window of
    // fixed size gets its frame around the design size, so that the controls
    // laid out near its lower edge are not cut.
    return borderStyle == forms::vbSizable ? QSize{8, 27} : QSize{0, 0};
}

void FormView::syncGeometry() {
    ++updating_;
    const Units& u = units();
    QSize frame = frameSize(form_.borderStyle());
    // The client is what the design leaves below its menu bar's allowance;
    // the real bar, however high the style makes it, goes above that.
    int menu = window_->hasMenuBar() ? window_->menuBar()->sizeHint().height() : 0;
    int reserved = window_->hasMenuBar() ? u.px(forms::design::kMenuBarHeight) : 0;
    int w = std::max(1, u.px(form_.width()) - frame.width());
    int h = std::max(1, u.px(form_.height()) - frame.height() - reserved);
    window_->move(u.px(form_.left()), u.px(form_.top()));
    // Minimized (1) and maximized (2) windows keep their normal geometry
    // for when they are restored.
    Qt::WindowStates state = form_.windowState() == 1   ? Qt::WindowMinimized
                             : form_.windowState() == 2 ? Qt::WindowMaximized
                                                        : Qt::WindowNoState;
    if (window_->windowState() != state) window_->setWindowState(state);
    if (form_.borderStyle() == 2) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(w, h + menu);
    } else {
        window_->setFixedSize(w, h + menu);
    }
    --updating_;
}

void FormView::userResized(QSize clientSize) {
    const Units& u = units();
    QSize frame = frameSize(form_.borderStyle());
    int menu = window_->hasMenuBar() ? forms::design::kMenuBarHeight : 0;
    int w = u.twips(clientSize.width() + frame.width());
    int h = u.twips(clientSize.height() + frame.height()) + menu;
    if (w != form_.width() || h != form_.height()) form_.userResize(w, h);
}

void FormView::syncForm(forms::Property p) {
    if (detached_) return;
    switch (p) {
        case forms::Property::Caption: window_->setWindowTitle(qs(form_.caption())); break;
        case forms::Property::Geometry: syncGeometry(); break;
        case forms::Property::BackColor: {
            QPalette pal = window_->client()->palette();
            pal.setColor(QPalette::Window, toQColor(form_.backColor()));
            window_->client()->setPalette(pal);
            break;
        }
        case forms::Property::BorderStyle: {
            // A form kept off the task bar is a tool window of its owner.
            Qt::WindowFlags flags = form_.showInTaskbar() ? Qt::Window : Qt::Dialog;
            if (form_.borderStyle() == 0) {
                flags |= Qt::FramelessWindowHint;
            } else {
                flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
                if (form_.controlBox()) {
                    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                    if (form_.minButton()) flags |= Qt::WindowMinimizeButtonHint;
                    if (form_.maxButton()) flags |= Qt::WindowMaximizeButtonHint;
                }
            }
            bool shown = window_->isVisible();
            if (window_->windowFlags() != flags) {
                window_->setWindowFlags(flags);
                if (shown) window_->show();
            }
            syncGeometry();
            break;
        }
        case forms::Property::MousePointer:
            if (form_.mousePointer() == forms::vbHourglass) window_->setCursor(Qt::WaitCursor);
            else window_->unsetCursor();
            break;
        default: break;
    }
}

void FormView::propertyChanged(forms::Control& c, forms::Property p) {
    if (detached_) return;
    ControlView* v = viewOf(c);
    if (!v) {
        // A control moved into an area already made joins it now; any
        // other property is read when its view is made.
        if (p == forms::Property::Container && materialized_.count({c.container(), areaTab(c)})) {
            create(c);
            place(*views_[&c]);
            openAreasOf(c);
        }
        return;
    }
    if (p == forms::Property::Container) {
        place(*v);
        return;
    }
    // Fewer tabs may change the shown one too.
    const bool shows = p == forms::Property::Tab || p == forms::Property::Tabs ||
                       p == forms::Property::Visible;
    {
        // Hiding a widget makes Qt pass its focus on: that is no user's
        // doing, the model's active control keeps the focus.
        ++updating_;
        v->sync(p);
        // A page or frame shown for the first time gets its widgets.
        if (shows) openAreasOf(c);
        --updating_;
    }
    // Other pages shown or hidden: the focus may have to follow.
    if (shows) syncFocus();
}

void FormView::formPropertyChanged(forms::Form&, forms::Property p) { syncForm(p); }

void FormView::controlAdded(forms::Control& c) {
    if (detached_) return;
    // Made now when its area is made already, else with the area.
    if (!materialized_.count({c.container(), areaTab(c)})) return;
    create(c);
    place(*views_[&c]);
    openAreasOf(c);
}

void FormView::controlRemoved(forms::Control& c) {
    // A control made later at the same address must not find its areas made.
    materialized_.erase(materialized_.lower_bound({&c, INT_MIN}),
                        materialized_.upper_bound({&c, INT_MAX}));
    auto it = views_.find(&c);
    if (it == views_.end()) return;
    // The view may be inside one of its own handlers: delete it later.
    ControlView* v = it->second.release();
    views_.erase(it);
    v->detach();
    if (QWidget* w = v->widget()) {
        w->hide();
        renderer_.disposeLater(w);
    }
    renderer_.disposeLater(v);
}

void FormView::focusChanged(forms::Form&, forms::Control*) { syncFocus(); }

void FormView::formDestroyed(forms::Form&) { renderer_.retire(form_); }

}  // namespace qtui
