// Registering a sending's order number from the sent-declaration view, its
// two fields' keys, and leaving the view.
#include <gtest/gtest.h>

#include <optional>

#include "core/numero_control.h"
#include "frm938e_fixture.h"
#include "platform/forms/observer.h"
#include "suite/utilitarios.h"

namespace {

using declaration::Frm938E;
using frm938test::Frm938EFixture;
using frm938test::kRucA;

// Title of the refusal, failure and leaving-question messages. The success message is titled
// "Mensaje" instead.
constexpr const char* kCaption = "938 Declaración Pago Anual Impuesto a la Renta";
constexpr const char* kRegistered = "El número de orden fue registrado satisfactoriamente.";
constexpr const char* kDoesNotApply =
    "Número de Orden Ingresado No corresponde a la declaración enviada.";

// A utility component that accepts every order number, "0" and "" too.
struct AcceptAll : suite::cUtilitarios {
    // With this double in state().gUtil, "0" and "" pass validation. ZeroIsNull and EmptyIsNull
    // therefore reach the write and store Null, where the default utility refuses "0" as in
    // RefusedNumberWritesNothing.
    bool ValidaNumeroOrden(std::string_view, std::string_view, std::string_view) override {
        return true;
    }
};

class Frm938EOrderNumber : public Frm938EFixture {
protected:
    // Reads the header's order number for kRucA's sending. A Null column reads back as "<null>",
    // as the expectations compare it.
    std::string norden(const std::string& correl) {
        return valueText("SELECT norden FROM HCAB WHERE doc_id_d=? AND CORREL=?", {kRucA, correl});
    }
    // The header's own control number, read before and after registering to show the registration
    // leaves it alone.
    std::string hcabControl(const std::string& correl) {
        return valueText("SELECT cNumero FROM HCAB WHERE doc_id_d=? AND CORREL=?", {kRucA, correl});
    }
    // Box 806 of a sending: "<no row>" or its row's columns joined.
    std::string row806(const std::string& correl) {
        // Both keys are bound as parameters, so a CORREL such as "3'x" is matched as a plain
        // value.
        db::Recordset rs = base().query(
            "SELECT i_valor, idcasilla, estado, cNumero FROM HDET WHERE doc_id_d=? AND "
            "CORREL=? AND Casilla='806'",
            {kRucA, correl});
        if (rs.empty()) return "<no row>";
        // Joined as i_valor|idcasilla|estado|cNumero. Callers cut the last field with rfind('|')
        // when the control number is not under test.
        return rs[0].text() + "|" + rs[1].text() + "|" + rs[2].text() + "|" + rs[3].text();
    }
    int rowList(const std::string& table) {
        // The table name is concatenated into the statement, so callers pass only fixed names such
        // as "HDET".
        return static_cast<int>(base().query("SELECT COUNT(*) FROM " + table)[0].integer());
    }
    // Types into the two fields as the user does, then registers.
    void registerOrder(Frm938E& v, const std::string& orderNumber, const std::string& second) {
        // setText puts the text in directly, so values with blanks such as " 00001234 " reach the
        // registration without the key filtering checked in KeysOfTheOrderNumberFields.
        v.TxtNumOrdenE[0].setText(orderNumber);
        v.TxtNumOrdenE[1].setText(second);
        forms::click(v.CmdGrabar);
    }
    // Sending 1, listed with order number "0" and control 00418831.
    std::vector<std::string> row1() { return gridRow(kRucA, "1", "0", "00418831"); }
    // Sending 2, listed with order number "12345678" and control 00418832.
    std::vector<std::string> row2() { return gridRow(kRucA, "2", "12345678", "00418832"); }
};

// The registration table: what the user types, what the tables then hold.
struct RegistrationCase {
    const char* name;
    int correl;              // the sending: 1 has box 806 "05", 2 has none
    // What is put into the first order-number field.
    const char* orderNumber;
    // What is put into the second field, which becomes box 806's value.
    const char* second;
    bool acceptAll;         // the utility double accepting any number
    const char* norden;      // HCAB.norden afterwards
    const char* row806;     // i_valor|idcasilla|estado (the control number apart)
    bool controlKept;        // box 806 keeps its stored control number
};

class Frm938ERegistration : public Frm938EOrderNumber,
                            public testing::WithParamInterface<RegistrationCase> {};

TEST_P(Frm938ERegistration, WritesTheHeaderAndBox806) {
    const RegistrationCase& c = GetParam();
    // The double must be installed before the view opens so that its validation is the one the
    // registration calls.
    if (c.acceptAll) state().gUtil = std::make_unique<AcceptAll>();
    const std::string correl = std::to_string(c.correl);
    // Captured before the view runs so that the header's control number can be shown unchanged
    // afterwards.
    const std::string controlBefore = hcabControl(correl);
    withView(c.correl == 1 ? row1() : row2(), [&](Frm938E& v) {
        registerOrder(v, c.orderNumber, c.second);
        EXPECT_TRUE(v.isLoaded());  // the view stays open
        EXPECT_FALSE(v.bCambio);
        EXPECT_EQ(v.TxtNumOrdenE[0].text(), c.orderNumber);  // fields as typed
    });
    // Exactly one message: the success notice, with no question or error before it.
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(platform_.lastMessage().prompt, kRegistered);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(platform_.lastMessage().title, "Mensaje");
    // A successful registration leaves gEstadoProceso at 1. Refusals and failures leave it at 0.
    EXPECT_EQ(state().gEstadoProceso, 1);
    EXPECT_EQ(norden(correl), c.norden);
    EXPECT_EQ(hcabControl(correl), controlBefore);
    const std::string f = row806(correl);
    // Drops the control number. For "<no row>" rfind gives npos and substr(0, npos) keeps the
    // whole text, so the comparison still works.
    EXPECT_EQ(f.substr(0, f.rfind('|')), c.row806);
    if (c.controlKept) {
        // Sending 1's existing box-806 row keeps the control number the fixture stored, even when
        // its value changes (SecondPartChanged).
        EXPECT_EQ(f.substr(f.rfind('|') + 1), "654321");
    }
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
    // The other sendings are untouched.
    EXPECT_EQ(valueText("SELECT norden FROM HCAB WHERE doc_id_d=?", {frm938test::kRucB}), "<null>");
}

// Traces: BlanksTrimmed turns " 00001234 " into "1234" (blanks and leading zeros dropped) and " 07
// " into "07". SecondPartAddsARow inserts a box-806 row for sending 2. SecondPartEmptiedDeletes
// removes sending 1's row. AbsentAndEmpty leaves sending 2 without one, because " " counts as
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Frm938ERegistration,
    testing::Values(
        RegistrationCase{"Accepted", 1, "87654321", "05", false, "87654321", "05|01|0", true},
        RegistrationCase{"BlanksTrimmed", 1, " 00001234 ", " 07 ", false, "1234", "07|01|0",
                         true},
        RegistrationCase{"ZeroIsNull", 2, "0", "", true, "<null>", "<no row>", false},
        RegistrationCase{"EmptyIsNull", 2, "", "", true, "<null>", "<no row>", false},
        RegistrationCase{"SecondPartAddsARow", 2, "1234", "09", false, "1234", "09|01|0",
                         false},
        RegistrationCase{"SecondPartChanged", 1, "1234", "11", false, "1234", "11|01|0", true},
        RegistrationCase{"SecondPartEmptiedDeletes", 1, "1234", "", false, "1234", "<no row>",
                         false},
        RegistrationCase{"AbsentAndEmpty", 2, "1234", " ", false, "1234", "<no row>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sent list's RUC may carry the column's padding: the view reads and
// registers the sending under the RUC without it.
TEST_F(Frm938EOrderNumber, APaddedListRucLoadsAndRegistersTheSending) {
    // Three trailing blanks on the RUC. The box values below can only come from sending 2's rows
    // if the view drops the blanks before it reads.
    withView(gridRow(std::string(kRucA) + "   ", "2", "12345678", "00418832"), [&](Frm938E& v) {
        EXPECT_EQ(v.TxtValor.text(100), "60,000");
        EXPECT_EQ(v.TxtValor.text(128), "(3,000)");
        EXPECT_EQ(v.TxtValor.text(150), "(5)");
        registerOrder(v, "1234", "09");
    });
    EXPECT_EQ(platform_.lastMessage().prompt, kRegistered);
    EXPECT_EQ(norden("2"), "1234");
    // The first seven characters are i_valor|idcasilla|estado of the newly added row.
    EXPECT_EQ(row806("2").substr(0, 7), "09|01|0");
}

TEST_F(Frm938EOrderNumber, AnAddedRowCarriesItsControlNumber) {
    withView(row2(), [&](Frm938E& v) { registerOrder(v, "1234", "09"); });
    // SELECT * so that every column of the added row can be checked by name.
    db::Recordset rs = base().query(
        "SELECT * FROM HDET WHERE doc_id_d=? AND CORREL='2' AND Casilla='806'", {kRucA});
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs["Tip_doc_d"].text(), "6");
    EXPECT_EQ(rs["periodo"].text(), "2000");
    EXPECT_EQ(rs["Formulario"].text(), "0938");
    // The stored control number must equal core::NumeroControl computed over the inserted row with
    // argument 7, and it is six characters long.
    EXPECT_EQ(rs["cNumero"].text(), core::NumeroControl(rs.row(), 7));
    EXPECT_EQ(rs["cNumero"].text().size(), 6u);
}

// The second identical registration rewrites box 806 to the same text. The third, with an empty
// second part, deletes the row. Each registration shows its own success message, three in all.
TEST_F(Frm938EOrderNumber, RegisteringTwiceWritesTheSameAgain) {
    withView(row2(), [&](Frm938E& v) {
        registerOrder(v, "1234", "09");
        const std::string firstOne = row806("2");
        registerOrder(v, "1234", "09");
        EXPECT_EQ(row806("2"), firstOne);
        registerOrder(v, "1235", "");
    });
    EXPECT_EQ(norden("2"), "1235");
    EXPECT_EQ(row806("2"), "<no row>");
    EXPECT_EQ(platform_.messages().size(), 3u);
}

TEST_F(Frm938EOrderNumber, RefusedNumberWritesNothing) {
    const int before = rowList("HDET");
    withView(row1(), [&](Frm938E& v) {
        // Typing, unlike setText, runs the key handling that marks the view as changed.
        forms::type(v.TxtNumOrdenE[0], "0");
        v.TxtNumOrdenE[1].setText("");
        ASSERT_TRUE(v.bCambio);
        forms::click(v.CmdGrabar);
        // A refusal keeps the change flag, so leaving afterwards would still ask.
        EXPECT_TRUE(v.bCambio);
        EXPECT_TRUE(v.isLoaded());
    });
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(platform_.lastMessage().prompt, kDoesNotApply);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbInformation);
    EXPECT_EQ(platform_.lastMessage().buttons(), forms::vbOKOnly);
    EXPECT_EQ(platform_.lastMessage().title, kCaption);
    EXPECT_EQ(state().gEstadoProceso, 0);
    // Sending 1's stored order number "0" stays as it was.
    EXPECT_EQ(norden("1"), "0");
    EXPECT_EQ(row806("1").substr(0, 2), "05");
    // No box row is added or removed on a refusal.
    EXPECT_EQ(rowList("HDET"), before);
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
}

TEST_F(Frm938EOrderNumber, ASendingWithoutItsHeaderGetsNoRow) {
    // Removing sending 2's header leaves its listed row pointing at nothing, so the registration
    // must stop before writing box 806.
    base().execute("DELETE FROM HCAB WHERE doc_id_d=? AND CORREL='2'", {kRucA});
    withView(row2(), [&](Frm938E& v) {
        registerOrder(v, "1234", "09");
        EXPECT_TRUE(v.bCambio);
        EXPECT_TRUE(v.isLoaded());
    });
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(platform_.lastMessage().prompt,
              "No se encontró la declaración enviada. El número de orden no fue registrado.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform_.lastMessage().title, kCaption);
    EXPECT_EQ(row806("2"), "<no row>");
    EXPECT_EQ(state().gEstadoProceso, 0);
}

TEST_F(Frm938EOrderNumber, AFailingBoxRowLeavesTheHeaderAsItWas) {
    // The trigger aborts every insert into HDET. Sending 2 has no box-806 row, so its registration
    // must insert one and fails there.
    base().executeScript(
        "CREATE TRIGGER falla BEFORE INSERT ON HDET BEGIN SELECT RAISE(ABORT, 'sin espacio'); "
        "END;");
    withView(row2(), [&](Frm938E& v) {
        registerOrder(v, "1234", "09");
        EXPECT_TRUE(v.bCambio);
    });
    // The header keeps its listed order number, so the header change is not kept once the box
    // insert fails.
    EXPECT_EQ(norden("2"), "12345678");
    EXPECT_EQ(row806("2"), "<no row>");
    ASSERT_EQ(platform_.messages().size(), 1u);
    const auto& m = platform_.lastMessage();
    // rfind with position 0 is a starts-with check. The database's error text follows the fixed
    // lead line.
    EXPECT_EQ(m.prompt.rfind("El número de orden no fue registrado.\n", 0), 0u) << m.prompt;
    EXPECT_NE(m.prompt.find("sin espacio"), std::string::npos) << m.prompt;
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.title, kCaption);
    EXPECT_EQ(state().gEstadoProceso, 0);
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
}

TEST_F(Frm938EOrderNumber, ACorrelWithAQuoteIsOnlyAValue) {
    // A sending whose CORREL holds a quote, with a Null order number and one box-806 row.
    sending(kRucA, "3'x", db::Value(), "00418833", {{"806", "01"}});
    withView(gridRow(kRucA, "3'x", "", "00418833"), [&](Frm938E& v) { registerOrder(v, "777", "02"); });
    EXPECT_EQ(norden("3'x"), "777");
    EXPECT_EQ(row806("3'x").substr(0, 2), "02");
    // Sending 1 is untouched, so the quote did not widen the update's match.
    EXPECT_EQ(norden("1"), "0");
}

TEST_F(Frm938EOrderNumber, KeysOfTheOrderNumberFields) {
    withView(row1(), [&](Frm938E& v) {
        // Non-digits are dropped and the field takes at most 8 characters. "12a34-567890" yields
        // "12345678".
        forms::type(v.TxtNumOrdenE[0], "12a34-567890");
        EXPECT_EQ(v.TxtNumOrdenE[0].text(), "12345678");
        EXPECT_TRUE(v.bCambio);
        v.TxtNumOrdenE[1].setText("");
        // The second field takes at most 2 characters, so "x123" becomes "12".
        forms::type(v.TxtNumOrdenE[1], "x123");
        EXPECT_EQ(v.TxtNumOrdenE[1].text(), "12");
        // Enter moves the focus on and adds nothing to the text.
        forms::type(v.TxtNumOrdenE[0], "\r");
        EXPECT_NE(v.activeControl(), &v.TxtNumOrdenE[0]);
        EXPECT_EQ(v.TxtNumOrdenE[0].text(), "12345678");
        // A key in a locked box counts as a change too.
        v.bCambio = false;
        // Brings the tabs holding box 300 to the front before the key is pressed.
        v.SSTab1.setTab(1);
        v.SSTab3.setTab(0);
        forms::pressKey(v.TxtValor(300), '5');
        EXPECT_TRUE(v.bCambio);
        // The locked box keeps its empty text although the key set bCambio.
        EXPECT_EQ(v.TxtValor.text(300), "");
    });
}

// Leaving the view: the question, what is written, whether it closes, and
// the status bar.
struct LeaveCase {
    const char* name;
    // The text typed into the first order-number field after clearing it.
    const char* typed;                      // nullptr: nothing typed
    std::optional<forms::MsgBoxResult> answer;  // the question's answer; none: no question
    // Whether the Salir click unloads the view.
    bool closed;
    // Sending 2's header order number afterwards.
    const char* norden;
    // Whether leaving rewrites the status bar's four fields.
    bool statusCleared;
};

class Frm938ELeave : public Frm938EOrderNumber, public testing::WithParamInterface<LeaveCase> {};

// The status bar's fields in the order they were written.
struct BarWrites : forms::ControlObserver {
    // last starts from the bar as it is now, so only later writes are recorded.
    explicit BarWrites(suite::BarradeEstadoVXD& b) : bar(b), last(snapshot()) {}
    std::vector<std::string> snapshot() const {
        return {bar.numdoc(), bar.razonsocial(), bar.formulario(), bar.periodo_ejercicio()};
    }
    void propertyChanged(forms::Control& c, forms::Property) override {
        // Only property changes on the status bar itself count.
        if (&c != &bar) return;
        const auto now = snapshot();
        const char* names[] = {"numdoc", "razonsocial", "formulario", "periodo_ejercicio"};
        // Each notification records the fields that differ from the previous snapshot, so order
        // lists the writes in the sequence they happened.
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != last[i]) order.push_back(names[i]);
        last = now;
    }
    suite::BarradeEstadoVXD& bar;
    std::vector<std::string> last;
    std::vector<std::string> order;
};

