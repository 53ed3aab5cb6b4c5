/*
 * Exercises the assistant-fed boxes 103, 105, 150 and 128 through a box harness over a test
 * database. The harness holds the calculator, the form context and the global state. Boxes 103,
 * 105 and 150 are sums of DET detail rows by box range, and box 128 adds ACTA payment rows, scaled
 * by price-index factors. The view variant, Frm938E, reads the HDET and HACTA history tables
 * instead. The tests cover empty and foreign rows, bound parameters, kept sums that must follow
 * row changes, and database failures, which leave the old text and show a message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/database.h"

#include "box_harness.h"

using namespace declaration;

namespace {

// With no stored rows, 103 shows a bare "0" and the other three show "(0)", on both the form and
// the view.
TEST(AssistantBoxes, NothingStored) {
    for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
        boxtest::Harness h(variant);
        h.calc.Calcular103105("103");
        h.calc.Calcular103105("105");
        h.calc.Calcular150();
        h.calc.Calcular128_131(128);
        EXPECT_EQ(h.text(103), "0");
        EXPECT_EQ(h.text(105), "(0)");
        EXPECT_EQ(h.text(150), "(0)");
        EXPECT_EQ(h.text(128), "(0)");
    }
}

// An empty RUC matches no stored row, so the rows added here count for nothing.
TEST(AssistantBoxes, NoTaxpayerChosenYet) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addDetail(520, "1500");
    h.addRecord("200001", "100", "", "", "");
    h.ctx.ruc = "";
    h.calc.Calcular103105("103");
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(103), "0");
    EXPECT_EQ(h.text(128), "(0)");
}

TEST(AssistantBoxes, SumsOfTheDetailRowsByRange) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addDetail(520, "1500");
    h.addDetail(545, "250");
    h.addDetail(546, "100");
    h.addDetail(552, "20");
    h.addDetail(553, "1000");
    h.addDetail(300, "99999");  // an ordinary box never counts
    // 103 is 520's 1500 plus 545's 250. 105 is 546's 100 plus 552's 20. 150 is 553's 1000, and box
    // 300 is outside every range.
    h.calc.Calcular103105("103");
    h.calc.Calcular103105("105");
    h.calc.Calcular150();
    EXPECT_EQ(h.text(103), "1,750");
    EXPECT_EQ(h.text(105), "(120)");
    EXPECT_EQ(h.text(150), "(1,000)");

    // 554 falls in the same range as 553, so 1000 plus 1199000 gives 1,200,000.
    h.addDetail(554, "1199000");
    h.calc.Calcular150();
    EXPECT_EQ(h.text(150), "(1,200,000)");
}

// With duplicate keys allowed, box 520 ends up showing the row that was added last.
TEST(AssistantBoxes, ALaterRowOfTheSameBoxReplacesTheEarlier) {
    boxtest::Harness h(FormVariant::Frm938);
    h.allowDuplicateKeys();
    h.addDetail(520, "1500");
    h.addDetail(520, "700");
    h.calc.Calcular103105("103");
    EXPECT_EQ(h.text(103), "700");
}

// Only "103" and "105" choose a box, so any other argument leaves both texts untouched.
TEST(AssistantBoxes, OtherArgumentDoesNothing) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addDetail(520, "1500");
    h.set({{103, "x"}, {105, "y"}});
    h.calc.Calcular103105("150");
    h.calc.Calcular103105("");
    EXPECT_EQ(h.text(103), "x");
    EXPECT_EQ(h.text(105), "y");
}

// Rows are filtered by taxpayer, period and form as well as by box range.
TEST(AssistantBoxes, OtherDeclarationsAndValueIsKeyedNotSpliced) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addDetail(520, "1500");
    // Rows of another taxpayer and of another sending never count.
    h.state.gDB->execute(
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor) "
        "VALUES ('20999999999', 6, '2000', '0938', '521', '5000')");
    h.state.gDB->execute(
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor) "
        "VALUES ('20100070970', 6, '1999', '0938', '521', '5000')");
    h.calc.Calcular103105("103");
    EXPECT_EQ(h.text(103), "1,500");
    // A RUC with a quote is only a value.
    h.ctx.ruc = "x' OR '1'='1";
    // The hostile RUC matches nothing and never appears in the stored SQL text, so it must be
    // passed as a bound value.
    h.calc.Calcular103105("103");
    EXPECT_EQ(h.text(103), "0");
    EXPECT_EQ(h.state.gSQL.find("x'"), std::string::npos);
}

// The view sums only the HDET rows. The DET row is ignored, and so is the row sent under CORREL
// '0000000002'.
TEST(AssistantBoxes, TheViewReadsTheSendingsHistoryRows) {
    boxtest::Harness h(FormVariant::Frm938E);
    h.addDetail(520, "1500");             // the working copy: not the view's
    h.addDetail(521, "300", "HDET");
    h.addDetail(546, "40", "HDET");
    h.addDetail(554, "800", "HDET");
    h.state.gDB->execute(
        "INSERT INTO HDET (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, Casilla, i_valor) "
        "VALUES ('20100070970', 6, '2000', '0938', '0000000002', '522', '9000')");
    h.calc.Calcular103105("103");
    h.calc.Calcular103105("105");
    h.calc.Calcular150();
    EXPECT_EQ(h.text(103), "300");
    EXPECT_EQ(h.text(105), "(40)");
    EXPECT_EQ(h.text(150), "(800)");
}

// 700 is every field of the two counted rows, 100+0+50+350 and 200, with blanks adding nothing.
// The third row belongs to another assistant type and is skipped.
TEST(Box128, WithoutInflationEveryFactorIsOne) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addRecord("200001", "100", "0", "50", "350");
    h.addRecord("200103", " ", " ", " ", "200");
    h.addRecord("200002", "1000", "", "", "");
    h.state.gDB->execute(
        "UPDATE ACTA SET tipo_asist = '3' WHERE per_pag = '200002'");  // another assistant
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(700)");
}

// With 481 set, June's 1000 is scaled by the December index of 105 against June's 103.3. July,
// with no index row, adds 0, and the 2001 row adds 100 at factor 1, giving 1,117.
TEST(Box128, UpdateFactorsFromThePriceIndex) {
    boxtest::Harness h(FormVariant::Frm938);
    h.state.gIndiceDic2000 = vb::Currency::fromDouble(105);
    h.addIndex("200006", "103.3");
    h.addRecord("200006", "1000", "", "", "");
    h.addRecord("200007", "500", "", "", "");   // no index row: counts 0
    h.addRecord("200101", "100", "", "", "");   // 2001: factor 1
    h.set({{481, "10"}});
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(1,117)");

    // The same payments without a result of exposure to inflation.
    h.set({{481, ""}});
    // With 481 empty no factor applies, so 1000+500+100 gives 1,600.
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(1,600)");

    // 483 counts by size.
    h.set({{483, "(5)"}});
    // A parenthesised 483 is nonempty, so the factors apply again.
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(1,117)");
}

// Without a December index the 2000 row's factor is zero, so only the 2001 row's 40 remains.
TEST(Box128, DecemberIndexMissingGivesFactorZero) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addIndex("200006", "103.3");
    h.addRecord("200006", "1000", "", "", "");
    h.addRecord("200102", "40", "", "", "");
    h.set({{481, "10"}});
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(40)");
}

// Of two rows for the same month, only the first one's 100 is used.
TEST(Box128, OnlyTheFirstRowOfAMonthCounts) {
    boxtest::Harness h(FormVariant::Frm938);
    h.allowDuplicateKeys();
    h.addRecord("200003", "100", "", "", "");
    h.addRecord("200003", "900", "", "", "");
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(100)");
}

// -100+30 gives -70, and the box clamps that to "(0)".
TEST(Box128, NegativeTotalShowsZero) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addRecord("200003", "-100", "", "", "");
    h.addRecord("200004", "30", "", "", "");
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(0)");
}

// While the sending is flagged as sent, the view reads HACTA and takes the RUC from its own box,
// so an empty context RUC still finds the row.
TEST(Box128, TheViewReadsTheSendingByItsRucBox) {
    boxtest::Harness h(FormVariant::Frm938E);
    h.addRecord("200001", "100", "", "", "", "HACTA");
    h.addRecord("200002", "999", "", "", "");  // working copy, not the sending
    h.ctx.ruc = "";                    // the view keys box 128 on TxtNumRuc
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(100)");

    // Without the sent flag the view reads ACTA.
    h.state.gEnviada = false;
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(128), "(999)");
}

}  // namespace

namespace {

// The sums are kept between keys, but never past a change of their rows that
// the program has seen: a box recalculated after any of these changes shows
// what is stored now.
struct RowsChange {
    const char* name;
    std::function<void(boxtest::Harness&)> change;
    const char* box103;
    const char* box128;
};

// Each case starts from 103 = 1,500 and 128 = (100), where the index of 105 against 105 gives
// factor 1. It then applies one change and expects the recomputed boxes to reflect it rather than
// a kept sum.
TEST(AssistantBoxes, AKeptSumNeverOutlivesItsRows) {
    // Opens a second connection to the same database file and binds the context's RUC to the
    // statement's single placeholder.
    auto anotherProgram = [](boxtest::Harness& h, const char* sql) {
        auto other = db::Database::open((h.dir / "suite.mdb").string());
        other->execute(sql, {h.ctx.ruc});
    };
    const RowsChange cases[] = {
        {"ThisProgramWritesARow",
         [](boxtest::Harness& h) {
             h.addDetail(521, "500");
             h.addRecord("200101", "50", "", "", "");
         },
         "2,000", "(150)"},
        {"AnotherProgramWritesARow",
         [&](boxtest::Harness& h) {
             anotherProgram(h, "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, "
                               "i_valor, cNumero) VALUES (?, 6, '2000', '0938', '521', '500', '0')");
             anotherProgram(h, "UPDATE ACTA SET saluti = '40' WHERE doc_id_d = ?");
             // Seen from this program's next read, as when it loads a declaration.
             h.state.gDB->query("SELECT count(*) FROM CAB");
         },
         "2,000", "(40)"},
        {"AnotherTaxpayer", [](boxtest::Harness& h) { h.ctx.ruc = "20999999999"; }, "0", "(0)"},
        {"ThePriceIndexChanges",
         [](boxtest::Harness& h) { h.state.gDB->execute("UPDATE PARAM SET Funcion = '210'"); },
         "1,500", "(50)"},
        {"TheDatabaseOpenedAgainAfterAnotherProgramWrote",
         [&](boxtest::Harness& h) {
             // The database is closed while the other connection deletes the taxpayer's DET rows,
             // so 103 falls to 0 while 128 keeps (100).
             h.state.gDB.reset();
             anotherProgram(h, "DELETE FROM DET WHERE doc_id_d = ?");
             h.state.gDB = db::Database::open((h.dir / "suite.mdb").string());
         },
         "0", "(100)"},
    };
    for (const RowsChange& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case, so no case sees another case's rows or kept sums.
        boxtest::Harness h(FormVariant::Frm938);
        h.state.gIndiceDic2000 = vb::Currency::fromDouble(105);
        h.addIndex("200001", "105");
        h.addDetail(520, "1500");
        h.addRecord("200001", "100", "", "", "");
        h.set({{481, "10"}});
        h.calc.Calcular103105("103");
        h.calc.Calcular128_131(128);
        ASSERT_EQ(h.text(103), "1,500");
        ASSERT_EQ(h.text(128), "(100)");

        c.change(h);
        h.calc.Calcular103105("103");
        h.calc.Calcular128_131(128);
        EXPECT_EQ(h.text(103), c.box103);
        EXPECT_EQ(h.text(128), c.box128);
    }
}

// Each of the three computations meets a missing table, keeps its old text and shows one critical
// message titled with the context's title.
TEST(AssistantBoxes, AFailingDatabaseIsToldAndTheBoxKeepsItsText) {
    boxtest::Harness h(FormVariant::Frm938);
    h.set({{103, "1,750"}, {150, "(1,000)"}, {128, "(700)"}});
    h.state.gDB->executeScript("DROP TABLE DET; DROP TABLE ACTA;");
    h.calc.Calcular103105("103");
    h.calc.Calcular150();
    h.calc.Calcular128_131(128);
    EXPECT_EQ(h.text(103), "1,750");
    EXPECT_EQ(h.text(150), "(1,000)");
    EXPECT_EQ(h.text(128), "(700)");
    ASSERT_EQ(h.platform.messages().size(), 3u);
    for (const auto& m : h.platform.messages()) {
        EXPECT_EQ(m.icon(), forms::vbCritical);
        EXPECT_EQ(m.title, h.ctx.title);
    }
}

}  // namespace
