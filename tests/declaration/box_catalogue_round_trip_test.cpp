// Every box of the catalogue saved by the declaration form and loaded back
// into a new one: each control shows the text it showed when it was saved.
// The tables that name a box's control elsewhere agree with the catalogue.
#include <gtest/gtest.h>

#include <map>
#include <variant>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "declaration/box_catalogue.h"
#include "declaration/box_catalogue_controls.h"
#include "declaration/box_formats.h"
#include "declaration/box_routes.h"
#include "declaration/box_rules.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "declaration/save_declaration.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/ruc.h"
#include "tests/declaration/demo_taxpayer_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using declaration::BoxKind;
using declaration::Frm938;
using declaration::BoxRow;

std::string answerShown(const forms::ControlArray<forms::OptionButton>& options) {
    if (options[1].value()) return "1";
    if (options[0].value()) return "0";
    return "";
}

// What the form shows of a box outside the array.
std::string shown(declaration::Frm938Controls& f, const BoxRow& box) {
    if (box.value) return box.value(f);
    if (box.options) return answerShown(f.*box.options);
    if (box.date) return box.date(f, box).text();
    return declaration::textControl(f, box).text();
}

// The boxes outside the array that the declaration form stores.
std::vector<const BoxRow*> outsideBoxes() {
    std::vector<const BoxRow*> out;
    for (const BoxRow& box : declaration::boxRows())
        if (!box.inArray() && !box.viewOnly) out.push_back(&box);
    return out;
}

