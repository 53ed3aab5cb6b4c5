// The sent-declaration view: opened from the sent list, its set-up from the
// list row, its read-only presentation, activation and click.
#include <gtest/gtest.h>

#include "frm938e_fixture.h"
#include "platform/vb/strings.h"

namespace {

using declaration::Frm938E;
using frm938test::Frm938EFixture;
using frm938test::kRucA;
using frm938test::kRucB;

class Frm938EView : public Frm938EFixture {};

// The list's rows, by RUC and then CORREL: B's sending, then A's 1 and 2.
constexpr int kRowB = 0, kRowA1 = 1, kRowA2 = 2;

TEST_F(Frm938EView, OpensFromTheSentListWithItsRow) {
    // A ubigeo left in the globals must be cleared by the opening (checked below).
    state().gUbigeo = "150101";   // left behind by an earlier view
    bool opened = false;
    fromList(kRowA2, [&](Frm938E& v) {
        opened = true;
        // The sent list stays disabled while the view is open over it.
        EXPECT_FALSE(enabledList);
        EXPECT_TRUE(state().gEnviada);
        EXPECT_EQ(state().gCorrel, "2");
        EXPECT_EQ(v.sRuc, kRucA);
        EXPECT_EQ(v.iAccion, 0);
        EXPECT_EQ(v.sRazon, "");
        EXPECT_FALSE(v.bCambio);
        EXPECT_FALSE(v.bCargando);
        EXPECT_EQ(v.iTabActual, 0);
        EXPECT_EQ(state().gEstadoProceso, 0);
        EXPECT_EQ(v.TxtNumRuc.text(), kRucA);
        EXPECT_EQ(v.TxtRazon.text(), "EMPRESA UNO S.A.");
        EXPECT_EQ(v.TxtNumOrdenE[0].text(), "12345678");
        EXPECT_EQ(v.TxtNumOrdenE[1].text(), "");
        EXPECT_EQ(v.TxtControl.text(), "00418832");
        EXPECT_EQ(v.FormaDePagoVXD1.habilitado(), "0");
        EXPECT_TRUE(v.frame1[1].visible());
        EXPECT_TRUE(v.frame1[5].visible());
        // The third tab of SSTab4 is hidden in this view.
        EXPECT_FALSE(v.SSTab4.tabVisible(2));
        EXPECT_EQ(v.VScroll1.max(), 15);
        EXPECT_EQ(state().gUbigeo, "");
        EXPECT_EQ(statusBar().numdoc(), kRucA);
        EXPECT_EQ(statusBar().razonsocial(), "EMPRESA UNO S.A.");
        EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
        forms::click(v.CmdCancelar);
    });
    EXPECT_TRUE(opened);
    // The view's globals stay after it has closed.
    EXPECT_TRUE(state().gEnviada);
    EXPECT_EQ(state().gCorrel, "2");
    // The list is shown modally first, then the view over it.
    EXPECT_EQ(platform_.modalForms(),
              (std::vector<std::string>{"FrmContAbrirEnv", "Frm938E"}));
}

TEST_F(Frm938EView, TheListAcceptsInputAgainOnceTheViewHasClosed) {
    bool after = false;
    // The second callback runs after the view has unloaded, with the list that opened it.
    fromList(kRowB, [](Frm938E& v) { v.unload(); },
               [&](core::FrmContAbrirEnv& listControl) { after = listControl.listEnabled(); });
    EXPECT_TRUE(after);
}

// How the list's order number reaches the first order-number field.
struct OrderCase {
    const char* name;
    int row;
    const char* expected;
};

class Frm938EOrder : public Frm938EFixture, public testing::WithParamInterface<OrderCase> {};

TEST_P(Frm938EOrder, FirstFieldShowsTheListsOrderNumber) {
    // The starting text tells a view that never opened apart from one that showed an empty field.
    std::string wasSeen = "<not opened>";
    fromList(GetParam().row, [&](Frm938E& v) { wasSeen = v.TxtNumOrdenE[0].text(); });
    EXPECT_EQ(wasSeen, GetParam().expected);
}

// A stored "0" and a Null order number both show as an empty field. Eight digits show as stored.
INSTANTIATE_TEST_SUITE_P(Cases, Frm938EOrder,
                         testing::Values(OrderCase{"StoredZero", kRowA1, ""},
                                         OrderCase{"EightDigits", kRowA2, "12345678"},
                                         OrderCase{"Null", kRowB, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frm938EView, ListRowValuesAreTrimmedAndAZeroOrderIsEmpty) {
    for (const auto& [norden, expectedText] : std::vector<std::pair<std::string, std::string>>{
             {" 0 ", ""}, {"0", ""}, {" 00123 ", "00123"}, {"", ""}}) {
        withView(gridRow(kRucA, "1", norden, " 00418831 "), [&](Frm938E& v) {
            EXPECT_EQ(v.TxtNumOrdenE[0].text(), expectedText) << "[" << norden << "]";
            // The padded control number " 00418831 " is shown trimmed.
            EXPECT_EQ(v.TxtControl.text(), "00418831");
            EXPECT_FALSE(v.bCambio);
        });
    }
}

// Boxes 150 and 128 come from the chosen sending's rows only.
TEST_F(Frm938EView, ComputedBoxesReadOnlyTheChosenSending) {
    // Negative computed boxes show in parentheses. Sending 1 gives 150 "(100)" and 128 "(1,500)",
    // sending 2 gives "(5)" and "(3,000)", so no rows of the other sending are summed in.
    std::string b150, b128;
    fromList(kRowA1, [&](Frm938E& v) {
        b150 = v.TxtValor.text(150);
        b128 = v.TxtValor.text(128);
    });
    EXPECT_EQ(b150, "(100)");
    EXPECT_EQ(b128, "(1,500)");
    fromList(kRowA2, [&](Frm938E& v) {
        b150 = v.TxtValor.text(150);
        b128 = v.TxtValor.text(128);
    });
    EXPECT_EQ(b150, "(5)");
    EXPECT_EQ(b128, "(3,000)");
}

// The boxes that route to the assistants' sums read the sending's rows by
// sRuc, which the view holds before its load writes them.
TEST_F(Frm938EView, AssistantBoxesSumTheSendingsRowsWhileLoading) {
    std::string b103, b105;
    // Opening A2 before A1 means a value carried from one view into the next would fail the second
    // pair of checks.
    for (int row : {kRowA2, kRowA1}) {
        fromList(row, [&](Frm938E& v) {
            b103 = v.TxtValor.text(103);
            b105 = v.TxtValor.text(105);
        });
        if (row == kRowA2) {
            EXPECT_EQ(b103, "7,000");
            EXPECT_EQ(b105, "(900)");
        } else {
            EXPECT_EQ(b103, "1,250");
            EXPECT_EQ(b105, "(320)");
        }
    }
}

TEST_F(Frm938EView, TheLoadShowsOnlyTheChosenSendingsRows) {
    // These box rows belong to sending 2 only. Sending 1's view must show boxes 226 and 300 empty.
    detail(kRucA, "2", "226", "01234567");
    detail(kRucA, "2", "300", "-1500");
    struct Seen {
        std::string b100, b226, b300, second, banco, cheque, habilitado;
    };
    auto see = [&](int row) {
        Seen out;
        fromList(row, [&](Frm938E& v) {
            out = {v.TxtValor.text(100), v.TxtValor.text(226), v.TxtValor.text(300),
                   v.TxtNumOrdenE[1].text(), v.FormaDePagoVXD1.banco(),
                   v.FormaDePagoVXD1.numcheque(), v.FormaDePagoVXD1.habilitado()};
        });
        return out;
    };
    const Seen a1 = see(kRowA1);
    EXPECT_EQ(a1.b100, "50,000");
    EXPECT_EQ(a1.b226, "");
    EXPECT_EQ(a1.b300, "");
    EXPECT_EQ(a1.second, "05");          // the second part as stored
    EXPECT_EQ(a1.banco, "");              // a Null bank code
    EXPECT_EQ(a1.cheque, "12");           // trimmed
    EXPECT_EQ(a1.habilitado, "0");
    const Seen a2 = see(kRowA2);
    EXPECT_EQ(a2.b100, "60,000");
    EXPECT_EQ(a2.b226, "01234567");       // shown as stored, leading zero kept
    // A stored negative box shows with a minus sign, "-1,500", not in the parentheses of the
    // computed boxes.
    EXPECT_EQ(a2.b300, "-1,500");
    EXPECT_EQ(a2.second, "");
    // The load's last statement holds no quoted literal.
    EXPECT_EQ(state().gSQL.find("'"), std::string::npos);
}

TEST_F(Frm938EView, ASendingWithoutBoxRowsOpensBlank) {
    // A sending of kRucB with no box rows at all.
    sending(kRucB, "9", db::Value(), "00599999", {});
    withView(gridRow(kRucB, "9", "", "00599999"), [&](Frm938E& v) {
        for (int n : {100, 300, 461, 201}) {
            const std::string& t = v.TxtValor.text(n);
            // Each box shows empty or as a zero, and no message appears.
            EXPECT_TRUE(t == "" || t == "0" || t == "(0)") << n << " " << t;
        }
        EXPECT_EQ(v.TxtNumOrdenE[1].text(), "");
        EXPECT_TRUE(platform_.messages().empty());
    });
}

TEST_F(Frm938EView, StoredAnswersSelectWithoutRunningTheShownOneAgain) {
    std::vector<std::string> clicks;
    std::string flag804;
    // The hooks replace the option handlers with recorders and use TxtRazon's Change to set the
    // stored answers as the loader would.
    onCreate = [&](Frm938E& v) {
        v.OptConvEstab.Click = [&](int i) { clicks.push_back("804:" + std::to_string(i)); };
        v.OptZona.Click = [&](int i) { clicks.push_back("811:" + std::to_string(i)); };
        v.OptRectifica.Click = [&](int i) { clicks.push_back("805:" + std::to_string(i)); };
        v.TxtRazon.Change = [&v, &flag804] {
            // As the loader leaves them: 150 and 128 as the set-up computes them.
            v.TxtValor.setText(150, "(100)");
            v.TxtValor.setText(128, "(1,500)");
            v.sResp804 = flag804;
            // The blanks around " 1 " must not stop the answer from selecting OptZona[1].
            v.sResp811 = " 1 ";
            v.sResp805 = "0";
            v.sValor113 = "1500";
        };
    };
    for (const char* f : {"1", "0"}) {
        flag804 = f;
        clicks.clear();
        withView(gridRow(kRucA, "1", "0", "00418831"), [&](Frm938E& v) {
            EXPECT_TRUE(v.OptConvEstab[flag804 == "1" ? 1 : 0].value());
            EXPECT_TRUE(v.OptZona[1].value());
            EXPECT_FALSE(v.CmdZona1.enabled());  // the view enables nothing
            EXPECT_TRUE(v.OptRectifica[0].value());
            // A stability agreement leaves box 113 to the user: the stored text stands.
            if (flag804 == "1") {
                EXPECT_EQ(v.TxtValor.text(113), "1500");
            }
            EXPECT_FALSE(v.bCambio);
        });
        // "Si" runs its handling; "No", shown already, does not run again.
        const std::vector<std::string> expectedText =
            flag804 == "1" ? std::vector<std::string>{"804:1", "811:1"}
                           : std::vector<std::string>{"811:1"};
        // With sResp804 "1" both 804 and 811 fire. With "0", OptConvEstab[0] is already selected,
        // so only 811 fires. sResp805 "0" matches the selected OptRectifica[0], so no 805 click is
        // recorded.
        EXPECT_EQ(clicks, expectedText) << flag804;
    }
}

TEST_F(Frm938EView, ListsWithoutBlankItemsAndLongDocumentNames) {
    withView(gridRow(kRucB, "1", "", "00512345"), [](Frm938E& v) {
        ASSERT_EQ(v.cboTipoSocio240.listCount(), 3);
        EXPECT_EQ(vb::Left(v.cboTipoSocio240.list(0), 2), "01");
        ASSERT_EQ(v.cboPais264.listCount(), 2);
        EXPECT_NE(vb::Trim(v.cboPais264.list(0)), "");
        // The first document-type item is 75 blanks.
        EXPECT_EQ(v.CmbTipDoc245.list(0), std::string(75, ' '));
        EXPECT_EQ(v.cboTipDocRepLegal.list(0), std::string(75, ' '));
        EXPECT_NE(v.cboTipDocRepLegal.list(1).find("DOC. NACIONAL DE IDENTIDAD"),
                  std::string::npos);
        EXPECT_EQ(v.cboTipoSocio240.listIndex(), -1);  // an empty box selects nothing
        EXPECT_EQ(v.CmbZona.listCount(), 3);
    });
}

TEST_F(Frm938EView, MissingPriceIndexNeitherWarnsNorLocks) {
    // Without PARAM entry 975 the December index reads as 0 (checked below).
    base().execute("DELETE FROM PARAM WHERE Numero='975'");
    state().gOpcionMenu = 0;
    withView(gridRow(kRucA, "1", "0", "00418831"), [&](Frm938E& v) {
        // Activating twice shows that repeated activation also brings no message.
        v.fireActivate();
        v.fireActivate();
        EXPECT_TRUE(v.SSTab1.enabled());
        EXPECT_TRUE(v.SSTab2.enabled());
        EXPECT_TRUE(v.CmdGrabar.enabled());
        EXPECT_TRUE(v.CmdCancelar.enabled());
        // The Salir button is not the default button.
        EXPECT_FALSE(v.CmdCancelar.isDefault());
    });
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_DOUBLE_EQ(state().gIndiceDic2000.toDouble(), 0);
}

TEST_F(Frm938EView, ActivationFocusesTheOrderNumberAndAClickBlanksTheTaxpayer) {
    withView(gridRow(kRucA, "1", "0", "00418831"), [&](Frm938E& v) {
        state().gUbigeo = "160101";
        // Clearing sRuc shows that activation restores it from the view's set-up.
        v.sRuc = "";
        v.fireActivate();
        EXPECT_EQ(v.activeControl(), &v.TxtNumOrdenE[0]);
        EXPECT_EQ(v.sRuc, kRucA);
        // Activation copies the global ubigeo into the view's field.
        EXPECT_EQ(v.TxtUbigeo.text(), "160101");
        EXPECT_EQ(statusBar().numdoc(), kRucA);
        // A click blanks the taxpayer on the status bar but keeps the period "2000". The next
        // activation restores the taxpayer.
        v.userClick();
        EXPECT_EQ(statusBar().numdoc(), "");
        EXPECT_EQ(statusBar().razonsocial(), "");
        EXPECT_EQ(statusBar().periodo_ejercicio(), "2000");
        v.fireActivate();
        EXPECT_EQ(statusBar().numdoc(), kRucA);
        EXPECT_EQ(statusBar().razonsocial(), "EMPRESA UNO S.A.");
        // On another tab the focus stays where it is.
        v.iTabActual = 5;
        v.TxtNumOrdenE[1].setFocus();
        v.fireActivate();
        EXPECT_EQ(v.activeControl(), &v.TxtNumOrdenE[1]);
    });
}

// The read-only presentation, one row per kind of control.
struct Presentation {
    const char* what;
    // An index of -1 stands for a control that is not part of an array.
    std::vector<std::pair<const char*, int>> controls;  // name, index
    // locked is checked only on text and combo boxes.
    bool locked, enabled, visible;
    int backColor;  // -1: not checked
    int maxLength;  // -1: not checked
};

TEST_F(Frm938EView, ReadOnlyPresentationAsCreated) {
    // Constructed without loading, so the table checks the presentation the view sets up at
    // construction.
    Frm938E v(platform_, state());
    constexpr int kGrey = 0xC0C0C0, kCyan = 0xFFFF00, kWhite = 0xFFFFFF;
    const std::vector<Presentation> table = {
        {"boxes", {{"TxtValor", 300}, {"TxtValor", 458}, {"TxtValor", 100}, {"TxtValor", 113},
                   {"TxtValor", 201}, {"TxtValor", 226}, {"TxtValor", 250}, {"TxtValor", 269},
                   {"TxtValor", 180}, {"TxtValor", 505}},
         true, true, true, kGrey, -1},
        {"assistant boxes", {{"TxtValor", 103}, {"TxtValor", 105}, {"TxtValor", 128},
                             {"TxtValor", 150}},
         false, true, true, kCyan, -1},
        {"box 137", {{"TxtValor", 137}}, false, true, true, kGrey, 1},
        {"code holders", {{"TxtValor", 225}, {"TxtValor", 240}, {"TxtValor", 249},
                          {"TxtValor", 260}, {"TxtValor", 264}},
         false, true, false, -1, -1},
        {"zone holder", {{"TxtValor", 209}}, false, false, false, -1, -1},
        {"text fields", {{"TxtNumRuc", -1}, {"TxtRazon", -1}, {"TxtTelefono", -1},
                         {"TxtAccion", 10}, {"TxtAccion", 14}, {"TxtNombreA", -1},
                         {"TxtNombreN", -1}, {"txtApellidoRL", -1}, {"txtNombreRL", -1},
                         {"TxtActFijAmazonia", -1}, {"TxtOfReg", -1}, {"TxtFicha", -1},
                         {"TxtFolio", -1}, {"TxtAsiento", -1}},
         true, true, true, kGrey, -1},
        {"control number", {{"TxtControl", -1}}, true, true, true, kGrey, 8},
        {"disabled fields", {{"TxtBaseLegal", -1}, {"TxtNumOrdenF2847", -1},
                             {"TxtNumOrdenF2561", -1}, {"TxtUbigeo", -1}},
         false, false, true, kGrey, -1},
        {"combos", {{"cboTipoSocio240", -1}, {"cboTipoSocio244", -1}, {"CmbTipDoc245", -1},
                    {"CmbTipDoc249", -1}, {"cboPais260", -1}, {"cboPais264", -1},
                    {"cboTipDocRepLegal", -1}, {"CmbZona", -1}},
         true, true, true, kGrey, -1},
        {"date masks", {{"MkePeriodo", -1}, {"MaskEdBox1", -1}, {"MaskEdBox10", -1}},
         false, false, true, kGrey, -1},
        {"order number", {{"TxtNumOrdenE", 0}}, false, true, true, kWhite, 8},
        {"second part", {{"TxtNumOrdenE", 1}}, false, true, true, kWhite, 2},
        {"zone button", {{"CmdZona1", -1}}, false, false, true, -1, -1},
    };
    // Each row applies its expected enabled, visible, colour, locked and length to every control
    // it names.
    for (const Presentation& row : table)
        for (const auto& [name, index] : row.controls) {
            const forms::Control* c = v.findControl(name, index);
            ASSERT_NE(c, nullptr) << name << "(" << index << ")";
            const std::string id = std::string(row.what) + ": " + name + "(" +
                                   std::to_string(index) + ")";
            EXPECT_EQ(c->enabled(), row.enabled) << id;
            EXPECT_EQ(c->visible(), row.visible) << id;
            if (row.backColor >= 0) {
                EXPECT_EQ(c->backColor(), static_cast<forms::Color>(row.backColor)) << id;
            }
            if (const auto* t = dynamic_cast<const forms::TextBox*>(c)) {
                EXPECT_EQ(t->locked(), row.locked) << id;
                // The lengths checked are 1 for box 137, 8 for the control number and first order
                // field, and 2 for the second part.
                if (row.maxLength >= 0) {
                    EXPECT_EQ(t->maxLength(), row.maxLength) << id;
                }
            } else if (const auto* k = dynamic_cast<const forms::ComboBox*>(c)) {
                EXPECT_EQ(k->locked(), row.locked) << id;
            }
        }
    // Every answer option disabled; only the two "No" answers selected.
    for (const char* opt : {"OptAgraria", "OptTipoCont", "OptConvEstab", "OptDomiciliado",
                            "OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona",
                            "OptRectifica"})
        for (int i = 0; i < 2; ++i) {
            const auto* o = dynamic_cast<const forms::OptionButton*>(v.findControl(opt, i));
            ASSERT_NE(o, nullptr) << opt;
            EXPECT_FALSE(o->enabled()) << opt << i;
            // Only index 0 of OptConvEstab and OptRectifica is selected at creation. Every other
            // option is off.
            const bool no = i == 0 && (std::string(opt) == "OptConvEstab" ||
                                       std::string(opt) == "OptRectifica");
            EXPECT_EQ(o->value(), no) << opt << i;
        }
    // The order-number frame, captions, and what the view does not have.
    EXPECT_EQ(v.Frame18.caption(), "Número de orden");
    EXPECT_EQ(v.lbl172e[1].caption(), "004");
    EXPECT_EQ(v.CmdGrabar.caption(), "&Registrar Nro. Orden");
    EXPECT_EQ(v.CmdCancelar.caption(), "&Salir");
    EXPECT_EQ(v.SSTab1.tabCaption(4), "Deuda &Tributaria");
    // Each absent name is looked up both as a single control and at index 0.
    for (const char* absent : {"CmbRuc", "CmdValidar", "cmdPerdida", "cmdNoDomic"})
        for (int i : {-1, 0}) EXPECT_EQ(v.findControl(absent, i), nullptr) << absent;
}

}  // namespace
