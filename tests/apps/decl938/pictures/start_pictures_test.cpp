// The pictures the main window shows at start-up and the About window's
// banner carry their lettering as outlines: drawing them loads no font, and
// the lettering still shows, whole.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <ostream>

#include "tests/support/qt_test_app.h"

namespace {

QImage draw(const QString& path, QSize size) {
    QImageReader reader(path);
    reader.setScaledSize(size);
    return reader.read();
}

// Pixels of `r` within `tolerance` of `colour` in each channel.
int pixelsNear(const QImage& image, QRect r, QColor colour, int tolerance) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor got = image.pixelColor(x, y);
            if (std::abs(got.red() - colour.red()) <= tolerance &&
                std::abs(got.green() - colour.green()) <= tolerance &&
                std::abs(got.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

struct Lettering {
    const char* file;
    QSize size;
    QRect where;    // the lettering's box at that size
    QColor colour;  // of the lettering
    int tolerance;
    int atLeast;    // pixels of that colour in the box
};

// The background's "938" (dark red) and "Renta Anual 2000" (dark blue); the
// toolbar's "N°" (dark red) and "?" (white on blue).
const Lettering kLettering[] = {
    {"fondo.svg", {640, 393}, {250, 105, 140, 65}, QColor(0x80, 0, 0), 24, 1500},
    {"fondo.svg", {640, 393}, {210, 185, 220, 25}, QColor(0, 0, 0x80), 24, 600},
    {"orden.svg", {48, 48}, {14, 18, 22, 16}, QColor(0x80, 0, 0), 40, 20},
    {"ayuda.svg", {48, 48}, {16, 12, 16, 22}, QColor(0xff, 0xff, 0xff), 40, 20},
    // The About banner's "938", white.
    {"acercade.svg", {285, 67}, {205, 20, 50, 25}, QColor(0xff, 0xff, 0xff), 40, 150},
};

void PrintTo(const Lettering& l, std::ostream* os) { *os << l.file; }

class StartPictures : public ::testing::TestWithParam<Lettering> {
protected:
    void SetUp() override { qttest::app(); }
};

TEST_P(StartPictures, LetteringIsDrawnFromOutlinesWithoutAFont) {
    const Lettering& l = GetParam();
    const QString path = QStringLiteral(":/decl938/") + QLatin1String(l.file);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << l.file;
    EXPECT_FALSE(file.readAll().contains("<text")) << l.file;

    const QImage image = draw(path, l.size);
    ASSERT_EQ(image.size(), l.size) << l.file;
    EXPECT_GE(pixelsNear(image, l.where, l.colour, l.tolerance), l.atLeast) << l.file;
}

INSTANTIATE_TEST_SUITE_P(Pictures, StartPictures, ::testing::ValuesIn(kLettering));

// The banner's title ends clear of its right edge: its last figure is not
// cut off.
TEST(AboutBanner, ShowsItsWholeTitle) {
    qttest::app();
    const QImage image = draw(QStringLiteral(":/decl938/acercade.svg"), {285, 67});
    ASSERT_EQ(image.size(), QSize(285, 67));
    EXPECT_EQ(pixelsNear(image, {265, 0, 20, 67}, QColor(0xff, 0xff, 0xff), 80), 0);
}

}  // namespace
