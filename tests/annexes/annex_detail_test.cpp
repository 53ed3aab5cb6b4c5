/*
 * Tests the box 103 and box 105 detail dialogs opened through AbrirAsistente, and the
 * GrabarCasilla row writer they share. Each test registers a handler that runs while the modal
 * dialog is shown, drives the controls there, and then checks the returned total and the DET, HDET
 * and CAB rows. Box 103 uses 26 rows for boxes 520 to 545, and box 105 uses 7 rows from box 546
 * on. Row 0 of each dialog maps to the first box of its range.
 */
#include <functional>
#include <string>

#include "annexes/assistant_rows.h"
#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo105.h"
#include "assistant_fixture.h"
#include "core/numero_control.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

using annexes::DetailAssistant;
using annexes::FrmAnexo103;
using annexes::FrmAnexo105;

class Detail : public AssistantTest {
protected:
    double runWith103(const std::function<void(FrmAnexo103&)>& steps, int iAccion = 0) {
        platform.onModalAs<FrmAnexo103>("FrmAnexo103", steps);
        // The two amount texts are passed as the dialog's s481 and s483 arguments.
        return openForm("frmAnexo103", iAccion, "100,000", "(20,000)");
    }
    double runWith105(const std::function<void(FrmAnexo105&)>& steps, int iAccion = 0) {
        platform.onModalAs<FrmAnexo105>("FrmAnexo105", steps);
        return openForm("frmAnexo105", iAccion);
    }
    // Only kRuc's rows, ordered by box number, as box and value pairs.
    std::vector<Row> detail() {
        return rowList("SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? ORDER BY Casilla", {kRuc});
    }
};

// What both dialogs show of their row tables.
struct TableCase {
    const char* nameText;
    const char* form;
    const char* caption;
    const char* header;
    const char* totalLabel;
    int rows;
    // row and label pair a field index with the index of the label that describes it in lbl117.
    int row;  // a row to look at
    int label;
    const char* text;
};

const TableCase kTables[] = {
    {"Additions", "frmAnexo103", "Asistente de Cálculo de Casilla 103", "Tipo de Adición",
     "Total Adiciones :", 26, 5, 5,
     "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares.\n"
     "Base Legal : Artículo 63 de la Ley del Imp. a la Renta"},
    {"AdditionsLastRow", "frmAnexo103", "Asistente de Cálculo de Casilla 103", "Tipo de Adición",
     "Total Adiciones :", 26, 25, 27, "Otros"},
    {"AdditionsPage2", "frmAnexo103", "Asistente de Cálculo de Casilla 103", "Tipo de Adición",
     "Total Adiciones :", 26, 20, 17,
     "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .\n"
     "Base Legal : Inc. q) del Artículo 37 de la Ley del Imp. a la Renta e Inc. m)  del "
     "Artículo 21 del Reglamento"},
    {"Deductions", "frmAnexo105", "Asistente de Cálculo de Casilla 105", "Tipo de Deducción",
     "Total Deducciones :", 7, 3, 6,
     "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares.\n"
     "Base Legal : Artículo 63 de la Ley del Imp. a la Renta  y Artículo 36 del Reglamento"},
    {"DeductionsLastRow", "frmAnexo105", "Asistente de Cálculo de Casilla 105",
     "Tipo de Deducción", "Total Deducciones :", 7, 6, 3, "Otros"},
};

class Tables : public Detail, public ::testing::WithParamInterface<TableCase> {};

