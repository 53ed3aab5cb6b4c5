#include "platform/qt/renderer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/qt/classic_style.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "platform/qt/modal_run.h"
#include "platform/qt/typed_ahead.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

Units screenUnits() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen()) return Units(s->logicalDotsPerInch());
    return Units(96.0);
}

}  // namespace

Renderer::Renderer() : units_(screenUnits()) {}
Renderer::Renderer(Units units) : units_(units) {}

Renderer::~Renderer() {
    for (auto& [form, view] : forms_) {
        view->detach();
        view.release();  // deletes itself
    }
    // Widgets keep a guarded pointer to their style and fall back to the
    // application's once it is gone.
    if (classic_) classic_->deleteLater();
}

Renderer::DisposalHold::~DisposalHold() {
    if (--r_.disposalHolds_ > 0) return;
    // Posted from the handler that let the events through, so Qt deletes
    // them when that handler is over, not in a later DoEvents of it.
    const std::vector<QPointer<QObject>> held = std::move(r_.held_);
    r_.held_.clear();
    for (const QPointer<QObject>& o : held)
        if (o) o->deleteLater();
}

void Renderer::disposeLater(QObject* object) {
    if (disposalHolds_ > 0) held_.emplace_back(object);
    else object->deleteLater();
}

TypedAhead& Renderer::typedAhead() {
    if (!typedAhead_) typedAhead_ = std::make_unique<TypedAhead>(handlerDepth_);
    return *typedAhead_;
}

QStyle* Renderer::classicStyle() {
    if (!classic_) classic_ = new ClassicStyle;
    return classic_;
}

std::unique_ptr<ControlView> Renderer::makeView(forms::Control& c, FormView& owner) const {
    using K = forms::ControlKind;
    if (auto it = custom_.find(std::type_index(typeid(c))); it != custom_.end())
        if (auto v = it->second(c, owner)) return v;
    switch (c.kind()) {
        case K::Label: return makeLabelView(c, owner);
        case K::TextBox: return makeTextBoxView(c, owner);
        case K::MaskedEdit: return makeMaskedEditView(c, owner);
        case K::ComboBox: return makeComboBoxView(c, owner);
        case K::OptionButton: return makeOptionButtonView(c, owner);
        case K::CheckBox: return makeCheckBoxView(c, owner);
        case K::CommandButton: return makeCommandButtonView(c, owner);
        case K::Frame: return makeFrameView(c, owner);
        case K::Image: return makeImageView(c, owner);
        case K::TabControl: return makeTabControlView(c, owner);
        case K::ScrollBar: return makeScrollBarView(c, owner);
        case K::PictureBox: return makePictureBoxView(c, owner);
        case K::DataGrid: return makeDataGridView(c, owner);
        case K::Toolbar: return makeToolbarView(c, owner);
        case K::Menu: return makeMenuView(c, owner);
        case K::ImageList:
        case K::DataControl: return makeHiddenView(c, owner);
        case K::Custom: break;
    }
    return makePanelView(c, owner);
}

QFont Renderer::font(const forms::Font& f) {
    for (const auto& [model, qt] : fonts_)
        if (model == f) return qt;
    fonts_.emplace_back(f, toQFont(f));
    return fonts_.back().second;
}

QPalette Renderer::coloured(const QPalette& base, QColor back, QColor fore, unsigned backRoles,
                            unsigned textRoles) {
    for (const Colouring& c : colourings_)
        if (c.back == back.rgba() && c.fore == fore.rgba() && c.backRoles == backRoles &&
            c.textRoles == textRoles && c.base.resolveMask() == base.resolveMask() && c.base == base)
            return c.result;
    QPalette pal = base;
    const QColor grey = toQColor(forms::kGrayText);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (backRoles & (1u << role)) pal.setColor(group, r, back);
            if (textRoles & (1u << role)) pal.setColor(group, r, group == QPalette::Disabled ? grey : fore);
        }
    // A few colourings serve a whole window; the oldest goes past that.
    if (colourings_.size() >= 16) colourings_.erase(colourings_.begin());
    colourings_.push_back({base, back.rgba(), fore.rgba(), backRoles, textRoles, pal});
    return pal;
}

