// Page 5's registers and legend over their sizes: the page breaks of the
// non-domiciled register against the window's page count, the ten years
// of losses, a legend of any length, and the failures that end the page.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hoja5_fixture.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace hoja5_test {
namespace {

using printout::frmVPrevia;

// Where the lines of a run put things.
struct PageReading {
    int newPages = 0;
    int expenses = 0;               // expenses drawn (their first line)
    int lastRowPage = -1, yLastRow = -1;
    bool totals = false;
    int totalsPage = -1, yTotals = -1;
    std::vector<std::string> sums;  // the totals' three fields
    std::vector<std::string> years; // the losses' years, as drawn
    std::vector<int> xYears;
    int secondColumnHeads = 0;
    int yExpensesTitle = -1;
    int yLossesTitle = -1;
};

PageReading readPage(const std::vector<std::string>& lines) {
    PageReading l;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto c = fieldsOfLine(lines[i]);
        if (c[0] == "pNuevaHoja") {
            ++l.newPages;
            continue;
        }
        if (c[0] != "pPos") continue;
        const int x = std::stoi(c[1]);
        const int y = std::stoi(c[2]);
        const int page = std::stoi(c[6]);
        if (x == 250 && c[3].starts_with("B")) {
            ++l.expenses;
            l.lastRowPage = page;
            l.yLastRow = y;
        }
        if (c[3] == "TOTALES:") {
            l.totals = true;
            l.totalsPage = page;
            l.yTotals = y;
            for (std::size_t k = 1; k <= 3 && i + k < lines.size(); ++k)
                l.sums.push_back(fieldsOfLine(lines[i + k])[3]);
        }
        if ((x == 250 || x == 4250) && c[3].size() == 8 && c[3].starts_with("    1")) {
            l.years.push_back(c[3].substr(4));
            l.xYears.push_back(x);
        }
        if (x == 4200 && c[3] == "   A\xF1o") ++l.secondColumnHeads;
        if (c[3].starts_with("GASTOS REALIZADOS")) l.yExpensesTitle = y;
        if (c[3].starts_with("PERDIDA TRIBUTARIA")) l.yLossesTitle = y;
    }
    return l;
}

class Hoja5Registers : public Hoja5 {
protected:
    // The page total the window's load counts, in preview, over page 5
    // alone; the window's own iUltimaHoja after the same run.
    std::pair<int, int> totalAndLast(bool bAnexo) {
        printout::ReportPages pages;
        pages.pHoja5 = printout::pHoja5;
        auto& v = openPreview(pages, bAnexo);
        platform.onModal("frmVPrevia", [](forms::Form&) {});
        v.openModal();
        return {v.iTotalHojas, v.iUltimaHoja};
    }
};

// The demo's four partner types: the losses' title at 5310 + 4 * 270 and
// the non-domiciled title at 7750 + 4 * 270.
constexpr int kLossesTitle = 6390;
constexpr int kExpensesTitle = 8830;
constexpr int kFirstExpense = 9100 + 4 * 270;  // less 540 per expense before it

