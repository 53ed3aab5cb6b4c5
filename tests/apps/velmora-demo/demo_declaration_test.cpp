#include "apps/velmora-demo/demo_declaration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "annexes/annex_forms.h"
#include "core/frm_consist.h"
#include "core/frm_cont_abrir.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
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
        velmora_demo::writeDemoDeclaration(useDemoSuite());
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
