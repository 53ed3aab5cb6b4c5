#pragma once
#include <QPoint>
#include <QWidget>

namespace qttest {

// A point of a form's client area with no control over it ({-1, -1} when
// controls cover it all), where a click reaches the form itself.
inline QPoint bareBackground(QWidget& client) {
    for (int y = 2; y < client.height(); y += 4)
        for (int x = 2; x < client.width(); x += 4)
            if (!client.childAt(x, y)) return {x, y};
    return {-1, -1};
}

}  // namespace qttest