// A valid RUC ending in the box's number.
std::string rucFor(int n) {
    const std::string ten = "2010007" + std::to_string(n);
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

// Which box of a pair that excludes each other a fill gives its value.
enum class Side { Lower, Higher };

// The box that excludes n, 0 for none: the pairs whose second value the form
// refuses, and the two Amazonia answers, a "Si" to one closing the other.
int excludedBy(int n) {
    if (n == 809) return 810;
    if (n == 810) return 809;
    for (const declaration::RouteStep& step : declaration::RouteOf(n, declaration::FormVariant::Frm938))
        if (std::holds_alternative<declaration::RouteStep::PairQuestion>(step.run))
            return step.argument;
    return 0;
}

// An exonerated taxpayer (803 "Si") has a legal basis and an order number
// (210, 220) and pays no tax, so has a credit balance and its refund mark
// 137: the lower side answers "Si", the higher side "No" and so has a
// debt, which opens its adjustments 140, 141 and 145.
constexpr int kExonerated = 803;
const std::set<int> kExoneratedOnly{210, 220, 137};
const std::set<int> kTaxedOnly{140, 141, 145};

bool filledOn(Side side, int n) {
    if (kExoneratedOnly.count(n)) return side == Side::Lower;
    if (kTaxedOnly.count(n)) return side == Side::Higher;
    const int other = excludedBy(n);
    return other == 0 || (n < other) == (side == Side::Lower);
}

// What a user leaves in box n of the box array after typing into it.
std::string typedBox(int n) {
    // A tax above the credits: a debt.
    if (n == 113) return "9,000,000";
    switch (declaration::boxKind(n)) {
        case BoxKind::Code: return "0" + std::to_string(n % 10);
        case BoxKind::Registration:
        case BoxKind::IdentityDoc: return "00" + std::to_string(n) + "456";
        case BoxKind::Ruc: return rucFor(n);
        case BoxKind::Deduction:
            return vb::Format(std::to_string(1000 + n), declaration::fmt::Deduction);
        default: break;
    }
    if (declaration::boxKind(n) == BoxKind::Percentage) return std::to_string(n % 100);
    return vb::Format(std::to_string(1000 + n), declaration::fmt::Amount);
}

// What a user leaves in a box outside the array.
std::string typedOutside(const BoxRow& box) {
    const int n = box.number;
    switch (box.kind) {
        case BoxKind::Date:
            if (n == 200) return "31/12/2000";
            return (n < 260 ? "0" : "1") + std::to_string(n % 10) + (n < 260 ? "/05/1970" : "/06/1999");
        case BoxKind::Name: return "D'ANGELO " + std::to_string(n);
        case BoxKind::Location: return "150101";
        case BoxKind::WholeNumber: return std::to_string(n * 10);
        default: return "0" + std::to_string(n);
    }
}

class BoxCatalogueRoundTrip : public declaration_test::DemoTaxpayerFixture {
protected:
    // A declaration of the taxpayer opened as the opener does (1 stored, 0 new).
    std::unique_ptr<Frm938> open(int action) {
        auto f = std::make_unique<Frm938>(platform, state());
        f->iAccion = static_cast<int16_t>(action);
        f->sRuc = ruc;
        f->sRazon = taxpayerName;
        f->load();
        return f;
    }

    // The assistants' rows of boxes 103, 105 and 150: an investment keeps
    // the investment boxes open.
    void storeAssistantRows() {
        for (const auto& [box, value] : {std::pair{"520", "700"}, {"546", "300"}, {"553", "10000"}})
            state().gDB->execute(
                "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
                "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '01', '123456')",
                {ruc, box, value});
    }

    // Every box the user can fill, filled as the user would: answers first,
    // list choices through their lists, then the texts; the computed boxes
    // and the assistants' boxes follow. Of two boxes that exclude each
    // other, only the one of `side`.
    void fillEveryBox(Frm938& f, Side side) {
        for (const BoxRow* box : outsideBoxes()) {
            if (!box->options || !filledOn(side, box->number)) continue;
            const bool yes = box->number != kExonerated || side == Side::Lower;
            (f.*box->options)[yes ? 1 : 0].setValue(true);
        }
        // The lists sit on tabs out of sight: each choice's event by code.
        f.CmbZona.setListIndex(1);
        f.cboTipDocRepLegal.setListIndex(1);
        // The item of an open list whose code starts `code`, else item k past a blank first item.
        const auto pick = [](forms::ComboBox& list, const std::string& code, int k) {
            const int count = list.listCount();
            if (count < 2 || !list.enabled() || list.locked()) return;
            for (int i = 0; i < count; ++i)
                if (!code.empty() && list.list(i).rfind(code, 0) == 0) return list.setListIndex(i);
            list.setListIndex(1 + k % (count - 1));
        };
        for (int k = 0; k < declaration::kPartnerCount; ++k) {
            // A partner of type 03 has a document type and a country; a
            // national identity document opens the partner's birth date.
            pick(f.cboTipoSocio(k), "03", k);
            pick(f.CmbTipDoc(k), "01", k);
            pick(f.cboPais(k), "", k);
        }
        f.FormaDePagoVXD1.setFormapago("C");
        f.FormaDePagoVXD1.setBanco("02");
        f.FormaDePagoVXD1.setNumcheque("000123");
        for (const BoxRow* box : outsideBoxes()) {
            // The taxpayer, the payment and the fixed boxes are not typed here.
            if (box->value || box->options || !box->loaded) continue;
            if (box->date) {
                forms::MaskedEdit& date = box->date(f, *box);
                if (date.enabled()) date.setText(typedOutside(*box));
                continue;
            }
            forms::TextBox& text = declaration::textControl(f, *box);
            // The location comes from the zone's dialog, not from typing.
            if (!text.enabled() && box->kind != BoxKind::Location) continue;
            // A partner's name: both halves at once, a blank each side of the cut.
            text.setText(box->kind == BoxKind::NameHalf
                             ? "ROSA MARIA DIAZ QUISPE  " + std::to_string(box->partner)
                             : typedOutside(*box));
        }
        // A user types into the boxes open to typing only.
        for (int n : declaration::boxList())
            if (!declaration::isComputedBox(n) && !declaration::isAssistantBox(n) &&
                declaration::boxKind(n) != BoxKind::Code && f.TxtValor(n).enabled() &&
                filledOn(side, n))
                f.TxtValor.setText(n, typedBox(n));
        f.SSTab2.setTabVisible(2, true);
    }

    // Fills `f` on `side`, saves it, loads it into a new form and compares
    // every box; returns the boxes that held a value.
    std::set<int> saveAndReload(Frm938& f, Side side, const std::set<int>& notCompared = {},
                                const std::set<int>& leftEmpty = {});

    // The stored declaration copied as sending "99".
    void sendStoredDeclaration() {
        for (const char* table : {"HCAB", "HDET"})
            state().gDB->execute(std::string("DELETE FROM ") + table + " WHERE doc_id_d=? AND CORREL='99'",
                                 {ruc});
        state().gDB->execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, fec_pro, "
            "bcolibrad, nrocheque, cheque, efectivo, estado, rectifica, CONTROL) SELECT doc_id_d, "
            "Tip_doc_d, periodo, Formulario, '99', fec_pro, bcolibrad, nrocheque, cheque, "
            "efectivo, estado, rectifica, '1' FROM CAB WHERE doc_id_d=?",
            {ruc});
        state().gDB->execute(
            "INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, i_valor, "
            "idcasilla, estado, cNumero) SELECT Tip_doc_d, doc_id_d, periodo, Formulario, '99', "
            "Casilla, i_valor, idcasilla, 0, cNumero FROM DET WHERE doc_id_d=?",
            {ruc});
    }

    // The stored rows of the declaration: Casilla -> i_valor.
    std::map<std::string, std::string> storedRows() {
        std::map<std::string, std::string> out;
        db::Recordset rs = state().gDB->query(
            "SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? AND periodo='2000'", {ruc});
        for (const auto& r : rs.rows()) out[r[0].text()] = r[1].text();
        return out;
    }

};

