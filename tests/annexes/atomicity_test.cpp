// "&Aceptar" writes its header, clean-up and rows in one transaction: a
// database that fails part-way leaves everything as it was, tells the user
// and keeps the dialog open.
#include <string>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_anexo150.h"
#include "assistant_fixture.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

using annexes::FrmAnexo103;
using annexes::FrmAnexo128;
using annexes::FrmAnexo150;

// Each test arms one failing insert, snapshots every declaration row with everything(), drives the
// dialog through Aceptar, then compares the snapshot after the dialog is closed.
class Atomicity : public AssistantTest {
protected:
    // A row added while `table` holds n - 1 rows fails: the n-th write of a
    // dialog whose clean-up emptied the table.
    void failInsert(const std::string& table, int n) {
        // The trigger counts rows before each insert, so the first n - 1 inserts into an emptied
        // table pass and the n-th aborts. For n = 10 on ACTA, inserts see counts 0 to 8 and pass,
        // and the tenth sees 9 and raises.
        db().executeScript("CREATE TRIGGER falla BEFORE INSERT ON " + table +
                           " WHEN (SELECT COUNT(*) FROM " + table + ") >= " +
                           std::to_string(n - 1) + " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    }
    // The dialog stays usable after the failure: exactly one critical message, titled with the
    // dialog's own caption, and the mouse pointer back to the default.
    void expectFailureShown(const std::string& caption) {
        ASSERT_EQ(platform.messages().size(), 1u);
        const auto& m = platform.lastMessage();
        // The trigger's words inside the engine's refusal, then its number.
        EXPECT_EQ(m.prompt, "Uno o más valores no cumplen una regla de validación de la tabla (disco lleno).\n3317");
        EXPECT_EQ(m.icon(), forms::vbCritical);
        EXPECT_EQ(m.title, caption);
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
    }
};

// Of the fifteen months Aceptar writes, the tenth fails; the type-3 row still being there
// afterwards shows the clean-up was undone too.
TEST_F(Atomicity, TenthMonthFailingLeavesTheDatabaseAsItWas) {
    addRecord(kRuc, "200001", "3", "50");  // the clean-up would drop it
    failInsert("ACTA", 10);
    const auto before = everything();
    bool open = false;
    // The lambda runs at once so the total can be const; the handler registered inside runs while
    // openForm shows the dialog modally.
    const double total = [&] {
        platform.onModalAs<FrmAnexo128>("FrmAnexo128", [&](FrmAnexo128& f) {
            keyIn(f.TxtPagos[1], "1000");
            f.CmdGrabar.userClick();
            open = f.isLoaded();
            expectFailureShown(f.caption());
            EXPECT_EQ(f.dTotal, 0);
            f.cmdCerrar.userClick();
        });
        return openForm("frmanexo131", 0);
    }();
    EXPECT_TRUE(open);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(everything(), before);
}

// Six amounts are typed and the fifth DET insert aborts, after the clean-up would have removed box
// 520.
TEST_F(Atomicity, FifthBoxFailingLeavesTheDatabaseAsItWas) {
    addDetail(kRuc, "520", "777");  // the clean-up would drop it
    failInsert("DET", 5);
    const auto before = everything();
    bool open = false;
    platform.onModalAs<FrmAnexo103>("FrmAnexo103", [&](FrmAnexo103& f) {
        for (int i = 1; i <= 6; ++i) f.TxtMonto[i].setText(std::to_string(i));
        f.CmdGrabar.userClick();
        open = f.isLoaded();
        expectFailureShown(f.caption());
        f.CmdCancelar.userClick();
    });
    EXPECT_EQ(openForm("frmAnexo103", 0), 0);
    EXPECT_TRUE(open);
    EXPECT_EQ(everything(), before);
}

// With box 106 at "1,000" the 20% limit is 200, so the amounts 10 + 20 = 30 pass the check and
// only the second DET insert fails.
TEST_F(Atomicity, Box150FailureKeepsTheTotalItHad) {
    failInsert("DET", 2);
    const auto before = everything();
    platform.onModalAs<FrmAnexo150>("FrmAnexo150", [&](FrmAnexo150& f) {
        f.TxtMonto[0].setText("10");
        f.TxtMonto[1].setText("20");
        f.CmdGrabar.userClick();
        EXPECT_TRUE(f.isLoaded());
        expectFailureShown(f.caption());
        EXPECT_EQ(f.dTotal, 0);
        f.CmdCancelar.userClick();
    });
    EXPECT_EQ(openForm("frmAnexo150", 0, "1,000", ""), 0);
    EXPECT_EQ(everything(), before);
}

// With HDET gone the sent view's load fails, yet the form still opens with Aceptar hidden and its
// fields locked.
TEST_F(Atomicity, LoadFailureIsToldAndTheSentViewStaysReadOnly) {
    state().gEnviada = true;
    db().executeScript("DROP TABLE HDET;");
    platform.onModalAs<FrmAnexo103>("FrmAnexo103", [&](FrmAnexo103& f) {
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
        EXPECT_EQ(platform.lastMessage().title, f.caption());
        EXPECT_FALSE(f.CmdGrabar.visible());
        EXPECT_TRUE(f.TxtMonto[0].locked());
        f.CmdCancelar.userClick();
    });
    EXPECT_EQ(openForm("frmAnexo103", 0), 0);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

}  // namespace
}  // namespace annextest
