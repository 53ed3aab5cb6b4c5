#include "apps/velmora-demo/demo_declaration.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annexes/annex_forms.h"
#include "core/frm_consist.h"
#include "core/frm_cont_abrir.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "apps/velmora-demo/typed_declaration.h"
#include "platform/db/database.h"
#include "platform/vb/clock.h"
#include "suite/demo_data.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"
#include "tests/support/user_actions.h"

namespace {

// The demo suite as the demo program writes it, opened by a user of the
// program: the real declaration form and annex dialogs behind the lists.
class DemoDeclaration : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        const suite::SuiteDemo& demo = useDemoSuite();
        velmora_demo::writeDemoSendings(demo);
        velmora_demo::writeDemoDeclaration(demo);
        // The day the demo was written, as its saves dated it.
        platform.setNow(vb::SystemClock().now());
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        annexes::RegisterAnnexForms(state());
        state().formFactories.Frm938 = [this]() -> std::unique_ptr<core::Frm938Contract> {
            return std::make_unique<declaration::Frm938>(platform, state());
        };
    }
    void TearDown() override {
        state().mdiFrm.reset();
        AppFixture::TearDown();
    }
    long long countOf(const std::string& sql) {
        return state().gDB->query(sql, {velmora_demo::demoDeclarationRuc()})[0].integer();
    }
    // Every column of the declaration's CAB and DET rows, box by box.
    using Rows = std::map<std::string, std::vector<std::string>>;
    Rows rowsOf(const std::string& ruc) {
        Rows out;
        for (const char* table : {"CAB", "DET"}) {
            db::Recordset rs = state().gDB->query(
                std::string("SELECT * FROM ") + table + " WHERE doc_id_d=? ORDER BY rowid", {ruc});
            for (; !rs.eof(); rs.moveNext()) {
                std::vector<std::string> columns;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    columns.push_back(rs[c].isNull() ? "<Null>" : "'" + rs[c].text() + "'");
                const std::string key =
                    std::string(table) + (std::string(table) == "DET" ? " " + rs["Casilla"].text() : "");
                EXPECT_TRUE(out.emplace(key, columns).second) << key << " twice";
            }
        }
        return out;
    }
    // The rows that differ between two readings: key -> (before, after).
    static std::map<std::string, std::pair<std::string, std::string>> changes(const Rows& before,
                                                                              const Rows& after) {
        const auto text = [](const Rows& rows, const std::string& key) {
            const auto it = rows.find(key);
            if (it == rows.end()) return std::string("absent");
            std::string joined;
            for (const auto& c : it->second) joined += c + " ";
            return joined;
        };
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const Rows* side : {&before, &after})
            for (const auto& [key, columns] : *side)
                if (text(before, key) != text(after, key)) out[key] = {text(before, key), text(after, key)};
        return out;
    }
};

TEST_F(DemoDeclaration, StoredWithItsAssistantAndRegisterRowsBesideTheSentOnes) {
    const std::string ruc = velmora_demo::demoDeclarationRuc();
    EXPECT_EQ(countOf("SELECT count(*) FROM CAB WHERE doc_id_d=? AND cNumero<>'0'"), 1);
    EXPECT_GT(countOf("SELECT count(*) FROM DET WHERE doc_id_d=?"), 40);
    EXPECT_EQ(countOf("SELECT count(*) FROM DET WHERE doc_id_d=? AND Casilla IN ('520','524')"), 2);
    EXPECT_EQ(countOf("SELECT count(*) FROM ACTA WHERE doc_id_d=? AND pago_r<>' '"), 12);
    EXPECT_EQ(countOf("SELECT count(*) FROM F938NODOMIC WHERE doc_id_d=?"), 1);
    EXPECT_EQ(countOf("SELECT count(*) FROM F938PTCEA WHERE doc_id_d=?"), 1);
    EXPECT_EQ(countOf("SELECT count(*) FROM HCAB WHERE doc_id_d=?"), 0);  // never sent
    // The demo's two sendings are still there, and nothing else is registered.
    EXPECT_EQ(state().gDB->query("SELECT count(*) FROM HCAB")[0].integer(), 2);
    EXPECT_EQ(state().gDB->query("SELECT count(*) FROM CAB")[0].integer(), 1);
}

// Opening the demo declaration and pressing "&Grabar" with no change
// writes the rows it read, the header's date and control number included
// on the day it was written.
TEST_F(DemoDeclaration, AnUnchangedSaveWritesTheRowsItRead) {
    const std::string ruc = velmora_demo::demoDeclarationRuc();
    const Rows before = rowsOf(ruc);
    ASSERT_GT(before.size(), 40u);
    bool opened = false;
    platform.onModalAs<declaration::Frm938>("Frm938", [&](declaration::Frm938& f) {
        opened = true;
        forms::click(f.CmdGrabar);
        forms::click(f.CmdCancelar);
    });
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 1;
    platform.onModalAs<core::FrmContAbrir>(frm.name(), [&](core::FrmContAbrir& f) {
        forms::click(f.CmdOpciones[0]);
        forms::click(f.CmdOpciones[1]);
    });
    frm.showModal();
    ASSERT_TRUE(opened);
    bool saved = false;
    for (const auto& m : platform.messages()) saved |= m.prompt.find("ha sido grabada") != std::string::npos;
    ASSERT_TRUE(saved);
    EXPECT_EQ(changes(before, rowsOf(ruc)), (decltype(changes(before, before)){}));
}

