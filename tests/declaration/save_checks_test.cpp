// The checks of "&Grabar": one table, each case a form failing exactly one
// row; nothing is written and the user is brought to the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "declaration_fixture.h"
#include "platform/forms/types.h"
#include "platform/vb/strings.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kOtherRuc;
using frm938test::kRuc;

// Selects the first item whose leading characters, vb::Left for codigo's length, equal codigo. A
// missing code records a fatal failure, but FAIL() only returns from this helper, so the calling
// lambda carries on.
void chooseItem(forms::ComboBox& combo, const std::string& codigo) {
    for (int i = 0; i < combo.listCount(); ++i)
        if (vb::Left(combo.list(i), codigo.size()) == codigo) {
            combo.setListIndex(i);
            return;
        }
    FAIL() << "no item " << codigo;
}

// The checks' messages, matched as whole strings against the form's prompts; each must equal the
// form's text exactly.
const char* const kInvalidRuc = "El RUC no es Válido.";
const char* const kOwnRuc = "El RUC no puede ser igual al RUC del Contribuyente.";
const char* const kRepeated = "Los RUC de los principales beneficiarios deben ser distintos.";
const char* const kDate = "La Fecha no es Válida.";
const char* const kDni = "El DNI o LE debe ser de 8 digitos.";

// One row of the check table. action 0 opens a new form through openForm(0); any other value opens
// openSaved(). prepare breaks one rule; message is the only prompt expected. tab1 and tab4 are the
// SSTab1 and SSTab4 pages expected after the failure.
struct CheckCase {
    const char* nameText;
    int action;
    std::function<void(Frm938&)> prepare;
    const char* message;
    int tab1;
    int tab4;        // 3: left where it was
    // When true, frame1[5], which the test hides before the click, must be visible afterwards.
    // When false, its visibility is not checked.
    bool frame5;
    std::function<forms::Control*(Frm938&)> focus;  // nullptr: not moved
};

// Lets a row name its expected focus by box number through TxtValor's indexer.
forms::Control* boxControl(Frm938& f, int n) { return &f.TxtValor(n); }

