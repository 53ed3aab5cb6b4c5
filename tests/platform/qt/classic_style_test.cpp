#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QStyleOption>

#include "platform/qt/classic_style.h"
#include "tests/support/qt_test_app.h"

namespace {

QStyleOptionGroupBox optionOf(QGroupBox& box) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return opt;
}

// The caption stands on the top line, whole, and the border is drawn where
// the style says it is (not where the base style would put it, under a
// title of its own): the controls laid out below it stay clear of both.
TEST(ClassicStyle, FrameBorderRunsThroughTheCaptionLine) {
    qttest::app();
    qtui::ClassicStyle style;
    QGroupBox box;
    box.setStyle(&style);
    box.setTitle(QStringLiteral("Acogimiento a la Ley"));
    box.resize(240, 80);
    const QStyleOptionGroupBox opt = optionOf(box);
    const QRect frame = style.subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, &box);
    const QRect caption = style.subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
    const QFontMetrics fm(box.font());
    EXPECT_EQ(caption.top(), 0);
    EXPECT_GE(caption.height(), fm.height());
    EXPECT_EQ(frame.top(), caption.height() / 2);

    const QImage image = box.grab().toImage();
    const int x = box.width() - 20;  // past the caption
    ASSERT_LT(caption.right(), x);
    const QRgb background = image.pixel(x, box.height() / 2);
    // The top line is drawn on the caption's middle row...
    EXPECT_NE(image.pixel(x, frame.top()), background);
    // ...and nothing below it until the bottom line.
    for (int y = frame.top() + 2; y < frame.bottom() - 2; ++y)
        EXPECT_EQ(image.pixel(x, y), background) << "row " << y;
}

// The arrow is 16 pixels wide and the field takes the rest: 11 digits fit a
// combo 91 pixels wide (1370 twips, a RUC's width on the form).
TEST(ClassicStyle, ComboFieldHoldsElevenDigits) {
    qttest::app();
    qtui::ClassicStyle style;
    QComboBox combo;
    combo.setStyle(&style);
    combo.resize(91, 21);
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    opt.frame = true;
    const QRect arrow = style.subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, &combo);
    const QRect field = style.subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo);
    EXPECT_EQ(arrow.width(), 16);
    EXPECT_EQ(arrow.right(), combo.width() - 3);
    EXPECT_EQ(field.right() + 1, arrow.left());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    // The style draws the choice a pixel in from either side of the field.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(QStringLiteral("20100472911")), field.width() - 2);
}

}  // namespace
