#include "platform/qt/views/sized_picture.h"

#include <QImageReader>
#include <QThreadPool>
#include <memory>

namespace qtui {
namespace {

// Every pixel of a 32-bit picture with alpha fully opaque.
bool isOpaque(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

}  // namespace

SizedPicture::~SizedPicture() {
    if (pending_.valid()) pending_.wait();
}

QImage SizedPicture::read(const QString& path, QSize size) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    // The reader draws a vector picture straight at this size, sharp; a
    // bitmap is scaled as it is read.
    if (!size.isEmpty()) reader.setScaledSize(size);
    QImage image = reader.read();
    // An opaque picture is kept without its alpha channel (the same bytes),
    // so that each paint copies it instead of blending it.
    if (image.hasAlphaChannel() && isOpaque(image)) image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

void SizedPicture::prepare(const QString& path, QSize size) {
    if (read_ && path == path_ && size == size_) return;
    if (pending_.valid() && path == pendingPath_ && size == pendingSize_) return;
    if (path.isEmpty()) return;
    // A reading of an earlier size or file is let finish and dropped.
    if (pending_.valid()) pending_.wait();
    pendingPath_ = path;
    pendingSize_ = size;
    // On a thread of the global pool: the drawing then keeps to that one
    // thread instead of spreading its large fills over new ones.
    auto task = std::make_shared<std::packaged_task<QImage()>>([path, size] { return read(path, size); });
    pending_ = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

const QPixmap& SizedPicture::at(const QString& path, QSize size) {
    if (read_ && path == path_ && size == size_) return pixmap_;
    QImage image;
    if (pending_.valid() && path == pendingPath_ && size == pendingSize_) image = pending_.get();
    else image = read(path, size);
    read_ = true;
    path_ = path;
    size_ = size;
    pixmap_ = QPixmap::fromImage(std::move(image));  // taken over, not copied
    return pixmap_;
}

}  // namespace qtui
