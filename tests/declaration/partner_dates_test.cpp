// The partner date fields: the date test, the row test and Enter.
#include <gtest/gtest.h>

#include <string>

#include "general_data_fixture.h"

namespace {

using frm938test::GeneralDataFixture;

// Shown for a date that does not exist, one before 01/01/1850 or one after today, as the cases
// below show.
constexpr const char* kInvalid = "La Fecha no es Válida.";
// Shown when the since date is earlier than the birth date; the same day is accepted.
constexpr const char* kOrder =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

// Field n gets `text` (by code, as typing the last digit does) while the
// row's other field holds `other`; today is 15/03/2001.
struct DateCase {
    const char* name;
    // Fields 1 to 5 are the partners' birth dates and 6 to 10 their since dates, so a row's pair
    // lies five apart.
    int n;
    std::string text;
    std::string other;
    const char* message;   // nullptr: accepted
    // The scroll value set before typing; at some values the field's column is hidden.
    int page = 1;          // the partner columns shown
    bool focusHere = true; // a refusal puts the focus back here
};

class PartnerDateFields : public GeneralDataFixture, public testing::WithParamInterface<DateCase> {};

TEST_P(PartnerDateFields, TestTheDateAndTheRow) {
    const DateCase& c = GetParam();
    // Today is fixed so that the "Today" and "Tomorrow" cases hold on any run.
    platform_.setNow({2001, 3, 15, 10, 0, 0});
    auto f = fresh();
    partnersPage(*f);
    f->SSTab1.setTab(0);
    f->HScrollSocios.setValue(c.page);
    // The row's partner field: n=2 pairs with 7, n=6 with 1.
    const int other = c.n <= 5 ? c.n + 5 : c.n - 5;
    f->MaskEdBox(other).setText(c.other);
    // The mark and the messages are reset after set-up, so only the setText under test can raise
    // them.
    f->AlgunCambio = false;
    platform_.clearMessages();

    f->MaskEdBox(c.n).setText(c.text);

    // A refused date stays in the field as set.
    EXPECT_EQ(f->MaskEdBox(c.n).text(), c.text);   // nothing is cleared
    if (!c.message) {
        EXPECT_TRUE(platform_.messages().empty()) << platform_.lastMessage().prompt;
        EXPECT_TRUE(f->AlgunCambio);
        return;
    }
    ASSERT_EQ(platform_.messages().size(), 1u);
    const forms::MessageRecord& m = platform_.lastMessage();
    EXPECT_EQ(m.prompt, c.message);
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.title, f->caption());
    // The tab was set to 0 above, so tab 5 shows that a refusal switches to the partners' tab
    // itself.
    EXPECT_EQ(f->SSTab1.tab(), 5);
    EXPECT_FALSE(f->AlgunCambio);
    // When the field's column is paged away, the message still appears but the focus is not moved
    // there.
    EXPECT_EQ(f->activeControl() == &f->MaskEdBox(c.n), c.focusHere);
}

// The mask's prompt text, a field holding no date.
const std::string kEmpty = "__/__/____";

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartnerDateFields,
    testing::Values(
        DateCase{"Incomplete", 6, "15/06/19__", "15/06/1980", nullptr},
        DateCase{"February31", 1, "31/02/1990", kEmpty, kInvalid},
        DateCase{"LeapDay1996", 1, "29/02/1996", kEmpty, nullptr},
        DateCase{"NoLeapDay1997", 2, "29/02/1997", kEmpty, kInvalid},
        DateCase{"Month13", 3, "15/13/1990", kEmpty, kInvalid},
        DateCase{"Before1850", 4, "01/01/1849", kEmpty, kInvalid},
        DateCase{"First1850", 4, "01/01/1850", kEmpty, nullptr},
        DateCase{"Today", 5, "15/03/2001", kEmpty, nullptr},
        DateCase{"Tomorrow", 5, "16/03/2001", kEmpty, kInvalid},
        DateCase{"Zeros", 1, "00/00/0000", kEmpty, kInvalid},
        DateCase{"JoinedOnTheDayOfBirth", 6, "15/06/1980", "15/06/1980", nullptr},
        DateCase{"JoinedBeforeBirthFromTheSinceField", 6, "14/06/1980", "15/06/1980", kOrder,
                 4},
        DateCase{"JoinedBeforeBirthFromTheBirthField", 1, "15/06/1980", "14/06/1980", kOrder},
        // A partial year compares with its prompts: "_" sorts after digits.
        DateCase{"PartialYear17", 2, "15/06/1980", "01/01/17__", kOrder},
        DateCase{"PartialYear19", 2, "15/06/1980", "01/01/19__", nullptr},
        // The since column is paged away: the message, no focus.
        DateCase{"PagedAway", 7, "14/06/1980", "15/06/1980", kOrder, 1, false},
        DateCase{"InvalidPagedAway", 8, "31/04/1990", kEmpty, kInvalid, 2, false}),
    [](const testing::TestParamInfo<DateCase>& i) { return std::string(i.param.name); });

// The control that Tab reaches from field 2 is recorded first, so Enter in the empty field must
// reach that same control.
TEST_F(GeneralDataFixture, EnterInADateMovesOn) {
    auto f = fresh();
    partnersPage(*f);
    forms::focus(f->MaskEdBox2);
    forms::tabNext(*f);
    const forms::Control* next = f->activeControl();
    forms::focus(f->MaskEdBox2);
    forms::pressKey(f->MaskEdBox2, 13);
    EXPECT_EQ(f->activeControl(), next);
    EXPECT_NE(next, &f->MaskEdBox2);
    EXPECT_EQ(f->MaskEdBox2.text(), "__/__/____");
}

// The view form gives no date message and sets no mark of its own, even for an impossible date.
TEST_F(GeneralDataFixture, TheViewBindsNothingToTheDates) {
    auto v = viewForm();
    v->MaskEdBox1.setText("31/02/1990");
    v->MaskEdBox6.setText("01/01/1900");
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_FALSE(v->bCambio);
}

}  // namespace
