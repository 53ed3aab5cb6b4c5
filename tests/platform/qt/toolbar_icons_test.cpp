// Toolbar pictures drawn once at the size the buttons show them, and the
// overflow arrows of a toolbar read without loading every image plugin.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/toolbar.h"
#include "platform/qt/overflow_arrow_style.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"

namespace {

// One colour filling a picture of the given size in units.
std::string writeFilled(const QTemporaryDir& dir, const char* name, int width, int height, const char* colour) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // `QString::arg` replaces every occurrence of the lowest-numbered marker, so `%1` and `%2`
    // fill both the size attributes and the viewBox.
    file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'>"
                       "<rect x='0' y='0' width='%1' height='%2' fill='%3'/></svg>")
                   .arg(width)
                   .arg(height)
                   .arg(colour)
                   .toUtf8());
    // A failed open is only recorded by `EXPECT_TRUE`, since this function returns a value; the
    // path is returned either way.
    return path.toStdString();
}

class IconsForm : public forms::Form {
public:
    IconsForm(forms::Platform& p, const std::string& square, const std::string& wide) : Form(p, "IconsForm") {
        move(0, 0, 6000, 3000);
        imgBotones.add(square, "cuadro");
        imgBotones.add(wide, "ancho");
        // The image list is attached before the buttons are added.
        tlbBotones.setImageList(&imgBotones);
        tlbBotones.move(0, 0, 6000, 420);
        tlbBotones.addButton(forms::ToolButton(1, "", "Cuadro"));
        tlbBotones.addButton(forms::ToolButton(2, "", "Ancho"));
    }
    forms::ImageList imgBotones{*this, "imgBotones"};
    forms::Toolbar tlbBotones{*this, "tlbBotones"};
};

class ToolbarIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        ASSERT_TRUE(dir.isValid());
        // The pictures are written into `dir`, which `ASSERT_TRUE` has just checked. A red 24 × 24
        // square and a blue 40 × 20 rectangle give one square and one wide case. Members are
        // destroyed in reverse order: the form first, then the platform, then the directory.
        f = std::make_unique<IconsForm>(platform, writeFilled(dir, "cuadro.svg", 24, 24, "#ff0000"),
                                        writeFilled(dir, "ancho.svg", 40, 20, "#0000ff"));
        f->show();
    }
    QToolButton* button(int index) {
        auto* bar = dynamic_cast<QToolBar*>(platform.renderer().widgetOf(f->tlbBotones));
        // Looks up a button by object name, e.g. "tlbBotones_2". Returns null if the control's
        // widget is not a `QToolBar`.
        return bar ? bar->findChild<QToolButton*>(QString("tlbBotones_%1").arg(index)) : nullptr;
    }
    QTemporaryDir dir;
    qtui::QtPlatform platform;
    std::unique_ptr<IconsForm> f;
};

TEST_F(ToolbarIconsTest, EachPictureIsDrawnOnceFittedToTheButtonsIconBox) {
    struct Case {
        int index;
        QSize own;
        QColor colour;
    };
    for (const Case& c : {Case{1, {24, 24}, Qt::red}, Case{2, {40, 20}, Qt::blue}}) {
        SCOPED_TRACE(c.index);
        QToolButton* b = button(c.index);
        ASSERT_NE(b, nullptr);
        // 345 x 330 twips less the button's margins: a box of 15 x 14.
        ASSERT_EQ(b->iconSize(), QSize(15, 14));
        // `QSize::scaled` keeps the aspect ratio in integers. 24 × 24 fits into 15 × 14 as 14 ×
        // 14. For 40 × 20, 14·40/20 = 28 exceeds 15, so the width is used: 15·20/40 = 7, giving 15
        // × 7.
        const QSize fitted = c.own.scaled(b->iconSize(), Qt::KeepAspectRatio);
        ASSERT_FALSE(b->icon().isNull());
        // One picture, already at the size shown: nothing is drawn again
        // when the button asks for it.
        EXPECT_EQ(b->icon().availableSizes(), QList<QSize>{fitted});
        const QImage shown = b->icon().pixmap(b->iconSize()).toImage();
        EXPECT_EQ(shown.size(), fitted);
        // Samples the centre of the fitted picture, e.g. (7, 7) for the square and (7, 3) for the
        // wide one.
        EXPECT_EQ(QColor(shown.pixel(fitted.width() / 2, fitted.height() / 2)), c.colour);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
}

TEST_F(ToolbarIconsTest, AButtonsChangeOfStateKeepsItsDrawnPicture) {
    // `cacheKey` identifies the icon's data, so an equal key after disabling means the button kept
    // the same drawn picture.
    const qint64 before = button(2)->icon().cacheKey();
    f->tlbBotones.setButtonEnabled(2, false);
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_EQ(button(2)->icon().cacheKey(), before);
    // Greyed by the style from the same picture.
    EXPECT_FALSE(button(2)->icon().pixmap(QSize(15, 14), QIcon::Disabled).isNull());
}

TEST(OverflowArrowStyleTest, ArrowsAreTheDesktopStylesPixelForPixel) {
    qttest::app();
    // Owned here because `QStyleFactory::create` hands back a new style.
    std::unique_ptr<QStyle> desktop(QStyleFactory::create("Fusion"));
    qtui::OverflowArrowStyle ours;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        for (QStyle::StandardPixmap arrow :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon want = desktop->standardIcon(arrow, &option);
            const QIcon got = ours.standardIcon(arrow, &option);
            ASSERT_FALSE(got.isNull());
            for (int size : {5, 8, 10, 16, 20, 32}) {
                SCOPED_TRACE(QString("direction %1 arrow %2 size %3").arg(direction).arg(arrow).arg(size).toStdString());
                // Compares every combination of direction, arrow and size pixel for pixel against
                // Fusion, including very small sizes such as 5.
                EXPECT_EQ(got.pixmap(QSize(size, size)).toImage(), want.pixmap(QSize(size, size)).toImage());
            }
        }
    }
}

bool imagePluginLoaded(const char* name) {
    // On Linux each line of this file names a mapped file, so a plugin path containing
    // "imageformats/<name>" means that plugin is loaded in this process.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(std::string("imageformats/") + name) != std::string::npos) return true;
    return false;
}

// In a process of its own: the plugins stay loaded once any test loads them.
TEST(OverflowArrowStyleDeathTest, AToolbarLoadsNoImagePlugin) {
    // The "threadsafe" style re-executes the test binary for the child, so plugins loaded by
    // earlier tests in this process are absent there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qttest::app();
            qtui::installOverflowArrowStyle();
            QToolBar bar;
            bar.show();
            std::exit(imagePluginLoaded("libqgif") || imagePluginLoaded("libqjpeg") ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
