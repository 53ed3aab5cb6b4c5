/*
 * Drives runBlockingChecks, the numbered table of blocking checks run over the declaration reader.
 * Each StopCase spoils one field of a valid declaration and expects the number of the check that
 * stops, a single critical OK-only message with the form's title, and a stated frame, tab, focus
 * and pointer afterwards. prepare fixes a known "before" for all of these so that each expectation
 * shows whether the check moved it. PassCases sit next to the stopping edges and expect 0 with no
 * message. Every run first copies declarationRuc into the reader's ruc.
 */
#include <gtest/gtest.h>

#include <functional>

#include "declaration/blocking_checks.h"
#include "platform/forms/platform.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;
using BlockingChecks = H;

const char* const kBadRuc = "20500012340";  // wrong check digit
// Prompts are compared verbatim with what the platform recorded, so accents and punctuation must
// match the checks' own text.
const std::string kInvalidRuc = "El RUC no es Válido.";
const std::string kOwnRuc = "El RUC no puede ser igual al RUC del Contribuyente.";
const std::string kSameBeneficiaries = "Los RUC de los principales beneficiarios deben ser distintos.";
const std::string kDni = "El DNI o LE debe ser de 8 digitos.";
const std::string kPartnerRow = "Debe consignar toda la información de los principales socios.";
const std::string kPartnerDates =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

// spoil turns the valid declaration into a failing one. check is the number runBlockingChecks must
// return, and the rest is the screen state expected after the stop.
struct StopCase {
    const char* name;
    std::function<void(H&)> spoil;
    int check;
    std::string message;
    bool frameShown;   // Frame1(5), hidden before the run
    int mainTab;       // SSTab1, on 3 before
    int innerTab;      // SSTab4, on 2 before
    std::string focus; // CmdCancelar before
    // Set only for the two equal-beneficiary cases (C5, C11), which expect the pointer back at
    // default; the others keep prepare's hourglass.
    bool pointerReset = false;
};

// Picks the row's document type by its first two characters ("06 RUC" gives "06") and types the
// number into box 250 + row, so row 0 is box 250 and row 4 is box 254.
void partnerDocument(H& h, int row, const char* type, const char* number) {
    h.pick(*h.documentTypes[row], std::string(type).substr(0, 2));
    h.set({{250 + row, number}});
}

