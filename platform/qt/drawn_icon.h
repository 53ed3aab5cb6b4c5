#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

namespace qtui {

// An icon whose picture file is drawn once at each of `sizes` (keeping its
// proportions, as Qt's vector icons are drawn) and kept as pixmaps: a
// vector picture is not parsed and drawn again at every request of the
// icon, and no icon engine has to be loaded for it. Empty when the file
// cannot be read.
QIcon drawnIcon(const QString& path, const QList<QSize>& sizes);

}  // namespace qtui
