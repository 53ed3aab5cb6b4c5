/*
 * Checks how db::Value reads back as text, as a floating number and as an integer for a null,
 * empty text, integers, doubles and digit-led strings, and that a null stays distinct from empty
 * text.
 */
#include "platform/db/value.h"

#include <gtest/gtest.h>

namespace {

TEST(Value, TextAndNumberOfEachKind) {
    struct Case {
        db::Value v;
        std::string text;
        double number;
        int64_t integer;
    } cases[] = {
        {db::Value(), "", 0, 0},
        {db::Value(""), "", 0, 0},
        {db::Value(6), "6", 6, 6},
        {db::Value(int64_t{20100000001}), "20100000001", 20100000001.0, 20100000001},
        {db::Value(2.5), "2.5", 2.5, 2},
        {db::Value(-1.0455), "-1.0455", -1.0455, -1},
        {db::Value("0938"), "0938", 938, 938},
        {db::Value("12abc"), "12abc", 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.text(), c.text);
        EXPECT_DOUBLE_EQ(c.v.number(), c.number) << c.text;
        // A double's integer drops its fraction toward zero: 2.5 gives 2, and -1.0455 gives -1.
        EXPECT_EQ(c.v.integer(), c.integer) << c.text;
    }
    EXPECT_TRUE(db::Value().isNull());
    EXPECT_FALSE(db::Value("").isNull());
    EXPECT_NE(db::Value(), db::Value(""));
}

}  // namespace
