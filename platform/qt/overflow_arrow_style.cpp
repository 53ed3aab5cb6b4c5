#include "platform/qt/overflow_arrow_style.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>
#include <initializer_list>

namespace qtui {
namespace {

// The style's own pictures of the arrows, one file per size.
QIcon pngIcon(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(QLatin1String(name))
                                .arg(size),
                            "png");
        // The format is known: no plugin is asked about it.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QIcon OverflowArrowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                       const QWidget* widget) const {
    const bool rtl = option ? option->direction == Qt::RightToLeft
                            : (widget ? widget->layoutDirection() : QApplication::layoutDirection()) ==
                                  Qt::RightToLeft;
    QIcon arrows;
    if (icon == SP_ToolBarHorizontalExtensionButton)
        arrows = rtl ? pngIcon("toolbar-ext-h-rtl", {8, 16, 32}) : pngIcon("toolbar-ext-h", {8, 16, 32});
    else if (icon == SP_ToolBarVerticalExtensionButton)
        arrows = pngIcon("toolbar-ext-v", {5, 10, 20});
    // Pictures this build of the desktop style lacks are left to it.
    if (!arrows.isNull()) return arrows;
    return QProxyStyle::standardIcon(icon, option, widget);
}

void installOverflowArrowStyle() {
    QApplication::setStyle(new OverflowArrowStyle);
}

}  // namespace qtui