// A function-local static, so ValuesIn and the name generator read one vector built once.
const std::vector<CheckCase>& testCases() {
    static const std::vector<CheckCase> c = {
        {"Row1NoTaxpayer", 0, [](Frm938&) {}, "Debe seleccionar un Contribuyente.", 0, 3, false,
         [](Frm938& f) { return &f.CmbRuc; }},
        {"Row2Exists", 0,
         [](Frm938& f) {
             // The first taxpayer together with sDeclNueva "N" is the combination the
             // existing-declaration check refuses. Focus goes back to the taxpayer list.
             f.CmbRuc.setListIndex(0);
             f.sDeclNueva = "N";
         },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración "
         "o elija otro contribuyente.",
         0, 3, false, [](Frm938& f) { return &f.CmbRuc; }},
        {"Row3NoCalendarDate", 1,
         [](Frm938& f) {
             f.SSTab2.setTab(1);  // the regime page that holds the date
             f.MkePeriodo.setEnabled(true);
             // The text is well formed but names no calendar day, since February never has 31
             // days.
             f.MkePeriodo.setText("31/02/2000");
         },
         kDate, 0, 3, false, [](Frm938& f) { return &f.MkePeriodo; }},
        {"Row3OutsideTheYearDisabledMask", 1,
         [](Frm938& f) {
             f.SSTab2.setTab(1);
             // 15/06/1999 lies outside 2000. The mask is disabled after typing, so the check still
             // reads its text but cannot give it the focus; the focus stays on the button.
             f.MkePeriodo.setText("15/06/1999");
             f.MkePeriodo.setEnabled(false);
         },
         kDate, 0, 3, false, nullptr},
        {"Row4BirthDate", 1, [](Frm938& f) { f.MaskEdBox3.setText("15/13/1980"); }, kDate, 5, 1,
         false, [](Frm938& f) { return &f.MaskEdBox3; }},
        {"Row4BirthDateColumnPagedAway", 1,
         [](Frm938& f) {
             // Paging the partners to 3 takes the birth-date column off show. The message still
             // comes, but the focus is not moved.
             f.HScrollSocios.setValue(3);
             f.MaskEdBox3.setText("15/13/1980");
         },
         kDate, 5, 1, false, nullptr},
        {"Row4SinceDateOnShow", 1,
         [](Frm938& f) {
             f.HScrollSocios.setValue(3);
             f.MaskEdBox8.setText("15/01/2099");
         },
         // Which column is on show at position 3 is the partner paging's
         // business: the mask gets the focus when it can take it.
         kDate, 5, 1, false,
         [](Frm938& f) -> forms::Control* {
             if (f.MaskEdBox8.canFocus()) return &f.MaskEdBox8;
             return &f.CmdGrabar;
         }},
        // Position 2 is the last that shows the birth dates and not yet
        // the dates of becoming partner.
        {"Row4BirthDateAtPosition2", 1,
         [](Frm938& f) {
             f.HScrollSocios.setValue(2);
             f.MaskEdBox3.setText("15/13/1980");
         },
         kDate, 5, 1, false,
         [](Frm938& f) -> forms::Control* {
             // At position 2 the birth-date mask is still on show, so it must accept the focus and
             // receive it.
             EXPECT_TRUE(f.MaskEdBox3.canFocus());
             return &f.MaskEdBox3;
         }},
        {"Row4SinceDateAtPosition2", 1,
         [](Frm938& f) {
             f.HScrollSocios.setValue(2);
             // At position 2 the since-date column is not yet shown, so the bad date is reported
             // without moving the focus.
             f.MaskEdBox8.setText("15/01/2099");
         },
         kDate, 5, 1, false, nullptr},
        {"Row5DateOrder", 1,
         [](Frm938& f) {
             // 01/01/1980 in MaskEdBox7 is one day before 02/01/1980 in MaskEdBox2, which breaks
             // the date-order rule. The focus is not moved.
             f.MaskEdBox2.setText("02/01/1980");
             f.MaskEdBox7.setText("01/01/1980");
         },
         "La Fecha en que se constituye como socio no puede ser menor que la fecha de "
         "nacimiento.",
         5, 3, false, nullptr},
        {"Row6Invalid", 1, [](Frm938& f) { f.TxtValor.setText(203, "20100070971"); },
         kInvalidRuc, 5, 0, true, [](Frm938& f) { return boxControl(f, 203); }},
        {"Row6Own", 1, [](Frm938& f) { f.TxtValor.setText(203, kRuc); }, kOwnRuc, 5, 0, true,
         [](Frm938& f) { return boxControl(f, 203); }},
        {"Row6EqualEightCharacters", 1,
         [](Frm938& f) {
             // Both beneficiaries hold the same eight characters. The reported failure is the
             // invalid RUC on 203, not the repeat, so validity is judged first.
             f.TxtValor.setText(203, "12345678");
             f.TxtValor.setText(204, "12345678");
         },
         kInvalidRuc, 5, 0, true, [](Frm938& f) { return boxControl(f, 203); }},
        {"Row7Invalid", 1, [](Frm938& f) { f.TxtValor.setText(204, "1"); }, kInvalidRuc, 5, 0,
         true, [](Frm938& f) { return boxControl(f, 204); }},
        {"Row8EqualElevenCharacters", 1,
         [](Frm938& f) {
             // Two equal valid RUCs fail only the distinctness rule, and the focus goes to the
             // first of the pair, 203.
             f.TxtValor.setText(203, kOtherRuc);
             f.TxtValor.setText(204, kOtherRuc);
         },
         kRepeated, 5, 0, true, [](Frm938& f) { return boxControl(f, 203); }},
        {"Row9PartnerRuc", 1,
         [](Frm938& f) {
             // Type "06" makes partner 245's document, box 250, a RUC. Ten digits fail as a RUC.
             // Types 245 to 249 pair with documents 250 to 254.
             chooseItem(f.CmbTipDoc245, "06");
             f.TxtValor.setText(250, "2010007097");
         },
         kInvalidRuc, 5, 1, true, [](Frm938& f) { return boxControl(f, 250); }},
        {"Row10PartnerOwnRuc", 1,
         [](Frm938& f) {
             chooseItem(f.CmbTipDoc246, "06");
             f.TxtValor.setText(251, kRuc);
         },
         kOwnRuc, 5, 1, true, [](Frm938& f) { return boxControl(f, 251); }},
        {"Row11PartnerDniShort", 1,
         [](Frm938& f) {
             // Type "01" makes box 252 a DNI. Seven digits are one short of the eight required.
             chooseItem(f.CmbTipDoc247, "01");
             f.TxtValor.setText(252, "1234567");
         },
         kDni, 5, 1, true, [](Frm938& f) { return boxControl(f, 252); }},
        {"Row12PartnerDniEmpty", 1, [](Frm938& f) { chooseItem(f.CmbTipDoc248, "01"); }, kDni, 5, 1,
         true, [](Frm938& f) { return boxControl(f, 253); }},
        {"Row13PartnerColumnsPagedAway", 1,
         [](Frm938& f) {
             // kRuc's eleven characters fail the eight-digit DNI rule. Paging to 3 hides the
             // partner columns, so the focus is not moved.
             f.HScrollSocios.setValue(3);
             chooseItem(f.CmbTipDoc249, "01");
             f.TxtValor.setText(254, kRuc);
         },
         kDni, 5, 1, true, nullptr},
        {"Row14", 1, [](Frm938& f) { f.TxtValor.setText(231, "99999999999"); }, kInvalidRuc, 5,
         0, true, [](Frm938& f) { return boxControl(f, 231); }},
        {"Row15", 1, [](Frm938& f) { f.TxtValor.setText(232, kRuc); }, kOwnRuc, 5, 0, true,
         [](Frm938& f) { return boxControl(f, 232); }},
        {"Row16", 1,
         [](Frm938& f) {
             // Boxes 231 and 232 are a second beneficiary pair under the same validity, own-RUC
             // and distinctness rules as 203 and 204.
             f.TxtValor.setText(231, kOtherRuc);
             f.TxtValor.setText(232, kOtherRuc);
         },
         kRepeated, 5, 0, true, [](Frm938& f) { return boxControl(f, 231); }},
        {"Row17", 1, [](Frm938& f) { f.TxtValor.setText(205, "1"); },
         "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.", 5, 0, true,
         [](Frm938& f) { return boxControl(f, 201); }},
        {"Row18", 1,
         [](Frm938& f) {
             f.TxtValor.setText(230, "100");
             f.TxtValor.setText(234, "60");
             // 60 + 41 = 101 exceeds 100 by one. PassingEdgesOfTheChecks shows that an exact sum
             // passes.
             f.TxtValor.setText(235, "41");
         },
         "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.", 5, 0, true,
         [](Frm938& f) { return boxControl(f, 230); }},
        {"Row19", 1, [](Frm938& f) { f.TxtValor.setText(208, kRuc); }, kOwnRuc, 5, 0, true,
         [](Frm938& f) { return boxControl(f, 208); }},
        {"Row20", 1,
         [](Frm938& f) {
             chooseItem(f.cboTipDocRepLegal, "06");
             // With type "06" the legal representative's document, box 226, is validated as a RUC.
             f.TxtValor.setText(226, "20100070971");
         },
         kInvalidRuc, 5, 0, true, [](Frm938& f) { return boxControl(f, 226); }},
        {"Row21AnyDocumentType", 1,
         [](Frm938& f) {
             // With type "01" box 226 still fails the own-RUC rule, so that rule does not depend
             // on the document type.
             chooseItem(f.cboTipDocRepLegal, "01");
             f.TxtValor.setText(226, kRuc);
         },
         kOwnRuc, 5, 0, true, [](Frm938& f) { return boxControl(f, 226); }},
    };
    return c;
}

