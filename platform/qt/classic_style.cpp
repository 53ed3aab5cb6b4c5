#include "platform/qt/classic_style.h"

#include <QPainter>
#include <qdrawutil.h>
#include <QRegion>
#include <QStyleOption>
#include <QWidget>

#include "platform/qt/views/focus_marks.h"

namespace qtui {
namespace {

// Where a frame's caption starts, and the blank kept either side of it in
// the border line.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPad = 2;
constexpr int kArrowWidth = 16;

QFontMetrics metricsOf(const QStyleOption& opt, const QWidget* widget) {
    return widget ? QFontMetrics(widget->font()) : opt.fontMetrics;
}

}  // namespace

QRect ClassicStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                   const QWidget* widget) const {
    if (cc == CC_GroupBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt)) {
            const QFontMetrics fm = metricsOf(*opt, widget);
            // A laid-out line is a pixel taller than the font's height.
            const int line = box->text.isEmpty() ? 0 : fm.height() + 1;
            const QRect frame = opt->rect.adjusted(0, line / 2, 0, 0);
            switch (sc) {
                case SC_GroupBoxFrame: return frame;
                case SC_GroupBoxLabel:
                    if (box->text.isEmpty()) return {};
                    return {kCaptionIndent, 0,
                            fm.size(Qt::TextShowMnemonic, box->text).width() + 2 * kCaptionPad, line};
                case SC_GroupBoxContents:
                    return frame.adjusted(2, std::max(2, line - line / 2), -2, -2);
                case SC_GroupBoxCheckBox: return {};
                default: break;
            }
        }
    }
    if (cc == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(opt)) {
            const int f = combo->frame ? 2 : 0;
            const QRect r = opt->rect;
            const QRect arrow(r.right() - f - kArrowWidth + 1, r.top() + f, kArrowWidth,
                              r.height() - 2 * f);
            switch (sc) {
                case SC_ComboBoxArrow: return arrow;
                case SC_ComboBoxEditField:
                    return {r.left() + f, r.top() + f, arrow.left() - r.left() - f, r.height() - 2 * f};
                default: break;
            }
        }
    }
    return QProxyStyle::subControlRect(cc, opt, sc, widget);
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // The list drops below the field, drawn by a list view's delegate,
    // which honours the view's choice never to shorten an item.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, opt, widget, returnData);
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                               const QWidget* widget) const {
    const auto* combo =
        element == CE_ComboBoxLabel ? qstyleoption_cast<const QStyleOptionComboBox*>(opt) : nullptr;
    if (!combo) {
        const auto draw = [&](const QStyleOption* o) {
            QProxyStyle::drawControl(element, o, p, widget);
        };
        if (element == CE_PushButton && drawShared<QStyleOptionButton>(opt, draw)) return;
        draw(opt);
        return;
    }
    // Nothing of the choice runs under the arrow.
    const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
    p->save();
    p->setClipRect(field, Qt::IntersectClip);
    if (!combo->editable && (combo->state & State_HasFocus)) {
        // A focused list shows its choice selected, inside the dotted rectangle.
        const QRect mark = field.adjusted(1, 1, -1, -1);
        p->fillRect(mark, combo->palette.brush(QPalette::Highlight));
        QStyleOptionComboBox selected(*combo);
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            selected.palette.setBrush(role, combo->palette.brush(QPalette::HighlightedText));
        p->setPen(combo->palette.color(QPalette::HighlightedText));
        QProxyStyle::drawControl(element, &selected, p, widget);
        drawDottedFocusRect(*p, mark);
    } else {
        QProxyStyle::drawControl(element, opt, p, widget);
    }
    p->restore();
}

void ClassicStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                      const QWidget* widget) const {
    const auto draw = [&](const QStyleOptionComplex* o) {
        QProxyStyle::drawComplexControl(cc, o, p, widget);
    };
    if (cc == CC_ComboBox && drawShared<QStyleOptionComboBox>(opt, draw)) return;
    if (cc == CC_ScrollBar && drawShared<QStyleOptionSlider>(opt, draw)) return;
    const auto* box = cc == CC_GroupBox ? qstyleoption_cast<const QStyleOptionGroupBox*>(opt) : nullptr;
    if (!box) {
        draw(opt);
        return;
    }
    // The border line, broken where the caption stands, then the caption.
    const QRect caption = subControlRect(cc, opt, SC_GroupBoxLabel, widget);
    // The style's own frame primitive places its border below a title of
    // its own, so the etched line is drawn here, at the frame's rectangle.
    p->save();
    if (!caption.isEmpty()) p->setClipRegion(QRegion(opt->rect).subtracted(QRegion(caption)));
    qDrawShadeRect(p, subControlRect(cc, opt, SC_GroupBoxFrame, widget), opt->palette, true, 1, 0);
    p->restore();
    if (!caption.isEmpty())
        drawItemText(p, caption.adjusted(kCaptionPad, 0, -kCaptionPad, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, opt->palette,
                     opt->state & State_Enabled, box->text, QPalette::WindowText);
}

QPalette ClassicStyle::sharedPalette(const QPalette& pal) const {
    // Few sets of colours are in use: a look along the list is enough.
    // The colour group drawn (a disabled control's, say) is the caller's.
    for (const QPalette& kept : palettes_) {
        if (kept == pal) {
            QPalette shared = kept;
            shared.setCurrentColorGroup(pal.currentColorGroup());
            return shared;
        }
    }
    palettes_.push_back(pal);
    return pal;
}

}  // namespace qtui
