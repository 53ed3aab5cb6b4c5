#include "platform/qt/units.h"

#include <QFontDatabase>
#include <array>
#include <cctype>
#include <cmath>

namespace qtui {

int Units::px(int twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }

int Units::twips(int px) const { return static_cast<int>(std::lround(px * 1440.0 / dpi_)); }

QRect Units::rect(int left, int top, int width, int height) const {
    return QRect(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

namespace {

// The classic desktop scheme, by system colour index (RGB).
constexpr std::array<unsigned, 25> kSystemColors = {
    0xD4D0C8,  //  0 scroll bar
    0x3A6EA5,  //  1 desktop
    0x0A246A,  //  2 active title
    0x808080,  //  3 inactive title
    0xD4D0C8,  //  4 menu bar
    0xFFFFFF,  //  5 window background
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 title text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlighted text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive title text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 button dark shadow
    0xD4D0C8,  // 22 button light
    0x000000,  // 23 tool-tip text
    0xFFFFE1,  // 24 tool-tip background
};

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

QColor toQColor(forms::Color c) {
    if (c & 0x80000000u) {
        unsigned index = c & 0xFFu;
        unsigned rgb = index < kSystemColors.size() ? kSystemColors[index] : 0xD4D0C8;
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString fontFamily(const std::string& name) {
    const std::string n = lower(name);
    // The forms were laid out for a narrow dialog font; the desktop's default
    // sans is wider and would cut captions, so a font of the narrow metrics
    // is used when it is installed.
    if (n == "ms sans serif" || n == "microsoft sans serif" || n == "tahoma" || n.empty()) {
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
            return QStringLiteral("Liberation Sans");
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    // Likewise the serif font: the desktop's default serif is far wider.
    if (n == "ms serif") {
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Serif")))
            return QStringLiteral("Liberation Serif");
        return QStringLiteral("Serif");
    }
    if (n == "courier new" || n == "courier") return QStringLiteral("Liberation Mono");
    if (n == "arial") return QStringLiteral("Liberation Sans");
    if (n == "times new roman") return QStringLiteral("Liberation Serif");
    return qs(name);
}

QFont toQFont(const forms::Font& f) {
    QFont font(fontFamily(f.name));
    const std::string n = lower(f.name);
    if (n == "ms serif") font.setStyleHint(QFont::Serif);
    else if (n == "courier new" || n == "courier") font.setStyleHint(QFont::Monospace);
    else font.setStyleHint(QFont::SansSerif);
    if (f.size > 0) font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace qtui
