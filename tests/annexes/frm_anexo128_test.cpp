/*
 * Exercises the box-128 assistant, opened by its registered name: layout, the per-month factors
 * fixed at load from price indexes and boxes 481 and 483, the month and grand totals, field
 * editing, and what Aceptar and Cerrar leave in ACTA and CAB. The fifteen months run from 200001
 * to 200012 and then 200101 to 200103. Each test registers its steps with onModalAs before
 * openForm, so they run while the dialog is modal, and openForm then returns the assistant's
 * total. A sent declaration reads its rows from HACTA by gCorrel and is shown read-only.
 */
#include <functional>
#include <string>

#include "annexes/frm_anexo128.h"
#include "assistant_fixture.h"
#include "core/numero_control.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

using annexes::FrmAnexo128;

// The name the factory is registered under, which openForm passes, not the class name.
constexpr const char* kName = "frmanexo131";

class Annex128 : public AssistantTest {
protected:
    // Opens the assistant, lets `steps` act on it and returns dTotal.
    double runWith(const std::function<void(FrmAnexo128&)>& steps, int iAccion = 0,
               const std::string& s481 = "", const std::string& s483 = "") {
        platform.onModalAs<FrmAnexo128>("FrmAnexo128", steps);
        return openForm(kName, iAccion, s481, s483);
    }
    // Type-4 rows of kRuc by month; tests index the columns by position, so r[1] is saluti, r[4]
    // pago_r and r[5] FACTOR.
    std::vector<Row> recordType4() {
        return rowList("SELECT per_pag, saluti, compen, otrcre, pago_r, FACTOR, cNumero FROM ACTA "
                     "WHERE doc_id_d=? AND tipo_asist='4' ORDER BY per_pag",
                     {kRuc});
    }
};

