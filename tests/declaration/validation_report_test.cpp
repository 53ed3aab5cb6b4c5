#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/platform.h"
#include "validation_harness.h"

namespace {

using valtest::ValidationHarness;
using H = ValidationHarness;
using Lines = std::vector<std::string>;

TEST(InconsistencyReport, WindowsBytesWithCrLfInRuleOrder) {
    H h;
    h.setValid();
    H::answer(h.OptAgraria, 1);               // rule 4
    h.TxtTelefono.setText("");                // rule 1
    h.set({{113, ""}});                        // rule 30
    EXPECT_TRUE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.mensBytes(),
              "Ingrese su n\xFAmero de tel\xE9" "fono o un n\xFAmero de referencia\r\n"
              "Registre la fecha de presentaci\xF3n del formulario 4713\r\n"
              "Debe ingresar valor en la casilla 113\r\n");
    EXPECT_EQ(h.app.gArchivoMens, h.dir.string() + "/Mens.txt");
    EXPECT_EQ(h.app.gInconsistencia, 1);
    EXPECT_EQ(h.state.gMensajeRegla, "Debe ingresar valor en la casilla 113");
    EXPECT_EQ(h.app.archivos.OpenCount(), 0u);
}

TEST(InconsistencyReport, SecondRunReplacesTheList) {
    H h;
    h.setValid();
    h.TxtTelefono.setText("");
    h.v->ValidaDeclaracion();
    ASSERT_EQ(h.mensLines().size(), 1u);
    h.TxtTelefono.setText("4411234");
    EXPECT_TRUE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.mensBytes(), "");
    EXPECT_TRUE(std::filesystem::exists(h.dir / "Mens.txt"));
    EXPECT_EQ(h.app.gInconsistencia, 0);
}

TEST(InconsistencyReport, ListIsWrittenAlsoWhenABlockingCheckStops) {
    H h;
    h.setValid();
    h.TxtTelefono.setText("");
    h.set({{203, "20500012340"}});  // a bad check digit: blocking check 1
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.mensLines(), (Lines{"Ingrese su número de teléfono o un número de referencia",
                                    "Ingrese el Monto Invertido"}));
    EXPECT_EQ(h.platform.lastMessage().prompt, "El RUC no es Válido.");
}

TEST(InconsistencyReport, UnwritableFolderIsReportedAndNothingElseHappens) {
    H h;
    h.setValid();
    h.TxtTelefono.setText("");
    std::ofstream(h.dir / "plain-file") << "x";
    h.app.gSysPath = (h.dir / "plain-file").string() + "/";
    h.platform.setMousePointer(forms::vbHourglass);
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    ASSERT_EQ(h.platform.messages().size(), 1u);
    const auto& m = h.platform.lastMessage();
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.title, h.form.caption());
    EXPECT_NE(m.prompt.find('\n'), std::string::npos);
    EXPECT_EQ(m.prompt.substr(m.prompt.rfind('\n') + 1), "76");
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    EXPECT_EQ(h.app.archivos.OpenCount(), 0u);
}

TEST(InconsistencyReport, FailingLossQueryClosesTheList) {
    H h;
    h.setValid();
    h.SSTab4.setTabVisible(2, true);
    h.app.gDB->executeScript("DROP TABLE F938PTCEA;");
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.app.archivos.OpenCount(), 0u);
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    // The same failure reaches the save through the completeness test.
    EXPECT_THROW(h.v->DeclaracionCompleta(), vb::RuntimeError);
}

TEST(Completeness, LossRuleBindsTheGridOnItsFirstRow) {
    H h;
    h.setValid();
    h.SSTab4.setTabVisible(2, true);
    h.addLoss(H::kRuc, "1999", 300);
    h.addLoss(H::kRuc, "1997", 100);
    h.addLoss(H::kRuc, "1998", 200);
    h.addLoss(H::kOtherRuc, "1998", 5);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    EXPECT_EQ(h.dtaPerdidaTributaria.recordCount(), 3);
    EXPECT_EQ(h.dtaPerdidaTributaria.position(), 0);
    EXPECT_EQ(h.grdPerdidaTributaria.rowCount(), 3);
    EXPECT_EQ(h.grdPerdidaTributaria.cellValue(0, 4), "1997");
    EXPECT_EQ(h.app.gSQL.find(H::kRuc), std::string::npos);
    EXPECT_NE(h.app.gSQL.find("DOC_ID_D=?"), std::string::npos);
}

TEST(Completeness, NewDeclarationTakesTheRucFromTheTaxpayerList) {
    H h;
    h.setValid();
    h.iAccion = 0;
    h.TxtNumRuc.setText("");
    h.CmbRuc.setText(H::kRuc + "   EMPRESA DEMO S.A.");
    h.SSTab4.setTabVisible(2, true);
    h.addLoss(H::kRuc, "1999", 300);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
}

TEST(Completeness, EarlierFailureLeavesTheLossGridAlone) {
    H h;
    h.setValid();
    h.SSTab4.setTabVisible(2, true);
    h.addLoss(H::kRuc, "1999", 300);
    h.TxtTelefono.setText("");
    EXPECT_FALSE(h.v->DeclaracionCompleta());
    EXPECT_EQ(h.dtaPerdidaTributaria.recordSource(), "");
}

TEST(Completeness, RunsInsideTheSaveTransaction) {
    H h;
    h.setValid();
    h.SSTab4.setTabVisible(2, true);
    db::Transaction t(*h.app.gDB);
    h.addLoss(H::kRuc, "1999", 300);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    t.commit();
}

TEST(Completeness, NeverClearsTheFlagAndWritesNoFile) {
    H h;
    h.setValid();
    h.app.gInconsistencia = 1;
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    EXPECT_EQ(h.app.gInconsistencia, 1);
    EXPECT_FALSE(std::filesystem::exists(h.dir / "Mens.txt"));
    EXPECT_TRUE(h.platform.messages().empty());
}

}  // namespace
