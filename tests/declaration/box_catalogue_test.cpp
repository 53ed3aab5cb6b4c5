/*
 * Checks the static box catalogue and the box array built from it: which box numbers become array
 * elements, what kind each box is, where each partner's columns are stored, and the start state
 * every group of elements takes on the declaration form and on the view. Everything here comes
 * from the catalogue rows. boxRows() is counted against boxIndexes() and boxList(), and the
 * harness builds the array from those same rows, so adding or moving one row changes several of
 * these expectations at once. Writing to a number that has no element is expected to raise runtime
 * error 340.
 */
#include <gtest/gtest.h>

#include "box_harness.h"
#include "declaration/box_catalogue.h"

using namespace declaration;

namespace {

// The array has an element for each row placed in it, the list a box for
// each of those but the partners panel's.
TEST(BoxCatalogue, HasAnElementForEachRowInTheArrayAndNoOthers) {
    // panel counts the rows that are placed in the array but carry no number (kNoNumber). Those
    // rows get an index but no entry in boxList().
    std::size_t inArray = 0, panel = 0;
    for (const BoxRow& row : boxRows()) {
        inArray += row.inArray();
        // A bool adds as 0 or 1, so a row counts here only when it is both in the array and
        // numberless.
        panel += row.inArray() && row.number == kNoNumber;
    }
    EXPECT_EQ(boxIndexes().size(), inArray);
    // With exactly 5 numberless rows, boxList() must be five shorter than boxIndexes().
    EXPECT_EQ(boxList().size(), inArray - panel);
    EXPECT_EQ(panel, 5u);
    // These are spot checks on both sides. The streamed n names the number that fails, which the
    // loop would otherwise hide.
    for (int n : {0, 4, 100, 103, 137, 150, 180, 209, 254, 269, 358, 458, 461, 493, 505})
        EXPECT_TRUE(isArrayElement(n)) << n;
    // These numbers, including 5, 117 and 806, must not become elements.
    for (int n : {5, 102, 104, 117, 119, 303, 357, 465, 474, 479, 482, 488, 491, 508, 520, 554,
                  800, 806})
        EXPECT_FALSE(isArrayElement(n)) << n;
}

// boxKind maps a box number to its kind. The table pairs sample numbers with the expected kind,
// including 0 and 481 as plain amounts.
TEST(BoxCatalogue, KindsOfTheArray) {
    struct Row {
        int box;
        BoxKind kind;
    } rows[] = {
        {101, BoxKind::Deduction},    {128, BoxKind::Deduction},   {150, BoxKind::Deduction},
        {328, BoxKind::Deduction},    {493, BoxKind::Deduction},   {483, BoxKind::Deduction},
        {146, BoxKind::Balance},      {342, BoxKind::Signed},      {505, BoxKind::Signed},
        {203, BoxKind::Ruc},          {232, BoxKind::Ruc},         {211, BoxKind::Registration},
        {225, BoxKind::Code},         {209, BoxKind::Code},        {226, BoxKind::IdentityDoc},
        {252, BoxKind::IdentityDoc},  {267, BoxKind::Percentage},  {113, BoxKind::Tax},
        {140, BoxKind::KeptAmount},   {103, BoxKind::LongAmount},  {137, BoxKind::RefundMark},
        {100, BoxKind::Amount},       {481, BoxKind::Amount},      {0, BoxKind::Amount},
    };
    for (const Row& r : rows) EXPECT_EQ(boxKind(r.box), r.kind) << r.box;
}

// Each partner has one box of each column, and the stored boxes the
// printout and the form read are these.
TEST(BoxCatalogue, PartnerBoxes) {
    using C = PartnerColumn;
    // partnerBox(partner, column) gives the stored box number for that cell. Partner 6 lies beyond
    // kPartnerCount and yields 0.
    EXPECT_EQ(partnerBox(1, C::Type), 240);
    EXPECT_EQ(partnerBox(5, C::Type), 244);
    EXPECT_EQ(partnerBox(3, C::DocumentNumber), 252);
    EXPECT_EQ(partnerBox(2, C::BirthDate), 256);
    EXPECT_EQ(partnerBox(4, C::Country), 263);
    EXPECT_EQ(partnerBox(1, C::Share), 265);
    EXPECT_EQ(partnerBox(5, C::Since), 274);
    // The name columns do not follow the other columns' numbering: partner 1's halves are 518 and
    // 519, while partner 5's first half is the lower 510.
    EXPECT_EQ(partnerBox(1, C::NameFirstHalf), 518);
    EXPECT_EQ(partnerBox(1, C::NameSecondHalf), 519);
    EXPECT_EQ(partnerBox(5, C::NameFirstHalf), 510);
    EXPECT_EQ(partnerBox(6, C::Type), 0);
    // Every partner-and-column pair must appear on exactly one catalogue row, so no cell is
    // missing and none is claimed twice.
    for (int partner = 1; partner <= kPartnerCount; ++partner)
        for (C column : {C::Type, C::DocumentType, C::DocumentNumber, C::BirthDate, C::Country,
                         C::Share, C::Since, C::NameFirstHalf, C::NameSecondHalf}) {
            int count = 0;
            for (const BoxRow& row : boxRows()) count += row.partner == partner && row.column == column;
            EXPECT_EQ(count, 1) << partner << " " << static_cast<int>(column);
        }
}

// One expected start state: the element, the form it is checked on, back colour, the locked,
// enabled and visible flags, alignment, MaxLength and help context id.
struct StartRow {
    int box;
    FormVariant variant;
    uint32_t back;
    bool locked, enabled, visible;
    forms::Alignment align;
    int maxLength, help;
};

// A fresh harness is built for each variant. Rows of the other variant are skipped.
TEST(BoxArray, StartStateOfEachGroupOnBothForms) {
    const auto F = FormVariant::Frm938;
    const auto E = FormVariant::Frm938E;
    const auto R = forms::Alignment::Right;
    const StartRow rows[] = {
        // computed, assistant, investment, option, partner documents, hidden, input
        {330, F, colors::Grey, true, true, true, R, 0, 1039},
        {500, F, colors::Grey, true, true, true, R, 0, 1036},
        {103, F, colors::Cyan, false, true, true, R, 0, 1042},
        {128, F, colors::Cyan, false, true, true, R, 0, 1036},
        {201, F, colors::Grey, false, false, true, R, 0, 1043},
        {231, F, colors::Grey, false, false, true, R, 0, 1043},
        {137, F, colors::Grey, false, true, true, forms::Alignment::Center, 1, 1037},
        {250, F, colors::White, false, true, true, R, 11, 0},
        {209, F, colors::White, false, false, false, R, 0, 1043},
        {245, F, colors::White, false, true, false, R, 0, 0},
        {113, F, colors::White, false, true, true, R, 0, 1042},
        {461, F, colors::White, false, true, true, R, 0, 0},
        {428, F, colors::White, false, true, true, R, 0, 1039},
        {2, F, colors::White, false, true, true, R, 0, 1092},
        // the view: locked and grey but for 0-4, the assistants, 137 and the holders
        {461, E, colors::Grey, true, true, true, R, 0, 0},
        {201, E, colors::Grey, true, true, true, R, 0, 1043},
        {250, E, colors::Grey, true, true, true, R, 11, 1043},
        {266, E, colors::Grey, true, true, true, R, 0, 1043},
        {150, E, colors::Cyan, false, true, true, R, 0, 1042},
        {137, E, colors::Grey, false, true, true, forms::Alignment::Center, 1, 1037},
        {209, E, colors::White, false, false, false, R, 0, 1043},
        {0, E, colors::White, false, true, true, R, 0, 1092},
    };
    for (auto variant : {F, E}) {
        boxtest::Harness h(variant);
        // Every catalogue index must have become an element of the array, on both forms.
        EXPECT_EQ(h.boxes.elements().count(), boxIndexes().size());
        for (const StartRow& r : rows) {
            if (r.variant != variant) continue;
            const forms::TextBox& b = h.boxes(r.box);
            // SCOPED_TRACE tags every failure below with the box number.
            SCOPED_TRACE(r.box);
            EXPECT_EQ(b.backColor(), r.back);
            EXPECT_EQ(b.locked(), r.locked);
            EXPECT_EQ(b.enabled(), r.enabled);
            EXPECT_EQ(b.visible(), r.visible);
            EXPECT_EQ(b.alignment(), r.align);
            EXPECT_EQ(b.maxLength(), r.maxLength);
            EXPECT_EQ(b.helpContextID(), r.help);
            // Every element starts multi-line and empty, whatever its group.
            EXPECT_TRUE(b.multiLine());
            EXPECT_EQ(b.text(), "");
        }
    }
}

// Box 500 alone shows its text in the system's button-text colour, and only
// on the declaration form; every other element, and 500 on the view, in
// the window-text colour.
TEST(BoxArray, OnlyBox500ShowsTheButtonTextColourOnTheDeclarationForm) {
    constexpr uint32_t kSystemButtonText = 0x80000012;
    for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
        boxtest::Harness h(variant);
        // The loop walks every index rather than samples, so any other element with a stray fore
        // colour fails.
        for (int n : boxIndexes()) {
            SCOPED_TRACE(n);
            const bool buttonText = variant == FormVariant::Frm938 && n == 500;
            EXPECT_EQ(h.boxes(n).foreColor(), buttonText ? kSystemButtonText : colors::WindowText);
        }
    }
}