// Names start with the check number. C44 appears twice, once for a partner type alone and once for
// a RUC row without a number. C49 sets the partner-since date to 09/05/1975, one day before the
// 10/05/1975 that the PartnerSinceOnBirthday pass accepts. C16 and C49 leave focus on CmdCancelar
// even though a field is named in the message.
const StopCase kCases[] = {
    {"C1", [](H& h) { h.set({{203, kBadRuc}}); }, 1, kInvalidRuc, true, 5, 0, "TxtValor(203)"},
    {"C2", [](H& h) { h.set({{203, "20100070970"}}); }, 2, kOwnRuc, true, 5, 0, "TxtValor(203)"},
    {"C3", [](H& h) { h.set({{204, kBadRuc}}); }, 3, kInvalidRuc, true, 5, 0, "TxtValor(204)"},
    {"C4", [](H& h) { h.set({{204, "20100070970"}}); }, 4, kOwnRuc, true, 5, 0, "TxtValor(204)"},
    {"C5", [](H& h) { h.set({{203, "20500012341"}, {204, "20500012341"}}); }, 5, kSameBeneficiaries, true, 5, 0,
     "TxtValor(203)", true},
    {"C6", [](H& h) { h.set({{201, "10"}, {205, "6"}, {206, "5"}}); }, 6,
     "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.", false, 5, 0, "CmdCancelar"},
    {"C7", [](H& h) { h.set({{231, kBadRuc}}); }, 7, kInvalidRuc, true, 5, 0, "TxtValor(231)"},
    {"C8", [](H& h) { h.set({{231, "20100070970"}}); }, 8, kOwnRuc, true, 5, 0, "TxtValor(231)"},
    {"C9", [](H& h) { h.set({{232, kBadRuc}}); }, 9, kInvalidRuc, true, 5, 0, "TxtValor(232)"},
    {"C10", [](H& h) { h.set({{232, "20100070970"}}); }, 10, kOwnRuc, true, 5, 0, "TxtValor(232)"},
    {"C11", [](H& h) { h.set({{231, "20500012341"}, {232, "20500012341"}}); }, 11, kSameBeneficiaries, true, 5, 0,
     "TxtValor(231)", true},
    {"C12", [](H& h) { h.set({{230, "10"}, {234, "6"}, {235, "5"}}); }, 12,
     "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.", false, 5, 0, "CmdCancelar"},
    {"C13", [](H& h) { h.set({{208, kBadRuc}}); }, 13, kInvalidRuc, true, 5, 0, "TxtValor(208)"},
    {"C14", [](H& h) { h.set({{208, "20100070970"}}); }, 14, kOwnRuc, true, 5, 0, "TxtValor(208)"},
    {"C15", [](H& h) { partnerDocument(h, 0, "06 RUC", kBadRuc); }, 15, kInvalidRuc, true, 5, 1, "TxtValor(250)"},
    {"C16NeverFocuses", [](H& h) { partnerDocument(h, 0, "06 RUC", "20100070970"); }, 16, kOwnRuc, true, 5, 1,
     "CmdCancelar"},
    {"C17", [](H& h) { partnerDocument(h, 0, "01 DNI", "1234567"); }, 17, kDni, true, 5, 1, "TxtValor(250)"},
    {"C19", [](H& h) { partnerDocument(h, 1, "06 RUC", "20100070970"); }, 19, kOwnRuc, true, 5, 1, "TxtValor(251)"},
    {"C23EmptyDni", [](H& h) { partnerDocument(h, 2, "01 DNI", ""); }, 23, kDni, true, 5, 1, "TxtValor(252)"},
    {"C29", [](H& h) { partnerDocument(h, 4, "01 DNI", "123456789"); }, 29, kDni, true, 5, 1, "TxtValor(254)"},
    {"C30", [](H& h) { h.pick(h.form->cboTipDocRepLegal, "06"); h.set({{226, kBadRuc}}); }, 30, kInvalidRuc,
     true, 5, 0, "TxtValor(226)"},
    {"C31AnyType", [](H& h) { h.set({{226, "20100070970"}}); }, 31, kOwnRuc, true, 5, 0, "TxtValor(226)"},
    // Answered on its page of SSTab2, which stays in front.
    {"C32NoCalendarDay", [](H& h) { h.form->SSTab2.setTab(1); h.answer(h.form->OptAgraria, 1); h.fill(h.form->MkePeriodo, "31/02/2000"); }, 32,
     "La fecha no es Válida.", false, 0, 2, "MkePeriodo"},
    {"C34", [](H& h) { h.fill(*h.dateMasks[0], "31/02/1990"); }, 34, "La Fecha no es Válida.", false, 5, 1,
     "MaskEdBox1"},
    {"C36", [](H& h) { h.fill(*h.dateMasks[2], "15/06/1849"); h.fill(*h.dateMasks[7], "99/99/9999"); }, 36,
     "La Fecha no es Válida.", false, 5, 1, "MaskEdBox3"},
    // Typed with the partners' last column scrolled into view.
    {"C43Tomorrow", [](H& h) { h.form->HScrollSocios.setValue(4); h.fill(*h.dateMasks[9], "16/03/2001"); }, 43, "La Fecha no es Válida.", false, 5,
     1, "MaskEdBox10"},
    {"C44", [](H& h) { h.pick(*h.partnerTypes[0], "01"); }, 44, kPartnerRow, false, 5, 1,
     "cboTipoSocio240"},
    {"C48OnlyPercentage", [](H& h) { h.set({{269, "10"}}); }, 48, kPartnerRow, false, 5, 1, "cboTipoSocio244"},
    {"C44RucRowWithoutNumber", [](H& h) { h.fillPartner(0); partnerDocument(h, 0, "06 RUC", ""); }, 44, kPartnerRow,
     false, 5, 1, "cboTipoSocio240"},
    {"C49", [](H& h) { h.fillPartner(0); h.fill(*h.dateMasks[5], "09/05/1975"); }, 49, kPartnerDates, false, 5, 2,
     "CmdCancelar"},
    {"C53", [](H& h) { h.fillPartner(4); h.fill(*h.dateMasks[9], "01/01/1970"); }, 53, kPartnerDates, false, 5, 2,
     "CmdCancelar"},
};

