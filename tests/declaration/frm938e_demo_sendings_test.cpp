// The sent-declaration view over the demo suite's two sendings: every box
// a sending stored shows exactly as it was sent, and the boxes computed
// from them follow the stored values.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mdi_frm.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/demo_data.h"
#include "suite/ruc.h"
#include "suite/utilitarios.h"
#include "tests/declaration/demo_taxpayer_fixture.h"

namespace {

using declaration::Frm938E;

class Frm938EDemoSendings : public declaration_test::DemoTaxpayerFixture {
protected:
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

// What a stored box shows in the view, by the box.
struct Shown {
    int box;
    const char* sending1;
    const char* sending2;
};

// Every box the two sendings stored into the box array, and the boxes that
// the stored tax feeds (not stored, computed from it).
constexpr Shown kBoxes[] = {
    {100, "1,250,000", "1,252,000"},
    {106, "1,250,000", "1,252,000"},
    {110, "1,250,000", "1,252,000"},
    {113, "375000", "375600"},  // as stored: the digits, no grouping
    {114, "(250,000)", "(250,000)"},
    {123, "(112,500)", "(112,500)"},
    {180, "12,500", "13,100"},
    {300, "480,000", "480,000"},
    {301, "150,000", "150,000"},
    {302, "630,000", "630,000"},
};
// Stored rows that go elsewhere than the box array (answers, location).
constexpr int kOutsideTheBoxes[] = {802, 803, 804, 805, 807, 812};

constexpr Shown kDerived[] = {
    {500, "125,000", "125,600"},
    {501, "125,000", "125,600"},
    {504, "12,500", "13,100"},
    // 128 is (14,000) from the monthly payments: the balance is the taxpayer's.
    {138, "(1,500)", "(900)"},
    {139, "0", "0"},
};

class Frm938EDemoSending : public Frm938EDemoSendings,
                           public testing::WithParamInterface<const char*> {};

TEST_P(Frm938EDemoSending, ShowsEveryStoredBoxAsSent) {
    const std::string correl = GetParam();
    const bool firstOne = correl == "1";
    const std::map<int, std::string> saved = stored(correl);
    // The table covers every stored row of the sending.
    for (const auto& [box, valueText] : saved) {
        bool covered = false;
        for (const Shown& m : kBoxes) covered |= m.box == box;
        for (int n : kOutsideTheBoxes) covered |= n == box;
        EXPECT_TRUE(covered) << "stored box " << box << " (" << valueText << ") not in the table";
    }
    bool opened = false;
    withView(correl, [&](Frm938E& v) {
        opened = true;
        for (const Shown& m : kBoxes)
            EXPECT_EQ(v.TxtValor.text(m.box), firstOne ? m.sending1 : m.sending2)
                << "box " << m.box << " stored " << saved.at(m.box);
        for (const Shown& m : kDerived)
            EXPECT_EQ(v.TxtValor.text(m.box), firstOne ? m.sending1 : m.sending2)
                << "box " << m.box;
        EXPECT_EQ(v.TxtUbigeo.text(), saved.at(812));
        EXPECT_TRUE(v.OptDomiciliado[1].value());
        EXPECT_EQ(v.OptRectifica[1].value(), saved.at(805) == "1");
        v.unload();
    });
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(BothSendings, Frm938EDemoSending, testing::Values("1", "2"),
                         [](const auto& info) { return std::string("Correl") + info.param; });

}  // namespace
