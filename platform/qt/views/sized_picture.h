#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <future>

namespace qtui {

// A picture file read at the size it is shown, and read again only when the
// file or that size changes: a vector picture is drawn once per size, not
// at every paint. prepare() starts the reading on a thread of Qt's global
// pool as soon as the file and size are known, so that the window's first
// paint finds it done or nearly so; at() waits for it, or reads at once what
// was never prepared.
class SizedPicture {
public:
    SizedPicture() = default;
    SizedPicture(const SizedPicture&) = delete;
    SizedPicture& operator=(const SizedPicture&) = delete;
    ~SizedPicture();

    // `size` empty: the picture's own size.
    void prepare(const QString& path, QSize size = {});
    const QPixmap& at(const QString& path, QSize size = {});

private:
    static QImage read(const QString& path, QSize size);
    QString path_;
    QSize size_;
    QPixmap pixmap_;
    bool read_ = false;
    QString pendingPath_;
    QSize pendingSize_;
    std::future<QImage> pending_;
};

}  // namespace qtui