class SaveCheck : public DeclarationFixture,
                           public testing::WithParamInterface<CheckCase> {};

TEST_P(SaveCheck, StopsAtItsRowWritingNothing) {
    const CheckCase& c = GetParam();
    // An investment (the box-150 assistant's row) keeps the investment
    // boxes open to typing and focus.
    detail("553", "1000");
    // Rows with action 0 start from a new form, so the taxpayer and existing-declaration checks
    // can be reached.
    auto f = c.action == 0 ? openForm(0) : openSaved();
    c.prepare(*f);
    // After prepare, the pages are moved away from where the checks lead and frame1[5] is hidden,
    // so every expected page and the frame's visibility prove the check changed them. doEvents
    // lets the form process these changes before the click.
    f->SSTab1.setTab(2);
    f->SSTab4.setTab(3);
    f->frame1[5].setVisible(false);
    platform_.doEvents();
    // Pressing the button gives it the focus: an unmoved focus stays there.
    forms::Control* before = &f->CmdGrabar;
    // The flag and state are set beforehand so the test can show that a failing check leaves both
    // untouched.
    f->AlgunCambio = true;
    state().gEstadoProceso = 0;
    platform_.clearMessages();

    f->CmdGrabar.userClick();

    ASSERT_EQ(platform_.prompts(), std::vector<std::string>{c.message});
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform_.lastMessage().buttons(), forms::vbOKOnly);
    EXPECT_EQ(platform_.lastMessage().title, f->caption());
    EXPECT_EQ(f->SSTab1.tab(), c.tab1);
    EXPECT_EQ(f->SSTab4.tab(), c.tab4);
    if (c.frame5) {
        EXPECT_TRUE(f->frame1[5].visible());
    }
    // On a failure, the streamed text names the focused control with its index.
    EXPECT_EQ(f->activeControl(), c.focus ? c.focus(*f) : before)
        << (f->activeControl() ? f->activeControl()->name() + std::to_string(f->activeControl()->index()) : "none");
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(state().gEstadoProceso, 0);
    // Nothing is written: CAB stays empty and DET holds only the 553 row from the setup.
    EXPECT_EQ(countOf("CAB"), 0);
    EXPECT_EQ(countOf("DET"), 1);
}

