// The regime answers of the identification tab on the declaration form and
// on the sent-declaration view: scripts of clicks and the state they leave.
#include <gtest/gtest.h>

#include "answers_harness.h"
#include "declaration/answer_steps.h"
#include "frm938_fixture.h"
#include "platform/vb/strings.h"
#include "tests/support/user_actions.h"

namespace {

using answerstest::Action;
using answerstest::Expectations;
using declaration::Frm938;
using declaration::Frm938Controls;
using declaration::Frm938E;

// The prompt the form shows when rectification is answered Sí by the user; the "messages"
// expectations compare against it.
constexpr const char* kReminder = declaration::kCorrectionReminder;

// One scenario shared by the Frm938 and Frm938E suites. Its name also becomes the parameterized
// test's name.
struct Script {
    const char* name;
    // Applied in order. {control, index} picks an option button, where index 1 is the Sí answer
    // and 0 the No. {control, index, text} types into a field, with -1 for a control without an
    // index.
    std::vector<Action> actions;
    // Besides the form's observables: "mark" (yes / no), "messages" (the
    // prompts joined by "|").
    Expectations expected;
};

// Every test in this file starts from the base fixture with decemberIndex("100") applied on top.
class RegimeAnswersFixture : public frm938test::Frm938Fixture {
protected:
    void SetUp() override {
        Frm938Fixture::SetUp();
        decemberIndex("100");
    }

    // Runs the script's actions; "bCargando" (index 1 / 0) sets the loading flag.
    void run(Frm938Controls& f, const Script& s) {
        platform_.clearMessages();
        for (const Action& a : s.actions) {
            if (std::string(a.name) == "bCargando") {
                // Index 1 sets the loading flag and any other index clears it. The entry clicks
                // nothing, so later actions run with the flag as set here.
                f.bCargando = a.index == 1;
                continue;
            }
            answerstest::act(f, a);
        }
        // Cleared after the script, so the checks and teardown never run with the loading flag
        // left on.
        f.bCargando = false;
    }

    // The mark is passed in by the caller: AlgunCambio for Frm938, bCambio for Frm938E. The same
    // scripts therefore check either form's change flag.
    std::string observe(Frm938Controls& f, bool mark, const std::string& key) {
        if (key == "mark") return mark ? "yes" : "no";
        if (key == "messages") {
            std::string out;
            // Joins the prompts with "|": prompts A and B give "A|B", and no prompt gives "".
            for (const auto& p : platform_.prompts()) out += (out.empty() ? "" : "|") + p;
            return out;
        }
        return answerstest::observe(f, key);
    }

