/*
 * Tests page 1 of the print-out, the title block with the assets and liabilities of the financial
 * statements. Each test opens a report window through the fixture with only the page-1 routine
 * set, stores box rows, then prints or previews. Lines are read back from the newest spool file,
 * whose first three lines are the header. The spool bytes are compared with a stored expected file
 * and with anchors worked out by hand, and the preview's drawing is compared with the printed
 * lines. Other tests call the row helper and the liabilities routine directly, or swap the
 * utilities object so that one right alignment throws.
 */
#include "printout/hoja1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages_fixture.h"
#include "printout/amount_rows.h"

namespace preview_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// Every other page routine is left unset, so a print or preview holds page 1 alone; the line
// counts below rely on that.
printout::ReportPages onlyHoja1() {
    printout::ReportPages p;
    p.pHoja1 = printout::pHoja1;
    return p;
}

class Hoja1 : public BasePages {
protected:
    // Amounts of both signs and sizes, totals that are not the sums of their
    // rows, a row for 334 (which page 1 does not print), a Null value.
    void storeDeclaration() {
        // The 3xx and 4xx boxes are a row's two amounts (the row form test prints 300 and 400 side
        // by side). Box 305 holds a database Null, and 302 is twelve digits wide. Rows 334 and 434
        // must never appear on the page.
        storeBoxes({{"028", "01-4412345"},
                 {"300", "5000"},
                 {"400", "-5000"},
                 {"301", "0"},
                 {"302", "999999999999"},
                 {"305", db::Value()},
                 {"330", "17"},
                 {"430", "-3"},
                 {"331", "-1234"},
                 {"431", "1234"},
                 {"334", "777"},
                 {"434", "888"},
                 {"342", "5"},
                 {"442", "-250"}});
    }
};

// The golden file was written by the program and reviewed against the page's
// tables; the lines worked out from those tables by hand are the second
// witness: TitleBlockRowsAndLiabilitiesStandWhereTheTablesSay below.
// The spool file of the sent declaration's page 1, byte for byte: the
// header and its 410 command lines (Windows-1252, CR LF).
TEST_F(Hoja1, ThePrintedSpoolFileMatchesTheGoldenFile) {
    storeDeclaration();
    auto& v = sentOf(onlyHoja1());
    v.pImprimir();
    ASSERT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
    const std::string done = bytes(lastSpool());
    const std::string golden = readFile(DECL_SOURCE_DIR "/tests/printout/golden/hoja1_enviada.prn");
    // On a mismatch the actual bytes are written into the build directory so they can be compared
    // by hand; the expectation still fails after that.
    if (done != golden) {
        std::ofstream(DECL_BINARY_DIR "/hoja1_enviada.prn.actual", std::ios::binary) << done;
    }
    EXPECT_EQ(done, golden) << "written to " DECL_BINARY_DIR "/hoja1_enviada.prn.actual";
    // The three header lines plus the 410 page commands.
    EXPECT_EQ(lines(lastSpool()).size(), 3u + 410);
}

