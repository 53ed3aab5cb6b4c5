// Two users on one declaration: a save that finds the declaration stored by
// someone else since its form read it asks before it overwrites; "No"
// leaves everything as the other user stored it, "Sí" stores this form's.
// The other user writes through a connection of its own.
#include <gtest/gtest.h>

#include "declaration/save_declaration.h"
#include "declaration_fixture.h"
#include "platform/forms/types.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kRazon;
using frm938test::kRuc;

class TwoUsers : public DeclarationFixture {
protected:
    // The other user: the same declaration opened on a second connection,
    // box 300 set and stored there.
    void otherUserStores(const std::string& box300) {
        auto f = openSaved();
        f->TxtValor.setText(300, box300);
        const declaration::DeclarationToSave d = declaration::buildDeclaration(*f);
        f->AlgunCambio = false;
        f->unload();
        auto other = db::Database::open(state().gBaseDatos);
        declaration::writeDeclaration(*other, d);
    }
    std::string box(const std::string& n, const std::string& ruc = kRuc) { return savedDetail(ruc)[n]; }
    int questions() {
        int n = 0;
        for (const auto& m : platform_.messages()) n += m.prompt == declaration::kChangedByOther;
        return n;
    }
    // A first declaration stored by this user: boxes 300 and 301.
    void storeFirst() {
        auto f = openSaved();
        f->TxtValor.setText(300, "1,000");
        f->TxtValor.setText(301, "7");
        ASSERT_TRUE(f->save());
        f->AlgunCambio = false;
        f->unload();
        platform_.clearMessages();
    }
};

TEST_F(TwoUsers, ALaterSaveAsksAndNoLeavesTheOtherUsersDeclaration) {
    storeFirst();
    auto mine = openSaved();  // opened before the other user's save
    otherUserStores("555,001");
    const auto stored = rowList("SELECT * FROM DET ORDER BY Casilla");
    const auto storedHeader = rowList("SELECT * FROM CAB");

    mine->TxtValor.setText(301, "9");
    platform_.answerWhen(declaration::kChangedByOther, forms::vbNo);
    EXPECT_FALSE(mine->save());
    ASSERT_EQ(questions(), 1);
    const auto& asked = platform_.messages().back();
    EXPECT_EQ(asked.prompt, declaration::kChangedByOther);
    EXPECT_EQ(asked.buttons(), forms::vbYesNo);
    EXPECT_EQ(asked.icon(), forms::vbExclamation);
    EXPECT_EQ(asked.defaultButton(), 2);  // "No"
    EXPECT_EQ(asked.title, mine->caption());
    // Nothing else: no closing message, rows untouched, the form still changed.
    EXPECT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(rowList("SELECT * FROM DET ORDER BY Casilla"), stored);
    EXPECT_EQ(rowList("SELECT * FROM CAB"), storedHeader);
    EXPECT_EQ(box("300"), "555001");
    EXPECT_TRUE(mine->AlgunCambio);
    EXPECT_EQ(mine->TxtValor.text(301), "9");
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);

    // Asked again, the user overwrites: this form's rows are stored.
    platform_.clearMessages();
    platform_.answerWhen(declaration::kChangedByOther, forms::vbYes);
    EXPECT_TRUE(mine->save());
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(box("300"), "1000");
    EXPECT_EQ(box("301"), "9");
    EXPECT_FALSE(mine->AlgunCambio);

    // Its own save is no change by someone else: the next save asks nothing.
    platform_.clearMessages();
    mine->TxtValor.setText(301, "10");
    EXPECT_TRUE(mine->save());
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(box("301"), "10");
    mine->AlgunCambio = false;
    mine->unload();
}

// Unchanged by anyone else, a declaration saves without a question, the
// first time and every time after.
TEST_F(TwoUsers, NoChangeByAnyoneElseAsksNothing) {
    storeFirst();
    auto mine = openSaved();
    for (const char* value : {"8", "9"}) {
        mine->TxtValor.setText(301, value);
        EXPECT_TRUE(mine->save());
        EXPECT_EQ(box("301"), value);
    }
    EXPECT_EQ(questions(), 0);
    mine->AlgunCambio = false;
    mine->unload();
}

