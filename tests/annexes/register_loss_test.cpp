/*
 * Drives the register of losses from earlier years through the fixture's opener. Each test scripts
 * the user's session on the modal form, then checks the messages raised and the F938PTCEA rows
 * written. saved() seeds a stored row and modify() turns the request into the modification of one
 * year, so both come before openForm. Rows are compared column by column: document id, type 6,
 * period, form, year, amount, control number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/window_geometry.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

using annexes::FrmPerdidaEjercAnt;
using db::Value;

constexpr const char* kTitle = "Pérdida tributaria compensable de Ejercicios anteriores";
constexpr const char* kInvalidYear = "El año no es válido.";

class LossTest : public RegisterFixture {
protected:
    // Opens this register by its kind and form name. Afterwards `opened` tells whether the form
    // was still loaded when the session ended.
    void openForm(std::function<void(FrmPerdidaEjercAnt&)> user) {
        RegisterFixture::openForm<FrmPerdidaEjercAnt>(core::Register::PerdidaEjercAnt,
                                                   "frmPerdidaEjercAnt", user);
    }
    // Seeds a row as if it had been stored before, with control number "000000", so a rewrite
    // shows up as a changed control number.
    void saved(const std::string& year, double importe) {
        base().execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe,"
            " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '000000')",
            {kRuc, year, importe});
    }
    // Mode "1" modifies one year, with field2 being the amount as the grid shows it, e.g. "1,500".
    // The request keeps these values for every later opening in the same test.
    void modify(const std::string& year, const std::string& importe) {
        request.mode = "1";
        request.field1 = year;
        request.field2 = importe;
    }
};

// From the cases, the accepted years run from 1950 to 1999. 1949 and 2001 raise the notice at
// their fourth digit; 2000 raises none while typed but Aceptar still refuses it. The incomplete
// "19" and the empty year are caught by Aceptar alone.
TEST_F(LossTest, TheYearIsCheckedAtItsFourthDigitAndAgainByAceptar) {
    struct TestCase {
        const char* year;
        bool noticeOnTyping;
        bool accepted;
    };
    const TestCase testCases[] = {
        {"1949", true, false}, {"1950", false, true}, {"1999", false, true},
        {"2000", false, false}, {"2001", true, false}, {"19", false, false},
        {"", false, false},
    };
    for (const TestCase& c : testCases) {
        // Each case starts with an empty table and no messages, since an accepted case leaves a
        // row and message counts are checked exactly.
        base().execute("DELETE FROM F938PTCEA");
        platform.clearMessages();
        openForm([&](FrmPerdidaEjercAnt& f) {
            EXPECT_EQ(f.activeControl(), &f.MkeAnho);
            EXPECT_EQ(f.MkeAnho.text(), "____");
            forms::type(f.MkeAnho, c.year);
            EXPECT_EQ(platform.messages().size(), c.noticeOnTyping ? 1u : 0u) << c.year;
            if (c.noticeOnTyping) {
                waitMessage(kInvalidYear, kTitle);
                EXPECT_EQ(f.activeControl(), &f.MkeAnho);
                EXPECT_EQ(f.MkeAnho.text(), c.year);  // kept as typed
            }
            forms::type(f.txtImporte, "100");
            // Drops the notice raised while typing, so waitMessage checks the one raised by
            // Aceptar.
            platform.clearMessages();
            forms::click(f.cmdAccion[0]);
            if (!c.accepted) {
                waitMessage(kInvalidYear, kTitle);
                EXPECT_EQ(f.activeControl(), &f.MkeAnho) << c.year;
            }
        });
        // A refused year keeps the form loaded, so `opened` is the opposite of `accepted`.
        EXPECT_EQ(opened, !c.accepted) << c.year;
        ASSERT_EQ(countRows("F938PTCEA"), c.accepted ? 1 : 0) << c.year;
        if (c.accepted) {
            EXPECT_EQ(rowList("F938PTCEA")[0][4], Value(c.year));
        }
    }
}

TEST_F(LossTest, AnEmptyAmountIsRefusedAndATypedOneIsStoredAsItsPlainValue) {
    // The ruc is stored without these trailing spaces, as expectedText shows.
    request.ruc = std::string(kRuc) + "  ";  // the declaration form's field, untrimmed
    openForm([&](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
    });
    EXPECT_TRUE(opened);
    waitMessage("Ingrese el Importe de la pérdida consignada en la DDJJ Anual", kTitle);
    EXPECT_EQ(countRows("F938PTCEA"), 0);

    struct TestCase {
        const char* keys;
        const char* shown;  // after leaving the field
        double wasSaved;
    };
    // Leading zeros go and thousands are grouped once the field is left: "00012" shows as "12" and
    // is stored as 12.0; "1234" shows as "1,234" and is stored as 1234.0.
    const TestCase testCases[] = {{"0", "0", 0.0}, {"1234", "1,234", 1234.0}, {"00012", "12", 12.0}};
    for (const TestCase& c : testCases) {
        base().execute("DELETE FROM F938PTCEA");
        platform.clearMessages();
        openForm([&](FrmPerdidaEjercAnt& f) {
            forms::type(f.MkeAnho, "1998");
            forms::type(f.txtImporte, c.keys);
            forms::focus(f.cmdAccion[0]);
            EXPECT_EQ(f.txtImporte.text(), c.shown);
            forms::click(f.cmdAccion[0]);
        });
        EXPECT_FALSE(opened) << c.keys;
        EXPECT_TRUE(platform.messages().empty());
        const auto rows = rowList("F938PTCEA");
        ASSERT_EQ(rows.size(), 1u);
        // The control number is computed from the stored row itself, so this check holds whatever
        // value it takes.
        const std::vector<Value> expectedText{Value(kRuc),  Value(6),          Value("2000"),
                                          Value("0938"), Value("1998"),    Value(c.wasSaved),
                                          Value(control(rows[0], 5))};
        EXPECT_EQ(rows[0], expectedText) << c.keys;
    }
    // rfind from position 0 is a prefix test on the last SQL run.
    EXPECT_EQ(state().gSQL.rfind("SELECT * FROM F938PTCEA WHERE DOC_ID_D=?", 0), 0u);
}

// "1a-2.3,4 " keeps only its digits, giving "1234". Sixteen digits stop at twelve. Leaving adds
// the separators and coming back removes them. A full field refuses more digits at its end, and
// "0" comes back as "0", not empty.
TEST_F(LossTest, TheAmountTakesTwelveDigitsOnlyEvenAfterItWasLeftAndShowsZeroOnReturning) {
    openForm([](FrmPerdidaEjercAnt& f) {
        forms::type(f.txtImporte, "1a-2.3,4 ");
        EXPECT_EQ(f.txtImporte.text(), "1234");
        f.txtImporte.setText("");
        forms::type(f.txtImporte, "1234567890123456");
        EXPECT_EQ(f.txtImporte.text(), "123456789012");
        forms::focus(f.MkeAnho);
        EXPECT_EQ(f.txtImporte.text(), "123,456,789,012");
        forms::focus(f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "123456789012");
        forms::keyDown(f.txtImporte, forms::vbKeyEnd);
        forms::type(f.txtImporte, "34567");
        EXPECT_EQ(f.txtImporte.text(), "123456789012");
        f.txtImporte.setText("0");
        forms::focus(f.MkeAnho);
        forms::focus(f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "0");
    });
}

TEST_F(LossTest, EnterMovesFromTheYearToTheAmountToAceptar) {
    openForm([](FrmPerdidaEjercAnt& f) {
        // 13 is Enter. It moves the focus without checking anything, so no message is raised and
        // both fields stay empty.
        forms::pressKey(f.MkeAnho, 13);
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
        forms::pressKey(f.txtImporte, 13);
        EXPECT_EQ(f.activeControl(), &f.cmdAccion[0]);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.MkeAnho.text(), "____");
        EXPECT_EQ(f.txtImporte.text(), "");
    });
    EXPECT_TRUE(platform.messages().empty());
}

// The year already stored is refused, the focus goes back to it, and the stored amount of 500 is
// kept.
TEST_F(LossTest, ASecondLossForAYearIsRefused) {
    saved("1998", 500);
    openForm([](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.MkeAnho);
    });
    EXPECT_TRUE(opened);
    waitMessage("Ya se registro importe para el año 1998", kTitle);
    ASSERT_EQ(countRows("F938PTCEA"), 1);
    EXPECT_EQ(rowList("F938PTCEA")[0][5], Value(500.0));
}

// Only the 1998 row is rewritten: its amount becomes 2500 and its control number is recomputed,
// while the 1997 row keeps 800 and "000000".
TEST_F(LossTest, ModifyRewritesOnlyTheAmountAndTheControlNumber) {
    saved("1998", 1500);
    saved("1997", 800);
    modify("1998", "1,500");
    openForm([](FrmPerdidaEjercAnt& f) {
        EXPECT_FALSE(f.MkeAnho.enabled());
        EXPECT_EQ(f.MkeAnho.text(), "1998");
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "1,500");  // as handed over until left
        f.txtImporte.setText("");
        forms::type(f.txtImporte, "2500");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = rowList("F938PTCEA");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<Value> expectedText{Value(kRuc),  Value(6),       Value("2000"), Value("0938"),
                                      Value("1998"), Value(2500.0), Value(control(rows[0], 5))};
    EXPECT_EQ(rows[0], expectedText);
    EXPECT_NE(rows[0][6], Value("000000"));
    EXPECT_EQ(rows[1][5], Value(800.0));
    EXPECT_EQ(rows[1][6], Value("000000"));

    // Accepted untouched, the grid's text is stored as its value.
    openForm([](FrmPerdidaEjercAnt& f) { forms::click(f.cmdAccion[0]); });
    EXPECT_EQ(rowList("F938PTCEA")[0][5], Value(1500.0));
}

TEST_F(LossTest, ModifyingAYearThatHasGoneSaysSoAndWritesNothing) {
    saved("1997", 800);
    modify("1998", "1,500");
    // The 1998 row is gone, so Aceptar reports this and closes the form, leaving the 1997 row as
    // it was.
    openForm([](FrmPerdidaEjercAnt& f) { forms::click(f.cmdAccion[0]); });
    EXPECT_FALSE(opened);
    waitMessage("El registro que desea modificar ya no existe.", kTitle);
    ASSERT_EQ(countRows("F938PTCEA"), 1);
    EXPECT_EQ(rowList("F938PTCEA")[0][4], Value("1997"));
}

TEST_F(LossTest, AStoredYearOutsideTheRangeIsRefusedAndSalirLeaves) {
    struct TestCase {
        const char* year;
        const char* shown;
        std::size_t noticesOnOpen;
    };
    // A year that does not fit the mask (only another program writes one)
    // leaves the prompts.
    const TestCase testCases[] = {{"1940", "1940", 1}, {"98", "____", 0}, {"19a8", "____", 0}};
    for (const TestCase& c : testCases) {
        platform.clearMessages();
        modify(c.year, "100");
        openForm([&](FrmPerdidaEjercAnt& f) {
            EXPECT_EQ(f.MkeAnho.text(), c.shown);
            EXPECT_EQ(platform.messages().size(), c.noticesOnOpen) << c.year;
            forms::click(f.cmdAccion[0]);
            waitMessage(kInvalidYear, kTitle);
            EXPECT_TRUE(f.isLoaded());
            forms::click(f.cmdAccion[1]);
        });
        EXPECT_FALSE(opened) << c.year;
    }
    EXPECT_EQ(countRows("F938PTCEA"), 0);
}

TEST_F(LossTest, OpensCentredOnTheMainWindowAndSalirWritesNothing) {
    // The main window is 9720 wide and 7320 high, so a form 5000 wide would be placed at a left of
    // (9720 - 5000) / 2 = 2360.
    state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
    core::FijaGeometria(*state().mdiFrm, 0, 0, 7320, 9720);
    openForm([](FrmPerdidaEjercAnt& f) {
        EXPECT_EQ(f.left(), (9720 - f.width()) / 2);
        EXPECT_EQ(f.top(), (7320 - f.height()) / 2);
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::pressKey(f.txtImporte, 27);  // Escape is "&Salir"
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(countRows("F938PTCEA"), 0);
}

TEST_F(LossTest, ADatabaseFailureIsShownAndNothingIsWritten) {
    // The trigger aborts every insert, so the save fails inside the database.
    base().executeScript(
        "CREATE TRIGGER falla BEFORE INSERT ON F938PTCEA"
        " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    openForm([](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::click(f.cmdAccion[0]);
    });
    // After the failure the form stays loaded and shows a single critical message, which carries
    // the database's own error text.
    EXPECT_TRUE(opened);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_NE(platform.lastMessage().prompt.find("(disco lleno).\n3317"), std::string::npos);
    EXPECT_EQ(platform.lastMessage().style, forms::vbOKOnly + forms::vbCritical);
    EXPECT_EQ(platform.lastMessage().title, kTitle);
    EXPECT_EQ(countRows("F938PTCEA"), 0);
}

}  // namespace
