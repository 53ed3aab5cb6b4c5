#pragma once
#include <string>
#include <string_view>

namespace draw {

// A font as a surface holds it; sizes in points.
struct Font {
    std::string name = "Courier New";
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Measures text in twips. The Qt layer measures with real font metrics;
// without it every font is taken as monospaced.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double textWidth(const Font& font, std::string_view text) const = 0;
    // The height of one line of text.
    virtual double textHeight(const Font& font) const = 0;
};

// Courier New's shape: each character 0.6 em wide (12 twips per point),
// a line 1.2 em high (24 twips per point). Characters are counted in UTF-8.
class MonospaceMetrics : public TextMetrics {
public:
    double textWidth(const Font& font, std::string_view text) const override;
    double textHeight(const Font& font) const override;
};

// The shared default instance.
const TextMetrics& monospaceMetrics();

// The dialog font the windows show ("MS Sans Serif" is drawn with a font of
// Arial's widths): real advance widths of the printable ASCII characters,
// accented letters as their base letter, a line 1.15 em high. Lets a
// caption be checked against its control without a window system.
class DialogFontMetrics : public TextMetrics {
public:
    double textWidth(const Font& font, std::string_view text) const override;
    double textHeight(const Font& font) const override;
};

const TextMetrics& dialogFontMetrics();

}  // namespace draw
