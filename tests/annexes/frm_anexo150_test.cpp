/*
 * Exercises the box-150 assistant: two amounts, stored as DET boxes 553 and 554, summed into
 * TxtTotal150, and Aceptar's check that the sum not exceed 20% of box 106 less box 108. Box 108 is
 * subtracted whether or not it is written in parentheses. Accepted amounts replace those two rows;
 * a refusal keeps the dialog open with a critical message and writes nothing. runWith registers
 * the steps before openForm, which opens with iAccion 1 unless a test passes 0.
 */
#include <functional>
#include <string>

#include "annexes/frm_anexo150.h"
#include "assistant_fixture.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

using annexes::FrmAnexo150;

constexpr const char* kCaption = "Asistente de Cálculo de Casilla 150";
constexpr const char* kExceeds =
    "El valor de la casilla 150 no podra ser mayor al 20% de la casilla 106 - casilla 108 : "
    "monto = ";

class Annex150 : public AssistantTest {
protected:
    // Boxes 106 and 108 are passed as text, the way the declaration form shows them.
    double runWith(const std::function<void(FrmAnexo150&)>& steps, const std::string& s106,
               const std::string& s108, int iAccion = 1) {
        platform.onModalAs<FrmAnexo150>("FrmAnexo150", steps);
        return openForm("frmAnexo150", iAccion, s106, s108);
    }
    std::vector<Row> detail() {
        return rowList("SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? ORDER BY Casilla", {kRuc});
    }
};

// Boxes 106 and 108 against the amounts typed: accepted, or refused with
// the limit in the message.
struct LimitCase {
    const char* name;
    const char* s106;
    const char* s108;
    const char* agrarian;
    const char* amazonia;
    double total;
    const char* refusedLimit;  // nullptr: accepted
};

// 20% of 100,000 - 20,000 is 16,000, so 16,001 is refused. Box 106 at 7 gives 1.4, which accepts 1
// and refuses 2. For 5,000 - 9,000 the message shows 0.
const LimitCase kLimits[] = {
    {"AtTheLimit", "100,000", "(20,000)", "10000", "6000", 16000, nullptr},
    {"OverTheLimit", "100,000", "(20,000)", "10000", "6001", 16001, "16000"},
    {"Box108WithoutParentheses", "100,000", "20,000", "16001", "", 16001, "16000"},
    {"DecimalLimitAccepted", "7", "", "1", "", 1, nullptr},
    {"DecimalLimitRefused", "7", "", "2", "", 2, "1.4"},
    {"LossOverProfitRefusesAnyAmount", "5,000", "(9,000)", "", "1", 1, "0"},
    {"LossOverProfitAcceptsNothing", "5,000", "(9,000)", "", "", 0, nullptr},
};

