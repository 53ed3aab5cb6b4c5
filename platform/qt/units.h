#pragma once
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

#include "platform/forms/types.h"

namespace qtui {

// Twips to device pixels and back: 1440 twips an inch, so 15 twips a pixel
// at 96 dots per inch.
class Units {
public:
    explicit Units(double dpi = 96.0) : dpi_(dpi) {}
    double dpi() const { return dpi_; }
    int px(int twips) const;
    int twips(int px) const;
    double twipsF(double px) const { return px * 1440.0 / dpi_; }
    QRect rect(int left, int top, int width, int height) const;

private:
    double dpi_;
};

// The original's colour values: 0x00BBGGRR, or a system colour when the
// high bit is set (0x8000000F is the button face).
QColor toQColor(forms::Color c);

// The family Qt should ask for in place of a font of the original platform:
// its sans and serif fonts to the system's, Courier New to Liberation Mono
// (the same metrics), Arial and Times New Roman to their Liberation twins.
QString fontFamily(const std::string& name);
QFont toQFont(const forms::Font& f);

// A text box's, label's or grid column's alignment; a label's text sits at
// the top, an edit field's and a cell's in the middle.
Qt::Alignment alignmentOf(forms::Alignment a, Qt::Alignment vertical = Qt::AlignVCenter);

QString qs(const std::string& s);
std::string ss(const QString& s);

}  // namespace qtui