TEST_F(Annex128, OpensThroughItsNameWithTheDesignAndFocusOnTheFirstPayment) {
    bool shown = false;
    runWith([&](FrmAnexo128& f) {
        shown = true;
        EXPECT_EQ(f.caption(), "Asistente de Cálculo de Casilla 128");
        EXPECT_EQ(f.sRuc, kRuc);
        EXPECT_EQ(f.lblA131[17].caption(), "compensación  SFMB");
        EXPECT_EQ(f.lblA131[18].caption(), "Otros créditos ");
        EXPECT_EQ(f.lblA131[19].caption(), "       Monto       Pagado");
        EXPECT_EQ(f.lblA131[21].caption(), "Actualizado al  31/12/2000");
        EXPECT_EQ(f.lblA131[12].caption(), "01 - 2001");
        EXPECT_TRUE(f.TxtUtilSaldo[1].hasFocus());
        EXPECT_EQ(f.TxtUtilSaldo[1].maxLength(), 10);
        EXPECT_EQ(f.TxtPagos[15].maxLength(), 13);
        EXPECT_FALSE(f.TxtTotal[1].enabled());
        f.cmdCerrar.userClick();
    });
    EXPECT_TRUE(shown);
    // Closing restores the default pointer.
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

// Boxes 481 and 483, the index rows of PARAM 975 and gIndiceDic2000 against
// the factors of January 2000 (1), February (2) and January 2001 (13).
struct FactorCase {
    const char* name;
    const char* s481;
    const char* s483;
    // Value put in gIndiceDic2000; 0 stands for no December index.
    double december;
    const char* indexJanuary;  // nullptr: no row
    // Expected factor texts for months 1, 2 and 13.
    const char* f1;
    const char* f2;
    const char* f13;
};

// Box483InParenthesesLooksUp gives January 110 / 100 = 1.1 and February, which has no index row,
// 0. DoubleRounding expects 1.046 from 104.549 / 100 = 1.04549, which a single rounding to three
// decimals would give as 1.045.
const FactorCase kFactors[] = {
    {"NoExposureEveryFactorIsOne", "", "", 110, "100", "1", "1", "1"},
    {"ZeroBoxesCountAsNoExposure", "0", "(0)", 110, "100", "1", "1", "1"},
    {"Box483InParenthesesLooksUp", "", "(1,000)", 110, "100", "1.1", "0", "1"},
    {"Box481LooksUp", "5,000", "", 110, "100", "1.1", "0", "1"},
    {"DoubleRounding", "5,000", "", 104.549, "100", "1.046", "0", "1"},
    {"NoDecemberIndexGivesZero", "5,000", "", 0, "100", "0", "0", "1"},
    {"IndexZeroCountsAsMissing", "5,000", "", 110, "0", "0", "0", "1"},
    {"IndexNoNumberCountsAsMissing", "5,000", "", 110, "n/d", "0", "0", "1"},
};

class Factors : public Annex128, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(Factors, AreFixedAtLoad) {
    const FactorCase& c = GetParam();
    state().gIndiceDic2000 = vb::Currency::fromDouble(c.december);
    if (c.indexJanuary) addPriceIndex("200001", c.indexJanuary);
    // If January 2001 were looked up its factor would be 110 / 50 = 2.2, so the expected 1 shows
    // these months keep 1.
    addPriceIndex("200101", "50");  // months of 2001 are never looked up
    runWith(
        [&](FrmAnexo128& f) {
            EXPECT_EQ(f.factor(1).toText(), c.f1);
            EXPECT_EQ(f.factor(2).toText(), c.f2);
            EXPECT_EQ(f.factor(13).toText(), c.f13);
            // March 2001, the last month, also keeps 1.
            EXPECT_EQ(f.factor(15).toText(), "1");
            f.cmdCerrar.userClick();
        },
        0, c.s481, c.s483);
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Box128, Factors, ::testing::ValuesIn(kFactors),
                         [](const auto& info) { return std::string(info.param.name); });

// Box 481 at "1" turns the lookup on: January's factor is 102.3 / 100 = 1.023, so 1000 updates to
// 1023.
TEST_F(Annex128, MonthTotalAndUpdatedTotal) {
    state().gIndiceDic2000 = vb::Currency::fromDouble(102.3);
    addPriceIndex("200001", "100");
    runWith(
        [&](FrmAnexo128& f) {
            keyIn(f.TxtUtilSaldo[1], "1000");
            EXPECT_EQ(f.TxtTotal[1].text(), "1,000");
            EXPECT_EQ(f.TxtActual[1].text(), "1,023");
            EXPECT_EQ(f.TxtTotalImp.text(), "1,023");
            // A month never filled keeps empty totals.
            EXPECT_EQ(f.TxtTotal[2].text(), "");
            EXPECT_EQ(f.TxtActual[2].text(), "");
            f.cmdCerrar.userClick();
        },
        0, "1");
}

TEST_F(Annex128, GrandTotalAddsTheShownWholeUnits) {
    // 200 x 6.173 = 1234.6 and 200 x 5.002 = 1000.4.
    state().gIndiceDic2000 = vb::Currency::fromDouble(617.3);
    addPriceIndex("200001", "100");
    // February's factor is 617.3 / 123.41 = 5.00202, shown as 5.002.
    addPriceIndex("200002", "123.41");
    const double total = runWith(
        [&](FrmAnexo128& f) {
            EXPECT_EQ(f.factor(2).toText(), "5.002");
            keyIn(f.TxtPagos[1], "200");
            keyIn(f.TxtCompen[2], "200");
            EXPECT_EQ(f.TxtActual[1].text(), "1,235");
            EXPECT_EQ(f.TxtActual[2].text(), "1,000");
            EXPECT_EQ(f.TxtTotalImp.text(), "2,235");
            f.CmdGrabar.userClick();
        },
        0, "1");
    EXPECT_EQ(total, 2235);
}

// With no exposure the factor is 1, so month 3 is -5000 + 1200 = -3800; a negative grand total
// shows 0 and is returned as 0.
TEST_F(Annex128, NegativeGrandTotalShowsAndReturnsZero) {
    addRecord(kRuc, "200003", "4", "-5000", " ", " ", "1200");
    const double total = runWith([&](FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[3].text(), "-5,000");
        EXPECT_EQ(f.TxtActual[3].text(), "-3,800");
        EXPECT_EQ(f.TxtTotalImp.text(), "0");
        f.CmdGrabar.userClick();
    });
    EXPECT_EQ(total, 0);
}

TEST_F(Annex128, EditFormatsAndLimits) {
    runWith([&](FrmAnexo128& f) {
        // Ten characters at most while typing; grouped on leaving.
        keyIn(f.TxtUtilSaldo[1], "99999999999");
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "9999999999");
        forms::focus(f.TxtCompen[1]);
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "9,999,999,999");
        // Grouping "9,999,999,999" takes 13 characters, so the limit grows on leaving.
        EXPECT_EQ(f.TxtUtilSaldo[1].maxLength(), 13);
        // Back in the field: plain digits again.
        forms::focus(f.TxtUtilSaldo[1]);
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "9999999999");
        // Letters and signs do not pass the number filter.
        keyIn(f.TxtOtrosCred[2], "1a-2.3");
        EXPECT_EQ(f.TxtOtrosCred[2].text(), "123");
        // An empty field stays empty when left; a month emptied again shows 0.
        forms::focus(f.TxtPagos[4]);
        forms::focus(f.TxtPagos[5]);
        EXPECT_EQ(f.TxtPagos[4].text(), "");
        EXPECT_EQ(f.TxtTotal[4].text(), "");
        // A digit then Backspace leaves the field empty after a change, which shows 0 in the
        // totals, unlike month 4, which was never filled.
        keyIn(f.TxtPagos[5], "7\b");
        EXPECT_EQ(f.TxtTotal[5].text(), "0");
        EXPECT_EQ(f.TxtActual[5].text(), "0");
        f.cmdCerrar.userClick();
    });
}

