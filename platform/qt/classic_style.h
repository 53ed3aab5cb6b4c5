#pragma once
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <vector>

namespace qtui {

// The desktop style with the classic geometry of two controls whose text
// the forms were laid out around: a frame's caption stands on its border
// line at the top (the style would put it above the border, pushing the
// border into the controls under it), and a combo box's arrow is the
// classic 16 pixels wide, leaving its field the room the design gave it.
// A combo box's choice is clipped where its arrow begins, a focused list
// shows its choice selected, and the dropped list is a plain list whose
// items are clipped at its edge (the style's menu-like list would shorten
// them with "…").
// Its combo boxes, scroll bars and buttons are drawn with one palette per
// set of colours (see sharedPalette).
class ClassicStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                     const QWidget* widget) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget) const override;

private:
    // The palette kept for `pal`'s colours. The desktop style names the
    // pictures it caches after the palette's identity, and every window
    // makes new palettes: with one palette per set of colours, a window
    // opened again finds its pictures instead of adding names that the
    // pixmap cache never gives back.
    QPalette sharedPalette(const QPalette& pal) const;
    // Draws with a copy of `opt` holding the shared palette; false when
    // `opt` is not an `Option`.
    template <class Option, class Draw>
    bool drawShared(const QStyleOption* opt, const Draw& draw) const {
        const auto* typed = qstyleoption_cast<const Option*>(opt);
        if (!typed) return false;
        Option shared(*typed);
        shared.palette = sharedPalette(typed->palette);
        draw(&shared);
        return true;
    }

    mutable std::vector<QPalette> palettes_;
};

}  // namespace qtui