TEST_P(Frm938ELeave, AsksOnlyAfterAChange) {
    const LeaveCase& c = GetParam();
    // The answer is queued before the view opens, so it is given to the first question asked.
    if (c.answer) platform_.answerNext(*c.answer);
    bool opened = true;
    std::optional<BarWrites> written;
    withView(row2(), [&](Frm938E& v) {
        if (c.typed) {
            v.TxtNumOrdenE[0].setText("");
            forms::type(v.TxtNumOrdenE[0], c.typed);
        }
        // Fields the leaving writes are set apart from what it writes.
        statusBar().setFormulario("x");
        // With "x" and "y" in place, the leaving's writes of "0938" and "2000" show up as changes.
        statusBar().setPeriodo_ejercicio("y");
        written.emplace(statusBar());
        // The observer is removed again inside the lambda, before the view and its window go away.
        state().mdiFrm->addObserver(&*written);
        forms::click(v.CmdCancelar);
        opened = v.isLoaded();
        if (opened) {
            // On a refused save the view stays open and the field still holds what was typed, e.g.
            // "0".
            EXPECT_EQ(v.TxtNumOrdenE[0].text(), c.typed);
        }
        state().mdiFrm->removeObserver(&*written);
    });
    EXPECT_EQ(!opened, c.closed);
    EXPECT_EQ(norden("2"), c.norden);
    // A question counts only when it is the first message. A refused save adds its own notice
    // after it.
    const bool asked = !platform_.messages().empty() &&
                       platform_.messages()[0].prompt == "¿Desea guardar los cambios?";
    EXPECT_EQ(asked, c.answer.has_value());
    if (asked) {
        EXPECT_EQ(platform_.messages()[0].buttons(), forms::vbYesNo);
        EXPECT_EQ(platform_.messages()[0].icon(), forms::vbQuestion);
        EXPECT_EQ(platform_.messages()[0].title, kCaption);
    }
    if (c.statusCleared) {
        // Leaving in the No and NoChange cases rewrites the bar in this order: numdoc,
        // razonsocial, formulario, periodo_ejercicio.
        EXPECT_EQ(written->order, (std::vector<std::string>{"numdoc", "razonsocial", "formulario",
                                                            "periodo_ejercicio"}));
        EXPECT_EQ(statusBar().numdoc(), "");
        EXPECT_EQ(statusBar().formulario(), "0938");
        EXPECT_EQ(statusBar().periodo_ejercicio(), "2000");
    } else {
        EXPECT_TRUE(written->order.empty());
    }
    // Only a confirmed, accepted save ends in 1. With no answer, nullopt == vbYes is false, so
    // NoChange also expects 3, as do No and YesRefused.
    EXPECT_EQ(state().gEstadoProceso, c.closed && c.answer == forms::vbYes ? 1 : 3);
}