TEST_P(Tables, RowsLabelsAndWindow) {
    const TableCase& c = GetParam();
    bool shown = false;
    // The same check serves both dialogs; only the form opened actually runs it, and `shown` makes
    // the test fail if no dialog appeared.
    auto check = [&](DetailAssistant& f) {
        shown = true;
        EXPECT_EQ(f.caption(), c.caption);
        EXPECT_EQ(f.left(), 45);
        EXPECT_EQ(f.top(), 330);
        EXPECT_FALSE(f.controlBox());
        EXPECT_EQ(f.lbl117[9].caption(), c.header);
        EXPECT_EQ(f.lbl117[10].caption(), "Monto");
        EXPECT_EQ(f.Label1[0].caption(), c.totalLabel);
        EXPECT_EQ(static_cast<int>(f.TxtMonto.count()), c.rows);
        EXPECT_EQ(f.lbl117[c.label].caption(), c.text);
        EXPECT_TRUE(f.lbl117[c.label].wordWrap());
        // The label stands beside its field.
        EXPECT_EQ(f.lbl117[c.label].top(), f.TxtMonto[c.row].top());
        EXPECT_EQ(f.lbl117[c.label].container(), f.TxtMonto[c.row].container());
        // Tab order runs through the fields by row, then Aceptar, then Cancelar.
        EXPECT_EQ(f.TxtMonto[c.row].tabIndex(), c.row);
        EXPECT_EQ(f.CmdGrabar.tabIndex(), c.rows);
        EXPECT_EQ(f.CmdCancelar.tabIndex(), c.rows + 1);
        f.CmdCancelar.userClick();
    };
    platform.onModalAs<FrmAnexo103>("FrmAnexo103", check);
    platform.onModalAs<FrmAnexo105>("FrmAnexo105", check);
    openForm(c.form);
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Box103And105, Tables, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.nameText); });

TEST_F(Detail, Page1HoldsRows0To12) {
    runWith103([&](FrmAnexo103& f) {
        // Rows 0 to 12 sit in the first frame, and rows from 13 on sit in the second at the same
        // tops, so the scroll bar swaps whole pages.
        EXPECT_EQ(f.TxtMonto[12].container(), &f.fraAdicion01);
        EXPECT_EQ(f.TxtMonto[13].container(), &f.fraAdicion02);
        EXPECT_EQ(f.TxtMonto[13].top(), f.TxtMonto[0].top());
        EXPECT_EQ(f.VScroll1.value(), 1);
        EXPECT_FALSE(f.fraAdicion02.visible());
        EXPECT_TRUE(f.TxtMonto[0].hasFocus());
        f.CmdCancelar.userClick();
    });
}

TEST_F(Detail, LoadShowsTheStoredRowsOfTheRangeAndTheirTotal) {
    addDetail(kRuc, "520", "1500");
    addDetail(kRuc, "521", "1500");
    addDetail(kRuc, "533", "2,500.4");
    addDetail(kRuc, "545", "abc");
    addDetail(kRuc, "546", "9000");  // box 105's
    addDetail(kRuc, "100", "9000");
    addDetail(kOtherRuc, "522", "9000");
    addHdet("0000000001", "522", "9000");
    runWith103([&](FrmAnexo103& f) {
        // Box 520 is row 0, box 533 row 13 and box 545 row 25. The focused field shows its text
        // plain, and the others show it grouped.
        EXPECT_EQ(f.TxtMonto[0].text(), "1500");  // it has the focus
        EXPECT_EQ(f.TxtMonto[1].text(), "1,500");
        // "2,500.4" appears without decimals.
        EXPECT_EQ(f.TxtMonto[13].text(), "2,500");
        EXPECT_EQ(f.TxtMonto[25].text(), "abc");
        EXPECT_EQ(f.TxtMonto[2].text(), "");
        // The total shows 5,500, with "abc" adding nothing. Rows of another RUC, of box 100, of
        // box 105's range and of HDET are ignored.
        EXPECT_EQ(f.TxtTotal.text(), "5,500");
        EXPECT_FALSE(f.TxtTotal.enabled());
        f.CmdCancelar.userClick();
    });
    runWith105([&](FrmAnexo105& f) {
        // Box 546 is row 0 of the box 105 dialog.
        EXPECT_EQ(f.TxtMonto[0].text(), "9000");
        EXPECT_EQ(f.TxtTotal.text(), "9,000");
        f.CmdCancelar.userClick();
    });
}

TEST_F(Detail, SevenDigitsAreGroupedShownPlainAgainAndStoredPlain) {
    const double total = runWith105([&](FrmAnexo105& f) {
        // Row 2 of box 105 is box 548. Enter moves on to row 3 and groups the digits of the field
        // it leaves.
        keyIn(f.TxtMonto[2], "1234567\r");
        EXPECT_EQ(f.TxtMonto[2].text(), "1,234,567");
        EXPECT_TRUE(f.TxtMonto[3].hasFocus());
        forms::focus(f.TxtMonto[2]);
        EXPECT_EQ(f.TxtMonto[2].text(), "1234567");
        EXPECT_EQ(f.TxtTotal.text(), "1,234,567");
        f.CmdGrabar.userClick();
    });
    EXPECT_EQ(total, 1234567);
    EXPECT_EQ(detail(), (std::vector<Row>{{"548", "1234567"}}));
}