// Enter goes across a month and then to the next month's first field; from the last payment it
// only moves to Aceptar, and tab order then goes to Cerrar and wraps back to the first field.
TEST_F(Annex128, EnterMovesOnInTabOrderAndStopsOnAceptar) {
    runWith([&](FrmAnexo128& f) {
        keyIn(f.TxtUtilSaldo[1], "5\r");
        EXPECT_TRUE(f.TxtCompen[1].hasFocus());
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "5");
        keyIn(f.TxtPagos[1], "\r");
        EXPECT_TRUE(f.TxtUtilSaldo[2].hasFocus());
        keyIn(f.TxtPagos[15], "\r");
        EXPECT_TRUE(f.CmdGrabar.hasFocus());
        EXPECT_TRUE(f.isLoaded());  // moved there, not pressed
        forms::tabNext(f);
        EXPECT_TRUE(f.cmdCerrar.hasFocus());
        forms::tabNext(f);
        EXPECT_TRUE(f.TxtUtilSaldo[1].hasFocus());
        f.cmdCerrar.userClick();
    });
}

// The clipboard is emptied on right-click, so the field's menu has nothing to paste.
TEST_F(Annex128, RightClickLeavesNothingToPaste) {
    platform.clipboardSetText("123");
    runWith([&](FrmAnexo128& f) {
        forms::rightClick(f.TxtOtrosCred[7]);
        f.cmdCerrar.userClick();
    });
    EXPECT_EQ(platform.clipboardGetText(), "");
}

// Only kRuc's type-4 rows show; a stored blank stays " ", 250.6 shows as 251, and month 2 totals
// 1500 + 251 = 1751 with factor 1.
TEST_F(Annex128, StoredRowsShowAndABlankStaysBlank) {
    addRecord(kRuc, "200002", "4", "1500", " ", "250.6", "");
    addRecord(kRuc, "200002", "3", "999999");  // another assistant's row
    addRecord(kOtherRuc, "200004", "4", "777");
    runWith([&](FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[2].text(), "1,500");
        EXPECT_EQ(f.TxtCompen[2].text(), " ");
        EXPECT_EQ(f.TxtOtrosCred[2].text(), "251");
        EXPECT_EQ(f.TxtPagos[2].text(), "");
        EXPECT_EQ(f.TxtTotal[2].text(), "1,751");
        EXPECT_EQ(f.TxtUtilSaldo[4].text(), "");
        EXPECT_EQ(f.TxtTotal[4].text(), "");
        f.cmdCerrar.userClick();
    });
}

TEST_F(Annex128, OfTwoRowsOfOneMonthTheFirstStoredShows) {
    // Box 128 counts only a month's first row; the assistant shows that one.
    // A table made without the month's key (by another program) can hold two.
    db().executeScript(
        "CREATE TABLE ACTA_SIN_CLAVE AS SELECT * FROM ACTA WHERE 0;"
        "DROP TABLE ACTA; ALTER TABLE ACTA_SIN_CLAVE RENAME TO ACTA;");
    // Two rows for 200003 are possible only because the recreated table has no key.
    addRecord(kRuc, "200003", "4", "1000");
    addRecord(kRuc, "200003", "4", "5000");
    runWith([&](FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[3].text(), "1,000");
        EXPECT_EQ(f.TxtTotal[3].text(), "1,000");
        f.cmdCerrar.userClick();
    });
}

// With iAccion 1 and nothing typed, every month is still stored, with blank amounts and factor 1.
TEST_F(Annex128, AceptarWithEveryFieldEmptyStoresFifteenBlankMonths) {
    const double total = runWith([&](FrmAnexo128& f) { f.CmdGrabar.userClick(); }, 1);
    EXPECT_EQ(total, 0);
    const auto rows = recordType4();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0][0], "200001");
    EXPECT_EQ(rows[11][0], "200012");
    EXPECT_EQ(rows[14][0], "200103");
    for (const auto& r : rows) {
        EXPECT_EQ(r[1], " ");
        EXPECT_EQ(r[4], " ");
        EXPECT_EQ(r[5], "1");
    }
    // iAccion 1: no header.
    EXPECT_TRUE(rowList("SELECT * FROM CAB").empty());
    // The shared statement text is the last one run: the last month's row.
    EXPECT_EQ(state().gSQL,
              "SELECT * FROM ACTA WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND "
              "FORMULARIO=? AND PER_PAG=? AND TIPO_ASIST=?");
}