// The assistants' rows are boxes 520 to 554, both ends included.
TEST(BoxCatalogue, AssistantRowsAre520To554) {
    // Boundary pairs sit at both ends (519/520 and 554/555), plus numbers far outside the range.
    const struct {
        int box;
        bool assistant;
    } rows[] = {{519, false}, {520, true}, {537, true}, {553, true}, {554, true}, {555, false},
                {103, false}, {806, false}};
    for (const auto& r : rows) EXPECT_EQ(isAssistantRow(r.box), r.assistant) << r.box;
}

// 117 has no element, so writing to it must throw vb::RuntimeError numbered 340 instead of
// creating a box.
TEST(BoxArray, MissingElementIsError340) {
    boxtest::Harness h(FormVariant::Frm938);
    EXPECT_FALSE(h.boxes.exists(117));
    try {
        h.boxes.setText(117, "1");
        // FAIL is reached only if setText did not throw.
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 340);
    }
}

}  // namespace

namespace {

// The text fields are bound from the rows: a box with a typing is shown in
// a text box of its own, outside the array.
TEST(BoxCatalogue, TypedBoxesHaveTextBoxesOfTheirOwn) {
    // Counting typed rows guards against a vacuous pass: if the catalogue had no typed rows, the
    // loop would check nothing.
    int typed = 0;
    for (const BoxRow& row : boxRows()) {
        if (row.typing == BoxTyping::None) continue;
        ++typed;
        EXPECT_NE(row.textBox, nullptr) << row.number;
        EXPECT_FALSE(row.inArray()) << row.number;
    }
    EXPECT_GT(typed, 0);
}

}  // namespace
