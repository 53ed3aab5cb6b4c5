#include "platform/qt/views/sized_picture.h"

#include <QImageReader>

namespace qtui {

const QPixmap& SizedPicture::at(const QString& path, QSize size) {
    if (read_ && path == path_ && size == size_) return pixmap_;
    read_ = true;
    path_ = path;
    size_ = size;
    pixmap_ = QPixmap();
    if (path.isEmpty()) return pixmap_;
    QImageReader reader(path);
    // The reader draws a vector picture straight at this size, sharp; a
    // bitmap is scaled as it is read.
    if (!size.isEmpty()) reader.setScaledSize(size);
    pixmap_ = QPixmap::fromImage(reader.read());
    return pixmap_;
}

}  // namespace qtui