// The preview draws on page 0 exactly what the golden file's lines say.
TEST_F(Hoja1, ThePreviewDrawsWhatThePrintWrites) {
    storeDeclaration();
    auto& v = sentOf(onlyHoja1());
    v.openModal();
    ASSERT_TRUE(platform.messages().empty());
    std::vector<std::string> golden;
    {
        const std::string everything =
            readFile(DECL_SOURCE_DIR "/tests/printout/golden/hoja1_enviada.prn");
        std::size_t from = 0;
        // Splits on CR LF and converts each line from Windows-1252 so it compares as text; any
        // tail without a CR LF is dropped.
        for (std::size_t lineEnd; (lineEnd = everything.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
            golden.push_back(vb::FromWin1252(everything.substr(from, lineEnd - from)));
    }
    // 413 is the three header lines plus 410 commands; the header is removed so that only page
    // commands are passed to opsOf.
    ASSERT_EQ(golden.size(), 413u);
    golden.erase(golden.begin(), golden.begin() + 3);
    const auto expected = opsOf(golden);
    const auto& drawnOps = v.picPrevia[0].drawing().ops();
    ASSERT_EQ(drawnOps.size(), expected.size());
    for (std::size_t i = 0; i < drawnOps.size(); ++i)
        ASSERT_EQ(drawnOps[i], expected[i]) << i << ": " << draw::describe(drawnOps[i]);
    // The next preview page stays empty, so everything page 1 drew landed on page index 0.
    EXPECT_TRUE(v.picPrevia[1].drawing().empty());
    EXPECT_TRUE(rptFiles().empty());
}

// The same anchors for both declarations, with and without box rows.
TEST_F(Hoja1, TitleBlockRowsAndLiabilitiesStandWhereTheTablesSay) {
    struct PaymentCase {
        bool sentDeclaration;
        bool withRows;
        // A sent declaration has six more title lines than a registered one: 42 against 36.
        std::size_t titleLines;    // after the header, before the first asset row
    };
    for (const PaymentCase testCase : {PaymentCase{false, true, 36}, PaymentCase{true, true, 42}, PaymentCase{false, false, 36},
                            PaymentCase{true, false, 42}}) {
        SCOPED_TRACE(std::string(testCase.sentDeclaration ? "sent" : "registered") +
                     (testCase.withRows ? " with rows" : " without rows"));
        base().execute("DELETE FROM DET");
        base().execute("DELETE FROM HDET");
        base().execute("DELETE FROM HCAB");
        if (testCase.withRows) storeDeclaration();
        auto& v = testCase.sentDeclaration ? sentOf(onlyHoja1()) : registered(onlyHoja1());
        const auto l = printPages(v);
        // The header, the title block, 250 asset lines and 118 liability lines. The counts are the
        // same whether or not box rows exist, because frames are drawn for empty rows too.
        ASSERT_EQ(l.size(), 3 + testCase.titleLines + 250 + 118);

        // The index of the first asset row. For a registered declaration it is 3 + 36 = 39, so
        // "ACTIVO" is at l[31] and the section title at l[27].
        const std::size_t isActive = 3 + testCase.titleLines;
        EXPECT_EQ(l[isActive - 8], "pPos|2600|3080|ACTIVO|False|8|0|");
        EXPECT_EQ(l[isActive - 12], "pPos|300|2540|1.-  ESTADOS FINANCIEROS|TRUE|9|0|");
        EXPECT_EQ(l[isActive], "pPos|300|3620|Caja y Bancos|False|8|0|");
        EXPECT_EQ(l[isActive + 1], "pCuadro|150|3570|6000|3840|0|");
        EXPECT_EQ(l[isActive + 240], "pPos|300|10100|TOTAL ACTIVO NETO|False|8|0|");
        EXPECT_EQ(l[isActive + 249], "pCuadro|8900|10050|11000|10320|0|");

        // The asset rows: 125 frames whatever the rows hold.
        const std::vector<std::string> rowList(l.begin() + isActive, l.begin() + isActive + 250);
        EXPECT_EQ(std::count_if(rowList.begin(), rowList.end(),
                                [](const std::string& s) { return s.starts_with("pCuadro|"); }),
                  125);

        // The liabilities from the positions handed over, 10640 and 10590.
        const std::vector<std::string> liabilities(l.begin() + isActive + 250, l.end());
        // The liabilities start at the text and frame positions that page 1 hands to the
        // liabilities routine, with the frame 50 above the text.
        EXPECT_EQ(liabilities[0], "pPos|2600|10640|PASIVO|False|8|0|");
        EXPECT_EQ(liabilities[1], "pCuadro|150|10590|6000|11130|0|");
        EXPECT_EQ(liabilities[6], "pPos|6250|10910|Al 31 Dic. de 2000|False|8|0|");
        EXPECT_EQ(liabilities[8], "pPos|300|11180|Sobregiros bancarios|False|8|0|");
        EXPECT_EQ(liabilities[9], "pCuadro|150|11130|6000|11400|0|");
        EXPECT_EQ(liabilities[108], "pPos|300|13880|TOTAL PASIVO|False|8|0|");
        EXPECT_EQ(liabilities.back(), "pCuadro|8900|13830|11000|14100|0|");
        auto countOf = [&](const char* word) {
            return std::count_if(liabilities.begin(), liabilities.end(),
                                 [&](const std::string& s) { return s.starts_with(word); });
        };
        // 60 text lines and 58 frames make the 118 liability lines.
        EXPECT_EQ(countOf("pPos|"), 60);
        EXPECT_EQ(countOf("pCuadro|"), 58);
        // No row for 334/434: neither their numbers nor their amounts.
        EXPECT_EQ(std::count_if(l.begin(), l.end(),
                                [](const std::string& s) {
                                    // "|334|" catches the box number as a whole field, and "777"
                                    // catches its amount in any line.
                                    return s.find("|334|") != std::string::npos ||
                                           s.find("777") != std::string::npos;
                                }),
                  0);
        // Only a sent declaration prints its control numbers, each right-aligned in ten characters
        // (seven blanks and "123").
        if (testCase.sentDeclaration) {
            EXPECT_EQ(l[3 + 24], "pPos|300|2000|Nro. Control:|False|8|0|");
            EXPECT_EQ(l[3 + 26], "pPos|1600|2000|       123|False|8|0|");
            EXPECT_EQ(l[3 + 28], "pPos|9800|2000|      4567|False|8|0|");
        }
    }
}

// Each amount-row form at one position and page index.
TEST_F(Hoja1, TheThreeRowFormsSendTheirCommandsInOrder) {
    using printout::RowForm;
    struct PaymentCase {
        RowForm form;
        std::vector<std::string> lines;
    };
    const PaymentCase testCases[] = {
        {printout::RowForm::TwoColumns,
         {"pPos|300|1000|Fila|False|8|3|", "pCuadro|150|950|6000|1220|3|",
          "pPos|6050|1000|300|False|8|3|", "pCuadro|6000|950|6400|1220|3|",
          "pPos|6500|1000|          (1,500)|False|8|3|", "pCuadro|6400|950|8500|1220|3|",
          "pPos|8550|1000|400|False|8|3|", "pCuadro|8500|950|8900|1220|3|",
          "pPos|9000|1000|             250|False|8|3|", "pCuadro|8900|950|11000|1220|3|"}},
        {printout::RowForm::NarrowOneColumn,
         {"pPos|300|1000|Fila|False|8|3|", "pCuadro|150|950|6000|1220|3|",
          "pPos|6050|1000|300|False|8|3|", "pCuadro|6000|950|6400|1220|3|",
          "pPos|6500|1000|          (1,500)|False|8|3|", "pCuadro|6400|950|8500|1220|3|"}},
        {printout::RowForm::WideOneColumn,
         {"pPos|300|1000|Fila|False|8|3|", "pCuadro|150|950|11000|1220|3|",
          "pPos|8550|1000|300|False|8|3|", "pCuadro|8500|950|8900|1220|3|",
          "pPos|9000|1000|          (1,500)|False|8|3|", "pCuadro|8900|950|11000|1220|3|"}},
    };
    for (const auto& testCase : testCases) {
        auto& v = openPreview();
        // A negative amount prints in parentheses with a thousands separator, right-aligned, as
        // the expected lines show.
        v.aCasilla(300) = "-1500";
        v.aCasilla(400) = "250";
        v.sDestino = "IMPRIMIR";
        v.iTamaLetra = 8;
        // The header opens the spool file and Fin ends it; the three header lines are erased
        // before the comparison.
        v.pImpritext(cmd::Cabecera(4));
        // The cursor is at page index 3, text y 1000 and frame top 950, so every command ends with
        // "3" and each frame sits 50 above its text.
        printout::PageCursor c(v, v.job(), 3, 1000, 950);
        // TwoColumns writes the label, both box numbers and both amounts in five frames.
        // NarrowOneColumn stops after box 300's amount. WideOneColumn widens the label frame to
        // 11000 and puts 300 and its amount in the right-hand columns.
        printout::amountRow(c, testCase.form, "Fila", 300, 400);
        v.pImpritext(cmd::Fin());
        auto l = lines(lastSpool());
        l.erase(l.begin(), l.begin() + 3);
        EXPECT_EQ(l, testCase.lines) << static_cast<int>(testCase.form);
    }
    // Box numbers are zero-padded to three digits.
    EXPECT_EQ(printout::boxNumberText(12), "012");
}

// A utilities object whose right alignment fails at its n-th call.
struct AlignmentFailingAt : suite::cUtilitarios {
    // Counts its right-alignment calls, throws error 1001 on the n-th one, and passes every other
    // call to the base class.
    explicit AlignmentFailingAt(int n) : failingCall(n) {}
    std::string AlineaDerecha(std::string_view text, int16_t widthValue) override {
        if (++calls == failingCall) throw vb::RuntimeError(1001, "La alineación falló");
        return suite::cUtilitarios::AlineaDerecha(text, widthValue);
    }
    int failingCall;
    int calls = 0;
};

// The call count starts at zero when the object is installed, so the count covers this run alone.
TEST_F(Hoja1, AFailingAmountCellEndsTheRunWithTheRowsBeforeItDrawn) {
    storeDeclaration();
    auto& v = registered(onlyHoja1());
    // The third cell is the historic amount of the second row (box 301).
    state().gUtil = std::make_unique<AlignmentFailingAt>(3);
    const auto l = printPages(v);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "La alineación falló");
    // The first row (box 300) has two amounts, which take two alignments, and ten lines. The
    // second row writes its label and box-number frames (four lines), and its first amount is the
    // third alignment, which throws. The error reaches the user as one message.
    ASSERT_EQ(l.size(), 3u + 36 + 10 + 4);
    EXPECT_EQ(l.back(), "pCuadro|6000|3840|6400|4110|0|");
}

// Starting near the int16 limit, the next position computed after "PASIVO" no longer fits, and the
// routine fails with VB error 6 (overflow).
TEST_F(Hoja1, APositionPastTheSixteenBitsEndsTheLiabilitiesAfterTheirFirstCommand) {
    auto& v = registered({});
    v.sDestino = "IMPRIMIR";
    v.iTamaLetra = 8;
    v.pImpritext(cmd::Cabecera(4));
    int16_t lineText = 32600, frameY = 32550;
    EXPECT_EQ(errorOf([&] { printout::pHoja1_1(v, v.job(), lineText, frameY); }), 6);
    // The positions passed by reference keep their values after the failure.
    EXPECT_EQ(lineText, 32600);
    EXPECT_EQ(frameY, 32550);
    v.pImpritext(cmd::Fin());
    const auto l = lines(lastSpool());
    // The header and the one "PASIVO" line written before the overflow.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l.back(), "pPos|2600|32600|PASIVO|False|8|0|");
}

}  // namespace
}  // namespace preview_test
