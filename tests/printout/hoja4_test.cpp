// Page 4 as the spool file and the pages hold it: the whole page of a
// registered declaration against its reviewed golden file, an empty
// declaration, preview against print, a sent declaration.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "hoja4_fixture.h"
#include "platform/draw/display_list.h"

namespace preview_test {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(DECL_SOURCE_DIR) / "tests/printout/golden/hoja4_registrada.PRN";

std::string readBytes(const std::filesystem::path& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Hoja4 : public BaseHoja4 {};

// The golden file was written by the program and reviewed against the page's
// tables; the lines worked out from those tables by hand are the second
// witness: AnchorLinesOfTheRegisteredPage below and page_anchors_test.cpp.
TEST_F(Hoja4, RegisteredDeclarationMatchesTheGoldenPage) {
    registered();
    const std::vector<std::string> page = printedBytes();
    std::string obtained;
    for (const auto& l : page) obtained += l + "\r\n";
    const std::string expectedText = readBytes(kGolden);
    if (obtained != expectedText) {
        // Left beside the test program for a line-by-line comparison.
        std::ofstream("hoja4_registrada.PRN.obtenido", std::ios::binary) << obtained;
    }
    EXPECT_EQ(obtained, expectedText) << "page written to hoja4_registrada.PRN.obtenido";
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(Hoja4, AnchorLinesOfTheRegisteredPage) {
    registered();
    const std::vector<std::string> l = printPages();
    ASSERT_EQ(l.size(), 244u);
    EXPECT_EQ(l[0], "pNuevaHoja");
    EXPECT_EQ(l[1], "pPos|300|350|5.-  IDENTIFICACION|TRUE|9|3|");
    EXPECT_EQ(l[2], "pCuadro|150|300|11000|570|3|");
    EXPECT_EQ(textAt(l, 300, 1160), "Fecha de Presentación del formulario 4713 ");
    EXPECT_EQ(textAt(l, 8550, 1160), "200");
    EXPECT_EQ(textAt(l, 9000, 1160), "      15/03/2001");
    EXPECT_EQ(textAt(l, 9000, 1700), "DECRETO LEGISLATIVO 885 ART. 2");   // longer than 16: whole
    EXPECT_EQ(textAt(l, 300, 7100), "Monto de Activos Fijos al 31/12/2000 ubicados en la Amazonía");
    EXPECT_EQ(textAt(l, 9000, 7100), "          125000");
    EXPECT_EQ(textAt(l, 6700, 5210), "  ALBA - PROVINCIA DE LAS CUATRO - SOLÉN");

    const auto title6 = std::find(l.begin(), l.end(),
                                   "pPos|300|7370|6.-  INFORMACION COMPLEMENTARIA|TRUE|9|3|");
    ASSERT_NE(title6, l.end());
    EXPECT_EQ(title6 - l.begin(), 112);   // section 5 is 112 commands
    EXPECT_EQ(*(title6 + 1), "pCuadro|150|7320|11000|7590|3|");
    EXPECT_NE(std::find(l.begin(), l.end(), "pCuadro|150|11100|11000|11640|3|"), l.end());
    EXPECT_EQ(l.back(), "pCuadro|8900|14070|11000|14340|3|");

    EXPECT_EQ(textAt(l, 8950, complementaryRow(4)), "   QUISPE MAMANI");     // box 815
    EXPECT_EQ(textAt(l, 8950, complementaryRow(13)), "     TORRES VEGA");     // box 817
    EXPECT_EQ(textAt(l, 8950, complementaryRow(14)), "    MIGUEL ÁNGEL");     // box 818
    EXPECT_EQ(textAt(l, 9000, complementaryRow(6)), blanks(14) + "07");
    EXPECT_EQ(textAt(l, 9000, complementaryRow(17)), blanks(15) + "0");
    EXPECT_EQ(textAt(l, 9000, complementaryRow(18)), blanks(12) + "(250)");
    EXPECT_EQ(textAt(l, 9000, complementaryRow(19)), blanks(11) + "1,500");
    EXPECT_EQ(textAt(l, 6500, complementaryRow(18)), "     20100000101");
    EXPECT_EQ(textAt(l, 9000, complementaryRow(26)), blanks(9) + "1234567");

    // The page run went on to page 5.
    EXPECT_EQ(allLines().back(), "pPos|300|350|HOJA 5|False|8|4|");
}

TEST_F(Hoja4, ZoneCodeKeepsTwoDigitsAtLeast) {
    const struct {
        const char* boxValue;
        const char* cell;
    } testCases[] = {{"7", "07"}, {"15", "15"}, {"", ""}, {"A1", "A1"}};
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.boxValue);
        previewWindow.reset();
        clearDet();
        det("209", c.boxValue);
        const auto l = printPages();
        const std::string cell = c.cell;
        EXPECT_EQ(textAt(l, 9000, complementaryRow(6)), blanks(16 - int(cell.size())) + cell);
    }
}

// Without any row the page keeps every line; only the value cells change,
// each to blanks or to its rule's answer for "nothing stored".
TEST_F(Hoja4, EmptyDeclarationKeepsEveryLine) {
    const std::vector<std::string> golden = LinesCrLf(readBytes(kGolden));
    const std::vector<std::string> l = printedBytes();
    ASSERT_EQ(l.size(), 244u);
    ASSERT_EQ(golden.size(), 244u);
    const std::set<std::string> cells = {"9000", "8950", "6500", "6700"};
    const std::set<int> no = {2, 4, 7, 10};
    for (std::size_t i = 0; i < l.size(); ++i) {
        const auto c = SpoolFields(l[i]);
        const auto g = SpoolFields(golden[i]);
        ASSERT_EQ(c.size(), g.size()) << l[i];
        const bool isCell = c[0] == "pPos" && cells.count(c[1]);
        for (std::size_t j = 0; j < c.size(); ++j) {
            if (!(isCell && j == 3)) {
                EXPECT_EQ(c[j], g[j]) << "line " << i;
            }
        }
        if (!isCell) continue;
        const int y = std::stoi(c[2]);
        std::string expectedText = blanks(16);
        if (c[1] == "6700") expectedText = blanks(40);
        for (int k : no) {
            if (y == identificationRow(k)) expectedText = blanks(14) + "NO";
        }
        if (y == identificationRow(9)) expectedText = "  NO DOMICILIADO";
        EXPECT_EQ(c[3], expectedText) << l[i];
    }
}

// The texts and lines drawn, in order (the font steps come in another
// order on the printer than on a preview page).
std::vector<draw::DrawOp> strokes(const std::vector<draw::DrawOp>& ops) {
    std::vector<draw::DrawOp> out;
    for (const auto& op : ops)
        if (op.kind == draw::DrawOp::Kind::Text || op.kind == draw::DrawOp::Kind::Line ||
            op.kind == draw::DrawOp::Kind::FontBold || op.kind == draw::DrawOp::Kind::Box)
            out.push_back(op);
    return out;
}

TEST_F(Hoja4, PreviewPageFourIsThePrintedPageFour) {
    registered();
    auto& v = openPreview(standInPages());
    v.iTamaLetra = 8;
    v.sDestino = "Picprevia";
    v.pCargar();
    ASSERT_TRUE(platform.messages().empty());
    const auto preview = strokes(v.picPrevia[3].drawing().ops());

    printPages();
    std::vector<draw::DrawOp> page4;
    int pages = 0;
    for (const auto& op : printerSurface().ops()) {
        if (op.kind == draw::DrawOp::Kind::NewPage)
            ++pages;
        else if (pages == 3)
            page4.push_back(op);
    }
    const auto printed = strokes(page4);
    // 122 texts and the four lines of each of 121 frames.
    EXPECT_EQ(std::count_if(preview.begin(), preview.end(),
                            [](const draw::DrawOp& o) { return o.kind == draw::DrawOp::Kind::Text; }),
              122);
    EXPECT_EQ(preview, printed);
}

TEST_F(Hoja4, SentDeclarationPrintsTheSameLines) {
    registered();
    const auto registeredLines = printedBytes();
    clearDet();
    // Another sent copy of other values must not be read.
    db::Transaction tx(base());
    hcab("1", "100");
    hcab("2", "200");
    for (const auto& [boxNumber, boxValue] : completeDeclaration()) {
        hdet("1", boxNumber, "9");
        hdet("2", boxNumber, boxValue);
    }
    tx.commit();
    previewWindow.reset();
    openPreview(standInPages());
    makeSent("2");
    EXPECT_EQ(printedBytes(), registeredLines);
}

// The box-200 date is the one value that can stop the run: the row keeps
// its label and number, then nothing of the page or after it is drawn.
TEST_F(Hoja4, Box200Date) {
    const struct {
        const char* boxValue;
        const char* cell;
    } testCases[] = {{"", "                "}, {"20010315", "      15/03/2001"},
                 {"20000229", "      29/02/2000"}};
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.boxValue);
        previewWindow.reset();
        clearDet();
        det("200", c.boxValue);
        const auto l = printPages();
        EXPECT_EQ(l.size(), 244u);
        EXPECT_EQ(textAt(l, 9000, 1160), c.cell);
    }
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(Hoja4, Box200NoCalendarDateEndsTheRun) {
    for (const char* boxValue : {"20011345", "20010229"}) {
        SCOPED_TRACE(boxValue);
        previewWindow.reset();
        clearDet();
        det("200", boxValue);
        platform.clearMessages();
        const auto l = printPages();
        ASSERT_EQ(l.size(), 13u);
        EXPECT_EQ(l[9], "pPos|300|1160|Fecha de Presentación del formulario 4713 |False|8|3|");
        EXPECT_EQ(l[12], "pCuadro|8500|1110|8900|1380|3|");
        EXPECT_EQ(allLines().back(), "pCuadro|8500|1110|8900|1380|3|");        // no page 5
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.lastMessage().prompt, vb::DescribeError(vb::RuntimeError(13)));
        EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    }
}

}  // namespace
}  // namespace preview_test