// Boxes the view shows by its own rules: a negative final balance in
// parentheses where the form shows 0.
const std::set<int> kShownApartOnTheView = {146};

// What a form shows of every box of the catalogue.
std::map<int, std::string> shownBoxes(declaration::Frm938Controls& f) {
    std::map<int, std::string> out;
    for (int n : declaration::boxList()) out[n] = f.TxtValor.text(n);
    for (const BoxRow* box : outsideBoxes()) out[box->number] = shown(f, *box);
    return out;
}

// Saves `f` after filling it, loads the declaration into a new form and
// compares every box of the catalogue.
std::set<int> BoxCatalogueRoundTrip::saveAndReload(Frm938& f, Side side,
                                                   const std::set<int>& notCompared,
                                                   const std::set<int>& leftEmpty) {
    fillEveryBox(f, side);
    const std::map<int, std::string> before = shownBoxes(f);
    // The save after its checks: the values are chosen to reach every box,
    // not to make a declaration the checks accept.
    const bool saved = declaration::saveDeclaration(f);
    EXPECT_TRUE(saved) << platform.lastMessage().prompt;
    if (!saved) return {};

    // Every box shows a value but the one its pair excludes, and has its row.
    const auto rows = storedRows();
    std::set<int> filled;
    for (const auto& [n, text] : before) {
        const bool empty = vb::Trim(text).empty() || text == "__/__/____";
        if (!empty) filled.insert(n);
        if (!filledOn(side, n) || leftEmpty.count(n)) continue;
        EXPECT_FALSE(empty) << "box " << n << " shows nothing";
        EXPECT_TRUE(rows.count(declaration::boxCode(n))) << "box " << n;
    }

    auto g = open(1);
    const std::map<int, std::string> after = shownBoxes(*g);
    for (const auto& [n, text] : before) {
        if (notCompared.count(n)) continue;
        const BoxKind kind = declaration::isArrayElement(n) ? declaration::boxKind(n) : BoxKind::Text;
        // The set-up writes the stored tax back in whole-number form, and
        // box 116 is loaded as an amount, a negative one with its minus
        // sign, until its inputs change: the value is the one saved.
        if (kind == BoxKind::Tax || kind == BoxKind::KeptAmount || n == 116)
            EXPECT_EQ(declaration::BoxValue(after.at(n)), declaration::BoxValue(text))
                << "box " << n << ": " << after.at(n) << " / " << text;
        else
            EXPECT_EQ(after.at(n), text) << "box " << n;
    }

    // The same rows sent: the view of the sending shows what the form shows,
    // but for the boxes its own computations show apart.
    sendStoredDeclaration();
    bool viewShown = false;
    platform.onModalAs<declaration::Frm938E>("Frm938E", [&](declaration::Frm938E& view) {
        viewShown = true;
        const std::map<int, std::string> sent = shownBoxes(view);
        for (const auto& [n, text] : after) {
            if (notCompared.count(n) || kShownApartOnTheView.count(n)) continue;
            EXPECT_EQ(sent.at(n), text) << "view, box " << n;
        }
    });
    declaration::Frm938E view(platform, state());
    view.openModal({ruc, taxpayerName, "2000", "0938", "", "", "1", "99"});
    EXPECT_TRUE(viewShown);
    return filled;
}