// Each instance is named by its row's nameText.
INSTANTIATE_TEST_SUITE_P(Rows, SaveCheck, testing::ValuesIn(testCases()),
                         [](const auto& info) { return std::string(info.param.nameText); });

TEST_F(DeclarationFixture, PointerIsHourglassOnlyUpToTheDateOrder) {
    auto f = openSaved();
    f->MkePeriodo.setEnabled(true);
    // An incomplete date mask fails the date check. The pointer history from this click must start
    // with the hourglass, hold it only once and end on the normal pointer.
    f->MkePeriodo.setText("15/0_/____");
    const std::size_t from = platform_.pointerHistory().size();
    f->CmdGrabar.userClick();
    EXPECT_EQ(platform_.lastMessage().prompt, kDate);
    // Slices the pointer history from just before the click, so earlier pointer changes are
    // ignored.
    std::vector<int> h(platform_.pointerHistory().begin() + from, platform_.pointerHistory().end());
    // The hourglass from the start, normal again once the message is shown.
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), forms::vbHourglass);
    EXPECT_EQ(h.back(), forms::vbDefault);
    EXPECT_EQ(std::count(h.begin(), h.end(), forms::vbHourglass), 1);

    // With the date emptied, the click gets past it and fails later, on the own-RUC rule. The
    // pointer follows the same single hourglass and normal pointer.
    f->MkePeriodo.setText("__/__/____");
    f->TxtValor.setText(203, kRuc);
    const std::size_t then = platform_.pointerHistory().size();
    f->CmdGrabar.userClick();
    EXPECT_EQ(platform_.lastMessage().prompt, kOwnRuc);
    h.assign(platform_.pointerHistory().begin() + then, platform_.pointerHistory().end());
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), forms::vbHourglass);
    EXPECT_EQ(h.back(), forms::vbDefault);
    EXPECT_EQ(std::count(h.begin(), h.end(), forms::vbHourglass), 1);
}

TEST_F(DeclarationFixture, PassingEdgesOfTheChecks) {
    auto f = openSaved();
    // Equal dates, an empty birth date, an exact sum, a DNI equal to the RUC
    // of a partner of type "01" with 8 characters, a different beneficiary.
    f->MaskEdBox1.setText("01/01/1980");
    // Equal dates in MaskEdBox1 and MaskEdBox6 pass the order rule.
    f->MaskEdBox6.setText("01/01/1980");
    // MaskEdBox7 is filled while its MaskEdBox2 is empty, so there is no date to compare it
    // against.
    f->MaskEdBox7.setText("01/01/1970");
    f->TxtValor.setText(201, "10");
    // 4 + 6 equals the 10 in 201 exactly, which passes.
    f->TxtValor.setText(205, "4");
    f->TxtValor.setText(206, "6");
    chooseItem(f->CmbTipDoc245, "01");
    // Eight characters under type "01" satisfy the DNI rule.
    f->TxtValor.setText(250, "00412345");
    f->TxtValor.setText(203, kOtherRuc);
    f->TxtValor.setText(204, frm938test::validRuc("2010000001"));
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    // The first message must not be critical, and the header must then be stored.
    ASSERT_FALSE(platform_.messages().empty());
    EXPECT_NE(platform_.messages().front().icon(), forms::vbCritical)
        << platform_.messages().front().prompt;
    EXPECT_EQ(countOf("CAB"), 1);
}

}  // namespace
