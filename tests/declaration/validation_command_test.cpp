#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/frm_consist.h"
#include "platform/forms/platform.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;

const std::string kOverpayment =
    "El importe a pagar es mayor que el saldo definitivo a pagar. Se generará un pago en exceso.";
const std::string kUnderpayment =
    "El importe a pagar es menor que el saldo definitivo a pagar.La ZOLAN emitirá una Orden de Pago.";
const std::string kNoInconsistencies = "La información de la declaración no presenta inconsistencias.";

class Command : public H {
protected:
    void SetUp() override {
        H::SetUp();
        h.setValid();
        h.platform.onModalAs<core::FrmConsist>("FrmConsist", [this](core::FrmConsist& f) {
            tabDuringViewer = h.form->SSTab1.tab();
            viewerText = f.TxtPreliminar.text();
            if (accept) f.CmdGrabar.fireClick();
        });
    }
    std::vector<std::string> prompts() const { return platform.prompts(); }

    H& h = *this;
    bool accept = true;
    int tabDuringViewer = -1;
    std::string viewerText;
};

TEST_F(Command, CleanDeclarationGetsTheClosingMessageAndIsValidated) {
    h.state().gAceptaInconsistencias = "A";  // from an earlier run: cleared first
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 2);
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    const auto& history = h.platform.pointerHistory();
    EXPECT_NE(std::find(history.begin(), history.end(), forms::vbHourglass), history.end());
}

TEST_F(Command, BlockingStopEndsAfterItsOwnMessage) {
    h.set({{226, "20100070970"}, {180, "100"}});
    h.fill(h.form->TxtTelefono, "");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"El RUC no puede ser igual al RUC del Contribuyente."});
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

struct NoticeCase {
    const char* toPay;
    const char* balance;
    std::vector<std::string> notices;
};

class Notices : public Command, public testing::WithParamInterface<NoticeCase> {};

TEST_P(Notices, CompareAmountToPayWithFinalBalance) {
    // The final balance (146) follows from the tax the user types.
    h.typeTax(GetParam().balance);
    h.set({{180, GetParam().toPay}});
    h.v->CmdValidar_Click();
    std::vector<std::string> expected = GetParam().notices;
    expected.push_back(kNoInconsistencies);
    EXPECT_EQ(prompts(), expected);
    for (std::size_t i = 0; i + 1 < h.platform.messages().size(); ++i)
        EXPECT_EQ(h.platform.messages()[i].icon(), forms::vbInformation);
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

INSTANTIATE_TEST_SUITE_P(Amounts, Notices,
                         testing::Values(NoticeCase{"100", "50", {kOverpayment}},
                                         NoticeCase{"1,000", "2,000", {kUnderpayment}},
                                         NoticeCase{"500", "500", {}},
                                         NoticeCase{"0", "0", {}},
                                         NoticeCase{"10", "0", {kOverpayment}}));

TEST_F(Command, NewDeclarationWithoutTaxpayerStopsAfterTheNotices) {
    h.openNew();
    h.setValid();
    h.typeTax("50");
    h.set({{180, "100"}});
    h.form->SSTab1.setTab(3);
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), (std::vector<std::string>{kOverpayment, "Debe seleccionar un Contribuyente."}));
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(h.form->SSTab1.tab(), 0);
    EXPECT_EQ(h.focused(), "CmbRuc");
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

TEST_F(Command, NewDeclarationOfATaxpayerAlreadyStored) {
    h.openNew();
    h.chooseTaxpayer(H::kRuc, true);
    h.setValid();
    h.platform.clearMessages();
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "La declaración que desea registrar ya existe, elija la opción modificar "
                             "declaración o elija otro contribuyente."});
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

TEST_F(Command, ChequeWithoutBankStopsOnThePaymentTab) {
    h.form->show();
    h.form->frame1[4].setVisible(false);
    h.pay("C", "XX", "123");
    h.platform.answerNext(forms::vbCancel);
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Ingrese el banco."});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(h.platform.lastMessage().buttons(), forms::vbOKCancel);
    EXPECT_EQ(h.form->SSTab1.tab(), 4);
    EXPECT_TRUE(h.form->frame1[4].visible());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

TEST_F(Command, ChequeWithoutNumberStops) {
    h.pay("C", "01", "0");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Debe ingresar el número de cheque."});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(h.form->SSTab1.tab(), 4);
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

TEST_F(Command, ChequeNumberOfOneBlankPassesAndCashSkipsTheCheque) {
    h.pay("C", "01", " ");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    h.platform.clearMessages();
    h.pay("E", "XX", "0");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
}

TEST_F(Command, ViewerShowsTheListOverTabZeroAndAcceptingEnds) {
    h.fill(h.form->TxtTelefono, "");
    h.form->SSTab1.setTab(5);
    h.v->CmdValidar_Click();
    EXPECT_EQ(h.platform.modalForms(), std::vector<std::string>{"FrmConsist"});
    EXPECT_EQ(tabDuringViewer, 0);
    EXPECT_EQ(h.form->SSTab1.tab(), 5);
    EXPECT_EQ(viewerText, "Ingrese su número de teléfono o un número de referencia\r\n");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(h.state().gAceptaInconsistencias, "A");
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

TEST_F(Command, ViewerClosedWithoutAcceptingGetsTheClosingMessage) {
    accept = false;
    h.fill(h.form->TxtTelefono, "");
    h.form->SSTab1.setTab(2);
    h.v->CmdValidar_Click();
    EXPECT_EQ(tabDuringViewer, 2);
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

TEST_F(Command, UnwritableListStopsWithItsMessageOnly) {
    std::ofstream(h.dir.path() / "plain-file") << "x";
    h.state().gSysPath = (h.dir.path() / "plain-file").string() + "/";
    h.v->CmdValidar_Click();
    ASSERT_EQ(h.platform.messages().size(), 1u);
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

}  // namespace
