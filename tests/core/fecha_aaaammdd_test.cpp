#include "core/fecha_aaaammdd.h"

#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"

namespace {

struct TestCase {
    const char* input;
    const char* output;
};

TEST(FechaDesdeAAAAMMDD, WritesDayMonthYear) {
    const TestCase testCases[] = {
        {"20000115", "15/01/2000"},
        {"20001231", "31/12/2000"},
        {"20000229", "29/02/2000"},  // 2000 is a leap year
        {"19990101", "01/01/1999"},
        {"", ""},                    // empty stays empty, no date routine runs
        {"200001159", "15/01/2000"}, // only the first eight characters count
        {"2000011", "01/01/2000"},   // a one-digit day reads as that day
    };
    for (const auto& c : testCases)
        EXPECT_EQ(core::FechaDesdeAAAAMMDD(c.input), c.output) << c.input;
}

TEST(FechaDesdeAAAAMMDD, TextThatIsNoDateIsTypeMismatch) {
    for (const char* bad : {"20001301", "20000230", "19000229", "2000ab15", "abcdefgh",
                             "0000", "00000101", " 2000011"}) {
        try {
            core::FechaDesdeAAAAMMDD(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, 13) << bad;
        }
    }
}

}  // namespace