void Renderer::registerView(std::type_index type, Factory factory) { custom_[type] = std::move(factory); }

FormView* Renderer::viewOf(const forms::Form& form) const {
    auto it = forms_.find(&form);
    return it == forms_.end() ? nullptr : it->second.get();
}

QWidget* Renderer::windowOf(const forms::Form& form) const {
    FormView* v = viewOf(form);
    return v ? v->window() : nullptr;
}

QWidget* Renderer::widgetOf(const forms::Control& control) const {
    FormView* v = viewOf(control.form());
    return v ? v->widgetOf(control) : nullptr;
}

FormView& Renderer::ensureView(forms::Form& form) {
    if (FormView* v = viewOf(form)) return *v;
    // Keys are followed from the first window on: those typed ahead of the
    // first modal one are known too.
    typedAhead();
    // A new window stands over the one the user is working in.
    QWidget* parent = nullptr;
    for (auto& [f, v] : forms_)
        if (v->window() && v->window()->isActiveWindow()) parent = v->window();
    auto view = std::make_unique<FormView>(*this, form, parent);
    FormView& ref = *view;
    forms_[&form] = std::move(view);
    return ref;
}

FormView& Renderer::show(forms::Form& form) {
    FormView& v = ensureView(form);
    FormWindow* w = v.window();
    w->closingByCode = false;
    w->setWindowModality(Qt::NonModal);
    w->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    v.syncFocus();
    return v;
}

void Renderer::showModal(forms::Form& form) {
    FormView& v = ensureView(form);
    FormWindow* w = v.window();
    w->closingByCode = false;
    v.setWindowBeneath(windowBeneath(*w, w->parentWidget()));
    if (w->windowModality() != Qt::ApplicationModal) {
        w->hide();  // a window's modality changes only while it is hidden
        w->setWindowModality(Qt::ApplicationModal);
    }
    // From here on the window beneath takes no key: what is typed is the new window's.
    typedAhead().opening(w);
    w->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    v.syncFocus();
}

void Renderer::runModal(forms::Form& form) {
    FormView& v = ensureView(form);
    QPointer<FormWindow> w = v.window();
    w->closingByCode = false;
    if (w->windowModality() != Qt::ApplicationModal) {
        w->hide();
        w->setWindowModality(Qt::ApplicationModal);
    }
    v.syncFocus();
    typedAhead().opening(w);
    // Outlives the focus given back, so that keys typed after the close wait for it.
    TypedAhead::Running keysFollow(typedAhead(), w);
    ModalRun run(v.windowBeneath() ? v.windowBeneath() : windowBeneath(*w, w->parentWidget()));
    // exec() returns when dismiss() ends the dialog; the model decides.
    while (w && form.isLoaded() && form.visible()) {
        w->exec();
        if (w && w->isVisible()) break;
    }
}

void Renderer::dismiss(forms::Form& form) {
    FormView* v = viewOf(form);
    if (!v) return;
    if (FormWindow* w = v->window()) {
        w->closingByCode = true;
        if (w->isModal() || w->windowModality() != Qt::NonModal) {
            w->done(0);
            if (typedAhead_) typedAhead_->closed(w);
        }
        // An unloaded form's window is closed, so that the program ends
        // with its last window; a hidden one may come back.
        if (!form.isLoaded()) w->close();
        else w->hide();
    }
    if (!form.isLoaded()) retire(form);
}

void Renderer::retire(const forms::Form& form) {
    auto it = forms_.find(&form);
    if (it == forms_.end()) return;
    FormView* v = it->second.release();
    forms_.erase(it);
    v->detach();  // deletes itself once the current event is over
}

}  // namespace qtui
