// The sent-declaration view over the demo program's two sendings: every box
// shows exactly what the sending stored, the computed ones included, and
// the header agrees with the boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/velmora-demo/demo_declaration.h"
#include "core/mdi_frm.h"
#include "declaration/box_catalogue.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/demo_data.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/declaration/demo_taxpayer_fixture.h"

namespace {

using declaration::Frm938E;

class Frm938EDemoSendings : public declaration_test::DemoTaxpayerFixture {
protected:
    void SetUp() override {
        DemoTaxpayerFixture::SetUp();
        velmora_demo::writeDemoSendings(*demo);
    }

    // The sending's stored boxes: box number -> stored value.
    std::map<int, std::string> stored(const std::string& correl) {
        std::map<int, std::string> out;
        db::Recordset rs = state().gDB->query(
            "SELECT Casilla, i_valor FROM HDET WHERE doc_id_d=? AND CORREL=?", {ruc, correl});
        for (; !rs.eof(); rs.moveNext())
            out[static_cast<int>(vb::Val(rs["Casilla"].text()))] = vb::Trim(rs["i_valor"].text());
        return out;
    }

    // Opens the view on the sending as the sent list hands it over.
    void withView(const std::string& correl, const std::function<void(Frm938E&)>& steps) {
        db::Recordset rs = state().gDB->query(
            "SELECT norden, CONTROL FROM HCAB WHERE doc_id_d=? AND CORREL=?", {ruc, correl});
        ASSERT_FALSE(rs.empty());
        const std::string norden = rs["norden"].isNull() ? "" : rs["norden"].text();
        const core::DeclarationRow gridRow = {ruc, taxpayerName,         "2000", "0938",
                                              norden, "", rs["CONTROL"].text(), correl};
        platform.onModalAs<Frm938E>("Frm938E", steps);
        Frm938E view(platform, state());
        view.openModal(gridRow);
    }
};

// A box's amount as the view shows it or as it is stored: the whole number
// it reads as, without sign (deductions show their stored amounts in
// parentheses); a text that reads as no number, as it stands.
std::string amountOf(const std::string& textValue) {
    std::string whole = vb::Format(vb::Trim(textValue), "###########0");
    if (!whole.empty() && whole[0] == '-') whole.erase(0, 1);
    return whole;
}

class Frm938EDemoSending : public Frm938EDemoSendings,
                           public testing::WithParamInterface<const char*> {};

// Every box of the view shows its stored value, the computed ones
// included: the sending agrees with itself, and with the view's rules.
TEST_P(Frm938EDemoSending, EveryShownBoxIsTheStoredOne) {
    const std::string correl = GetParam();
    const std::map<int, std::string> saved = stored(correl);
    ASSERT_GT(saved.size(), 40u);
    bool opened = false;
    withView(correl, [&](Frm938E& v) {
        opened = true;
        int compared = 0;
        for (int n : declaration::boxList()) {
            if (!v.TxtValor.exists(n)) continue;
            const std::string shown = v.TxtValor.text(n);
            const auto it = saved.find(n);
            if (it == saved.end()) {
                EXPECT_EQ(shown, "") << "box " << n << " shows a value the sending did not store";
                continue;
            }
            ++compared;
            EXPECT_EQ(amountOf(shown), amountOf(it->second))
                << "box " << n << " shows " << shown << ", stored " << it->second;
        }
        EXPECT_GT(compared, 40);
        // The boxes outside the box array.
        EXPECT_EQ(v.FormaDePagoVXD1.formapago(), saved.at(599));
        EXPECT_EQ(v.TxtTelefono.text(), saved.at(28));
        EXPECT_EQ(v.OptRectifica[1].value(), saved.at(805) == "1");
        EXPECT_EQ(v.OptDomiciliado[1].value(), saved.at(807) == "1");
        EXPECT_EQ(v.txtApellidoRL.text(), saved.at(817));
        v.unload();
    });
    EXPECT_TRUE(opened);
}

// The header agrees with the boxes: the kind of payment its bank and
// cheque imply, the amount of box 180 in its column, the state the
// save's validation gives, and box 128 the sum of the monthly payments.
TEST_P(Frm938EDemoSending, TheHeaderAndTheMonthlyPaymentsAgreeWithTheBoxes) {
    const std::string correl = GetParam();
    const std::map<int, std::string> saved = stored(correl);
    db::Recordset h = state().gDB->query(
        "SELECT bcolibrad, nrocheque, cheque, efectivo, estado, rectifica FROM HCAB "
        "WHERE doc_id_d=? AND CORREL=?",
        {ruc, correl});
    ASSERT_FALSE(h.empty());
    const bool cheque = saved.at(599) == "C";
    EXPECT_EQ(cheque, vb::Trim(h["bcolibrad"].text()) != "");
    EXPECT_EQ(vb::Trim(h[cheque ? "cheque" : "efectivo"].text()), saved.at(180));
    EXPECT_EQ(h[cheque ? "efectivo" : "cheque"].text(), " ");
    if (cheque) {
        EXPECT_EQ(vb::Val(h["nrocheque"].text()), vb::Val(saved.at(12)));
    }
    EXPECT_EQ(h["rectifica"].text(), saved.at(805));
    EXPECT_EQ(h["estado"].integer(), 0);  // complete, as a sending is
    // Box 128: each month's payments by the factor its row keeps.
    db::Recordset months = state().gDB->query(
        "SELECT pago_r, FACTOR FROM HACTA WHERE doc_id_d=? AND CORREL=? AND tipo_asist='4'", {ruc, correl});
    double paid = 0, updated = 0;
    for (; !months.eof(); months.moveNext()) {
        const double amount = vb::Val(months["pago_r"].text());
        paid += amount;
        updated += static_cast<double>(std::llround(amount * months["FACTOR"].number()));
    }
    EXPECT_EQ(paid, 14000.0);
    // Stored as the save stores a deduction shown in parentheses: negative.
    EXPECT_EQ(vb::Val(saved.at(128)), -updated);
}

INSTANTIATE_TEST_SUITE_P(BothSendings, Frm938EDemoSending, testing::Values("1", "2"),
                         [](const auto& info) { return std::string("Correl") + info.param; });

}  // namespace
