#pragma once
#include <QProxyStyle>

namespace qtui {

// The desktop style as it is, but for the arrows of a toolbar's overflow
// button: the same pictures, read as the PNG files they are. The desktop
// style reads them without naming their format, which makes the image
// reader load every image plugin installed (GIF, ICO, JPEG...) to ask each
// whether it knows the format, while every toolbar is made.
class OverflowArrowStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes it the application's style; before any window is made.
void installOverflowArrowStyle();

}  // namespace qtui