// Both users start a new declaration of the same taxpayer: the second to
// save is asked.
TEST_F(TwoUsers, TwoNewDeclarationsOfOneTaxpayerAsk) {
    auto mine = openForm(0);
    for (int i = 0; i < mine->CmbRuc.listCount(); ++i)
        if (mine->CmbRuc.list(i).rfind(kRuc, 0) == 0) mine->CmbRuc.userChoose(i);
    ASSERT_EQ(mine->sRuc, kRuc);
    otherUserStores("555,001");
    mine->TxtValor.setText(301, "9");
    platform_.clearMessages();
    platform_.answerWhen(declaration::kChangedByOther, forms::vbNo);
    EXPECT_FALSE(mine->save());
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(box("300"), "555001");
    EXPECT_EQ(box("301"), "");
    mine->AlgunCambio = false;
    mine->unload();
}

// What the save never overwrites is no change that asks: the assistants'
// rows and the header an assistant alone wrote, and another declaration.
TEST_F(TwoUsers, RowsTheSaveKeepsAskNothing) {
    storeFirst();
    auto mine = openSaved();
    auto other = db::Database::open(state().gBaseDatos);
    other->execute(
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, idcasilla, "
        "cNumero) VALUES (?, 6, '2000', '0938', '520', '900', '01', '123456')",
        {kRuc});
    mine->TxtValor.setText(301, "9");
    EXPECT_TRUE(mine->save());
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(box("520"), "900");
    mine->AlgunCambio = false;
    mine->unload();

    // A new declaration whose assistant wrote the key-only header and its
    // rows after the taxpayer was chosen.
    auto fresh = openForm(0);
    for (int i = 0; i < fresh->CmbRuc.listCount(); ++i)
        if (fresh->CmbRuc.list(i).rfind(frm938test::kOtherRuc, 0) == 0) fresh->CmbRuc.userChoose(i);
    ASSERT_EQ(fresh->sRuc, frm938test::kOtherRuc);
    other->execute(
        "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) VALUES (?, 6, '2000', '0938', '0')",
        {frm938test::kOtherRuc});
    other->execute(
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, idcasilla, "
        "cNumero) VALUES (?, 6, '2000', '0938', '546', '900', '01', '123456')",
        {frm938test::kOtherRuc});
    fresh->TxtValor.setText(300, "5");
    EXPECT_TRUE(fresh->save());
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(box("300", frm938test::kOtherRuc), "5");
    fresh->AlgunCambio = false;
    fresh->unload();
}

// Each kind of change by the other user is found: a box changed, added or
// removed, and the header changed.
TEST_F(TwoUsers, EveryKindOfChangeIsFound) {
    const char* const changes[] = {
        "UPDATE DET SET i_valor = '1001' WHERE Casilla = '300'",
        "DELETE FROM DET WHERE Casilla = '301'",
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, idcasilla, cNumero) "
        "VALUES ('20100070970', 6, '2000', '0938', '302', '5', '01', '1')",
        "UPDATE CAB SET efectivo = '12'",
        "UPDATE CAB SET cNumero = '999999'",
        "DELETE FROM CAB",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        base().execute("DELETE FROM CAB");
        base().execute("DELETE FROM DET");
        storeFirst();
        auto mine = openSaved();
        db::Database::open(state().gBaseDatos)->execute(change);
        platform_.clearMessages();
        platform_.answerWhen(declaration::kChangedByOther, forms::vbNo);
        mine->TxtValor.setText(301, "9");
        EXPECT_FALSE(mine->save());
        EXPECT_EQ(questions(), 1);
        mine->AlgunCambio = false;
        mine->unload();
    }
}

}  // namespace
