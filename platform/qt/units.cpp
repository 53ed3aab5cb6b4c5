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

// The classic desktop scheme, by system colour index.
constexpr forms::Color kFace = forms::kButtonFace;
constexpr forms::Color kGrey = forms::kGrayText;
constexpr forms::Color kTitle = forms::rgb(0x0A, 0x24, 0x6A);
constexpr std::array<forms::Color, 25> kSystemColors = {
    kFace,                          //  0 scroll bar
    forms::rgb(0x3A, 0x6E, 0xA5),   //  1 desktop
    kTitle,                         //  2 active title
    kGrey,                          //  3 inactive title
    kFace,                          //  4 menu bar
    forms::kWhite,                  //  5 window background
    forms::kBlack,                  //  6 window frame
    forms::kBlack,                  //  7 menu text
    forms::kBlack,                  //  8 window text
    forms::kWhite,                  //  9 title text
    kFace,                          // 10 active border
    kFace,                          // 11 inactive border
    kGrey,                          // 12 application workspace
    kTitle,                         // 13 highlight
    forms::kWhite,                  // 14 highlighted text
    kFace,                          // 15 button face
    kGrey,                          // 16 button shadow
    kGrey,                          // 17 grey text
    forms::kBlack,                  // 18 button text
    kFace,                          // 19 inactive title text
    forms::kWhite,                  // 20 button highlight
    forms::rgb(0x40, 0x40, 0x40),   // 21 button dark shadow
    kFace,                          // 22 button light
    forms::kBlack,                  // 23 tool-tip text
    forms::rgb(0xFF, 0xFF, 0xE1),   // 24 tool-tip background
};

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

QColor toQColor(forms::Color c) {
    if (c & 0x80000000u) {
        const unsigned index = c & 0xFFu;
        c = index < kSystemColors.size() ? kSystemColors[index] : kFace;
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

Qt::Alignment alignmentOf(forms::Alignment a, Qt::Alignment vertical) {
    switch (a) {
        case forms::Alignment::Right: return Qt::AlignRight | vertical;
        case forms::Alignment::Center: return Qt::AlignHCenter | vertical;
        default: return Qt::AlignLeft | vertical;
    }
}

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace qtui