// What the save asks for a declaration stored once as a new one: the first
// unchanged save after opening it writes box 801 from the declaration
// list's name (a new one took it from the taxpayer list, three blanks
// first) and box 150 as the load shows it, "(0)" with no assistant rows.
// From then on an unchanged save writes the rows it read.
TEST_F(DemoDeclaration, ANewDeclarationOpenedAgainGetsItsNameAndBox150Once) {
    const std::string ten = suite::demo::kTaxpayers[2].ruc10;
    const std::string ruc = ten + std::to_string(suite::RucCheckDigit(ten));
    const std::string name = suite::demo::kTaxpayers[2].name;
    velmora_demo::DeclarationPlan plan;
    plan.ruc = ruc;
    plan.amounts = {{461, "900000", nullptr}, {464, "500000", nullptr}};
    velmora_demo::TypeNew(state(), platform, plan);
    const Rows asNew = rowsOf(ruc);
    velmora_demo::StoreUnchanged(state(), platform, ruc);
    const Rows opened = rowsOf(ruc);
    const auto changed = changes(asNew, opened);
    EXPECT_EQ(changed.size(), 2u);
    ASSERT_TRUE(changed.count("DET 801"));
    EXPECT_NE(changed.at("DET 801").first.find("'   " + name.substr(0, 12) + "'"), std::string::npos)
        << changed.at("DET 801").first;
    EXPECT_NE(changed.at("DET 801").second.find("'" + name.substr(0, 15) + "'"), std::string::npos)
        << changed.at("DET 801").second;
    ASSERT_TRUE(changed.count("DET 150"));
    EXPECT_EQ(changed.at("DET 150").first, "absent");
    EXPECT_NE(changed.at("DET 150").second.find("'150' '0'"), std::string::npos) << changed.at("DET 150").second;
    velmora_demo::StoreUnchanged(state(), platform, ruc);
    EXPECT_EQ(changes(opened, rowsOf(ruc)), (decltype(changes(opened, opened)){}));
}

// The two sendings: the original with its order number, a rectification
// still without one, each with its boxes and fifteen monthly rows, and no
// registered declaration of their taxpayer left behind.
TEST_F(DemoDeclaration, TwoSentDeclarationsOfOneTaxpayer) {
    db::Database& db = *state().gDB;
    auto cab = db.query("SELECT doc_id_d, CORREL, CONTROL, FEC_ENV, norden, rectifica FROM HCAB ORDER BY CORREL");
    ASSERT_EQ(cab.recordCount(), 2u);
    EXPECT_EQ(cab.rows()[0][0], cab.rows()[1][0]);
    for (const auto& gridRow : cab.rows()) {
        EXPECT_FALSE(gridRow[2].text().empty());
        EXPECT_EQ(gridRow[3].text().size(), 10u);  // ISO date
        EXPECT_GT(db.query("SELECT count(*) AS n FROM HDET WHERE doc_id_d = ? AND CORREL = ?",
                           {gridRow[0], gridRow[1]})["n"].integer(), 40);
        EXPECT_EQ(db.query("SELECT count(*) AS n FROM HACTA WHERE doc_id_d = ? AND CORREL = ?",
                           {gridRow[0], gridRow[1]})["n"].integer(), 15);
    }
    EXPECT_FALSE(cab.rows()[0][4].isNull());
    EXPECT_TRUE(cab.rows()[1][4].isNull());  // no order number registered yet
    EXPECT_EQ(cab.rows()[0][5].text(), "0");
    EXPECT_EQ(cab.rows()[1][5].text(), "1");  // the rectification
    // The sent taxpayer is the demo user's, and nothing of it is registered.
    EXPECT_EQ(db.query("SELECT Usuario FROM CONT WHERE Doc_id_d = ?", {cab.rows()[0][0]})["Usuario"].text(), "DEMO");
    for (const char* table : {"CAB", "DET", "ACTA"})
        EXPECT_EQ(db.query(std::string("SELECT count(*) FROM ") + table + " WHERE doc_id_d = ?",
                           {cab.rows()[0][0]})[0].integer(), 0) << table;
}

TEST_F(DemoDeclaration, ModifyListsItAndTheFormLoadsItAndValidatesIt) {
    std::string listControl;
    bool opened = false;
    platform.onModalAs<core::FrmConsist>("FrmConsist", [&](core::FrmConsist& f) {
        listControl = f.TxtPreliminar.text();
        forms::click(f.CmdGrabar);
    });
    platform.onModalAs<declaration::Frm938>("Frm938", [&](declaration::Frm938& f) {
        opened = true;
        EXPECT_EQ(f.sRuc, velmora_demo::demoDeclarationRuc());
        EXPECT_EQ(f.TxtValor.text(300), "185,000");
        EXPECT_EQ(f.TxtValor.text(330), "2,415,000");
        EXPECT_EQ(f.TxtValor.text(358), "2,415,000");
        EXPECT_EQ(f.TxtValor.text(103), "25,700");
        EXPECT_FALSE(f.TxtValor.text(128).empty());
        EXPECT_EQ(f.TxtValor.text(108), "(50,000)");
        EXPECT_EQ(f.TxtValor.text(180), f.TxtValor.text(146));
        forms::click(f.CmdValidar);
        platform.answerWhen("desea guardar", forms::vbNo);
        forms::click(f.CmdCancelar);
    });
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 1;
    platform.onModalAs<core::FrmContAbrir>(frm.name(), [&](core::FrmContAbrir& f) {
        ASSERT_EQ(f.grdContrib.rowCount(), 1);
        EXPECT_EQ(f.grdContrib.cellText(0, 0), velmora_demo::demoDeclarationRuc());
        forms::click(f.CmdOpciones[0]);
        forms::click(f.CmdOpciones[1]);
    });
    frm.showModal();
    ASSERT_TRUE(opened);
    // Typed whole but for the legal representative: the one inconsistency.
    EXPECT_EQ(listControl, "Ingrese los datos del Representante Legal\r\n");
}

}  // namespace
