/*
 * Tests pages 2 and 3 of the print-out (equity, profit and loss, tax determination and payment)
 * and how the window reads payment data. fCargaPago loads the bank code and cheque number from the
 * CAB header row, and GetBanco looks up a bank's short name among the PARAM rows under Numero
 * '004'. The fixture seeds two bank rows, stores box rows and a header row, prints through
 * pages1To4, and cuts the spool lines into pages with splitByPage. Page 3's tail depends on
 * whether a cheque was read, so the tests check line counts and the positions of the payment mark
 * for each kind of header row. Others compare the preview with the print and follow a Null value
 * that ends the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages_fixture.h"
#include "printout/hoja1.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"

namespace preview_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// Pages 1 to 3, and a page 4 that only opens its page.
printout::ReportPages pages1To4() {
    // Page 4 writes only its page break, so splitByPage finds a fourth page and page 3 ends at
    // that break.
    printout::ReportPages p;
    p.pHoja1 = printout::pHoja1;
    p.pHoja2 = printout::pHoja2;
    p.pHoja3 = printout::pHoja3;
    p.pHoja4 = [](printout::PageOutput& v, printout::PrintJob&) { v.pImpritext(cmd::pNuevaHoja()); };
    return p;
}

// Rebuilds a golden file's byte form: each line goes back to Windows-1252 and gets CR LF, the last
// one included.
std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += vb::ToWin1252(l) + "\r\n";
    return s;
}

class Hoja2And3 : public BasePages {
protected:
    void SetUp() override {
        BasePages::SetUp();
        // A bank list row whose short name is padded up to position 49.
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '02', ?)",
                       {std::string(37, '.') + "BANCO SUR   " + "resto"});
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '07', ?)",
                       {std::string(37, '.') + "  ANDES     "});
    }
    // Box rows of every kind, under both sources.
    void storeDeclaration() {
        // This mixes amounts of both signs, zero, a twelve-digit value and the non-numeric "abc".
        // Boxes 357 ("77") and 465 ("65") have no place on page 2, and the first test checks that
        // neither they nor their values are printed.
        storeBoxes({{"344", "250"},     {"444", "-250"},   {"345", "0"},     {"347", "abc"},
                 {"356", "999999999999"}, {"458", "1500"}, {"357", "77"},  {"461", "1500"},
                 {"465", "65"},      {"466", "-1500"},  {"476", "250"},   {"493", "-250"},
                 {"100", "250"},     {"113", "1500"},   {"115", "-250"},  {"116", "0"},
                 {"501", "999999999999"}, {"137", "1"}, {"138", "abc"},   {"139", "1500"},
                 {"146", "-1500"},   {"180", "1500"}});
    }
    // The registered declaration's header row, replacing any.
    void cab(const db::Value& banco, const db::Value& cheque) {
        // Deleting first leaves at most one header row, so each call replaces the one fCargaPago
        // reads for kRuc.
        base().execute("DELETE FROM CAB");
        base().execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, bcolibrad,"
                       " nrocheque, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                       {kRuc, banco, cheque});
    }
    // An earlier sending of the declaration, paid through another bank
    // (the sent declaration printed is CORREL "0002").
    void anotherSending() {
        // The row for CORREL "0001" pays through bank '07'. A correct print of the sent
        // declaration must not show it.
        base().execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL,"
                       " bcolibrad, nrocheque, norden, cNumero)"
                       " VALUES (?, 6, '2000', '0938', '0001', '07', '111', 1, 'X')",
                       {kRuc});
    }
    std::string golden(const std::string& nameText) {
        return readFile(DECL_SOURCE_DIR "/tests/printout/golden/" + nameText);
    }
    void compareWithGolden(const std::vector<std::string>& pageLines, const std::string& nameText) {
        const std::string done = joinCrLf(pageLines);
        // On a mismatch the actual bytes are written into the build directory before the
        // expectation fails.
        if (done != golden(nameText))
            std::ofstream(DECL_BINARY_DIR "/" + nameText + ".actual", std::ios::binary) << done;
        EXPECT_EQ(done, golden(nameText)) << "written to " DECL_BINARY_DIR "/" << nameText << ".actual";
    }
};

// The golden files were written by the program and reviewed against the
// pages' tables; the lines worked out from those tables by hand are the
// second witness: the anchors in this test and page_anchors_test.cpp.
TEST_F(Hoja2And3, PagesTwoAndThreeMatchTheirGoldenFilesAndTheTablesAnchors) {
    storeDeclaration();
    cab("02", "00123456");
    auto& v = registered(pages1To4());
    // Page index 0 is page 1, so the pages of interest are at indexes 1 and 2.
    const auto pages = splitByPage(printPages(v));
    ASSERT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
    ASSERT_EQ(pages.size(), 4u);
    const auto& hoja2 = pages[1];
    const auto& hoja3 = pages[2];
    compareWithGolden(hoja2, "hoja2.prn");
    compareWithGolden(hoja3, "hoja3_cheque.prn");

    EXPECT_EQ(hoja2.size(), 297u);
    EXPECT_EQ(hoja3.size(), 243u);
    auto contains = [](const std::vector<std::string>& p, const std::string& lineText) {
        return std::find(p.begin(), p.end(), lineText) != p.end();
    };
    // The last field of each command is the page index: 1 on page 2 and 2 on page 3.
    for (const char* lineText : {
             "pPos|2600|350|PATRIMONIO|False|8|1|",
             "pCuadro|150|300|6000|840|1|",
             "pPos|300|3860|TOTAL PASIVO Y PATRIMONIO|False|8|1|",
             "pCuadro|150|3810|6000|4080|1|",
             "pPos|300|4400|II.-Estado de Pérdidas y Ganancias-Valores Históricos|False|8|1|",
             "pCuadro|150|4350|8500|4620|1|",
             "pPos|300|8720|(+) Otros ingresos no gravados|False|8|1|",
             "pCuadro|6400|8670|8500|8940|1|",
             "pPos|6500|12230|            (250)|False|8|1|",
             "pCuadro|6400|12180|8500|12450|1|",
         })
        EXPECT_TRUE(contains(hoja2, lineText)) << lineText;
    for (const char* lineText : {
             "pPos|300|350|2.-  DETERMINACION DEL IMPUESTO A LA RENTA|TRUE|9|2|",
             "pPos|7550|8550|    1|False|8|2|",
             "pPos|9000|10610|          (1,500)|False|8|2|",
             "pPos|3300|10880|IMPORTE A PAGAR|TRUE|8|2|",
         })
        EXPECT_TRUE(contains(hoja3, lineText)) << lineText;
    EXPECT_EQ(hoja2.back(), "pCuadro|6400|12180|8500|12450|1|");
    EXPECT_EQ(hoja3.back(), "pCuadro|8500|11640|11000|11910|2|");
    // Rows without a place on the page: neither their numbers nor values.
    for (const auto& l : hoja2) {
        const auto c = fieldsOfLine(l);
        if (c.empty() || c[0] != "pPos") continue;
        for (const char* absent : {"357", "457", "465", "474", "479", "482", "488", "491"})
            EXPECT_NE(c[3], absent) << l;
        EXPECT_FALSE(c[3].ends_with(" 77")) << l;
        EXPECT_FALSE(c[3].ends_with(" 65")) << l;
    }
}

// fCargaPago on a fresh window, then page 3's tail, for each header row.
TEST_F(Hoja2And3, ThePaymentDataChooseTheLayout) {
    struct PaymentCase {
        const char* nameText;
        bool hasRow;
        db::Value banco, cheque;
        bool result;
        const char* sCodBanco;
        const char* sNroCheque;
    };
    // A bank code of one blank, Null or empty gives false; two blanks count as a code and give
    // true. In the "empty bank" case the cheque number is still set though the result is false.
    // With no header row, both fields stay empty.
    const PaymentCase testCases[] = {
        {"cash", true, " ", " ", false, "", ""},
        {"null bank", true, db::Value(), db::Value(), false, "", ""},
        {"empty bank", true, "", "77", false, "", "77"},
        {"cheque", true, "02", "00123456 ", true, "02", "00123456 "},
        {"two blanks", true, "  ", "5", true, "  ", "5"},
        {"no header row", false, db::Value(), db::Value(), false, "", ""},
    };
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.nameText);
        base().execute("DELETE FROM CAB");
        if (c.hasRow) cab(c.banco, c.cheque);
        auto& v = registered({});
        EXPECT_EQ(v.fCargaPago(), c.result);
        EXPECT_EQ(v.sCodBanco, c.sCodBanco);
        EXPECT_EQ(v.sNroCheque, c.sNroCheque);

        printout::ReportPages p;
        p.pHoja1 = [](printout::PageOutput& w, printout::PrintJob&) { w.pImpritext(cmd::Cabecera(4)); };
        p.pHoja3 = printout::pHoja3;
        auto& w = registered(p);
        const auto l = printPages(w);
        ASSERT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
        // With a cheque, page 3 has 243 lines: the X mark is at x 8550, and the cheque number is
        // right-aligned in 16 characters ("00123456 " gets seven blanks). Without one, page 3 ends
        // after 229 lines, on the X mark at x 6050.
        if (c.result) {
            ASSERT_EQ(l.size(), 3u + 243);
            EXPECT_EQ(l[3 + 228], "pPos|8550|11150| X |False|8|2|");
            const std::string cheque = c.sNroCheque;
            EXPECT_EQ(l[3 + 233],
                      "pPos|9000|11420|" + std::string(16 - cheque.size(), ' ') + cheque + "|False|8|2|");
        } else {
            ASSERT_EQ(l.size(), 3u + 229);
            EXPECT_EQ(l.back(), "pPos|6050|11150| X |False|8|2|");
        }
    }
}

// After the header row becomes a cash row, a second fCargaPago still returns true and keeps the
// values read before.
TEST_F(Hoja2And3, ALaterCashRowKeepsTheChequeReadBefore) {
    cab("02", "00123456");
    auto& v = registered({});
    EXPECT_TRUE(v.fCargaPago());
    cab(" ", " ");
    EXPECT_TRUE(v.fCargaPago());
    EXPECT_EQ(v.sCodBanco, "02");
    EXPECT_EQ(v.sNroCheque, "00123456");
}

// The Null cheque raises error 94 after sCodBanco was assigned, leaving the window with a bank
// code and no cheque number.
TEST_F(Hoja2And3, ANullChequeNumberFailsAfterTheBankCodeWasSet) {
    cab("02", db::Value());
    auto& v = registered({});
    state().gSQL = "antes";
    EXPECT_EQ(errorOf([&] { v.fCargaPago(); }), 94);
    EXPECT_EQ(v.sCodBanco, "02");
    EXPECT_EQ(v.sNroCheque, "");
    EXPECT_EQ(state().gSQL, "antes");   // its statement is its own
}

// HCAB is changed after the window opened but before the print, and the print shows '02' and
// "BANCO SUR". So the bank comes from CORREL "0002"'s row when printing, not from the '07' of
// "0001".
TEST_F(Hoja2And3, ASentDeclarationPrintsTheBankOfItsOwnSending) {
    storeDeclaration();
    anotherSending();
    auto& v = sentOf(pages1To4());
    base().execute("UPDATE HCAB SET bcolibrad='02', nrocheque='00123456' WHERE CORREL='0002'");
    const auto hoja3 = splitByPage(printPages(v))[2];
    ASSERT_EQ(hoja3.size(), 243u);
    EXPECT_EQ(hoja3[239], "pPos|6500|11690|              02|False|8|2|");
    EXPECT_EQ(hoja3[241], "pPos|9000|11690|       BANCO SUR|False|8|2|");
    EXPECT_EQ(v.sNroCheque, "00123456");
}

// The stored RUC holds an apostrophe, written in the SQL literal as a doubled quote. fCargaPago
// must find that row ('02', "9") and not kRuc's row ('07', "8").
TEST_F(Hoja2And3, ARucWithAnApostropheFindsItsOwnRow) {
    cab("07", "8");
    base().execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, bcolibrad,"
                   " nrocheque, cNumero) VALUES ('20''100000009', 6, '2000', '0938', '02', '9', 'X')");
    auto& v = registered({});
    v.sRuc = "20'100000009";
    EXPECT_TRUE(v.fCargaPago());
    EXPECT_EQ(v.sCodBanco, "02");
    EXPECT_EQ(v.sNroCheque, "9");
}

// An unknown code and an empty code both give an empty name. Unlike fCargaPago, GetBanco leaves
// its PARAM statement in the shared gSQL.
TEST_F(Hoja2And3, GetBancoGivesTheTrimmedShortName) {
    auto& v = registered({});
    EXPECT_EQ(v.GetBanco("02"), "BANCO SUR");
    EXPECT_EQ(v.GetBanco("07"), "ANDES");
    EXPECT_EQ(v.GetBanco("99"), "");
    EXPECT_EQ(v.GetBanco(""), "");
    EXPECT_NE(state().gSQL.find("PARAM"), std::string::npos);
}

// An unknown bank prints its code right-aligned and, for its name, sixteen blanks, and the run
// goes on to the end of page 3.
TEST_F(Hoja2And3, AnUnknownBankPrintsItsCodeAndABlankName) {
    cab("55", "123");
    printout::ReportPages p;
    p.pHoja1 = [](printout::PageOutput& w, printout::PrintJob&) { w.pImpritext(cmd::Cabecera(4)); };
    p.pHoja3 = printout::pHoja3;
    const auto l = printPages(registered(p));
    ASSERT_EQ(l.size(), 3u + 243);
    EXPECT_EQ(l[3 + 239], "pPos|6500|11690|              55|False|8|2|");
    EXPECT_EQ(l[3 + 241], "pPos|9000|11690|                |False|8|2|");
}

// The preview draws on pages 1 and 2 what the print writes.
TEST_F(Hoja2And3, PreviewAndPrintAgree) {
    // One window prints and a second, fresh one previews, so each run reads the stored rows on its
    // own.
    storeDeclaration();
    cab("02", "00123456");
    auto& printed = registered(pages1To4());
    const auto pages = splitByPage(printPages(printed));
    auto& v = registered(pages1To4());
    v.openModal();
    ASSERT_TRUE(platform.messages().empty());
    for (int page : {1, 2}) {
        EXPECT_EQ(v.picPrevia[page].drawing().ops(), opsOf(pages[page])) << page;
    }
}

// With the bank name Null, the run stops inside page 3 with one message. The code is printed, but
// its name is not, and page 4 never starts.
TEST_F(Hoja2And3, ANullBankNameEndsTheRunInsidePageThree) {
    cab("02", "00123456");
    base().execute("UPDATE PARAM SET Funcion=NULL WHERE Argumento='02'");
    auto& v = registered(pages1To4());
    const auto pages = splitByPage(printPages(v));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, "Uso no válido de Null");
    ASSERT_EQ(pages.size(), 3u);    // no page 4
    // The last of the 241 lines is the frame of the bank code; the name's text line would be next.
    EXPECT_EQ(pages[2].size(), 241u);
    EXPECT_EQ(pages[2].back(), "pCuadro|6400|11640|8500|11910|2|");
}

// With the same box rows, page 2 of a sent declaration is line for line the registered one.
TEST_F(Hoja2And3, ASentDeclarationDrawsPageTwoAsTheRegisteredOne) {
    storeDeclaration();
    const auto registeredHoja2 = splitByPage(printPages(registered(pages1To4())))[1];
    const auto sentHoja2 = splitByPage(printPages(sentOf(pages1To4())))[1];
    EXPECT_EQ(sentHoja2, registeredHoja2);
}

}  // namespace
}  // namespace preview_test
