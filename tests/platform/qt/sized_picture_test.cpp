// Pictures on a form, drawn once per size: what shows must still follow the
// control's size and its picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"

namespace {

// Two colour halves, left and right, on a picture of 4 by 2 units: scaled
// up from its own size the edge blurs, drawn at the shown size it is sharp.
std::string writeHalves(const QTemporaryDir& dir, const char* name, const char* left, const char* right) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' viewBox='0 0 4 2'>"
                       "<rect x='0' y='0' width='2' height='2' fill='%1'/>"
                       "<rect x='2' y='0' width='2' height='2' fill='%2'/></svg>")
                   .arg(left, right)
                   .toUtf8());
    return path.toStdString();
}

bool near(QRgb pixel, QColor want) {
    const QColor got(pixel);
    return std::abs(got.red() - want.red()) <= 8 && std::abs(got.green() - want.green()) <= 8 &&
           std::abs(got.blue() - want.blue()) <= 8;
}

class SizedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        ASSERT_TRUE(dir.isValid());
    }
    QWidget* widgetOf(const forms::Control& c) { return platform.renderer().widgetOf(c); }

    // The colours just left and right of the middle, on the middle row.
    void expectSharpHalves(const forms::Control& c, QSize size, QColor left, QColor right) {
        QWidget* w = widgetOf(c);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), size);
        const QImage shot = w->grab().toImage();
        const int mid = shot.width() / 2, y = shot.height() / 2;
        for (int x : {1, mid - 3}) EXPECT_TRUE(near(shot.pixel(x, y), left)) << "x " << x;
        for (int x : {mid + 3, shot.width() - 2}) EXPECT_TRUE(near(shot.pixel(x, y), right)) << "x " << x;
    }

    QTemporaryDir dir;
    qtui::QtPlatform platform;
};

TEST_F(SizedPictureTest, StretchedImageIsDrawnAtTheShownSizeAndFollowsResizeAndPicture) {
    const std::string redBlue = writeHalves(dir, "rb.svg", "#ff0000", "#0000ff");
    const std::string greenRed = writeHalves(dir, "gr.svg", "#00ff00", "#ff0000");
    forms::Form form(platform, "frmFondo");
    forms::Image img(form, "imgFondo");
    img.move(0, 0, 3000, 1500);  // 200 x 100 pixels
    img.setStretch(true);
    img.setPicture(redBlue);
    form.show();
    expectSharpHalves(img, QSize(200, 100), Qt::red, Qt::blue);

    img.move(0, 0, 6000, 1500);
    expectSharpHalves(img, QSize(400, 100), Qt::red, Qt::blue);

    img.setPicture(greenRed);
    expectSharpHalves(img, QSize(400, 100), Qt::green, Qt::red);
}

TEST_F(SizedPictureTest, TransparentPartsOfAPictureShowTheFormBehindIt) {
    // The left half transparent, the right half blue; and a wholly opaque
    // picture beside it for contrast.
    const QString path = dir.filePath("half.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' viewBox='0 0 4 2'>"
               "<rect x='2' y='0' width='2' height='2' fill='#0000ff'/></svg>");
    file.close();
    const std::string redBlue = writeHalves(dir, "rb.svg", "#ff0000", "#0000ff");
    forms::Form form(platform, "frmFondo");
    form.setBackColor(0x00FF00);  // green, as BGR
    forms::Image half(form, "imgMitad");
    half.move(0, 0, 3000, 1500);
    half.setStretch(true);
    half.setPicture(path.toStdString());
    forms::Image whole(form, "imgEntera");
    whole.move(0, 1500, 3000, 1500);
    whole.setStretch(true);
    whole.setPicture(redBlue);
    form.show();
    expectSharpHalves(half, QSize(200, 100), Qt::green, Qt::blue);
    expectSharpHalves(whole, QSize(200, 100), Qt::red, Qt::blue);
}

TEST_F(SizedPictureTest, PictureBoxShowsItsPictureAtItsOwnSizeAtEveryPaint) {
    const std::string redBlue = writeHalves(dir, "rb.svg", "#ff0000", "#0000ff");
    forms::Form form(platform, "frmFondo");
    forms::PictureBox box(form, "picFondo");
    box.move(0, 0, 3000, 1500);
    box.setPicture(redBlue);
    form.show();
    for (int paint = 0; paint < 2; ++paint) {
        const QImage shot = widgetOf(box)->grab().toImage();
        EXPECT_TRUE(near(shot.pixel(1, 1), Qt::red)) << paint;
        EXPECT_TRUE(near(shot.pixel(3, 1), Qt::blue)) << paint;
        EXPECT_FALSE(near(shot.pixel(10, 10), Qt::blue)) << paint;  // not stretched
    }
}

}  // namespace
