// The annex pages: the box-103, 105 and 150 assistants' rows and the
// box-128 monthly payments, as spool lines, screen pages and failures.
#include "printout/reporte_anexos.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"
#include "previa_fixture.h"

namespace preview_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// The driver's page table with the real annex pages and stand-ins that
// only end the declaration's pages at `lastPage`.
printout::ReportPages pagesWithAnnexes(int lastPage) {
    printout::ReportPages p;
    p.pHoja1 = [](printout::PageOutput& v, printout::PrintJob&) { v.pImpritext(cmd::Cabecera(4)); };
    p.pHoja5 = [lastPage](printout::PageOutput&, printout::PrintJob& job) { job.iUltimaHoja = static_cast<int16_t>(lastPage); };
    p.ReporteAnexos1 = printout::ReporteAnexos1;
    p.ReporteAnexos = printout::ReporteAnexos;
    return p;
}

// The golden file's bytes. With DECL_WRITE_GOLDEN set the run writes
// `actual` there first (to be reviewed line by line before committing).
std::string golden(const std::string& nameText, const std::string& actual) {
    const std::string filePath = std::string(DECL_SOURCE_DIR) + "/tests/printout/golden/" + nameText;
    if (std::getenv("DECL_WRITE_GOLDEN")) std::ofstream(filePath, std::ios::binary) << actual;
    std::ifstream in(filePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AnnexPages : public BasePrevia {
protected:
    // A box-128 month row; "" for a Null column.
    void addMonth(const std::string& perPag, const std::string& saluti, const std::string& compen,
             const std::string& otrcre, const std::string& paymentR, const std::string& factor,
             const std::string& typeCode = "4", const std::string& correl = "") {
        auto orNull = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
        const db::Params commonParams{kRuc, perPag, orNull(saluti), orNull(compen), orNull(otrcre),
                                 orNull(paymentR), typeCode, orNull(factor)};
        if (correl.empty()) {
            base().execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag,"
                           " saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero)"
                           " VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, ?, 'X')",
                           commonParams);
        } else {
            db::Params p = commonParams;
            p.insert(p.begin() + 1, correl);
            base().execute("INSERT INTO HACTA (doc_id_d, CORREL, Tip_doc_d, periodo, Formulario,"
                           " per_pag, saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero)"
                           " VALUES (?, ?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, ?, 'X')",
                           p);
        }
    }

    // Prints with annexes and answers the spool file's lines after its header.
    std::vector<std::string> printPages(int lastPage = 4) {
        auto& v = openPreview(pagesWithAnnexes(lastPage), true);
        if (!correl.empty()) makeSent(correl);
        v.pImprimir();
        // What the run wrote: a failed run keeps no file.
        if (lastWritten().empty()) return {};
        std::vector<std::string> lines = linesOf(writtenBytes(lastWritten()));
        lines.erase(lines.begin(), lines.begin() + 3);
        return lines;
    }

    // The line that draws a text at (x, y) on page `page`, "" when none.
    static std::string textAt(const std::vector<std::string>& lines, int x, int y, int page) {
        const std::string start = "pPos|" + std::to_string(x) + "|" + std::to_string(y) + "|";
        const std::string suffix = "|" + std::to_string(page) + "|";
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0 && l.size() > suffix.size() &&
                l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                return l.substr(start.size(), l.find('|', start.size()) - start.size());
        return "";
    }

    // The box rows of the "full" golden: amounts of every kind in each
    // section and rows on both sides of the sections, never read.
    void fillMonths() {
        for (const auto& [boxNumber, boxValue] : std::vector<std::pair<std::string, std::string>>{
                 {"519", "777"}, {"520", "1234567"}, {"521", "-500"}, {"522", "1234.5"},
                 {"530", ""}, {"545", "999999999999"}, {"546", "1000"}, {"550", "250"},
                 {"555", "888"}})
            det(boxNumber, boxValue);
    }

    static std::vector<std::string> fieldsOfLine(const std::string& lineText) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t lineEnd; (lineEnd = lineText.find('|', from)) != std::string::npos; from = lineEnd + 1)
            out.push_back(lineText.substr(from, lineEnd - from));
        return out;
    }

    std::string correl;
};


