/*
 * Checks the SQL builders and deleters for registered declarations (CAB, DET, ACTA, F938PTCEA,
 * F938NODOMIC) and for sendings (HCAB, HDET, HACTA) against an empty database seeded with four
 * taxpayers. rowList flattens each list row to pipe-joined text, so each expectation compares
 * whole rows, their order and their empty fields. The deletion tests fill every table with
 * completeDeclaration and completeSending, then count rows per table with rowsOf to show what a
 * delete removed and what it left.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/declaration_lists.h"
#include "lists_fixture.h"
#include "platform/vb/runtime_error.h"

namespace {

class DeclarationListsTest : public ListsFixture {
protected:
    // ANA owns two taxpayers, LUIS one and O'NEILL one, and that last user and name carry
    // apostrophes for the quoting case; the lists are expected to show only the current user's
    // taxpayers.
    void SetUp() override {
        ListsFixture::SetUp();
        useEmptyDatabase();
        taxpayer("20100066603", "ALFA SAC", "ANA");
        taxpayer("20100077704", "BETA SRL", "ANA");
        taxpayer("20100088805", "GAMMA SA", "LUIS");
        taxpayer("20100099906", "DELTA O'HARA", "O'NEILL");
    }
    // Joins each row's fields with '|', so a null field leaves nothing between two bars, as the
    // missing amount in the sent list shows.
    std::vector<std::string> rowList(const core::SqlQuery& c) {
        std::vector<std::string> out;
        db::Recordset rs = database().query(c.sql, c.params);
        for (; !rs.eof(); rs.moveNext()) {
            std::string gridRow;
            for (int i = 0; i < rs.fieldCount(); ++i) gridRow += (i ? "|" : "") + rs[i].text();
            out.push_back(gridRow);
        }
        return out;
    }
    // One row in each of the five tables of a registered declaration.
    void completeDeclaration(const std::string& ruc) {
        header(ruc);
        const db::Params k{ruc};
        database().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla)"
                       " VALUES (?, 6, '2000', '0938', '100')", k);
        database().execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag)"
                       " VALUES (?, 6, '2000', '0938', '200001')", k);
        database().execute("INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho)"
                       " VALUES (?, 6, '2000', '0938', '1998')", k);
        database().execute("INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario,"
                       " Semana, Tipo_doc, nro_doc) VALUES (?, 6, '2000', '0938', 0, 'P', '1')", k);
    }
    // Writes the sent header with "C" plus the correlative as its last field, then an HDET and an
    // HACTA row under the same RUC and CORREL, so one sending fills all three kSent tables.
    void completeSending(const std::string& ruc, const std::string& correl) {
        sentHeader(ruc, correl, 100.0, "2001-03-15", "C" + correl);
        const db::Params k{ruc, correl};
        database().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL,"
                       " Casilla) VALUES (6, ?, '2000', '0938', ?, '100')", k);
        database().execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL,"
                       " per_pag) VALUES (?, 6, '2000', '0938', ?, '200001')", k);
    }
    // The table name is pasted into the SQL text, so only fixed table names from this fixture are
    // passed here.
    int rowsOf(const std::string& table, const std::string& ruc) {
        return static_cast<int>(
            database().query("SELECT COUNT(*) FROM " + table + " WHERE doc_id_d=?", {ruc})[0].integer());
    }
    const std::vector<std::string> kRegisteredOnes{"F938PTCEA", "F938NODOMIC", "ACTA", "DET", "CAB"};
    const std::vector<std::string> kSent{"HACTA", "HDET", "HCAB"};
};

// The second argument of header shows up as the last column (9 and 0), and rows come back in RUC
// order although BETA was written first; rows of another user, period or form, or without a CONT
// row, are left out.
TEST_F(DeclarationListsTest, RegisteredListKeepsTheUsersDeclarationsOfPeriodAndForm) {
    header("20100077704", 9);
    header("20100066603", 0);
    header("20100088805");                       // another user's taxpayer
    header("20100066603", 0, "1999");            // another period
    header("20100077704", 0, "2000", "0939");    // another form
    header("20111111111");                       // no taxpayer row at all
    EXPECT_EQ(rowList(core::SqlRegisteredDeclarations()),
              (std::vector<std::string>{"20100066603|ALFA SAC|2000|0938|0",
                                        "20100077704|BETA SRL|2000|0938|9"}));
    // Building the registered list also leaves its SQL in state().gSQL.
    EXPECT_EQ(state().gSQL, core::SqlRegisteredDeclarations().sql);
    EXPECT_EQ(rowList(core::SqlDeclarationsToPrint(false)),
              (std::vector<std::string>{"20100066603|ALFA SAC|2000|0938",
                                        "20100077704|BETA SRL|2000|0938"}));

    // After switching to O'NEILL only his taxpayer is listed, and the apostrophes in both the user
    // and the name come through the query intact.
    state().gUsuario = "O'NEILL";
    header("20100099906");
    EXPECT_EQ(rowList(core::SqlRegisteredDeclarations()),
              (std::vector<std::string>{"20100099906|DELTA O'HARA|2000|0938|0"}));
}

// Both sendings appear as separate rows, correlative 01 first though written second; its null
// amount prints as an empty field and 222.0 as 222. The print list for sendings returns the same
// text.
TEST_F(DeclarationListsTest, TwoSendingsOfOneTaxpayerAreTwoRows) {
    sentHeader("20100066603", "02", 222.0, "2001-04-02", "CTL2");
    sentHeader("20100066603", "01", db::Value(), "2001-03-15", "CTL1");
    sentHeader("20100088805", "01", 5.0, "2001-03-15", "X");  // another user's
    const std::vector<std::string> expectedText{
        "20100066603|ALFA SAC|2000|0938||2001-03-15|CTL1|01",
        "20100066603|ALFA SAC|2000|0938|222|2001-04-02|CTL2|02"};
    EXPECT_EQ(rowList(core::SqlSentDeclarations()), expectedText);
    EXPECT_EQ(rowList(core::SqlDeclarationsToPrint(true)), expectedText);
}

TEST_F(DeclarationListsTest, DeletingARegisteredDeclarationEmptiesItsFiveTablesOnly) {
    completeDeclaration("20100066603");
    completeDeclaration("20100077704");
    completeSending("20100066603", "01");
    // The RUC is taken as the list row holds it: padded, it is another.
    core::DeleteDeclaration("20100066603 ");
    for (const auto& t : kRegisteredOnes) EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
    // The exact RUC empties all five registered tables for that taxpayer only; the other taxpayer
    // and the sent tables keep their rows.
    core::DeleteDeclaration("20100066603");
    for (const auto& t : kRegisteredOnes) {
        EXPECT_EQ(rowsOf(t, "20100066603"), 0) << t;
        EXPECT_EQ(rowsOf(t, "20100077704"), 1) << t;
    }
    for (const auto& t : kSent) EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
    // A declaration without losses or non-domiciled expenses deletes cleanly.
    header("20100088805");
    EXPECT_NO_THROW(core::DeleteDeclaration("20100088805"));
    EXPECT_EQ(rowsOf("CAB", "20100088805"), 0);
}

TEST_F(DeclarationListsTest, DeletingOneSendingLeavesTheOtherAndTheRegisteredOne) {
    completeDeclaration("20100066603");
    completeSending("20100066603", "01");
    completeSending("20100066603", "02");
    // A leading space makes the RUC match nothing, so each sent table still holds both sendings.
    core::DeleteSentDeclaration(" 20100066603", "01");
    for (const auto& t : kSent) EXPECT_EQ(rowsOf(t, "20100066603"), 2) << t;
    // Only correlative 01 is removed: each sent table keeps the single row with CORREL 02.
    core::DeleteSentDeclaration("20100066603", "01");
    for (const auto& t : kSent) {
        EXPECT_EQ(database().query("SELECT CORREL FROM " + t + " WHERE doc_id_d=?",
                               {"20100066603"})[0].text(), "02") << t;
        EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
    }
    for (const auto& t : kRegisteredOnes) EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
}

TEST_F(DeclarationListsTest, AFailureInTheMiddleOfADeletionLeavesEveryRow) {
    completeDeclaration("20100066603");
    completeSending("20100066603", "01");
    // The triggers abort any delete on DET or HDET, so each deletion fails partway; the checks
    // below require every row, in tables handled before these too, to be back.
    database().executeScript(
        "CREATE TRIGGER falla_det BEFORE DELETE ON DET BEGIN SELECT RAISE(ABORT, 'bloqueada'); END;"
        "CREATE TRIGGER falla_hdet BEFORE DELETE ON HDET BEGIN SELECT RAISE(ABORT, 'bloqueada'); END;");
    EXPECT_THROW(core::DeleteDeclaration("20100066603"), vb::RuntimeError);
    for (const auto& t : kRegisteredOnes) EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
    EXPECT_THROW(core::DeleteSentDeclaration("20100066603", "01"), vb::RuntimeError);
    for (const auto& t : kSent) EXPECT_EQ(rowsOf(t, "20100066603"), 1) << t;
    // Neither failed deletion leaves a transaction open.
    EXPECT_EQ(database().transactionDepth(), 0);
}

}  // namespace
