/*
 * Checks frmVPrevia's drawing primitives one by one. sDestino chooses whether pPos, pPosVerti,
 * pCuadro and pNuevaHoja draw into a picture box or onto the printer surface, and the last
 * argument picks the picture box. strokes keeps only the Text and Line operations of a display
 * list, so that two outputs compare without their font settings.
 */
#include <string>

#include "previa_fixture.h"

namespace preview_test {
namespace {

// The calls after the font settings: what a page or the printer shows.
std::string strokes(const draw::DisplayList& d) {
    std::string out;
    for (const auto& op : d.ops())
        if (op.kind == draw::DrawOp::Kind::Text || op.kind == draw::DrawOp::Kind::Line)
            out += draw::describe(op) + "\n";
    return out;
}

TEST_F(BasePrevia, TheSameCommandUsesTheSameFacePlaceAndSizeInBothModes) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    // Page index 2 puts the preview copy in picPrevia[2]. The same calls in IMPRIMIR mode must
    // then give the same strokes and the same font on the printer.
    v.pPos(300, 2000, "TOTAL", true, 9, 2);
    v.pCuadro(150, 1950, 6000, 2220, 2);
    v.sDestino = "IMPRIMIR";
    v.pPos(300, 2000, "TOTAL", true, 9, 2);
    v.pCuadro(150, 1950, 6000, 2220, 2);
    const draw::DisplayList& page = v.picPrevia[2].drawing();
    EXPECT_EQ(strokes(page), strokes(printerSurface()));
    EXPECT_EQ(page.font(), printerSurface().font());
    EXPECT_EQ(printerSurface().font().name, "Courier new");
    EXPECT_TRUE(printerSurface().font().bold);
    EXPECT_EQ(printerSurface().font().size, 9);
}

TEST_F(BasePrevia, VerticalTextPutsOneCharacterUnderTheOther) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    // At size 8 each character is placed 190 below the one before: 1000, 1190, 1380.
    v.pPosVerti(500, 1000, "Año", false, 8, 0);
    EXPECT_EQ(strokes(v.picPrevia[0].drawing()),
              "Text 500,1000 \"A\"\nText 500,1190 \"ñ\"\nText 500,1380 \"o\"\n");
    v.pPosVerti(500, 1000, "", false, 8, 1);
    EXPECT_EQ(strokes(v.picPrevia[1].drawing()), "");
    // Past 32767 in 16 bits: the run's error, after the characters that fit.
    EXPECT_EQ(errorOf([&] { v.pPosVerti(0, 32600, "xyz", false, 8, 4); }), 6);
    EXPECT_EQ(strokes(v.picPrevia[4].drawing()), "Text 0,32600 \"x\"\n");
}

TEST_F(BasePrevia, AFrameIsExactlyItsFourSidesInOrderCornersAsGiven) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    v.pCuadro(150, 300, 6000, 840, 0);
    // Reversed corners give the same four sides in the same order, each drawn from the first
    // corner given, so every line runs the other way.
    v.pCuadro(6000, 840, 150, 300, 1);
    EXPECT_EQ(v.picPrevia[0].drawing().dump(),
              "FontName \"Courier new\"\nDrawWidth 1\n"
              "Line 150,300-150,840\nLine 6000,300-6000,840\nLine 150,300-6000,300\n"
              "Line 150,840-6000,840\n");
    EXPECT_EQ(strokes(v.picPrevia[1].drawing()),
              "Line 6000,840-6000,300\nLine 150,840-150,300\nLine 6000,840-150,840\n"
              "Line 6000,300-150,300\n");
}

TEST_F(BasePrevia, AMissingPageSkipsATextButEndsAFrame) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    // Page indices 12 and -1 lie outside picPrevia. pPos skips them silently, while pCuadro and
    // pPosVerti raise error 340.
    v.pPos(300, 300, "fuera", false, 8, 12);
    v.pPos(300, 300, "fuera", false, 8, -1);
    v.picPrevia.forEach([](int i, forms::PictureBox& p) { EXPECT_TRUE(p.drawing().empty()) << i; });
    EXPECT_EQ(errorOf([&] { v.pCuadro(1, 2, 3, 4, 12); }), 340);
    EXPECT_EQ(errorOf([&] { v.pPosVerti(1, 2, "x", false, 8, 12); }), 340);
}

TEST_F(BasePrevia, ANewPageIsThePrintersOnly) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    v.pPos(1, 1, "x", false, 8, 0);
    const std::string before = v.picPrevia[0].drawing().dump();
    // In preview mode a page break changes no picture box; only IMPRIMIR ends a printer page.
    v.pNuevaHoja();
    EXPECT_EQ(v.picPrevia[0].drawing().dump(), before);
    EXPECT_TRUE(v.picPrevia[1].drawing().empty());
    EXPECT_TRUE(printerSurface().empty());
    v.sDestino = "IMPRIMIR";
    v.pNuevaHoja();
    EXPECT_EQ(printerSurface().pagesEnded(), 1);
    // Any mode other than "IMPRIMIR" draws on the printer but starts no page.
    v.sDestino = "imprimir";
    v.pNuevaHoja();
    v.pPos(1, 1, "y", false, 8, 0);
    EXPECT_EQ(printerSurface().pagesEnded(), 1);
    EXPECT_NE(printerSurface().dump().find("Text 1,1 \"y\""), std::string::npos);
}

TEST_F(BasePrevia, EveryTextSetsItsWeightAfresh) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    v.pPos(1, 1, "negrita", true, 8, 0);
    v.pPos(1, 300, "normal", false, 8, 0);
    // The weight is not carried over, so a bold text followed by a normal one leaves the font not
    // bold.
    EXPECT_FALSE(v.picPrevia[0].drawing().font().bold);
}

TEST_F(BasePrevia, ATextOnAFailingPrinterIsSkippedStepByStep) {
    auto& v = openPreview();
    v.sDestino = "IMPRIMIR";
    // With the printer failing with 484, pPos swallows the error while pCuadro and pNuevaHoja
    // raise it. pPos also skips a surface failing with 482, and nothing gets drawn.
    platform.failPrinter(484);
    v.pPos(1, 1, "x", false, 8, 0);  // no error
    EXPECT_EQ(errorOf([&] { v.pCuadro(1, 2, 3, 4, 0); }), 484);
    EXPECT_EQ(errorOf([&] { v.pNuevaHoja(); }), 484);
    platform.failPrinter(0);
    printerSurface().failWith(482);
    v.pPos(1, 1, "x", false, 8, 0);
    printerSurface().failWith(0);
    EXPECT_TRUE(printerSurface().empty());
}

}  // namespace
}  // namespace preview_test