// The golden files were written by the program and reviewed against the
// pages' tables; the lines worked out from those tables by hand are the
// second witness: the payment page's lines below, page_anchors_test.cpp
// (the sections' titles and first amount, the whole payment page) and the
// cells of the tests after this one.
TEST_F(AnnexPages, FullPrintMatchesTheGoldenLines) {
    fillMonths();
    addMonth("200001", "1000", "0", "0", "500", "1.02");
    for (const char* m : {"200002", "200003", "200004"}) addMonth(m, "10", " ", " ", " ", "1.26");
    addMonth("200005", "700", " ", " ", " ", "0");
    addMonth("200006", " ", " ", " ", "-200", "1");
    addMonth("200007", " ", " ", " ", " ", "1.05");
    addMonth("200009", "5000", " ", " ", " ", "1", "3");   // another assistant's row
    addMonth("200101", " ", " ", " ", "300", "1");
    const auto lines = printPages();
    std::string spoolText;
    for (const auto& l : lines) spoolText += vb::ToWin1252(l) + "\r\n";
    EXPECT_EQ(spoolText, golden("anexos_lleno.txt", spoolText));
    EXPECT_EQ(lines.back(), "pCuadro|300|5970|11000|6240|7|");

    // The payment page on index 7: month k at 1970 + 270 (k - 1); the
    // September row of another assistant shows as a month without a row;
    // the grand total is 1530 + 3 * 13 + 0 - 200 + 0 + 300.
    for (const char* line : {
             "pPos|350|890|IV.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del "
             "Ejercicio)|TRUE|8|7|",
             "pCuadro|300|1380|11000|1920|7|",
             "pPos|9500|1970|         1,530|False|8|7|",
             "pPos|6250|3320|          -200|False|8|7|",
             "pPos|400|4130|09-2000|False|8|7|",
             "pPos|1300|4130|              |False|8|7|",
             "pPos|7900|4130|             0|False|8|7|",
             "pPos|9500|5210|           300|False|8|7|",
             "pCuadro|300|5160|11000|5430|7|",
             "pPos|9000|6020|              1,669|TRUE|8|7|",
         })
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
            << "no line " << line;
}

TEST_F(AnnexPages, EmptyDeclarationDrawsBothPagesWithBlankCellsAndNoPaymentPage) {
    const auto lines = printPages();
    std::string spoolText;
    for (const auto& l : lines) spoolText += vb::ToWin1252(l) + "\r\n";
    EXPECT_EQ(spoolText, golden("anexos_vacio.txt", spoolText));
    // The driver's second page break is the last command written.
    EXPECT_EQ(lines.back(), "pNuevaHoja");
    EXPECT_EQ(textAt(lines, 9000, 5210, 6), "               0");
    EXPECT_EQ(textAt(lines, 9000, 620, 5), std::string(16, ' '));
}

TEST_F(AnnexPages, AmountCellsAndTotalsOfSectionOne) {
    struct PaymentCase {
        const char* boxNumber;
        const char* boxValue;
        int y;   // the row's text line on the first annex page
        const char* cell;
    };
    const PaymentCase testCases[] = {
        {"520", "1234", 620, "           1,234"},     {"521", "-1234", 1160, "          -1,234"},
        {"522", "1234567", 1970, "       1,234,567"},  {"523", "1234.5", 2510, "           1,235"},
        {"524", "", 3050, "                "},         {"525", "abc", 3860, "             abc"},
        {"526", "999999999999", 4670, " 999,999,999,999"},
    };
    for (const auto& c : testCases) det(c.boxNumber, c.boxValue);
    // Two rows of box 527 that VAL reads alike: the later is shown, both add.
    det("527", "100");
    det("527 ", "40");
    const auto lines = printPages();
    for (const auto& c : testCases)
        EXPECT_EQ(textAt(lines, 9000, c.y, 5), c.cell) << "box " << c.boxNumber;
    EXPECT_EQ(textAt(lines, 9000, 5210, 5), "              40");
    // 1234 - 1234 + 1234567 + 1235 + 0 + 0 + 999999999999 + 140
    EXPECT_EQ(textAt(lines, 9000, 5210, 6), "1,000,001,235,941");
}