TEST_F(Hoja5Registers, TheNonDomiciledRegisterOverItsPages) {
    const struct {
        int rowList;
        int lastPage;
        int lastRowPage, yLastRow;  // the last expense drawn, line 1
        int totalsPage, yTotals; // -1: no totals line
        int newPages;
    } testCases[] = {
        {0, 4, -1, -1, 4, 9910 + 4 * 270, 1},
        {6, 4, 4, kFirstExpense + 540 * 6, 4, kFirstExpense + 540 * 6 + 270 + 540, 1},
        {7, 5, 5, 620, 5, 1430, 2},
        {30, 5, 5, 13040, 5, 13850, 2},
        {31, 6, 6, 620, 6, 1430, 3},
        {54, 6, 6, 13040, 6, 13850, 3},
        {55, 7, 7, 620, 7, 1430, 4},
        {78, 7, 7, 13040, 7, 13850, 4},
        {79, 8, 8, 620, 8, 1430, 5},
        {102, 8, 8, 13040, 8, 13850, 5},
        {103, 8, 8, 13040, -1, -1, 5},
        {150, 8, 8, 13040, -1, -1, 5},
    };
    int before = 0;
    for (const auto& testCase : testCases) {
        SCOPED_TRACE(testCase.rowList);
        addExpenses(before, testCase.rowList);
        before = testCase.rowList;
        for (const std::string& a : rptFiles()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");

        const int pagesBefore = printerSurface().pagesEnded();
        ASSERT_EQ(printPages(), 0);
        EXPECT_EQ(previewWindow->iUltimaHoja, testCase.lastPage);
        const PageReading l = readPage(lines());
        EXPECT_EQ(l.expenses, std::min(testCase.rowList, 102));
        EXPECT_EQ(l.lastRowPage, testCase.lastRowPage);
        EXPECT_EQ(l.yLastRow, testCase.yLastRow);
        EXPECT_EQ(l.newPages, testCase.newPages);
        EXPECT_EQ(printerSurface().pagesEnded() - pagesBefore, testCase.newPages);
        EXPECT_EQ(l.totals, testCase.totalsPage >= 0);
        if (testCase.totalsPage >= 0) {
            EXPECT_EQ(l.totalsPage, testCase.totalsPage);
            EXPECT_EQ(l.yTotals, testCase.yTotals);
            const auto sum = [&](int eachAmount) {
                return vb::Format(double(eachAmount) * testCase.rowList, "###,###,###,##0");
            };
            ASSERT_EQ(l.sums.size(), 3u);
            EXPECT_EQ(l.sums[0], std::string(15 - sum(1000).size(), ' ') + sum(1000));
            EXPECT_EQ(l.sums[1], std::string(15 - sum(2000).size(), ' ') + sum(2000));
            EXPECT_EQ(l.sums[2], std::string(15 - sum(300).size(), ' ') + sum(300));
        }

        for (bool withAnnex : {false, true}) {
            const auto [total, last] = totalAndLast(withAnnex);
            EXPECT_EQ(last, testCase.lastPage);
            EXPECT_EQ(total, last + 1 + (withAnnex ? 3 : 0)) << withAnnex;
        }
        EXPECT_TRUE(platform.messages().empty());
    }
}

// Rows after the 102nd are neither drawn nor added: with 102 drawn the
// totals are theirs alone, whatever the later rows hold.
TEST_F(Hoja5Registers, RowsAfterTheCapAddNothing) {
    addExpenses(0, 102);
    addExpense({.beneficiario = "ZZZ", .no_retencion = "5", .retencion = "5", .mto_retenido = "5"});
    ASSERT_EQ(printPages(), 0);
    const PageReading l = readPage(lines());
    EXPECT_FALSE(l.totals);
    EXPECT_EQ(l.expenses, 102);
    for (const std::string& lineText : lines()) EXPECT_EQ(lineText.find("ZZZ"), std::string::npos);
}

TEST_F(Hoja5Registers, TenYearsOfLossesInTwoColumns) {
    const struct {
        int rowList;
        int drawnYears;
        int secondColumn;
    } testCases[] = {{0, 0, 0}, {5, 5, 0}, {6, 6, 1}, {10, 10, 1}, {12, 10, 1}};
    // Registered from the last year down: drawn from the first year up.
    int before = 0;
    for (const auto& testCase : testCases) {
        SCOPED_TRACE(testCase.rowList);
        for (int i = before; i < testCase.rowList; ++i) addLoss(std::to_string(1999 - i), 100.0 * i);
        before = testCase.rowList;
        for (const std::string& a : rptFiles()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");

        ASSERT_EQ(printPages(), 0);
        const PageReading l = readPage(lines());
        EXPECT_EQ(l.yLossesTitle, kLossesTitle);
        EXPECT_EQ(l.yExpensesTitle, kExpensesTitle);  // H + 2170 in every case
        EXPECT_EQ(l.secondColumnHeads, testCase.secondColumn);
        ASSERT_EQ(static_cast<int>(l.years.size()), testCase.drawnYears);
        for (int k = 0; k < testCase.drawnYears; ++k) {
            EXPECT_EQ(l.years[k], std::to_string(1999 - testCase.rowList + 1 + k));
            EXPECT_EQ(l.xYears[k], k < 5 ? 250 : 4250);
        }
    }
}

TEST_F(Hoja5Registers, AnEmptyLegendKeepsItsTitleAndFrame) {
    addPartnerTypes(0);
    ASSERT_EQ(printPages(), 0);
    const auto ls = lines();
    const auto title = std::find(ls.begin(), ls.end(), "pPos|300|4940|TIPO DE SOCIOS|False|8|4|");
    ASSERT_NE(title, ls.end());
    EXPECT_EQ(*(title + 1), "pCuadro|150|4890|11000|5160|4|");
    EXPECT_EQ(*(title + 2),
              "pPos|300|5310|PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES|TRUE|8|4|");
}

TEST_F(Hoja5Registers, ALongLegendPushesTheRestDownToTheLastPositionThatFits) {
    addPartnerTypes(72);
    addExpenses(0, 6);
    ASSERT_EQ(printPages(), 0);
    const PageReading l = readPage(lines());
    EXPECT_EQ(l.totalsPage, 4);
    EXPECT_EQ(l.yTotals, 32590);
    const auto ls = lines();
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(),
                            [](const std::string& s) { return s.starts_with("pPos|500|"); }),
              72);
}

