// The lookups against the demo suite that the program runs on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/valida_num_doc.h"
#include "core/mensaje_error.h"
#include "core/param_funcion.h"
#include "core/registrar_spool.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"

namespace {

class DemoQueries : public test_support::AppFixture<> {
protected:
    // Installs a cUtilitarios as gUtil because the RUC test calls ValidaRuc through it.
    void SetUp() override {
        AppFixture::SetUp();
        useDemoSuite();
        state().gUtil = std::make_unique<suite::cUtilitarios>();
    }

    // Overwrites state().gUsuario with user as a side effect, runs the taxpayer query for form
    // 0938 and gathers its second column as a set of documents.
    std::set<std::string> taxpayers(const std::string& user) {
        state().gUsuario = user;
        const core::SqlQuery c = core::SqlContribuyentes("0938");
        std::set<std::string> docs;
        for (db::Recordset rs = state().gDB->query(c.sql, c.params); !rs.eof(); rs.moveNext())
            docs.insert(rs[1].text());
        return docs;
    }
};

// The ASSERT stops the loop from passing on an empty table; every type-6 document must pass both
// the utility's RUC check and ValidaNumDoc with type "06".
TEST_F(DemoQueries, EveryTaxpayerRucIsValid) {
    db::Recordset rs = state().gDB->query("SELECT Doc_id_d FROM CONT WHERE Tip_doc_d = 6");
    ASSERT_FALSE(rs.eof());
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_TRUE(state().gUtil->ValidaRuc(rs[0].text())) << rs[0].text();
        EXPECT_TRUE(core::ValidaNumDoc("06", rs[0].text())) << rs[0].text();
    }
}

// The current user is saved before taxpayers() overwrites gUsuario; that user's set must be
// non-empty, strictly smaller than the administrator's, contained in it, and each document must
// belong to the user in CONT.
TEST_F(DemoQueries, AdministratorSeesEveryTaxpayerAUserOnlyHisOwn) {
    db::Recordset admin = state().gDB->query("SELECT Usuario FROM CLAVES WHERE Tipo = '0'");
    ASSERT_FALSE(admin.eof());
    const std::string user = state().gUsuario;
    const std::set<std::string> allOf = taxpayers(admin[0].text());
    const std::set<std::string> ownOnes = taxpayers(user);
    EXPECT_FALSE(ownOnes.empty());
    EXPECT_LT(ownOnes.size(), allOf.size());
    for (const auto& doc : ownOnes) {
        EXPECT_TRUE(allOf.count(doc)) << doc;
        db::Recordset rs = state().gDB->query("SELECT Usuario FROM CONT WHERE Doc_id_d = ?", {doc});
        EXPECT_EQ(rs[0].text(), user);
    }
}

TEST_F(DemoQueries, MessagesAndLocationsOfTheDemoLists) {
    // Each of these message codes must resolve to some text.
    for (int16_t codigo : {39, 151, 152}) EXPECT_FALSE(core::MensajeError(codigo).empty()) << codigo;
    db::Recordset rs = state().gDB->query("SELECT Argumento FROM PARAM WHERE Numero = '001'");
    ASSERT_FALSE(rs.eof());
    // Every argument listed under PARAM 001 must resolve through all three lookups.
    for (; !rs.eof(); rs.moveNext()) {
        const std::string codigo = rs[0].text();
        EXPECT_FALSE(core::ParamFuncion030(codigo).empty()) << codigo;
        EXPECT_FALSE(core::ParamFuncion031(codigo).empty()) << codigo;
        EXPECT_FALSE(core::ParamFuncion001(codigo).empty()) << codigo;
    }
}

TEST_F(DemoQueries, DocumentTypeItemsOfBothFlagPositions) {
    // Items are fixed-width: counting from 1, characters 3 to 7 hold the separator and 68 to 69 a
    // numeric length; with false the partners' list is read instead.
    for (int16_t position : {52, 82}) {
        const auto items = core::DocTypeItems(position, true);
        ASSERT_FALSE(items.empty());
        for (const auto& item : items) {
            EXPECT_EQ(vb::Mid(item, 3, 5), "  -  ") << item;
            EXPECT_TRUE(vb::IsNumeric(vb::Mid(item, 68, 2))) << item;
        }
    }
    // Partners may hold a RUC: its item carries the length 11.
    const auto partners = core::DocTypeItems(52, false);
    ASSERT_FALSE(partners.empty());
    EXPECT_EQ(vb::Left(partners.front(), 2), "06");
    EXPECT_EQ(vb::Mid(partners.front(), 8, 60), "RUC" + std::string(57, ' '));
    EXPECT_EQ(vb::Mid(partners.front(), 68, 2), "11");
    EXPECT_FALSE(core::ItemsParam("976", "*", 40, 1).empty());
    EXPECT_FALSE(core::ItemsParam("978", "*", 30, 1).empty());
}

// File names are 12 characters ending in .PRN; Val reads their leading digits, so the second
// report, though under another code, gets the next number.
TEST_F(DemoQueries, SpoolNumberingStartsOnTheDemoDatabase) {
    const std::string firstOne = core::RegistrarSpool("RPJ001", 6, "20100472911");
    EXPECT_EQ(firstOne.size(), 12u);
    EXPECT_EQ(vb::Right(firstOne, 4), ".PRN");
    const std::string second = core::RegistrarSpool("RPJ003", 6, "20100472911");
    EXPECT_EQ(vb::Val(second), vb::Val(firstOne) + 1);
}

}  // namespace