TEST_F(AnnexPages, PaymentMonthsAndTheirUpdatedTotals) {
    addMonth("200001", "1000", "0", "0", "500", "1.02");
    for (const char* m : {"200002", "200003", "200004"}) addMonth(m, "10", " ", " ", " ", "1.26");
    addMonth("200005", "100", " ", " ", " ", "1.005");
    addMonth("200006", "", "", "", "", "");  // Null columns: blanks and no factor
    addMonth("200102", "1234567", " ", " ", " ", "1");
    const auto lines = printPages();
    struct BoxRow {
        int k;
        const char* saluti;
        const char* total;
        const char* updated;
    };
    const BoxRow rowList[] = {
        {1, "         1,000", "         1,500", "         1,530"},
        {2, "            10", "            10", "            13"},
        {5, "           100", "           100", "           101"},
        {6, "              ", "             0", "             0"},
        {8, "              ", "             0", "             0"},   // no row
        {14, "     1,234,567", "     1,234,567", "     1,234,567"},
    };
    for (const auto& f : rowList) {
        const int y = 1970 + 270 * (f.k - 1);
        EXPECT_EQ(textAt(lines, 1300, y, 7), f.saluti) << "month " << f.k;
        EXPECT_EQ(textAt(lines, 7900, y, 7), f.total) << "month " << f.k;
        EXPECT_EQ(textAt(lines, 9500, y, 7), f.updated) << "month " << f.k;
    }
    EXPECT_EQ(textAt(lines, 400, 1970 + 270 * 13, 7), "02-2001");
    // 1530 + 3 x 13 (not the 38 of rounding 37.8) + 101 + 1234567
    EXPECT_EQ(textAt(lines, 9000, 6020, 7), "          1,236,237");
    EXPECT_EQ(textAt(lines, 4650, 6020, 7), "TOTAL IMPORTE ACTUALIZADO");
}

TEST_F(AnnexPages, ANegativeGrandTotalShowsZero) {
    addMonth("200001", " ", " ", " ", "-200", "1");
    const auto lines = printPages();
    EXPECT_EQ(textAt(lines, 9500, 1970, 7), "          -200");
    EXPECT_EQ(textAt(lines, 9000, 6020, 7), "                  0");
}

TEST_F(AnnexPages, OnlyTheExactSelectorDrawsThePaymentPage) {
    addMonth("200001", "1000", " ", " ", " ", "1");
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    v.iUltimaHoja = 4;
    for (const char* x : {"", "128 ", "0128", "12"}) {
        state().gSQL = "antes";
        printout::ReporteAnexos(v, v.job(), x);
        EXPECT_EQ(state().gSQL, "antes") << '"' << x << '"';
        EXPECT_TRUE(v.picPrevia[7].drawing().empty()) << '"' << x << '"';
    }
    printout::ReporteAnexos(v, v.job(), "128");
    EXPECT_FALSE(v.picPrevia[7].drawing().empty());
    EXPECT_NE(state().gSQL.find("ACTA"), std::string::npos);
}

TEST_F(AnnexPages, ASentDeclarationReadsOnlyItsOwnSending) {
    det("520", "5");
    hdet("7", "520", "70");
    hdet("8", "520", "80");
    hdet("7", "553", "17");
    addMonth("200001", "1", " ", " ", " ", "1");
    addMonth("200001", "700", " ", " ", " ", "1", "4", "7");
    addMonth("200001", "800", " ", " ", " ", "1", "4", "8");
    correl = "7";
    const auto lines = printPages();
    EXPECT_EQ(textAt(lines, 9000, 620, 5), "              70");
    EXPECT_EQ(textAt(lines, 9000, 12230, 6), "              17");
    EXPECT_EQ(textAt(lines, 1300, 1970, 7), "           700");
}