// The row writer of the three dialogs, one field text at a time.
struct SaveCase {
    const char* amount;
    const char* stored;  // nullptr: no row
};

class Save : public Detail, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Save, WritesOneRowOrNone) {
    const SaveCase& c = GetParam();
    // The RUC and period are passed with blanks around them; the stored row holds them trimmed.
    annexes::GrabarCasilla(state(), "530", c.amount, " " + kRuc + " ", " 2000 ");
    const auto rows = rowList("SELECT * FROM DET");
    if (!c.stored) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    db::Recordset rs = db().query("SELECT * FROM DET");
    // Columns in table order, with cNumero last: the control number that the row's own columns
    // give.
    EXPECT_EQ(rows[0], (Row{kRuc, "6", "2000", "0938", "530", c.stored, "01",
                             core::NumeroControl(rs.row(), 6)}));
}

INSTANTIATE_TEST_SUITE_P(GrabarCasilla, Save,
                         ::testing::Values(SaveCase{"", nullptr}, SaveCase{"  ", nullptr},
                                           SaveCase{"________", nullptr},
                                           SaveCase{"0", "0"}, SaveCase{"1,234", "1234"},
                                           SaveCase{"(1,234.5)", "-1235"},
                                           SaveCase{"abc", "abc"}));

TEST_F(Detail, GrabarCasillaEditsTheStoredRowOfTheBox) {
    addDetail(kRuc, "530", "5");
    const auto before = rowList("SELECT rowid FROM DET");
    annexes::GrabarCasilla(state(), "530", "77", kRuc, "2000");
    // Unchanged rowids show the existing row is updated in place, not deleted and inserted again.
    EXPECT_EQ(rowList("SELECT rowid FROM DET"), before);
    EXPECT_EQ(detail(), (std::vector<Row>{{"530", "77"}}));
}

