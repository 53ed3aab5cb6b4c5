#include "platform/vb/runtime_error.h"

#include <gtest/gtest.h>

#include "platform/vb/convert.h"

namespace {

TEST(RuntimeError, TheLanguagesOwnErrorsReadInTheProgramsLanguage) {
    EXPECT_EQ(vb::RuntimeError(6).description, "Desbordamiento");
    EXPECT_EQ(vb::RuntimeError(9).description, "El subíndice está fuera del intervalo");
    EXPECT_EQ(vb::RuntimeError(482).description, "Error de impresora");
    for (int n : {5, 6, 9, 11, 13, 52, 53, 54, 55, 57, 61, 62, 75, 76, 94, 340, 380, 482, 484})
        EXPECT_FALSE(vb::ErrorText(n).empty()) << n;
    try {
        vb::CInt(40000);
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.description, "Desbordamiento");
    }
}

TEST(RuntimeError, DescribeUsesTheTableWhateverTheRaiserWroteAndKeepsEngineTexts) {
    EXPECT_EQ(vb::DescribeError(vb::RuntimeError(94, "Invalid use of Null")), "Uso no válido de Null");
    EXPECT_EQ(vb::DescribeError(vb::RuntimeError(6, "Overflow")), "Desbordamiento");
    // The database engine's errors carry their own words.
    EXPECT_EQ(vb::DescribeError(vb::RuntimeError(3265, "Elemento no encontrado en esta colección.")),
              "Elemento no encontrado en esta colección.");
    EXPECT_EQ(vb::ErrorText(3051), "");
}

}  // namespace
