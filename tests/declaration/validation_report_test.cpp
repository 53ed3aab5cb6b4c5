/*
 * Tests what ValidaDeclaracion writes to the inconsistency list and what DeclaracionCompleta
 * answers, both run through the ValidationTest fixture. Each test starts from a declaration made
 * valid by setValid(), spoils or sets up a few fields, runs one of the two checks and then
 * inspects the list's bytes or lines, the shared state (gInconsistencia, gMensajeRegla,
 * gArchivoMens), the platform's messages and the count of open files. The report tests cover the
 * list's encoding, its order, its replacement and its failures. The completeness tests cover how
 * the loss grid is bound, running inside an open transaction, and the rule that completeness
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/platform.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;
using Completeness = H;
using InconsistencyReport = H;
using Lines = std::vector<std::string>;

TEST_F(InconsistencyReport, WindowsBytesWithCrLfInRuleOrder) {
    H& h = *this;
    h.setValid();
    h.answer(h.form->OptAgraria, 1);  // rule 4
    h.fill(h.form->TxtTelefono, "");  // rule 1
    h.typeTax("");                    // rule 30
    EXPECT_TRUE(h.v->ValidaDeclaracion());
    // The spoils are made in the order rule 4, rule 1, rule 30, yet the lines come out as 1, 4,
    // 30, so the list follows the rules' order and not the order of the edits. Accented letters
    // are single bytes (ú is \xFA) and every line ends in CR LF, including the last.
    EXPECT_EQ(h.mensBytes(),
              "Ingrese su n\xFAmero de tel\xE9" "fono o un n\xFAmero de referencia\r\n"
              "Registre la fecha de presentaci\xF3n del formulario 4713\r\n"
              "Debe ingresar valor en la casilla 113\r\n");
    EXPECT_EQ(h.state().gArchivoMens, h.mensPath());
    EXPECT_EQ(h.state().gInconsistencia, 1);
    // gMensajeRegla keeps the message of the last rule that failed, here rule 30.
    EXPECT_EQ(h.state().gMensajeRegla, "Debe ingresar valor en la casilla 113");
    // The list file is closed again before ValidaDeclaracion returns.
    EXPECT_EQ(h.state().files.OpenCount(), 0u);
}

TEST_F(InconsistencyReport, SecondRunReplacesTheList) {
    H& h = *this;
    h.setValid();
    h.fill(h.form->TxtTelefono, "");
    h.v->ValidaDeclaracion();
    ASSERT_EQ(h.mensLines().size(), 1u);
    h.fill(h.form->TxtTelefono, "4411234");
    EXPECT_TRUE(h.v->ValidaDeclaracion());
    // After a clean second run the list is emptied rather than removed, and the flag falls back to
    // 0.
    EXPECT_EQ(h.mensBytes(), "");
    EXPECT_TRUE(std::filesystem::exists(h.mensPath()));
    EXPECT_EQ(h.state().gInconsistencia, 0);
}

TEST_F(InconsistencyReport, ListIsWrittenAlsoWhenABlockingCheckStops) {
    H& h = *this;
    h.setValid();
    h.fill(h.form->TxtTelefono, "");
    h.openInvestments();
    // A bad check digit in box 203 makes ValidaDeclaracion stop and return false. The lines of the
    // rules that ran before the stop still reach the list, while the stop itself is said in a
    // prompt and not in the list.
    h.set({{203, "20500012340"}});  // a bad check digit: blocking check 1
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.mensLines(), (Lines{"Ingrese su número de teléfono o un número de referencia",
                                    "Ingrese el Monto Invertido"}));
    EXPECT_EQ(h.platform.lastMessage().prompt, "El RUC no es Válido.");
}

TEST_F(InconsistencyReport, UnwritableFolderIsReportedAndNothingElseHappens) {
    H& h = *this;
    h.setValid();
    h.fill(h.form->TxtTelefono, "");
    std::ofstream(h.dir.path() / "plain-file") << "x";
    // The folder path runs through a plain file, so the list cannot be created there.
    h.state().gSysPath = (h.dir.path() / "plain-file").string() + "/";
    h.platform.setMousePointer(forms::vbHourglass);
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    ASSERT_EQ(h.platform.messages().size(), 1u);
    const auto& m = h.platform.lastMessage();
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.title, h.form->caption());
    EXPECT_NE(m.prompt.find('\n'), std::string::npos);
    // The prompt's last line holds only the error number, 76 here.
    EXPECT_EQ(m.prompt.substr(m.prompt.rfind('\n') + 1), "76");
    // The hourglass pointer set before the call is put back to the default one, even on this
    // failure.
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    EXPECT_EQ(h.state().files.OpenCount(), 0u);
}

TEST_F(InconsistencyReport, FailingLossQueryClosesTheList) {
    H& h = *this;
    h.setValid();
    h.showLosses();
    h.state().gDB->executeScript("DROP TABLE F938PTCEA;");
    // ValidaDeclaracion reports the failed loss query in a critical message and returns false with
    // the list closed, while DeclaracionCompleta lets the same failure out as vb::RuntimeError.
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    EXPECT_EQ(h.state().files.OpenCount(), 0u);
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    // The same failure reaches the save through the completeness test.
    EXPECT_THROW(h.v->DeclaracionCompleta(), vb::RuntimeError);
}

TEST_F(Completeness, LossRuleBindsTheGridOnItsFirstRow) {
    H& h = *this;
    h.setValid();
    h.showLosses();
    h.addLoss(H::kRuc, "1999", 300);
    h.addLoss(H::kRuc, "1997", 100);
    h.addLoss(H::kRuc, "1998", 200);
    h.addLoss(H::kOtherRuc, "1998", 5);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    EXPECT_EQ(h.form->dtaPerdidaTributaria.recordCount(), 3);
    // The rows were added as 1999, 1997 and 1998, and the other taxpayer's row is left out. The
    // grid shows three rows, stands on the first one, and column 4 of row 0 holds 1997, so the
    // earliest year comes first.
    EXPECT_EQ(h.form->dtaPerdidaTributaria.position(), 0);
    EXPECT_EQ(h.form->grdPerdidaTributaria.rowCount(), 3);
    EXPECT_EQ(h.form->grdPerdidaTributaria.cellValue(0, 4), "1997");
    // The RUC goes into the query as a bound parameter and never as text inside the SQL.
    EXPECT_EQ(h.state().gSQL.find(H::kRuc), std::string::npos);
    EXPECT_NE(h.state().gSQL.find("DOC_ID_D=?"), std::string::npos);
}

TEST_F(Completeness, NewDeclarationTakesTheRucFromTheTaxpayerList) {
    H& h = *this;
    h.openNew();
    // On a new declaration, the RUC comes only from the chosen taxpayer, and the loss rule still
    // finds the kRuc row through it.
    h.chooseTaxpayer(H::kRuc);
    h.setValid();
    h.showLosses();
    h.addLoss(H::kRuc, "1999", 300);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
}

TEST_F(Completeness, EarlierFailureLeavesTheLossGridAlone) {
    H& h = *this;
    h.setValid();
    h.showLosses();
    h.addLoss(H::kRuc, "1999", 300);
    h.fill(h.form->TxtTelefono, "");
    EXPECT_FALSE(h.v->DeclaracionCompleta());
    // The telephone rule fails first, so the grid is never given a record source.
    EXPECT_EQ(h.form->dtaPerdidaTributaria.recordSource(), "");
}

TEST_F(Completeness, RunsInsideTheSaveTransaction) {
    H& h = *this;
    h.setValid();
    h.showLosses();
    // Completeness reads the losses while this transaction is open, and the transaction must still
    // commit afterwards.
    db::Transaction t(*h.state().gDB);
    h.addLoss(H::kRuc, "1999", 300);
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    t.commit();
}

TEST_F(Completeness, NeverClearsTheFlagAndWritesNoFile) {
    H& h = *this;
    h.setValid();
    // Completeness only reads: the flag set to 1 here survives, no list file appears and no
    // message is shown.
    h.state().gInconsistencia = 1;
    EXPECT_TRUE(h.v->DeclaracionCompleta());
    EXPECT_EQ(h.state().gInconsistencia, 1);
    EXPECT_FALSE(std::filesystem::exists(h.mensPath()));
    EXPECT_TRUE(h.platform.messages().empty());
}

}  // namespace
