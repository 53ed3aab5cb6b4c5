#pragma once
#include <QProxyStyle>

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
};

}  // namespace qtui