// YesRefused types "0", which the default utility refuses. The save fails, the view stays open,
// and sending 2 keeps "12345678".
INSTANTIATE_TEST_SUITE_P(
    Cases, Frm938ELeave,
    testing::Values(LeaveCase{"NoChange", nullptr, std::nullopt, true, "12345678", true},
                    LeaveCase{"No", "555", forms::vbNo, true, "12345678", true},
                    LeaveCase{"YesAccepted", "555", forms::vbYes, true, "555", false},
                    LeaveCase{"YesRefused", "0", forms::vbYes, false, "12345678", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frm938EOrderNumber, ARegistrationClearsTheChangeSoLeavingAsksNothing) {
    withView(row2(), [&](Frm938E& v) {
        // Typing "4" marks the view as changed. The registration then clears the flag, so Salir
        // closes without a question.
        forms::type(v.TxtNumOrdenE[1], "4");
        forms::click(v.CmdGrabar);
        forms::click(v.CmdCancelar);
        EXPECT_FALSE(v.isLoaded());
    });
    // The success notice is the only prompt: leaving asked nothing.
    EXPECT_EQ(platform_.prompts(), std::vector<std::string>{kRegistered});
}

// Only an unregistered order number is at stake: the window's close box
// unloads the view without a question.
TEST_F(Frm938EOrderNumber, TheCloseBoxLeavesWithoutAsking) {
    withView(row2(), [&](Frm938E& v) {
        forms::type(v.TxtNumOrdenE[1], "3");
        ASSERT_TRUE(v.bCambio);
        // userClose reports the close as allowed, and the view unloads although bCambio is set.
        EXPECT_TRUE(v.userClose());
        EXPECT_FALSE(v.isLoaded());
    });
    EXPECT_TRUE(platform_.messages().empty());
    // Nothing was registered, so sending 2 still has no box-806 row.
    EXPECT_EQ(row806("2"), "<no row>");
}

}  // namespace
