#include "platform/qt/drawn_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace qtui {

QIcon drawnIcon(const QString& path, const QList<QSize>& sizes) {
    QIcon icon;
    if (path.isEmpty()) return icon;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    for (const QSize& wanted : sizes) {
        QImageReader reader(path);
        QSize size = reader.size();
        if (!size.isValid() || wanted.isEmpty()) return {};
        // A vector picture is fitted to the wanted box, as Qt draws it; a
        // bitmap is only made smaller, never blown up.
        const bool vector = reader.format().startsWith("svg");
        if (vector || size.width() > wanted.width() || size.height() > wanted.height())
            size.scale(wanted, Qt::KeepAspectRatio);
        reader.setScaledSize(size * ratio);
        QImage image = reader.read();
        if (image.isNull()) return {};
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace qtui
