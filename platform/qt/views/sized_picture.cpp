#include "platform/qt/views/sized_picture.h"

#include <QImageReader>

namespace qtui {

SizedPicture::~SizedPicture() {
    if (pending_.valid()) pending_.wait();
}

QImage SizedPicture::read(const QString& path, QSize size) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    // The reader draws a vector picture straight at this size, sharp; a
    // bitmap is scaled as it is read.
    if (!size.isEmpty()) reader.setScaledSize(size);
    return reader.read();
}

void SizedPicture::prepare(const QString& path, QSize size) {
    if (read_ && path == path_ && size == size_) return;
    if (pending_.valid() && path == pendingPath_ && size == pendingSize_) return;
    if (path.isEmpty()) return;
    // A reading of an earlier size or file is let finish and dropped.
    if (pending_.valid()) pending_.wait();
    pendingPath_ = path;
    pendingSize_ = size;
    pending_ = std::async(std::launch::async, &SizedPicture::read, path, size);
}

const QPixmap& SizedPicture::at(const QString& path, QSize size) {
    if (read_ && path == path_ && size == size_) return pixmap_;
    QImage image;
    if (pending_.valid() && path == pendingPath_ && size == pendingSize_) image = pending_.get();
    else image = read(path, size);
    read_ = true;
    path_ = path;
    size_ = size;
    pixmap_ = QPixmap::fromImage(image);
    return pixmap_;
}

}  // namespace qtui