TEST_F(AnnexPages, ARucWithBlanksFindsTheSectionsButNotTheMonths) {
    det("546", "1000");
    addMonth("200001", "1000", " ", " ", " ", "1");
    auto& v = openPreview(pagesWithAnnexes(4), true);
    v.sRuc = " " + kRuc + " ";
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    v.iUltimaHoja = 4;
    printout::ReporteAnexos1(v, v.job());
    printout::ReporteAnexos(v, v.job(), "128");
    const auto textList = [&](int page) {
        std::map<std::pair<double, double>, std::string> out;
        for (const auto& op : v.picPrevia[page].drawing().ops())
            if (op.kind == draw::DrawOp::Kind::Text) out[{op.x1, op.y1}] = op.text;
        return out;
    };
    EXPECT_EQ((textList(6)[{9000, 6020}]), "           1,000");
    EXPECT_EQ((textList(7)[{1300, 1970}]), std::string(14, ' '));
}

TEST_F(AnnexPages, PagesFollowTheLastDeclarationPage) {
    const auto lines = printPages(8);
    // Row 19's last frame, then the section's own break, then row 20 at the top.
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "pCuadro|8900|12720|11000|13530|9|") ++i;
    ASSERT_LT(i + 2, lines.size());
    EXPECT_EQ(lines[i + 1], "pNuevaHoja");
    EXPECT_EQ(lines[i + 2].rfind("pPos|300|350|Exceso de remuneraciones", 0), 0u);
    EXPECT_TRUE(vb::Right(lines[i + 2], 3) == "10|");
    EXPECT_EQ(textAt(lines, 300, 13310, 10), "TOTAL CASILLA 150");
    EXPECT_EQ(lines.back(), "pNuevaHoja");    // no box-128 rows: nothing on index 11
}

TEST_F(AnnexPages, ANullAmountEndsTheRunBeforeAnyAnnexLine) {
    det("520", "10");
    det("530", db::Value());
    addMonth("200001", "1000", " ", " ", " ", "1");
    const auto lines = printPages();
    // The driver's break, then nothing of the annex: section I reads first.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "pNuevaHoja");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fin"), 0);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Uso no válido de Null");
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
}

TEST_F(AnnexPages, ThePreviewDrawsWhatTheSpoolLinesSay) {
    fillMonths();
    addMonth("200001", "1000", "0", "0", "500", "1.02");
    const auto lines = printPages();
    auto& v = openPreview(pagesWithAnnexes(4), true);
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    v.pCargar();
    for (int page = 5; page <= 7; ++page) {
        std::vector<std::string> expectedText;
        int frames = 0;
        const std::string suffix = "|" + std::to_string(page) + "|";
        for (const auto& l : lines) {
            if (l.size() < suffix.size() || l.compare(l.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const auto c = fieldsOfLine(l);
            if (c[0] == "pPos")
                expectedText.push_back(c[1] + "," + c[2] + " " + c[3]);
            else
                ++frames;
        }
        std::vector<std::string> drawn;
        int linesDrawn = 0;
        for (const auto& op : v.picPrevia[page].drawing().ops()) {
            if (op.kind == draw::DrawOp::Kind::Text)
                drawn.push_back(std::to_string(static_cast<int>(op.x1)) + "," +
                                   std::to_string(static_cast<int>(op.y1)) + " " + op.text);
            if (op.kind == draw::DrawOp::Kind::Line) ++linesDrawn;
        }
        EXPECT_EQ(drawn, expectedText) << "page " << page;
        EXPECT_EQ(linesDrawn, 4 * frames) << "page " << page;
    }
}

}  // namespace
}  // namespace preview_test