TEST_F(Detail, AceptarReplacesTheRangeByTheFilledFields) {
    addDetail(kRuc, "520", "1500");
    addDetail(kRuc, "521", "300");
    addDetail(kRuc, "546", "10");   // box 105's range stays
    addDetail(kOtherRuc, "521", "5");
    const double total = runWith103([&](FrmAnexo103& f) {
        f.TxtMonto[0].setText("");  // emptied: its row goes
        f.TxtMonto[24].setText("2,000");
        f.CmdGrabar.userClick();
    }, 1);
    EXPECT_EQ(total, 2300);
    // Row 24 is box 544; the total 2300 is 300 + 2000; the emptied row 0 removes box 520.
    EXPECT_EQ(detail(), (std::vector<Row>{{"521", "300"}, {"544", "2000"}, {"546", "10"}}));
    EXPECT_EQ(rowList("SELECT * FROM DET WHERE doc_id_d=?", {kOtherRuc}).size(), 1u);
    // With iAccion 1 no header row is written.
    EXPECT_TRUE(rowList("SELECT * FROM CAB").empty());  // iAccion 1
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

TEST_F(Detail, AceptarWithEveryFieldEmptyStoresNothing) {
    const double total = runWith105([&](FrmAnexo105& f) { f.CmdGrabar.userClick(); }, 1);
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(detail().empty());
}

TEST_F(Detail, HeaderOfANewDeclarationOnlyWhenItHasNone) {
    runWith105([&](FrmAnexo105& f) { f.CmdGrabar.userClick(); }, 0);
    // With iAccion 0 and no header, one is inserted with estado null and cNumero "0".
    EXPECT_EQ(rowList("SELECT doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero FROM CAB"),
              (std::vector<Row>{{kRuc, "6", "2000", "0938", "<null>", "0"}}));
    db().execute("DELETE FROM CAB");
    addSavedHeader();
    const auto saved = rowList("SELECT rowid, * FROM CAB");
    runWith103([&](FrmAnexo103& f) { f.CmdGrabar.userClick(); }, 0);
    // An existing header keeps its rowid and every column.
    EXPECT_EQ(rowList("SELECT rowid, * FROM CAB"), saved);
}

TEST_F(Detail, CancelarStoresNothingAndReturnsZero) {
    addDetail(kRuc, "520", "1500");
    const auto before = everything();
    const double total = runWith103([&](FrmAnexo103& f) {
        keyIn(f.TxtMonto[1], "99");
        f.CmdCancelar.userClick();
    });
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
    // The hourglass is shown while the dialog works and is replaced by the default pointer as the
    // last step.
    EXPECT_EQ(platform.pointerHistory().end()[-2], forms::vbHourglass);
}

TEST_F(Detail, EnterInRow12TurnsToPage2) {
    runWith103([&](FrmAnexo103& f) {
        keyIn(f.TxtMonto[12], "5\r");
        // Enter in the last row of page 1 moves the bar to page 2 and the focus into row 13,
        // keeping the typed "5".
        EXPECT_EQ(f.VScroll1.value(), 2);
        EXPECT_FALSE(f.fraAdicion01.visible());
        EXPECT_TRUE(f.fraAdicion02.visible());
        EXPECT_TRUE(f.TxtMonto[13].hasFocus());
        EXPECT_EQ(f.TxtMonto[12].text(), "5");
        // The bar back at 1 shows page 1 with the focus in row 0.
        f.VScroll1.userLineStep(-1);
        EXPECT_TRUE(f.fraAdicion01.visible());
        EXPECT_FALSE(f.fraAdicion02.visible());
        EXPECT_TRUE(f.TxtMonto[0].hasFocus());
        // Dragging the thumb switches as well.
        f.VScroll1.userDragTo(2);
        EXPECT_TRUE(f.TxtMonto[13].hasFocus());
        f.CmdCancelar.userClick();
    });
}

TEST_F(Detail, EnterInTheLastRowMovesToAceptarWithoutPressingIt) {
    runWith103([&](FrmAnexo103& f) {
        f.VScroll1.setValue(2);
        keyIn(f.TxtMonto[25], "1\r");
        EXPECT_TRUE(f.CmdGrabar.hasFocus());
        // The dialog is still loaded, so Enter only moved the focus and did not save.
        EXPECT_TRUE(f.isLoaded());
        f.CmdCancelar.userClick();
    });
    runWith105([&](FrmAnexo105& f) {
        keyIn(f.TxtMonto[6], "\r");
        EXPECT_TRUE(f.CmdGrabar.hasFocus());
        f.CmdCancelar.userClick();
    });
}

TEST_F(Detail, RightClickLeavesNothingToPaste) {
    platform.clipboardSetText("4711");
    runWith105([&](FrmAnexo105& f) {
        forms::rightClick(f.TxtMonto[4]);
        // A right-click empties the clipboard, so a context-menu paste has nothing to insert.
        EXPECT_EQ(platform.clipboardGetText(), "");
        f.CmdCancelar.userClick();
    });
}

TEST_F(Detail, SentDeclarationShowsItsSendingReadOnly) {
    state().gEnviada = true;
    state().gCorrel = "0000000002";
    addHdet("0000000001", "547", "111");
    addHdet("0000000002", "547", "222");
    addDetail(kRuc, "547", "333");
    const auto before = everything();
    const double total = runWith105([&](FrmAnexo105& f) {
        // Values come from the HDET rows of sending gCorrel, "0000000002", not from sending 1 or
        // from DET.
        EXPECT_EQ(f.TxtMonto[1].text(), "222");
        EXPECT_EQ(f.TxtTotal.text(), "222");
        EXPECT_TRUE(f.TxtMonto[1].locked());
        EXPECT_EQ(f.TxtMonto[0].backColor(), 0xC0C0C0u);
        EXPECT_FALSE(f.CmdGrabar.visible());
        keyIn(f.TxtMonto[6], "4\r");
        // Keys are ignored in a read-only row, and Enter moves the focus to Cancelar because
        // Aceptar is hidden.
        EXPECT_EQ(f.TxtMonto[6].text(), "");
        EXPECT_TRUE(f.CmdCancelar.hasFocus());
        f.CmdCancelar.userClick();
    });
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
}

}  // namespace
}  // namespace annextest
