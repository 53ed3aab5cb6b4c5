/*
 * Shows a Label control as a plain-text QLabel that never takes the focus. Each synced property is
 * turned into widget settings: the caption loses its access-key marks, the alignment also turns on
 * word wrap, the back style decides whether the background is filled, and the border style picks a
 * sunken panel. Other properties go to the base view.
 */
#include <QLabel>

#include "platform/forms/label.h"
#include "platform/qt/form_view.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

class LabelView : public ControlView {
public:
    LabelView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), label_(static_cast<forms::Label&>(c)), widget_(new QLabel(owner.areaFor(c))) {
        widget_->setObjectName(qs(c.name()));
        widget_->setTextFormat(Qt::PlainText);
        widget_->setFocusPolicy(Qt::NoFocus);
        watch(widget_);
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            // Doubled ampersands are parked as a \x01 character while the single ones are removed,
            // then put back; "Save && &Quit" becomes "Save \x01 Quit" and then "Save & Quit".
            case forms::Property::Caption:
                // "&&" shows one "&"; a single "&" marks an access key.
                widget_->setText(qs(label_.caption()).replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                     .remove(QLatin1Char('&'))
                                     .replace(QChar(1), QLatin1Char('&')));
                break;
            case forms::Property::Alignment:
                widget_->setAlignment(alignmentOf(label_.alignment(), Qt::AlignTop));
                // Wrap is switched on whenever the alignment is applied, so a long caption breaks
                // into lines within the label instead of running past its edge.
                widget_->setWordWrap(true);
                break;
            case forms::Property::Style: showBackStyle(); break;
            case forms::Property::BorderStyle:
                widget_->setFrameStyle(label_.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    void applyColors() override {
        ControlView::applyColors();
        // The fill choice is set again after the base colours are applied, so the back style has
        // the last word on whether the background is painted.
        showBackStyle();
    }

private:
    // An opaque label fills its back; a transparent one shows what is behind.
    void showBackStyle() { widget_->setAutoFillBackground(label_.backStyle() != 0); }


    forms::Label& label_;
    QLabel* widget_;
};

}  // namespace

std::unique_ptr<ControlView> makeLabelView(forms::Control& c, FormView& owner) {
    return std::make_unique<LabelView>(c, owner);
}

}  // namespace qtui
