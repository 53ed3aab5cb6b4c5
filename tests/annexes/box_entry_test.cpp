// The assistants behind the box keys of a declaration form: Enter in box
// 103 opens the real FrmAnexo103 through the registered factory, and the
// box then shows the sum of the rows the assistant stored.
#include <string>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "assistant_fixture.h"
#include "declaration/app_state_engine.h"
#include "declaration/box_computations.h"
#include "declaration/box_entry_context.h"
#include "declaration/box_keys.h"
#include "declaration/box_change_handler.h"
#include "declaration/txt_valor.h"
#include "platform/forms/form.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

using namespace declaration;

// The declaration form's answers, as a new declaration of kRuc has them.
class NewDeclaration : public BoxEntryContext {
public:
    NewDeclaration(forms::Platform& p, core::AppState& state) : platform_(p), engine_(state) {}
    OptionChoice regimeAnswer(RegimeQuestion) const override { return OptionChoice::None; }
    std::string keptAnswer(int) const override { return {}; }
    bool amazoniaTabVisible() const override { return false; }
    std::string sRuc() const override { return kRuc; }
    std::string txtNumRuc() const override { return kRuc; }
    int iAccion() const override { return 0; }
    bool bCargando() const override { return false; }
    std::string caption() const override { return "938 Declaración Pago Anual Impuesto a la Renta"; }
    forms::Platform& platform() override { return platform_; }
    void setMainTab(int) override {}
    void setComplementaryTab(int) override {}
    void setComplementaryTabVisible(int, bool) override {}
    void setPaymentKind(const std::string&) override {}
    void setImporte(const std::string&) override {}
    std::string docTypeText(int) const override { return {}; }
    void setChanged() override {}
    void setPanelScroll(int, int) override {}
    BoxEngineContext& engine() override { return engine_; }

private:
    forms::Platform& platform_;
    AppStateEngine engine_;
};

class BoxEntry : public AssistantTest {
protected:
    forms::Form form{platform, "Frm938"};
    NewDeclaration ctx{platform, state()};
    TxtValor boxes{form, FormVariant::Frm938, ctx};
    BoxComputations calc{boxes, ctx};
    BoxKeys keys{boxes, ctx};
    BoxChangeHandler changeHandler{boxes, calc, keys, ctx};
    // The form's wiring, as the declaration form does it.
    void SetUp() override {
        AssistantTest::SetUp();
        boxes.elements().Change = [this](int n) { changeHandler.Change(n); };
        boxes.elements().KeyPress = [this](int n, int& key) { keys.KeyPress(n, key); };
    }
};

TEST_F(BoxEntry, EnterInBox103OpensItsAssistantAndTheBoxShowsTheStoredRows) {
    addDetail(kRuc, "545", "250");
    boxes.setText(100, "5");  // box 103 read before the assistant writes
    EXPECT_EQ(boxes.text(103), "250");
    bool opened = false;
    platform.onModalAs<annexes::FrmAnexo103>("FrmAnexo103", [&](annexes::FrmAnexo103& f) {
        opened = true;
        EXPECT_EQ(f.sRuc, kRuc);
        EXPECT_EQ(f.iAccion, 0);
        EXPECT_EQ(f.TxtMonto[25].text(), "250");
        keyIn(f.TxtMonto[0], "1000\r");
        f.CmdGrabar.userClick();
    });
    forms::pressKey(boxes(103), forms::vbKeyReturn);
    EXPECT_TRUE(opened);
    EXPECT_EQ(boxes.text(103), "1,250");
    // A later key reads the rows the assistant stored, not the earlier sum.
    boxes.setText(100, "6");
    EXPECT_EQ(boxes.text(103), "1,250");
    EXPECT_EQ(rowList("SELECT cNumero FROM CAB WHERE doc_id_d=?", {kRuc}),
              (std::vector<Row>{{"0"}}));
}

TEST_F(BoxEntry, ADigitInBox128OpensItsAssistantWithBoxes481And483) {
    boxes.setText(481, "");
    boxes.setText(483, "(1,000)");
    platform.onModalAs<annexes::FrmAnexo128>("FrmAnexo128", [&](annexes::FrmAnexo128& f) {
        EXPECT_EQ(f.sCasilla483, "(1,000)");
        keyIn(f.TxtPagos[13], "3000");  // months of 2001 keep the factor 1
        f.CmdGrabar.userClick();
    });
    forms::pressKey(boxes(128), '7');
    EXPECT_EQ(boxes.text(128), "(3,000)");
}

}  // namespace
}  // namespace annextest