// The stored month is updated in place, as its unchanged rowid shows; kRuc's type-3 rows are
// deleted and the other RUC's row is kept.
TEST_F(Annex128, AceptarEditsStoredMonthsDropsOtherTypesAndKeepsOtherKeys) {
    state().gIndiceDic2000 = vb::Currency::fromDouble(102.3);
    addPriceIndex("200001", "100");
    addRecord(kRuc, "200001", "4", "100");
    const auto before = rowList("SELECT rowid FROM ACTA WHERE per_pag='200001'");
    addRecord(kRuc, "200005", "3", "50");
    addRecord(kOtherRuc, "200005", "3", "60");
    const double total = runWith(
        [&](FrmAnexo128& f) {
            // Emptied first so the typed digits replace the stored 100 rather than being added to
            // it.
            f.TxtUtilSaldo[1].setText("");
            keyIn(f.TxtUtilSaldo[1], "1000");
            keyIn(f.TxtCompen[1], "1,234");  // the comma is dropped while typing
            f.TxtOtrosCred[1].setText("1,234");  // a grouped text is stored plain
            f.CmdGrabar.userClick();
        },
        1, "1");
    EXPECT_EQ(total, 3548);  // 3468 x 1.023 = 3547.764
    const auto rows = recordType4();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], (Row{"200001", "1000", "1234", "1234", " ", "1.023", rows[0][6]}));
    EXPECT_EQ(rowList("SELECT rowid FROM ACTA WHERE per_pag='200001'"), before);
    EXPECT_TRUE(rowList("SELECT * FROM ACTA WHERE doc_id_d=? AND tipo_asist='3'", {kRuc}).empty());
    EXPECT_EQ(rowList("SELECT * FROM ACTA WHERE doc_id_d=?", {kOtherRuc}).size(), 1u);
    // The control number over the stored row, its first five columns as numbers.
    db::Recordset rs = db().query("SELECT * FROM ACTA WHERE doc_id_d=? AND per_pag='200001'",
                                  {kRuc});
    EXPECT_EQ(rs["cNumero"].text(), core::NumeroControl(rs.row(), 5));
}

// The header of a new declaration: added once with only its key and "0",
// never over a saved one; a modified declaration's header is not touched.
TEST_F(Annex128, HeaderOfANewDeclaration) {
    // A second Aceptar finds the header and adds none.
    runWith([&](FrmAnexo128& f) { f.CmdGrabar.userClick(); }, 0);
    EXPECT_EQ(rowList("SELECT doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, estado, cNumero "
                    "FROM CAB"),
              (std::vector<Row>{{kRuc, "6", "2000", "0938", "<null>", "<null>", "0"}}));
    runWith([&](FrmAnexo128& f) { f.CmdGrabar.userClick(); }, 0);
    EXPECT_EQ(rowList("SELECT * FROM CAB").size(), 1u);
}

// Every column and the rowid of a saved header stay the same.
TEST_F(Annex128, SavedHeaderIsLeftAsItIs) {
    addSavedHeader();
    const auto before = rowList("SELECT rowid, * FROM CAB");
    runWith([&](FrmAnexo128& f) { f.CmdGrabar.userClick(); }, 0);
    EXPECT_EQ(rowList("SELECT rowid, * FROM CAB"), before);
}

// Typed amounts are discarded by Cerrar, and ACTA's two rows stay as they were.
TEST_F(Annex128, CancelarStoresNothingAndReturnsZero) {
    addRecord(kRuc, "200001", "4", "100");
    addRecord(kRuc, "200001", "3", "100");
    const auto before = everything();
    const double total = runWith([&](FrmAnexo128& f) {
        keyIn(f.TxtPagos[3], "5000");
        f.cmdCerrar.userClick();
    });
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
}

// gCorrel picks HACTA's 222 over the other sending's 111 and ACTA's 333.
TEST_F(Annex128, SentDeclarationShowsItsSendingReadOnly) {
    state().gEnviada = true;
    state().gCorrel = "0000000002";
    addHacta("0000000001", "200001", "111");
    addHacta("0000000002", "200001", "222");
    addRecord(kRuc, "200001", "4", "333");
    const auto before = everything();
    const double total = runWith([&](FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "222");
        EXPECT_TRUE(f.TxtUtilSaldo[1].locked());
        EXPECT_EQ(f.TxtPagos[15].backColor(), 0xC0C0C0u);
        // Grey and locked but still focusable, so Enter can move through the fields.
        EXPECT_TRUE(f.TxtPagos[15].canFocus());
        EXPECT_FALSE(f.CmdGrabar.visible());
        keyIn(f.TxtUtilSaldo[1], "9");
        EXPECT_EQ(f.TxtUtilSaldo[1].text(), "222");
        keyIn(f.TxtPagos[15], "\r");
        // With Aceptar hidden, Enter from the last field goes to Cerrar.
        EXPECT_TRUE(f.cmdCerrar.hasFocus());
        f.cmdCerrar.userClick();
    });
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
}

}  // namespace
}  // namespace annextest
