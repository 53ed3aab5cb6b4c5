/*
 * Checks the cUtilitarios helpers. These are RUC validation by length, prefix and check digit;
 * padding to a width counted in characters; document and order-number checks that allow outer
 * blanks; and the key filters, which turn a refused key code into 0.
 */
#include "suite/utilitarios.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One instance shared by every test in this file, the parameterised ones included.
suite::cUtilitarios util;

struct RucCase {
    const char* ruc;
    bool valid;
};

class ValidaRucTest : public ::testing::TestWithParam<RucCase> {};

TEST_P(ValidaRucTest, CheckDigitPrefixAndForm) {
    EXPECT_EQ(util.ValidaRuc(GetParam().ruc), GetParam().valid) << GetParam().ruc;
}

// A RUC passes only with eleven digits and no blank anywhere, a prefix in use (10, 15, 17 and 20
// pass, 30 does not) and the right check digit. The cases cover the remainders 0, 1 and 10, which
// fold to 1, 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidaRucTest,
    ::testing::Values(
        RucCase{"20100000009", true},
        RucCase{"20100000008", false},   // last digit changed
        RucCase{"20100000019", false},   // an inner digit changed
        RucCase{"10123456781", true},    // remainder 0: check digit 1
        RucCase{"20000000010", true},    // remainder 1: check digit 0
        RucCase{"20000000141", true},    // remainder 10: check digit 1
        RucCase{"17123456785", true},
        RucCase{"15123456782", true},
        RucCase{"30123456781", false},   // check digit right, prefix not in use
        RucCase{"2010000000", false},    // ten digits
        RucCase{"201000000090", false},  // twelve digits
        RucCase{"2010000000A", false},   // a letter
        RucCase{"20100000 09", false},
        RucCase{" 20100000009", false},
        RucCase{"", false}));

TEST(Alinea, PadsToExactWidthCountingCharacters) {
    // Width counts characters, so "Perú", five bytes long, gets two blanks to reach six; an empty
    // text becomes all blanks.
    EXPECT_EQ(util.AlineaIzquierda("06", 12), "06          ");
    EXPECT_EQ(util.AlineaDerecha("1,234", 8), "   1,234");
    EXPECT_EQ(util.AlineaIzquierda("", 3), "   ");
    EXPECT_EQ(util.AlineaDerecha("", 3), "   ");
    // "Perú" is four characters, five bytes.
    EXPECT_EQ(util.AlineaIzquierda("Perú", 6), "Perú  ");
    EXPECT_EQ(util.AlineaDerecha("Perú", 6), "  Perú");
}

TEST(Alinea, LongerOrEqualTextComesBackWhole) {
    // A text as long as the width or longer, and any width of zero or below, comes back unchanged:
    // nothing is cut.
    EXPECT_EQ(util.AlineaIzquierda("ABCDEFGH", 5), "ABCDEFGH");
    EXPECT_EQ(util.AlineaDerecha("ABCDEFGH", 5), "ABCDEFGH");
    EXPECT_EQ(util.AlineaIzquierda("ABCDE", 5), "ABCDE");
    EXPECT_EQ(util.AlineaDerecha("ABC", 0), "ABC");
    EXPECT_EQ(util.AlineaIzquierda("ABC", -4), "ABC");
}

TEST(ValidaDocumento, DigitsOnlyAndLettersAndDigits) {
    struct {
        const char* numberValue;
        bool document;
        bool ext;
    } testCases[] = {
        {"12345678", true, true},
        {" 12345678 ", true, true},  // blanks around the number are not part of it
        {"AB123456", false, true},
        {"1234-678", false, false},
        {"12 45678", false, false},
        {"", false, false},
        {"   ", false, false},
        {"ñ1234", false, false},
    };
    for (const auto& c : testCases) {
        // ValidaDocumento takes digits only, and ValidaDocumentoExt letters as well. Both ignore
        // outer blanks. An empty or blank number, a dash, an inner blank or "ñ" fails both.
        EXPECT_EQ(util.ValidaDocumento(c.numberValue, 0, 0), c.document) << c.numberValue;
        EXPECT_EQ(util.ValidaDocumentoExt(c.numberValue, 0, 0, 0), c.ext) << c.numberValue;
    }
}

TEST(FiltraTeclaNumero, DigitsAndBackspacePassEverythingElseIsZero) {
    // Every code from 0 to 255 is tried, and only 8 and the digits come back unchanged.
    for (int k = 0; k < 256; ++k) {
        const bool passes = k == 8 || (k >= '0' && k <= '9');
        EXPECT_EQ(util.FiltraTeclaNumero(k, 0, 0, 0), passes ? k : 0) << k;
    }
}

TEST(FiltraTeclaTexto, LettersDigitsBlankAndBackspacePass) {
    const std::string passing = "azAZ09 ";
    for (char c : passing) EXPECT_EQ(util.FiltraTeclaTexto(c), c) << c;
    // 8 must pass just as it does in FiltraTeclaNumero.
    EXPECT_EQ(util.FiltraTeclaTexto(8), 8);
    // á é í ó ú Á É Í Ó Ú ü Ü ñ Ñ in Windows-1252.
    for (int k : {225, 233, 237, 243, 250, 193, 201, 205, 211, 218, 252, 220, 241, 209})
        EXPECT_EQ(util.FiltraTeclaTexto(k), k) << k;
    // The callers' own extra characters must reach them.
    EXPECT_EQ(util.FiltraTeclaTexto('-'), '-');
}

TEST(FiltraTeclaTexto, PasteControlKeysAndQuotesBecomeZero) {
    // Each of these codes comes back as 0, double and single quotes (34, 39) among them.
    for (int k : {22, 3, 13, 27, 34, 39, 96, 145, 146, 147, 148, 127})
        EXPECT_EQ(util.FiltraTeclaTexto(k), 0) << k;
}

TEST(ValidaNumeroOrden, OrderNumberDigitsNonZeroSecondPartEmptyOrDigits) {
    struct {
        const char* orderNumber;
        const char* second;
        bool valid;
    } testCases[] = {
        {"1234567", "", true},
        {"1234567", "12", true},
        {" 1234567 ", " 5", true},
        {"0000000", "", false},
        {"", "", false},
        {"12A4567", "", false},
        {"1234567", "A", false},
        {"1234567", "1-", false},
    };
    // The first argument is the same in every case. The order number must be digits and not all
    // zeros, and the second part must be empty or digits, each after its outer blanks are dropped.
    for (const auto& c : testCases)
        EXPECT_EQ(util.ValidaNumeroOrden("123456", c.orderNumber, c.second), c.valid)
            << c.orderNumber << "/" << c.second;
}

}  // namespace