// Each side carries one box of each pair that excludes each other: the two
// carry every box with a value.
TEST_F(BoxCatalogueRoundTrip, EveryBoxOfAStoredDeclarationComesBackAsItWasSaved) {
    storeAssistantRows();
    std::set<int> carried;
    for (Side side : {Side::Lower, Side::Higher}) {
        SCOPED_TRACE(side == Side::Lower ? "lower side" : "higher side");
        auto f = open(1);
        const std::set<int> filled = saveAndReload(*f, side);
        carried.insert(filled.begin(), filled.end());
    }
    for (const auto& [n, text] : shownBoxes(*open(1))) EXPECT_TRUE(carried.count(n)) << n;
}

TEST_F(BoxCatalogueRoundTrip, EveryBoxOfANewDeclarationComesBackAsItWasSaved) {
    state().gDB->execute("DELETE FROM CAB WHERE doc_id_d=?", {ruc});
    state().gDB->execute("DELETE FROM DET WHERE doc_id_d=?", {ruc});
    auto f = open(0);
    int item = -1;
    for (int i = 0; i < f->CmbRuc.listCount(); ++i)
        if (f->CmbRuc.list(i).rfind(ruc, 0) == 0) item = i;
    ASSERT_GE(item, 0);
    forms::choose(f->CmbRuc, item);
    ASSERT_EQ(f->sRuc, ruc);
    // Box 801 keeps the first 15 characters of the name box, which a new
    // declaration fills from the chosen item (three blanks, then the name)
    // and a stored one from the taxpayer's name: nothing reads the box
    // back, the name itself is the taxpayer's.
    // The set-up computes box 150 from its assistant's rows, "(0)" without
    // any; a new declaration shows it empty until the assistant runs, and
    // the investment boxes stay closed.
    std::set<int> closed{150};
    closed.insert(declaration::kAgrarianInvestmentBoxes.begin(),
                  declaration::kAgrarianInvestmentBoxes.end());
    closed.insert(declaration::kAmazonInvestmentBoxes.begin(),
                  declaration::kAmazonInvestmentBoxes.end());
    saveAndReload(*f, Side::Higher, {801, 150}, closed);
}

// A box outside the array is no element of it, nor an assistant's row, and
// no two rows store one box on a form; the sums of boxes read boxes of the
// array.
TEST(BoxCatalogue, EveryBoxHasOneHome) {
    for (bool view : {false, true}) {
        std::set<int> seen;
        for (const BoxRow& box : declaration::boxRows()) {
            if (box.number == declaration::kNoNumber || (box.viewOnly && !view)) continue;
            EXPECT_TRUE(seen.insert(box.number).second) << box.number;
            EXPECT_FALSE(declaration::isAssistantRow(box.number)) << box.number;
            if (!box.inArray()) EXPECT_FALSE(declaration::isArrayElement(box.number) && box.number >= 5);
            else EXPECT_EQ(box.number, box.element);
        }
    }
    for (const auto& rule : declaration::ruleComputations()) {
        EXPECT_TRUE(declaration::isArrayElement(rule.output)) << rule.output;
        for (int n : rule.inputs) EXPECT_TRUE(declaration::isArrayElement(n)) << rule.output << " " << n;
    }
}

}  // namespace
