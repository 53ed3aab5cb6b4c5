#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace qtui {

// A picture file read at the size it is shown, and read again only when the
// file or that size changes: a vector picture is drawn once per size, not
// at every paint, and never before it is painted.
class SizedPicture {
public:
    // `size` empty: the picture's own size.
    const QPixmap& at(const QString& path, QSize size = {});

private:
    QString path_;
    QSize size_;
    QPixmap pixmap_;
    bool read_ = false;
};

}  // namespace qtui
