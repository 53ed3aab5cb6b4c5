#include "platform/qt/control_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

#include "platform/qt/form_view.h"
#include "platform/qt/keys.h"
#include "platform/qt/renderer.h"

namespace qtui {

namespace {
// Marks an edit widget whose text the model owns.
constexpr const char* kModelOwnsText = "qtuiModelOwnsText";
}  // namespace

ControlView::ControlView(forms::Control& control, FormView& owner)
    : control_(control), owner_(owner) {}

ControlView::~ControlView() = default;

const Units& ControlView::units() const { return owner_.units(); }

void ControlView::syncAll() {
    using P = forms::Property;
    for (P p : {P::Geometry, P::BackColor, P::Font, P::Enabled, P::ToolTipText, P::TabStop,
                P::Text, P::Caption, P::Value, P::List, P::ListIndex, P::Locked, P::Alignment,
                P::Selection, P::Default, P::Style, P::Mask, P::Tabs, P::Tab, P::TabCaption,
                P::TabVisible, P::TabEnabled, P::Range, P::Picture, P::Columns, P::Rows, P::Row,
                P::Buttons, P::Items, P::Checked, P::BorderStyle, P::MultiLine, P::DropDownWidth})
        sync(p);
    syncVisible();
}

void ControlView::syncVisible() {
    if (QWidget* w = widget()) w->setVisible(control_.visible());
}

void ControlView::sync(forms::Property p) {
    QWidget* w = widget();
    if (!w) return;
    Updating guard(*this);
    switch (p) {
        case forms::Property::Geometry:
            w->setGeometry(units().rect(control_.left(), control_.top(), control_.width(),
                                        control_.height()));
            break;
        case forms::Property::Visible: syncVisible(); break;
        case forms::Property::Enabled:
            w->setEnabled(control_.enabled());
            for (const QPointer<QWidget>& watched : watched_)
                if (watched) watched->setAttribute(Qt::WA_NoMousePropagation, control_.enabled());
            break;
        case forms::Property::BackColor:
        case forms::Property::ForeColor: applyColors(); break;
        case forms::Property::Font: w->setFont(owner_.renderer().font(control_.font())); break;
        case forms::Property::ToolTipText: w->setToolTip(qs(control_.toolTipText())); break;
        case forms::Property::TabStop:
            if (QWidget* f = focusWidget(); f && control_.acceptsFocus())
                f->setFocusPolicy(control_.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        default: break;
    }
}

void ControlView::applyColors() {
    QWidget* w = widget();
    if (!w) return;
    w->setPalette(paletteOf(w->palette(), {QPalette::Window, QPalette::Base, QPalette::Button},
                            {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}));
}

QPalette ControlView::paletteOf(QPalette pal, std::initializer_list<QPalette::ColorRole> backRoles,
                                std::initializer_list<QPalette::ColorRole> textRoles) const {
    // The BackColor stays when the control is disabled; its text turns to
    // the system's grey whatever its ForeColor, as the classic controls draw.
    const auto mask = [](std::initializer_list<QPalette::ColorRole> roles) {
        unsigned m = 0;
        for (auto role : roles) m |= 1u << role;
        return m;
    };
    return owner_.renderer().coloured(pal, toQColor(control_.backColor()), toQColor(control_.foreColor()),
                                      mask(backRoles), mask(textRoles));
}

void ControlView::watch(QWidget* w) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The pointer's events belong to the control under it: they do not
    // go on to its container or form too (a disabled control's do).
    w->setAttribute(Qt::WA_NoMousePropagation, control_.enabled());
    watched_.emplace_back(w);
}

QPointF ControlView::mapBetween(const QWidget& from, const QWidget& to, QPointF pos) {
    if (&from == &to) return pos;
    // mapTo walks up from `from` and needs `to` above it; any other pair
    // goes through the screen.
    if (to.isAncestorOf(&from)) return from.mapTo(&to, pos);
    return to.mapFromGlobal(from.mapToGlobal(pos));
}

void ControlView::watchEdit(QWidget* w) {
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setAcceptDrops(false);
    w->setProperty(kModelOwnsText, true);
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setDragEnabled(false);
    watch(w);
}

bool ControlView::textFromElsewhere(QEvent& event) {
    switch (event.type()) {
        case QEvent::InputMethod: {
            // What an input method commits is typed, each character through
            // KeyPress; its unfinished text is not shown.
            auto& e = static_cast<QInputMethodEvent&>(event);
            for (int key : typedKeys(e.commitString())) {
                if (detached_) break;
                beforeInput();
                control_.userTypeKey(key, 0);
            }
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event.ignore();
            return true;
        default: return false;
    }
}

bool ControlView::keyPressed(QKeyEvent& e) {
    KeyInput in = translateKey(e);
    beforeInput();
    if (in.keyAscii) control_.userTypeKey(in.keyAscii, in.shift);
    else if (in.keyCode) control_.userKeyDown(in.keyCode, in.shift);
    return true;
}

void ControlView::userClicked() {
    if (updating() || detached_) return;
    bool pressed = pressed_;
    pressed_ = false;
    if (pressed) control_.userClickAfterPress();
    else control_.userClick();
}

void ControlView::mouse(QMouseEvent& e, int kind) {
    const int shift = shiftOf(e.modifiers());
    QPointF pos = e.position();
    double x = units().twipsF(pos.x()), y = units().twipsF(pos.y());
    if (kind == 0) {
        if (e.button() == Qt::LeftButton) pressed_ = true;
        beforeInput();
        control_.userMouseDown(buttonsOf(e.button()), shift, x, y);
    } else if (kind == 1) {
        control_.userMouseUp(buttonsOf(e.button()), shift, x, y);
    } else {
        control_.userMouseMove(buttonsOf(e.buttons()), shift, x, y);
    }
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    if (detached_) return false;
    switch (event->type()) {
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return watched->property(kModelOwnsText).toBool() && textFromElsewhere(*event);
        case QEvent::KeyPress: {
            auto& e = static_cast<QKeyEvent&>(*event);
            if (isSelectionKey(e)) return false;
            return keyPressed(e);
        }
        case QEvent::KeyRelease: {
            // The model ran the whole key on the press (a button clicks then).
            auto& e = static_cast<QKeyEvent&>(*event);
            return !isSelectionKey(e);
        }
        case QEvent::ShortcutOverride: {
            // Keys such as Ctrl+V and Delete belong to the control; Alt keys
            // stay with the menu bar.
            auto& e = static_cast<QKeyEvent&>(*event);
            if (e.modifiers() & Qt::AltModifier) return false;
            event->accept();
            return true;
        }
        case QEvent::FocusIn: {
            // A click moves the model's focus through its MouseDown; doing
            // it here too would run a refusing LostFocus twice.
            auto& e = static_cast<QFocusEvent&>(*event);
            if (!updating() && !owner_.applyingModel() && !control_.hasFocus() &&
                e.reason() != Qt::MouseFocusReason &&
                e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason) {
                control_.userSetFocus();
                owner_.syncFocus();
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            // Only the pointer over this control's own widgets is its input.
            auto& e = static_cast<QMouseEvent&>(*event);
            QWidget* w = widget();
            auto* src = qobject_cast<QWidget*>(watched);
            if (!w || !src || (src != w && !w->isAncestorOf(src))) return false;
            const QPointF pos = mapBetween(*src, *w, e.position());
            QMouseEvent local(e.type(), pos, e.globalPosition(), e.button(), e.buttons(),
                              e.modifiers());
            mouse(local, event->type() == QEvent::MouseButtonPress     ? 0
                         : event->type() == QEvent::MouseButtonRelease ? 1
                                                                       : 2);
            // The middle button would paste the selection behind the model's back.
            return e.button() == Qt::MiddleButton && watched->property(kModelOwnsText).toBool();
        }
        default: return false;
    }
}

}  // namespace qtui
