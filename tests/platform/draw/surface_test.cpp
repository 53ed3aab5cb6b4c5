/*
 * Tests drawing surfaces: RecordingSurface logs each call as a text line, the Surface base keeps
 * the font and current position and lays out print, box becomes four lines where a surface has no
 * box of its own, an injected error number makes calls throw vb::RuntimeError, and DisplayList
 * records a page and replays it onto another surface.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/display_list.h"
#include "platform/draw/recording_surface.h"
#include "platform/vb/runtime_error.h"

namespace draw {
namespace {

TEST(RecordingSurface, KeepsTheExactSequenceOfCalls) {
    RecordingSurface s;
    s.setFontName("Courier new");
    s.setFontBold(true);
    s.setFontSize(8);
    s.setCurrentX(150);
    s.setCurrentY(300);
    // print draws at the current position, so the log shows it as Text 150,300.
    s.print("RUC");
    s.setDrawWidth(1);
    s.line(150, 300, 150, 840);
    s.newPage();
    s.endDoc();
    EXPECT_EQ(s.dump(),
              "FontName \"Courier new\"\n"
              "FontBold 1\n"
              "FontSize 8\n"
              "Text 150,300 \"RUC\"\n"
              "DrawWidth 1\n"
              "Line 150,300-150,840\n"
              "NewPage\n"
              "EndDoc\n");
    // Only newPage counts as an ended page; endDoc marks the document ended.
    EXPECT_EQ(s.pagesEnded(), 1);
    EXPECT_TRUE(s.documentEnded());
}

TEST(Surface, PrintMovesToTheNextLineOrAfterTheText) {
    RecordingSurface s;
    s.setFontSize(10);
    s.setCurrentX(500);
    s.setCurrentY(1000);
    s.print("ab", false);
    // At size 10 a character is 120 twips wide, so "ab" moves X from 500 to 740, and Y stays put
    // without a new line.
    EXPECT_EQ(s.currentX(), 500 + 2 * 120);  // Courier New: 12 twips a point a character
    EXPECT_EQ(s.currentY(), 1000);
    s.print("c");
    EXPECT_EQ(s.currentX(), 0);
    // A new line puts X back at 0 and moves Y down one line height, 240 at size 10.
    EXPECT_EQ(s.currentY(), 1000 + 240);
    // "Pérdida" is 7 characters but 8 bytes in UTF-8.
    EXPECT_EQ(s.textWidth("Pérdida"), 7 * 120);  // characters, not bytes
}

TEST(Surface, BoxIsFourLinesInTheOriginalOrderOnSurfacesWithoutABoxOfTheirOwn) {
    // A surface that only knows lines, as a printer driver would.
    struct Lines : Surface {
        std::string log;
        void drawText(double, double, const std::string&) override {}
        void newPage() override {}
        void endDoc() override {}
        void drawLine(double x1, double y1, double x2, double y2) override {
            log += std::to_string(int(x1)) + "," + std::to_string(int(y1)) + "-" + std::to_string(int(x2)) +
                   "," + std::to_string(int(y2)) + ";";
        }
    } s;
    // Left side, right side, top, then bottom.
    s.box(150, 300, 6000, 840);
    EXPECT_EQ(s.log, "150,300-150,840;6000,300-6000,840;150,300-6000,300;150,840-6000,840;");
}

TEST(RecordingSurface, InjectedPrinterFailureThrowsTheErrorNumber) {
    RecordingSurface s;
    s.drawText(0, 0, "antes");
    // From here every call throws with 484 and logs nothing; failWith(0) lifts the failure.
    s.failWith(484);
    try {
        s.drawText(0, 0, "x");
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 484);
    }
    EXPECT_THROW(s.newPage(), vb::RuntimeError);
    s.failWith(0);
    s.endDoc();
    EXPECT_EQ(s.dump(), "Text 0,0 \"antes\"\nEndDoc\n");
    // The newPage that threw counted no page.
    EXPECT_EQ(s.pagesEnded(), 0);
}

TEST(RecordingSurface, AJobIsCancelledEvenOnAFailingPrinter) {
    RecordingSurface s;
    s.setFontBold(true);
    s.drawText(0, 0, "parcial");
    s.failWith(482);
    // abortDoc is logged and resets the font even while the failure is set, yet later calls still
    // throw.
    s.abortDoc();
    EXPECT_EQ(s.documentsAborted(), 1);
    EXPECT_EQ(s.documentsEnded(), 0);
    EXPECT_FALSE(s.font().bold);  // the next document starts afresh
    try {
        s.newPage();
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.description, "Error de impresora");
    }
    EXPECT_EQ(s.dump(), "FontBold 1\nText 0,0 \"parcial\"\nAbortDoc\n");
}

TEST(DisplayList, ReplaysOntoAnotherSurfaceWithTheSameFontsAndPlaces) {
    DisplayList page;
    int changes = 0;
    page.onChanged = [&] { ++changes; };
    page.setFontSize(8);
    page.setFontName("Courier new");
    page.setFontBold(true);
    page.setCurrentX(100);
    page.setCurrentY(200);
    page.print("Negrita");
    page.setFontBold(false);
    page.drawText(100, 400, "Normal");
    page.box(10, 20, 30, 40);
    RecordingSurface target;
    page.replay(target);
    EXPECT_EQ(target.dump(), page.dump());
    EXPECT_TRUE(target.font().name == "Courier new" && !target.font().bold && target.font().size == 8);
    // The seven changes are both font-size and font-name calls, both font-bold calls, print,
    // drawText and box; setCurrentX and setCurrentY raise none.
    EXPECT_EQ(changes, 7);
    page.clear();
    EXPECT_TRUE(page.empty());
    // clear resets the font to the default, whose name is spelt "Courier New".
    EXPECT_EQ(page.font().name, "Courier New");  // state reset with the drawing
}

}  // namespace
}  // namespace draw