// Data goes in first (valid boxes, investments, losses, one loss row). The screen state comes
// last: SSTab1 on 3, SSTab4 on 2, frame 5 hidden, focus on CmdCancelar and the hourglass pointer,
// which the StopCase comments call "before".
void prepare(H& h) {
    h.setValid();
    h.openInvestments();
    h.showLosses();
    h.addLoss(H::kRuc, "1999", 10);
    h.form->SSTab1.setTab(3);
    h.form->SSTab4.setTab(2);
    h.form->frame1[5].setVisible(false);
    h.form->CmdCancelar.setFocus();
    h.platform.setMousePointer(forms::vbHourglass);
}

class Stops : public H, public testing::WithParamInterface<StopCase> {};

TEST_P(Stops, FirstFailingCheckStopsWithItsPlaceAndMessage) {
    const StopCase& c = GetParam();
    H& h = *this;
    prepare(h);
    c.spoil(h);
    // What the fields said while being typed (a RUC's own check) was seen.
    h.platform.clearMessages();
    // The own-RUC checks compare boxes with the reader's ruc, so it must hold the declaration's
    // RUC before the run.
    h.v->reader().ruc = h.v->reader().declarationRuc();
    EXPECT_EQ(declaration::runBlockingChecks(h.v->reader()), c.check);
    // ASSERT rather than EXPECT, because lastMessage below needs a message. A single prompt shows
    // the run ended at the first failing check.
    ASSERT_EQ(h.platform.prompts(), std::vector<std::string>{c.message});
    const auto& m = h.platform.lastMessage();
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");
    EXPECT_EQ(h.form->frame1[5].visible(), c.frameShown);
    EXPECT_EQ(h.form->SSTab1.tab(), c.mainTab);
    EXPECT_EQ(h.form->SSTab4.tab(), c.innerTab);
    EXPECT_EQ(h.focused(), c.focus);
    EXPECT_EQ(h.platform.mousePointer(), c.pointerReset ? forms::vbDefault : forms::vbHourglass);
}