    // Only the keys a script lists are compared. A failure names the script and the key, so each
    // mismatch is reported separately.
    void check(Frm938Controls& f, bool mark, const Script& s) {
        for (const auto& [key, value] : s.expected)
            EXPECT_EQ(observe(f, mark, key), value) << s.name << ": " << key;
    }
};

// ---- Frm938 ------------------------------------------------------------------

class DeclarationAnswers : public RegimeAnswersFixture,
                           public testing::WithParamInterface<Script> {};

// AlgunCambio is cleared after opening, so a "mark" of "yes" means one of the script's actions set
// it.
TEST_P(DeclarationAnswers, LeaveTheFormAsTheAnswersSay) {
    auto f = openForm(0);
    f->AlgunCambio = false;
    run(*f, GetParam());
    check(*f, f->AlgunCambio, GetParam());
}

const std::string kStartDate = "'__/__/____'";

// Each script runs on a freshly opened Frm938. Field states read as enabled, background, then the
// quoted text, so "off grey ''" is a disabled, empty field. tab2 reads "hidden" or "shown". Worked
// example from BothAmazoniaNoTaxAt30: box 110 = 1000 with both Amazonia answers No leaves box 113
// at 300 and locked, which is 30 % of 1000. The loading variant of stability keeps that 300 but
// unlocks it, while the typed variant empties 113.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DeclarationAnswers,
    testing::Values(
        Script{"AgrarianSiOpensTheDateAndHidesTheTab",
               {{"OptAgraria", 1}},
               {{"sResp802", "1"}, {"Label1(9)", "on"}, {"MkePeriodo", "on white '__/__/____'"},
                {"tab2", "hidden"}, {"mark", "yes"}, {"messages", ""}}},
        Script{"AnySiKeepsTheTabHidden",
               {{"OptAgraria", 1}, {"OptTipoCont", 1}, {"OptAgraria", 0}},
               {{"tab2", "hidden"}, {"MkePeriodo", "off grey '__/__/____'"},
                {"Label1(9)", "off"}}},
        Script{"TheLastNoShowsTheTab",
               {{"OptAgraria", 1}, {"OptTipoCont", 1}, {"OptAgraria", 0}, {"OptTipoCont", 0}},
               {{"tab2", "shown"}, {"sResp802", "0"}, {"sResp803", "0"}}},
        Script{"AgrarianNoResetsATypedDate",
               {{"OptAgraria", 1}, {"MkePeriodo", -1, "15/06/2000"}, {"OptAgraria", 0}},
               {{"MkePeriodo", "off grey '__/__/____'"}, {"messages", ""}}},
        Script{"ExonerationSiOpensItsFieldsAndLocks113",
               {{"OptTipoCont", 1}},
               {{"sResp803", "1"}, {"Label1(28)", "on"}, {"Label1(15)", "on"},
                {"TxtBaseLegal", "on white ''"}, {"TxtNumOrdenF2847", "on white ''"},
                {"tab2", "hidden"}, {"TxtValor(113)", "0"}, {"113locked", "yes"},
                {"mark", "yes"}}},
        Script{"ExonerationNoClosesAndEmptiesItsFields",
               {{"OptTipoCont", 1}, {"TxtBaseLegal", -1, "LEY 27037"},
                {"TxtNumOrdenF2847", -1, "12345"}, {"OptTipoCont", 0}},
               {{"sResp803", "0"}, {"Label1(28)", "off"}, {"Label1(15)", "off"},
                {"TxtBaseLegal", "off grey ''"}, {"TxtNumOrdenF2847", "off grey ''"},
                {"tab2", "shown"}}},
        // Box 113 holds the computed 30 % before these stability answers.
        Script{"StabilitySiNotExoneratedEmpties113ForTyping",
               {{"TxtValor", 110, "1000"}, {"OptLeyAmazonia", 0}, {"OptUbicAmazonia", 0},
                {"OptConvEstab", 1}},
               {{"sResp804", "1"}, {"TxtNumOrdenF2561", "on white ''"}, {"Label1(5)", "on"},
                {"tab2", "hidden"}, {"TxtValor(113)", ""}, {"113locked", "no"},
                {"mark", "yes"}}},
        Script{"StabilitySiWhileExoneratedKeeps113AsComputed",
               {{"OptTipoCont", 1}, {"OptConvEstab", 1}},
               {{"TxtValor(113)", "0"}, {"113locked", "yes"}}},
        Script{"StabilitySiWhileLoadingKeeps113",
               {{"TxtValor", 110, "1000"}, {"OptLeyAmazonia", 0}, {"OptUbicAmazonia", 0},
                {"bCargando", 1}, {"OptConvEstab", 1}},
               {{"TxtValor(113)", "300"}, {"113locked", "no"}}},
        Script{"ExonerationNoWithStabilityEmpties113",
               {{"OptConvEstab", 1}, {"OptTipoCont", 1}, {"OptTipoCont", 0}},
               {{"TxtValor(113)", ""}, {"113locked", "no"}}},
        Script{"ExonerationNoWithStabilityWhileLoadingKeeps113",
               {{"OptConvEstab", 1}, {"OptTipoCont", 1}, {"bCargando", 1}, {"OptTipoCont", 0}},
               {{"TxtValor(113)", "0"}, {"113locked", "no"}}},
        Script{"StabilityNoClosesItsField",
               {{"OptConvEstab", 1}, {"TxtNumOrdenF2561", -1, "5555"}, {"OptConvEstab", 0}},
               {{"sResp804", "0"}, {"TxtNumOrdenF2561", "off grey ''"}, {"Label1(5)", "off"},
                {"tab2", "shown"}}},
        Script{"NoDomiciliadoWithStability",
               {{"OptConvEstab", 1}, {"TxtValor", 113, "777"}, {"TxtNumOrdenF2561", -1, "5555"},
                {"OptDomiciliado", 0}},
               {{"sResp807", "0"}, {"sResp803", "0"}, {"sResp804", "0"}, {"sResp802", "0"},
                {"OptTipoCont(0)", "off"}, {"OptTipoCont(1)", "off"},
                {"OptConvEstab(0)", "off"}, {"OptConvEstab(1)", "off"},
                {"OptAgraria(0)", "off"}, {"OptAgraria(1)", "off"},
                {"Frame12", "off"}, {"Frame14", "off"}, {"Frame15", "off"},
                {"Label1(4)", "off"}, {"Label1(6)", "off"}, {"Label1(7)", "off"},
                {"Label10", "off"}, {"lblCE(0)", "off"}, {"lblCE(1)", "off"}, {"lblCE(2)", "off"},
                {"TxtNumOrdenF2561", "off grey ''"}, {"MkePeriodo", "off grey '__/__/____'"},
                {"TxtValor(113)", ""}, {"113locked", "no"}, {"tab2", "hidden"},
                {"mark", "yes"}, {"messages", ""}}},
        Script{"NoDomiciliadoWhenEveryNoIsShownStillRecordsThem",
               {{"OptDomiciliado", 0}},
               {{"sResp803", "0"}, {"sResp804", "0"}, {"sResp802", "0"}, {"mark", "yes"},
                {"OptTipoCont(0)", "off"}}},
        Script{"DomiciliadoEnablesTheQuestionsWithoutAnswers",
               {{"OptDomiciliado", 0}, {"OptDomiciliado", 1}},
               {{"sResp807", "1"}, {"OptTipoCont(0)", "on"}, {"OptTipoCont(1)", "on"},
                {"OptConvEstab(0)", "on"}, {"OptAgraria(1)", "on"}, {"Frame12", "on"},
                {"Frame15", "on"}, {"lblCE(2)", "on"}, {"Label10", "on"}, {"tab2", "hidden"},
                {"sResp803", "0"}}},
        Script{"DomiciliadoThenThreeNoShowTheTab",
               {{"OptDomiciliado", 0}, {"OptDomiciliado", 1}, {"OptTipoCont", 0},
                {"OptConvEstab", 0}, {"OptAgraria", 0}},
               {{"tab2", "shown"}}},
        Script{"RectificationSiTypedShowsTheReminder",
               {{"OptRectifica", 1}},
               {{"sResp805", "1"}, {"mark", "yes"}, {"messages", kReminder}}},
        Script{"RectificationSiWhileLoadingShowsNothing",
               {{"bCargando", 1}, {"OptRectifica", 1}},
               {{"sResp805", "1"}, {"mark", "yes"}, {"messages", ""}}},
        Script{"AmazoniaLawSiOpensTheRegime",
               {{"OptLeyAmazonia", 1}},
               {{"sResp810", "1"}, {"Frame21", "off"}, {"Label1(17)", "off"},
                {"OptUbicAmazonia(0)", "off"}, {"OptUbicAmazonia(1)", "off"},
                {"Frame20", "on"}, {"Frame28", "on"}, {"Frame22", "on"}, {"Frame23", "on"},
                {"Label1(13)", "on"}, {"OptDomFiscal(0)", "on"}, {"OptDomFiscal(1)", "on"},
                {"OptZona(0)", "off"}, {"OptZona(1)", "off"}, {"CmdZona1", "off"},
                {"Label1(14)", "on"}, {"Label1(23)", "on"}, {"TxtOfReg", "on white ''"},
                {"TxtAsiento", "on white ''"}, {"TxtActFijAmazonia", "on white ''"},
                {"mark", "yes"}}},
        Script{"AmazoniaLawSiTypedEmptiesTheLocation",
               {{"TxtUbigeo", -1, "160101"}, {"OptLeyAmazonia", 1}},
               {{"TxtUbigeo", "off grey ''"}, {"gUbigeo", ""}}},
        Script{"AmazoniaLawSiWhileLoadingKeepsTheLocation",
               {{"TxtUbigeo", -1, "160101"}, {"bCargando", 1}, {"OptLeyAmazonia", 1}},
               {{"TxtUbigeo", "off grey '160101'"}, {"gUbigeo", "160101"}}},
        Script{"AmazoniaLawNoWhileLoadingEmptiesAndCloses",
               {{"OptLeyAmazonia", 1}, {"OptDomFiscal", 1}, {"OptZona", 0},
                {"TxtUbigeo", -1, "160101"}, {"TxtOfReg", -1, "LIMA"}, {"TxtFicha", -1, "11"},
                {"TxtFolio", -1, "22"}, {"TxtAsiento", -1, "33"},
                {"TxtActFijAmazonia", -1, "5000"}, {"bCargando", 1}, {"OptLeyAmazonia", 0}},
               {{"sResp810", "0"}, {"gUbigeo", ""}, {"TxtUbigeo", "off grey ''"},
                {"Frame21", "on"}, {"Label1(17)", "on"}, {"OptUbicAmazonia(0)", "on"},
                {"OptUbicAmazonia(1)", "on"}, {"Frame20", "off"}, {"Frame28", "off"},
                {"Label1(13)", "off"}, {"OptDomFiscal(0)", "off"}, {"OptDomFiscal(1)", "off"},
                {"OptZona(0)", "off"}, {"CmdZona1", "off"}, {"Label1(22)", "off"},
                {"TxtOfReg", "off grey ''"}, {"TxtFicha", "off grey ''"},
                {"TxtFolio", "off grey ''"}, {"TxtAsiento", "off grey ''"},
                {"TxtActFijAmazonia", "off grey ''"}, {"Label1(24)", "off"}}},
        Script{"LocationSiClosesTheLawQuestion",
               {{"OptLeyAmazonia", 0}, {"OptUbicAmazonia", 1}},
               {{"sResp809", "1"}, {"sResp810", "0"}, {"OptLeyAmazonia(0)", "off"},
                {"OptLeyAmazonia(1)", "off"}, {"Label1(12)", "off"}, {"Frame19", "off"},
                {"Frame20", "on"}, {"OptDomFiscal(1)", "on"}, {"TxtFolio", "on white ''"}}},
        Script{"LocationNoOpensTheLawQuestionUnanswered",
               {{"OptUbicAmazonia", 1}, {"OptUbicAmazonia", 0}},
               {{"sResp809", "0"}, {"OptLeyAmazonia(0)", "on"}, {"OptLeyAmazonia(1)", "on"},
                {"Label1(12)", "on"}, {"Frame19", "on"}, {"Frame20", "on"}}},
        Script{"LawNoOpensTheLocationQuestionUnanswered",
               {{"OptLeyAmazonia", 1}, {"OptLeyAmazonia", 0}},
               {{"OptUbicAmazonia(0)", "on"}, {"OptUbicAmazonia(1)", "on"}, {"Frame21", "on"}}},
        Script{"BothAmazoniaNoTaxAt30",
               {{"TxtValor", 110, "1000"}, {"OptLeyAmazonia", 0}, {"OptUbicAmazonia", 0}},
               {{"TxtValor(113)", "300"}, {"113locked", "yes"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reminder is checked as the only message: 160 characters, exclamation icon, OK only, and the
// form's caption as title.
TEST_F(RegimeAnswersFixture, TheReminderIsAnExclamationTitledWithTheCaption) {
    auto f = openForm(0);
    f->OptRectifica[1].setValue(true);
    ASSERT_EQ(platform_.messages().size(), 1u);
    const auto& m = platform_.lastMessage();
    EXPECT_EQ(vb::Len(m.prompt), 160);
    EXPECT_EQ(m.icon(), forms::vbExclamation);
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");
}

TEST_F(RegimeAnswersFixture, AStoredAllNoDeclarationSetsUpTheNoState) {
    // Stands in for loading a stored declaration. Every stored flag is "0" except 807 ("1"), plus
    // a base-law text that the No answer must then clear.
    fakeLoad = [](Frm938& f) {
        for (std::string* flag : {&f.sResp802, &f.sResp803, &f.sResp804, &f.sResp805,
                                  &f.sResp809, &f.sResp810})
            *flag = "0";
        f.sResp807 = "1";
        f.TxtBaseLegal.setText("LEY 1");
    };
    // Opened with action 1 for a stored taxpayer. Setting up the No state must neither mark a
    // change nor show any message.
    auto f = openForm(1, "20100070970", "EMPRESA UNO S.A.");
    answerstest::expectState(
        *f,
        {{"OptTipoCont(0)", "on *"}, {"OptConvEstab(0)", "on *"}, {"OptAgraria(0)", "on *"},
         {"OptDomiciliado(1)", "on *"}, {"OptRectifica(0)", "on *"},
         {"OptLeyAmazonia(0)", "on *"}, {"OptUbicAmazonia(0)", "on *"},
         {"TxtBaseLegal", "off grey ''"}, {"TxtNumOrdenF2847", "off grey ''"},
         {"TxtNumOrdenF2561", "off grey ''"}, {"MkePeriodo", "off grey '__/__/____'"},
         {"Label1(9)", "off"}, {"tab2", "shown"}, {"Frame20", "off"}},
        "stored all No");
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_TRUE(platform_.messages().empty());
}

// Stability Sí and then not domiciled. The box engine then sees no regime answer at all, but the
// kept flags read "0", and the Amazonia tab is hidden.
TEST_F(RegimeAnswersFixture, AfterNoDomiciliadoTheBoxEngineSeesNoAnswersAndKeptNoes) {
    using declaration::OptionChoice;
    using declaration::RegimeQuestion;
    auto f = openForm(0);
    f->OptConvEstab[1].setValue(true);
    f->OptDomiciliado[0].setValue(true);
    const declaration::BoxFormContext& c = f->boxContext();
    EXPECT_EQ(c.regimeAnswer(RegimeQuestion::OptTipoCont), OptionChoice::None);
    EXPECT_EQ(c.regimeAnswer(RegimeQuestion::OptConvEstab), OptionChoice::None);
    EXPECT_EQ(c.regimeAnswer(RegimeQuestion::OptAgraria), OptionChoice::None);
    EXPECT_EQ(c.regimeAnswer(RegimeQuestion::OptDomiciliado), OptionChoice::Index0);
    for (int box : {802, 803, 804, 807}) EXPECT_EQ(c.keptAnswer(box), "0") << box;
    EXPECT_FALSE(c.amazoniaTabVisible());
    // Box 113 is the user's: a typed tax stays through a recomputation.
    f->TxtValor.setText(113, "4,321");
    f->Calcular113();
    EXPECT_EQ(f->TxtValor.text(113), "4,321");
    EXPECT_FALSE(f->TxtValor(113).locked());
    // Domiciled again without answers, nothing is kept at "Si": no rate.
    f->OptDomiciliado[1].setValue(true);
    EXPECT_EQ(c.keptAnswer(807), "1");
    EXPECT_EQ(c.regimeAnswer(RegimeQuestion::OptDomiciliado), OptionChoice::Index1);
}

// keptAnswer reads each flag box from its sResp field. Box 100 has no such field and gives "".
TEST_F(RegimeAnswersFixture, KeptAnswersAnswerForEveryFlag) {
    auto f = openForm(0);
    f->sResp805 = "1";
    f->sResp809 = "0";
    f->sResp810 = "1";
    f->sResp811 = "1";
    f->sResp860 = "0";
    const declaration::BoxFormContext& c = f->boxContext();
    EXPECT_EQ(c.keptAnswer(805), "1");
    EXPECT_EQ(c.keptAnswer(809), "0");
    EXPECT_EQ(c.keptAnswer(810), "1");
    EXPECT_EQ(c.keptAnswer(811), "1");
    EXPECT_EQ(c.keptAnswer(860), "0");
    EXPECT_EQ(c.keptAnswer(100), "");
}

// ---- MkePeriodo ----------------------------------------------------------------

struct DateCase {
    // Typed into MkePeriodo as is, mask underscores included.
    const char* text;
    // Whether OptAgraria is answered Sí before typing, which is what enables the date field.
    bool agrarianYes;
    // Whether the form keeps the date quietly and marks a change, or refuses it with a message.
    bool accepted;
};

// Each case opens its own form and types one date into MkePeriodo.
class AgrarianDate : public RegimeAnswersFixture, public testing::WithParamInterface<DateCase> {};

// The tabs are moved to 1 and 3 first. A refusal then shows as SSTab1 going back to 0, and an
// acceptance as SSTab1 staying on 3.
TEST_P(AgrarianDate, ACompleteDateIsTestedOnce) {
    const DateCase& c = GetParam();
    auto f = openForm(0);
    if (c.agrarianYes) f->OptAgraria[1].setValue(true);
    f->SSTab2.setTab(1);
    f->SSTab1.setTab(3);
    f->AlgunCambio = false;
    platform_.clearMessages();
    f->MkePeriodo.setText(c.text);
    EXPECT_EQ(f->MkePeriodo.text(), c.text);
    EXPECT_EQ(f->AlgunCambio, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(platform_.messages().empty());
        EXPECT_EQ(f->SSTab1.tab(), 3);
        return;
    }
    ASSERT_EQ(platform_.messages().size(), 1u);
    const auto& m = platform_.lastMessage();
    EXPECT_EQ(m.prompt, "La Fecha no es Válida.");
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.title, f->caption());
    EXPECT_EQ(f->SSTab1.tab(), 0);
    // The field takes the focus back where it can (enabled with "Si").
    EXPECT_EQ(f->activeControl() == &f->MkePeriodo, c.agrarianYes);
}

// 31/02/2000 is refused whatever the answer, so the day check always runs. 15/06/1999 is refused
// with Sí but accepted with No. 15/06/____ is incomplete and passes with no message.
INSTANTIATE_TEST_SUITE_P(Dates, AgrarianDate,
                         testing::Values(DateCase{"31/02/2000", true, false},
                                         DateCase{"15/06/1999", true, false},
                                         DateCase{"15/06/2000", true, true},
                                         DateCase{"15/06/1999", false, true},
                                         DateCase{"31/02/2000", false, false},
                                         DateCase{"15/06/____", true, true}));

// The clock is fixed at 15 March 2001, 10:00. ValidaPeriodo accepts only 31/12/2000 of these
// texts. ValidaPer accepts up to today, refuses the 16th, and refuses the incomplete date.
TEST_F(RegimeAnswersFixture, TheFormsDateChecksReadItsFieldsAndTheClock) {
    platform_.setNow({2001, 3, 15, 10, 0, 0});
    auto f = openForm(0);
    const struct {
        const char* text;
        bool periodo;
        bool per;
    } testCases[] = {{"31/12/2000", true, true}, {"01/01/2001", false, true},
                 {"15/03/2001", false, true}, {"16/03/2001", false, false},
                 {"15/06/____", false, false}};
    for (const auto& c : testCases) {
        f->MkePeriodo.setText(c.text);
        f->MaskEdBox1.setText(c.text);
        EXPECT_EQ(f->ValidaPeriodo(), c.periodo) << c.text;
        EXPECT_EQ(f->ValidaPer(f->MaskEdBox1), c.per) << c.text;
    }
}

TEST_F(RegimeAnswersFixture, EveryKeyInTheDateMarksAndEnterMovesOn) {
    auto f = openForm(0);
    f->OptAgraria[1].setValue(true);
    f->SSTab2.setTab(1);
    f->AlgunCambio = false;
    forms::focus(f->MkePeriodo);
    // A key the mask refuses still reaches the handler unchanged and still marks a change.
    int key = 'x';  // refused by the mask, still a key press
    f->MkePeriodo.fireKeyPress(key);
    EXPECT_EQ(key, 'x');
    EXPECT_TRUE(f->AlgunCambio);
    f->AlgunCambio = false;
    // Enter also marks a change and moves the focus off the field, with no message.
    forms::type(f->MkePeriodo, "\r");
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_NE(f->activeControl(), &f->MkePeriodo);
    EXPECT_TRUE(platform_.messages().empty());
}

// ---- Frm938E -----------------------------------------------------------------

class ViewAnswers : public RegimeAnswersFixture, public testing::WithParamInterface<Script> {};

// The view is built without show or load, and its change flag is bCambio. A script that leaves it
// false reads "no".
TEST_P(ViewAnswers, DifferFromTheFormOnlyAsTheViewShould) {
    Frm938E f(platform_, state());
    run(f, GetParam());
    check(f, f.bCambio, GetParam());
}

// Same script format as the Frm938 suite. These scenarios show the view's differences: no
// rectification reminder, fields that stay disabled or keep their text, and a No on domiciled that
// only hides the tab, leaves the other answers "" and marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ViewAnswers,
    testing::Values(
        Script{"RectificationSiWithoutReminder",
               {{"OptRectifica", 1}},
               {{"sResp805", "1"}, {"Label1(10)", "on"}, {"mark", "yes"}, {"messages", ""}}},
        Script{"AgrarianSiLeavesTheDateAlone",
               {{"OptAgraria", 1}},
               {{"Label1(9)", "on"}, {"MkePeriodo", "off grey '__/__/____'"},
                {"tab2", "hidden"}, {"mark", "yes"}}},
        Script{"ExonerationSiOnlyItsLabels",
               {{"OptTipoCont", 1}},
               {{"Label1(28)", "on"}, {"Label1(15)", "on"}, {"TxtBaseLegal", "off grey ''"},
                {"TxtNumOrdenF2847", "off grey ''"}, {"tab2", "hidden"}}},
        Script{"ExonerationNoEmptiesTheOrderNumber",
               {{"TxtNumOrdenF2847", -1, "12345"}, {"OptTipoCont", 1}, {"OptTipoCont", 0}},
               {{"TxtNumOrdenF2847", "off grey ''"}, {"Label1(15)", "off"},
                {"sResp803", "0"}}},
        Script{"StabilitySiOnlyItsLabel",
               {{"TxtNumOrdenF2561", -1, "5555"}, {"OptConvEstab", 1}},
               {{"Label1(5)", "on"}, {"TxtNumOrdenF2561", "off grey '5555'"}}},
        Script{"NoDomiciliadoOnlyHidesTheTab",
               {{"OptDomiciliado", 0}},
               {{"sResp807", "0"}, {"tab2", "hidden"}, {"Frame12", "on"}, {"sResp803", ""},
                {"mark", "no"}}},
        Script{"DomiciliadoMarksNothing",
               {{"OptDomiciliado", 1}},
               {{"sResp807", "1"}, {"Frame12", "on"}, {"mark", "no"}}},
        Script{"AmazoniaLawSiTouchesNoField",
               {{"TxtOfReg", -1, "LIMA"}, {"TxtUbigeo", -1, "160101"}, {"OptLeyAmazonia", 1}},
               {{"sResp810", "1"}, {"Frame21", "off"}, {"Label1(17)", "off"},
                {"Frame20", "on"}, {"Label1(23)", "on"}, {"TxtOfReg", "on grey 'LIMA'"},
                {"TxtUbigeo", "off grey ''"}, {"mark", "yes"}}},
        Script{"AmazoniaLawNoEmptiesWithoutClosing",
               {{"TxtOfReg", -1, "LIMA"}, {"TxtActFijAmazonia", -1, "5000"},
                {"TxtUbigeo", -1, "160101"}, {"OptLeyAmazonia", 0}},
               {{"sResp810", "0"}, {"gUbigeo", ""}, {"TxtUbigeo", "off grey ''"},
                {"TxtOfReg", "on grey ''"}, {"TxtActFijAmazonia", "on grey ''"},
                {"Frame20", "off"}, {"Frame21", "on"}, {"Label1(24)", "off"}, {"mark", "yes"}}},
        Script{"LocationSiKeepsTheLocation",
               {{"TxtUbigeo", -1, "160101"}, {"OptUbicAmazonia", 1}},
               {{"sResp809", "1"}, {"Label1(12)", "off"}, {"Frame19", "off"},
                {"Frame20", "on"}, {"TxtUbigeo", "off grey '160101'"}, {"mark", "yes"}}},
        Script{"LocationNoReopensTheLawQuestion",
               {{"OptUbicAmazonia", 1}, {"OptUbicAmazonia", 0}},
               {{"Label1(12)", "on"}, {"Frame19", "on"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The view's stability No empties the agreement boxes even while loading. Values read 0
// afterwards, while box 114's text is "".
TEST_F(RegimeAnswersFixture, ViewStabilityNoEmptiesTheAgreementBoxesEvenWhileLoading) {
    Frm938E f(platform_, state());
    for (int box : {114, 500, 115, 116, 501}) f.TxtValor.setText(box, "1,000");
    f.bCargando = true;
    // The handler is called directly with index 0, as a click on No would call it.
    f.regimeAnswers.OptConvEstab_Click(0);
    f.bCargando = false;
    // Emptied; the agreement's computation then writes what empty boxes give.
    for (int box : {114, 500, 115, 116, 501}) EXPECT_EQ(f.TxtValor.value(box), 0) << box;
    EXPECT_EQ(f.TxtValor.text(114), "");
    EXPECT_EQ(f.sResp804, "0");
    EXPECT_TRUE(f.bCambio);
}

// A fresh view already has OptConvEstab[0] selected. Selecting it again runs no handler: the boxes
// keep 1,000 and sResp804 stays "".
TEST_F(RegimeAnswersFixture, ViewSelectingTheDesignedStabilityNoRunsNothing) {
    Frm938E f(platform_, state());
    for (int box : {114, 500, 115, 116, 501}) f.TxtValor.setText(box, "1,000");
    ASSERT_TRUE(f.OptConvEstab[0].value());
    f.OptConvEstab[0].setValue(true);
    for (int box : {114, 500, 115, 116, 501}) EXPECT_EQ(f.TxtValor.text(box), "1,000") << box;
    EXPECT_EQ(f.sResp804, "");
}

}  // namespace