// Everything after the running position passes 32767 stays undrawn: the
// page ends with error 6 at the step down to the totals.
TEST_F(Hoja5Registers, APositionPast32767EndsThePageWithOverflow) {
    addPartnerTypes(73);
    addExpenses(0, 6);
    EXPECT_EQ(printPages(), 6);
    const auto ls = lines();
    const PageReading l = readPage(ls);
    EXPECT_EQ(l.expenses, 6);
    EXPECT_FALSE(l.totals);
    ASSERT_FALSE(ls.empty());
    EXPECT_TRUE(ls.back().starts_with("pPos|9100|32320|")) << ls.back();
}

// A position computed for one command only (the heads' frame down to
// xCuadro + 1080) overflows as well, though the running pair still fits.
TEST_F(Hoja5Registers, AnOffsetPast32767InACommandIsOverflowToo) {
    addPartnerTypes(86);
    EXPECT_EQ(printPages(), 6);
    const auto ls = lines();
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls.back(), "pPos|9450|32050|Monto Retenido|False|8|4|");
}

TEST_F(Hoja5Registers, ANullLossEndsThePageBeforeTheNonDomiciledBlock) {
    addLoss("1998", 500.0);
    addLoss("1999", nullptr);
    addExpenses(0, 1);
    EXPECT_EQ(printPages(), 94);
    const auto ls = lines();
    const PageReading l = readPage(ls);
    EXPECT_EQ(l.yExpensesTitle, -1);
    EXPECT_EQ(l.years, (std::vector<std::string>{"1998", "1999"}));
    // The year and its frame were drawn; the amount was not.
    EXPECT_TRUE(ls.back().starts_with("pCuadro|150|")) << ls.back();
}

// Every column of an expense that is drawn, looked up or summed: a Null
// there cannot be turned into text and ends the page before the totals.
TEST_F(Hoja5Registers, ANullExpenseColumnEndsThePage) {
    addExpenses(0, 1);
    for (const char* columnName : {"beneficiario", "cod_pais", "direccion", "Tipo_doc", "nro_doc",
                                "No_retencion", "retencion", "mto_retenido"}) {
        SCOPED_TRACE(columnName);
        base().execute("DELETE FROM F938NODOMIC");
        addExpense({.beneficiario = "B001"});
        base().execute(std::string("UPDATE F938NODOMIC SET ") + columnName + " = NULL");
        for (const std::string& a : rptFiles()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");
        EXPECT_EQ(printPages(), 94);
        EXPECT_FALSE(readPage(lines()).totals);
    }
}

TEST_F(Hoja5Registers, ALegendRowWithoutItsNamePrintsItsCode) {
    addPartnerTypes(0);
    param("978", "05", nullptr);
    ASSERT_EQ(printPages(), 0);
    const auto ls = lines();
    EXPECT_NE(std::find(ls.begin(), ls.end(), "pPos|500|5210|05  |False|8|4|"), ls.end());
}

// Through the page run: the run's own message, then nothing more.
TEST_F(Hoja5Registers, TheRunsHandlerReportsTheOverflowOnce) {
    addPartnerTypes(73);
    addExpenses(0, 6);
    bool annexesDrawn = false;
    printout::ReportPages pages;
    pages.pHoja1 = [](printout::PageOutput& v, printout::PrintJob&) {
        v.pImpritext(printout::cmd::Cabecera(4));
    };
    pages.pHoja5 = printout::pHoja5;
    pages.ReporteAnexos1 = [&](printout::PageOutput&, printout::PrintJob&) { annexesDrawn = true; };
    pages.ReporteAnexos = [&](printout::PageOutput&, printout::PrintJob&, const std::string&) {
        annexesDrawn = true;
    };
    auto& v = openPreview(pages, true);
    v.pImprimir();
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, vb::ErrorText(6));
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_FALSE(annexesDrawn);
    EXPECT_FALSE(printerSurface().documentEnded());
    EXPECT_EQ(printerSurface().documentsAborted(), 1);
    const auto ls = lines();
    EXPECT_TRUE(ls.back().starts_with("pPos|9100|32320|")) << ls.back();
}

}  // namespace
}  // namespace hoja5_test