class Limits : public Annex150, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, AceptarChecksTwentyPercentOf106Less108) {
    const LimitCase& c = GetParam();
    bool stayedOpen = false;
    const double total = runWith(
        [&](FrmAnexo150& f) {
            keyIn(f.TxtMonto[0], c.agrarian);
            keyIn(f.TxtMonto[1], c.amazonia);
            f.CmdGrabar.userClick();
            stayedOpen = f.isLoaded();
            // Only a refused sum leaves the dialog loaded, so only then must the steps cancel it.
            if (stayedOpen) {
                EXPECT_TRUE(f.TxtMonto[0].hasFocus());
                EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
                f.CmdCancelar.userClick();
            }
        },
        c.s106, c.s108);
    // Even after a refusal and Cancelar, the returned total is the typed sum.
    EXPECT_EQ(total, c.total);
    if (c.refusedLimit) {
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(platform.messages().size(), 1u);
        const auto& m = platform.lastMessage();
        EXPECT_EQ(m.prompt, std::string(kExceeds) + c.refusedLimit + " ..!!");
        EXPECT_EQ(m.icon(), forms::vbCritical);
        EXPECT_EQ(m.buttons(), forms::vbOKOnly);
        EXPECT_EQ(m.title, kCaption);
        EXPECT_TRUE(detail().empty());
    } else {
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(platform.messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Box150, Limits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Annex150, AcceptedAmountsAreStoredAndTheOldRowsReplaced) {
    addDetail(kRuc, "553", "50");
    addDetail(kRuc, "554", "60");
    addDetail(kRuc, "552", "70");
    const double total = runWith(
        [&](FrmAnexo150& f) {
            // 50 + 60 from boxes 553 and 554; box 552 does not count.
            EXPECT_EQ(f.TxtTotal150.text(), "110");
            f.TxtMonto[1].setText("");
            f.TxtMonto[0].setText("");
            keyIn(f.TxtMonto[0], "1234567");
            EXPECT_EQ(f.TxtTotal150.text(), "1,234,567");
            f.CmdGrabar.userClick();
        },
        "100,000,000", "");
    EXPECT_EQ(total, 1234567);
    // The emptied second amount drops box 554's row, and box 552 is left alone.
    EXPECT_EQ(detail(), (std::vector<Row>{{"552", "70"}, {"553", "1234567"}}));
}

TEST_F(Annex150, OnlyDigitsAndBackspacePass) {
    runWith(
        [&](FrmAnexo150& f) {
            // Backspace removes the 5; Enter groups the digits on leaving and moves on to the next
            // field, and from the last field to Aceptar.
            keyIn(f.TxtMonto[0], "1-2.3,4a5\b");
            EXPECT_EQ(f.TxtMonto[0].text(), "1234");
            keyIn(f.TxtMonto[0], "\r");
            EXPECT_TRUE(f.TxtMonto[1].hasFocus());
            EXPECT_EQ(f.TxtMonto[0].text(), "1,234");
            keyIn(f.TxtMonto[1], "\r");
            EXPECT_TRUE(f.CmdGrabar.hasFocus());
            f.CmdCancelar.userClick();
        },
        "", "");
}

// An empty field at Aceptar stores no row.
TEST_F(Annex150, AZeroShowsAfterLeavingAndEmptiesOnReturn) {
    runWith(
        [&](FrmAnexo150& f) {
            keyIn(f.TxtMonto[0], "0");
            forms::focus(f.TxtMonto[1]);
            EXPECT_EQ(f.TxtMonto[0].text(), "0");
            forms::focus(f.TxtMonto[0]);
            EXPECT_EQ(f.TxtMonto[0].text(), "");
            f.CmdGrabar.userClick();
        },
        "", "");
    EXPECT_TRUE(detail().empty());
}

TEST_F(Annex150, ATypedZeroLeftAloneIsStored) {
    runWith(
        [&](FrmAnexo150& f) {
            keyIn(f.TxtMonto[1], "0\r");
            f.CmdGrabar.userClick();
        },
        "", "");
    // A zero kept in the field is stored as box 554 with 0.
    EXPECT_EQ(detail(), (std::vector<Row>{{"554", "0"}}));
}

TEST_F(Annex150, RefusedThenCancelarReturnsTheRefusedTotal) {
    addDetail(kRuc, "553", "5");
    const auto before = everything();
    const double total = runWith(
        [&](FrmAnexo150& f) {
            f.TxtMonto[0].setText("");
            keyIn(f.TxtMonto[0], "900");
            f.CmdGrabar.userClick();
            // 20% of 1500 - 1000 = 100, against 900.
            EXPECT_EQ(f.limit().toText(), "100");
            EXPECT_EQ(f.box106(), "1500");
            EXPECT_EQ(f.box108(), "-1000");
            keyIn(f.TxtMonto[1], "1");
            f.CmdGrabar.userClick();  // each click checks again
            EXPECT_EQ(f.dTotal, 901);
            f.CmdCancelar.userClick();
        },
        "1,500", "(1,000)");
    EXPECT_EQ(total, 901);
    // One message for each refused click; the database is unchanged even though 901 is returned.
    EXPECT_EQ(platform.messages().size(), 2u);
    EXPECT_EQ(everything(), before);
}

TEST_F(Annex150, NewDeclarationGetsItsHeader) {
    runWith([&](FrmAnexo150& f) { f.CmdGrabar.userClick(); }, "", "", 0);
    EXPECT_EQ(rowList("SELECT doc_id_d, estado, cNumero FROM CAB"),
              (std::vector<Row>{{kRuc, "<null>", "0"}}));
    // The second run's header must stay untouched, so the header is added only when missing.
    db().execute("UPDATE CAB SET cNumero='444444'");
    runWith([&](FrmAnexo150& f) { f.CmdGrabar.userClick(); }, "", "", 0);
    EXPECT_EQ(rowList("SELECT cNumero FROM CAB"), (std::vector<Row>{{"444444"}}));
}

TEST_F(Annex150, RightClickLeavesNothingToPaste) {
    platform.clipboardSetText("4711");
    runWith(
        [&](FrmAnexo150& f) {
            forms::rightClick(f.TxtMonto[1]);
            f.CmdCancelar.userClick();
        },
        "", "");
    EXPECT_EQ(platform.clipboardGetText(), "");
}

TEST_F(Annex150, SentDeclarationShowsItsSendingReadOnly) {
    state().gEnviada = true;
    state().gCorrel = "0000000003";
    addHdet("0000000003", "554", "4500");
    addDetail(kRuc, "553", "1");
    const auto before = everything();
    const double total = runWith(
        [&](FrmAnexo150& f) {
            // Box 553 in DET is ignored; the sent values come from HDET for gCorrel.
            EXPECT_EQ(f.TxtMonto[0].text(), "");
            EXPECT_EQ(f.TxtMonto[1].text(), "4,500");
            EXPECT_EQ(f.TxtTotal150.text(), "4,500");
            EXPECT_TRUE(f.TxtMonto[1].locked());
            EXPECT_EQ(f.TxtMonto[1].backColor(), 0xC0C0C0u);
            EXPECT_FALSE(f.CmdGrabar.visible());
            f.CmdCancelar.userClick();
        },
        "", "");
    // A sent declaration returns 0 and writes nothing.
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

}  // namespace
}  // namespace annextest