INSTANTIATE_TEST_SUITE_P(Checks, Stops, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

// Counts entries while requiring each number to equal its 1-based position, so the numbers must
// run 1 to 53 with no gap, repeat or reordering.
TEST(BlockingCheckTable, HoldsTheFiftyThreeInOrder) {
    int n = 0;
    for (const auto& check : declaration::blockingChecks()) EXPECT_EQ(check.number, ++n);
    EXPECT_EQ(n, 53);
}

struct PassCase {
    const char* name;
    std::function<void(H&)> setup;
};

// Each setup stays just short of a stop. 11 = 6 + 5 does not trip check 6. " 1234567" is eight
// characters with its blank. The same RUC in boxes 203 and 231 belongs to different investments,
// so checks 5 and 11 do not fire.
const PassCase kPasses[] = {
    {"ValidDeclaration", [](H&) {}},
    {"SumEqualToTotal", [](H& h) { h.set({{201, "11"}, {205, "6"}, {206, "5"}}); }},
    {"DniWithLeadingBlank", [](H& h) { h.fillPartner(0); h.set({{250, " 1234567"}}); }},
    {"PartnerSinceOnBirthday", [](H& h) { h.fillPartner(0); h.fill(*h.dateMasks[5], "10/05/1975"); }},
    {"SameRucTwiceOnDifferentInvestments", [](H& h) { h.set({{203, "20500012341"}, {231, "20500012341"}}); }},
    {"AgrarianNoWithEmptyDate", [](H& h) { h.fill(h.form->MkePeriodo, ""); }},
    {"RucPartnerWithValidRuc", [](H& h) { h.fillPartner(3); partnerDocument(h, 3, "06 RUC", "20500012341"); }},
};

class Passes : public H, public testing::WithParamInterface<PassCase> {};

// A pass also leaves SSTab1 on the tab prepare chose, so no check switches tabs unless it stops.
TEST_P(Passes, NoStop) {
    H& h = *this;
    prepare(h);
    GetParam().setup(h);
    h.v->reader().ruc = h.v->reader().declarationRuc();
    EXPECT_EQ(declaration::runBlockingChecks(h.v->reader()), 0);
    EXPECT_TRUE(h.platform.messages().empty());
    EXPECT_EQ(h.form->SSTab1.tab(), 3);
}

INSTANTIATE_TEST_SUITE_P(Checks, Passes, testing::ValuesIn(kPasses),
                         [](const testing::TestParamInfo<PassCase>& i) { return std::string(i.param.name); });

// Matches C19 except that the partner columns are scrolled to 2. Check 19 still stops, but focus
// is not moved to TxtValor(251) as it is in C19.
TEST_F(BlockingChecks, PartnerNumberGetsNoFocusAwayFromTheFirstColumns) {
    H& h = *this;
    prepare(h);
    h.form->HScrollSocios.setValue(2);
    partnerDocument(h, 1, "06 RUC", "20100070970");
    h.v->reader().ruc = h.v->reader().declarationRuc();
    EXPECT_EQ(declaration::runBlockingChecks(h.v->reader()), 19);
    EXPECT_EQ(h.focused(), "CmdCancelar");
}

// The counterpart of C12: with frame 5 shown, the same spoiled sum moves focus to box 230 instead
// of leaving it on CmdCancelar.
TEST_F(BlockingChecks, SumCheckFocusesTheTotalWhenItsFrameIsShown) {
    H& h = *this;
    prepare(h);
    h.form->frame1[5].setVisible(true);
    h.set({{230, "10"}, {234, "6"}, {235, "5"}});
    h.v->reader().ruc = h.v->reader().declarationRuc();
    EXPECT_EQ(declaration::runBlockingChecks(h.v->reader()), 12);
    EXPECT_EQ(h.focused(), "TxtValor(230)");
}

// A new declaration has no taxpayer, so the reader's ruc is empty and the empty boxes pass every
// check.
TEST_F(BlockingChecks, NoTaxpayerAndEmptyBoxesPass) {
    H& h = *this;
    h.openNew();
    prepare(h);
    h.v->reader().ruc = h.v->reader().declarationRuc();
    ASSERT_EQ(h.v->reader().ruc, "");
    EXPECT_EQ(declaration::runBlockingChecks(h.v->reader()), 0);
}

// Box 226 equal to the taxpayer's RUC makes ValidaDeclaracion answer false. Clearing messages
// before the second call means the final emptiness check covers only the second call, which
// answers true for 12345678.
TEST_F(BlockingChecks, ValidaDeclaracionAnswersTheirOutcome) {
    H& h = *this;
    prepare(h);
    h.set({{226, "20100070970"}});
    EXPECT_FALSE(h.v->ValidaDeclaracion());
    h.platform.clearMessages();
    h.set({{226, "12345678"}});
    EXPECT_TRUE(h.v->ValidaDeclaracion());
    EXPECT_TRUE(h.platform.messages().empty());
}

}  // namespace
