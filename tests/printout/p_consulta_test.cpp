/*
 * Tests pConsulta, which fills the preview window's box texts 1 to 899, their copy fields, partner
 * names, phone, order number and annex selector. It reads the registered declaration's rows (DET,
 * ACTA) or, once makeSent has marked the window as sent, only the rows under that CORREL (HDET,
 * HCAB, HACTA). Each test opens a window with openPreview, stores rows with the fixture's helpers,
 * runs pConsulta and reads the members back. makeSent acts on the window last opened, so it must
 * follow openPreview.
 */
#include <string>

#include "previa_fixture.h"

namespace preview_test {
namespace {

class PConsulta : public BasePrevia {};

TEST_F(PConsulta, AFreshWindowWithoutBoxRowsHasEmptyBoxesAndBlankPartners) {
    auto& v = openPreview();
    // The row's RUC differs from the window's, so it must reach no box.
    det("100", "5", "20999999999");  // another taxpayer's row
    v.pConsulta();
    for (int n = 1; n <= 899; ++n) ASSERT_EQ(v.aCasilla(n), "") << n;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(v.sNombreSocio(i), " ") << i;
    EXPECT_EQ(v.sTelefono, "");
    EXPECT_EQ(v.sAnexo, "");
    // Error 9 is raised for any box index outside 1 to 899 and any partner index outside 1 to 5.
    EXPECT_EQ(errorOf([&] { v.aCasilla(0); }), 9);
    EXPECT_EQ(errorOf([&] { v.aCasilla(900); }), 9);
    EXPECT_EQ(errorOf([&] { v.sNombreSocio(6); }), 9);
}

TEST_F(PConsulta, BoxTextsAndTheirCopiesAsStored) {
    auto& v = openPreview();
    const struct {
        const char* boxNumber;
        db::Value boxValue;
    } rowList[] = {
        {"005", "1"}, {"028", "4441234"}, {"100", "-1500"}, {"301", db::Value()},
        {"802", "1"}, {"803", "0"}, {"804", "2"}, {"807", "1"}, {"809", "0"},
        {"810", "1"}, {"811", "3"}, {"815", "PEREZ"}, {"816", "ANA"}, {"860", "150101"},
        {"899", "último"}, {"900", "no"}, {"950", "no"},
    };
    // Rows 900 and 950 lie beyond the last box and must change nothing.
    for (const auto& f : rowList) det(f.boxNumber, f.boxValue);
    v.aCasilla(302) = "de antes";  // a box without a row keeps what it held
    v.pConsulta();
    EXPECT_EQ(v.aCasilla(5), "1");
    EXPECT_EQ(v.aCasilla(28), "4441234");
    EXPECT_EQ(v.aCasilla(100), "-1500");
    EXPECT_EQ(v.aCasilla(301), "");  // Null
    EXPECT_EQ(v.aCasilla(302), "de antes");
    EXPECT_EQ(v.aCasilla(899), "último");
    // Box 5 also fills sNOrdenR, and box 28 fills sTelefono.
    EXPECT_EQ(v.sNOrdenR, "1");
    EXPECT_EQ(v.sTelefono, "4441234");
    const std::pair<const std::string*, const char*> copies[] = {
        {&v.sCasilla802, "1"}, {&v.sCasilla803, "0"},     {&v.sCasilla804, "2"},
        {&v.sCasilla807, "1"}, {&v.sCasilla809, "0"},     {&v.sCasilla810, "1"},
        {&v.sCasilla811, "3"}, {&v.sCasilla815, "PEREZ"}, {&v.sCasilla816, "ANA"},
        {&v.sCasilla860, "150101"},
    };
    for (const auto& [field, expectedText] : copies) EXPECT_EQ(*field, expectedText);
    // The last query run names ACTA starting at character 14 of gSQL, so the annex lookup comes
    // after the box reads.
    EXPECT_EQ(state().gSQL.find("ACTA"), 14u);   // the last statement run
}

TEST_F(PConsulta, RowsNumberedOutsideTheBoxesAreSkipped) {
    auto& v = openPreview();
    // Below 1 (000, no digits) and 900 upwards have no box; 16-bit overflow
    // does not arise.
    for (const char* c : {"000", "abc", "-5", "900", "99999", "4000000000"}) det(c, "x");
    det("7", "siete");
    // The trailing blank is tolerated: this row still lands in box 28, and so in sTelefono.
    det("028 ", "tel");
    v.pConsulta();
    EXPECT_EQ(v.aCasilla(7), "siete");
    EXPECT_EQ(v.sTelefono, "tel");
    for (int n = 1; n <= 899; ++n)
        if (n != 7 && n != 28) {
            ASSERT_EQ(v.aCasilla(n), "") << n;
        }
}

TEST_F(PConsulta, PartnerNamesJoinTheirTwoBoxes) {
    auto& v = openPreview();
    // Partner k's name is built from boxes 520-2k and 521-2k; here partner 1 uses 518 and 519.
    det("518", "COMERCIAL ANDIN");
    det("519", "A DEL SUR SAC");
    det("517", "SOLO SEGUNDA");        // partner 2 without its first box
    det("514", "MITAD");               // partner 3, Null second half
    det("515", db::Value());
    det("512", "CUARTO");              // partner 4 without a second box
    v.pConsulta();
    EXPECT_EQ(v.sNombreSocio(1), "COMERCIAL ANDINA DEL SUR SAC");
    // A missing first box leaves a leading blank, while a missing or Null second box adds nothing.
    EXPECT_EQ(v.sNombreSocio(2), " SOLO SEGUNDA");
    EXPECT_EQ(v.sNombreSocio(3), "MITAD");
    EXPECT_EQ(v.sNombreSocio(4), "CUARTO");
    EXPECT_EQ(v.sNombreSocio(5), " ");
    // A second run in the same window reads the same rows again.
    v.pConsulta();
    EXPECT_EQ(v.sNombreSocio(1), "COMERCIAL ANDINA DEL SUR SAC");
}

TEST_F(PConsulta, ASentDeclarationReadsItsOwnCorrelOnly) {
    auto& v = openPreview();
    det("100", "registrada");
    hdet("0001", "100", "primera");
    hdet("0002", "100", "segunda");
    hdet("0002", "518", "SOCIO");
    hcab("0001", 111.0);
    hcab("0002", 123456.0);
    hacta("0001", "200001", "4");
    makeSent("0002");
    v.pConsulta();
    EXPECT_EQ(v.aCasilla(100), "segunda");
    EXPECT_EQ(v.sNombreSocio(1), "SOCIO");
    // The header's 123456.0 prints with no decimals.
    EXPECT_EQ(v.sNOrden, "123456");
    EXPECT_EQ(v.sAnexo, "");  // CORREL 0001's annex rows are not this sending's
    hacta("0002", "200005", "4");
    v.pConsulta();
    // HACTA month 200005 of assistant 4, within period 2000, selects "128".
    EXPECT_EQ(v.sAnexo, "128");
}

TEST_F(PConsulta, OrderNumberOfTheSentHeader) {
    auto& v = openPreview();
    hcab("0001", db::Value());
    makeSent("0001");
    v.sNOrden = "de antes";
    v.pConsulta();
    EXPECT_EQ(v.sNOrden, "");  // a Null order number prints empty
    auto& r = openPreview();
    r.pConsulta();            // a registered declaration never reads HCAB
    EXPECT_EQ(r.sNOrden, "");
    auto& s = openPreview();
    makeSent("0009");          // no header row: left as it was
    s.sNOrden = "intacto";
    s.pConsulta();
    EXPECT_EQ(s.sNOrden, "intacto");
}

// Only the first row of the period year, in key order, decides: it must be of assistant 4, and
// rows of the next year are ignored.
TEST_F(PConsulta, TheAnnexSelectorComesFromTheFirstMonthOfThePeriod) {
    const struct {
        const char* label;
        std::vector<std::pair<const char*, const char*>> rowList;  // per_pag, tipo_asist
        const char* sAnexo;
    } testCases[] = {
        {"no rows", {}, ""},
        {"a month of the period", {{"200007", "4"}}, "128"},
        {"only months of the next year", {{"200101", "4"}, {"200103", "4"}}, ""},
        {"first row in key order is another assistant's", {{"200001", "3"}, {"200002", "4"}}, ""},
        {"the next year's row does not count", {{"200101", "3"}, {"200012", "4"}}, "128"},
    };
    for (const auto& testCase : testCases) {
        // ACTA is emptied for each case so earlier cases' rows don't carry over.
        base().execute("DELETE FROM ACTA");
        for (const auto& [per, typeCode] : testCase.rowList) addActa(per, typeCode);
        auto& v = openPreview();
        // The stale value is replaced even when no row qualifies, unlike sNOrden, which is kept
        // when HCAB has no row.
        v.sAnexo = "de antes";
        v.pConsulta();
        EXPECT_EQ(v.sAnexo, testCase.sAnexo) << testCase.label;
    }
}

}  // namespace
}  // namespace preview_test
