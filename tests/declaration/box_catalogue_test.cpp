#include <gtest/gtest.h>

#include "box_harness.h"
#include "declaration/box_catalogue.h"

using namespace declaration;

namespace {

TEST(BoxCatalogue, HasThe204ElementsAndNoOthers) {
    EXPECT_EQ(boxIndexes().size(), 204u);
    for (int n : {0, 4, 100, 103, 137, 150, 180, 209, 254, 269, 358, 458, 461, 493, 505})
        EXPECT_TRUE(isBox(n)) << n;
    for (int n : {5, 102, 104, 117, 119, 303, 357, 465, 474, 479, 482, 488, 491, 508, 520, 554,
                  800, 806})
        EXPECT_FALSE(isBox(n)) << n;
}

TEST(BoxCatalogue, FormatClasses) {
    struct Row {
        int box;
        BoxClass cls;
    } rows[] = {
        {101, BoxClass::Deduction},   {128, BoxClass::Deduction},    {150, BoxClass::Deduction},
        {328, BoxClass::Deduction},   {493, BoxClass::Deduction},    {483, BoxClass::Deduction},
        {203, BoxClass::Ruc},         {232, BoxClass::Ruc},          {211, BoxClass::Registration},
        {225, BoxClass::Registration}, {226, BoxClass::IdentityDoc}, {252, BoxClass::IdentityDoc},
        {267, BoxClass::Percentage},  {113, BoxClass::Box113},       {103, BoxClass::Box103},
        {137, BoxClass::Box137},      {100, BoxClass::Ordinary},     {481, BoxClass::Ordinary},
        {505, BoxClass::Ordinary},    {0, BoxClass::Ordinary},
    };
    for (const Row& r : rows) EXPECT_EQ(boxClass(r.box), r.cls) << r.box;
}

struct StartRow {
    int box;
    FormVariant variant;
    uint32_t back;
    bool locked, enabled, visible;
    forms::Alignment align;
    int maxLength, help;
};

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
        EXPECT_EQ(h.boxes.elements().count(), 204u);
        for (const StartRow& r : rows) {
            if (r.variant != variant) continue;
            const forms::TextBox& b = h.boxes(r.box);
            SCOPED_TRACE(r.box);
            EXPECT_EQ(b.backColor(), r.back);
            EXPECT_EQ(b.locked(), r.locked);
            EXPECT_EQ(b.enabled(), r.enabled);
            EXPECT_EQ(b.visible(), r.visible);
            EXPECT_EQ(b.alignment(), r.align);
            EXPECT_EQ(b.maxLength(), r.maxLength);
            EXPECT_EQ(b.helpContextID(), r.help);
            EXPECT_TRUE(b.multiLine());
            EXPECT_EQ(b.text(), "");
        }
    }
}

TEST(BoxArray, MissingElementIsError340) {
    boxtest::Harness h(FormVariant::Frm938);
    EXPECT_FALSE(h.boxes.exists(117));
    try {
        h.boxes.setText(117, "1");
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 340);
    }
}

}  // namespace
