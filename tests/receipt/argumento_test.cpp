#include "receipt/argumento.h"

#include <gtest/gtest.h>

namespace {

using receipt::ReceiptArgument;
using receipt::CutArgument;

struct CutCase {
    const char* argument;
    ReceiptArgument fields;  // typeCode, document, formulario, periodo, carácter, constancia
};

TEST(CutArgument, CutsTheFixedColumns) {
    const CutCase testCases[] = {
        {"0620100066603    0938200000X12345678", {"06", "20100066603    ", "0938", "200000", "X", "12345678"}},
        // Characters after column 36 are ignored.
        {"0620100066603    0938200000X12345678EXTRA", {"06", "20100066603    ", "0938", "200000", "X", "12345678"}},
        // Thirty characters: the receipt number keeps the two that are there.
        {"0620100066603    0938200000X12", {"06", "20100066603    ", "0938", "200000", "X", "12"}},
        // Cut inside the period; later fields start beyond the end.
        {"0620100066603    093820", {"06", "20100066603    ", "0938", "20", "", ""}},
        {"0", {"0", "", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
        // Blanks at the ends of fields stay in them.
        {" 6 2010006660    0938200000 1234567 ", {" 6", " 2010006660    ", "0938", "200000", " ", "1234567 "}},
        // Columns count characters, not bytes.
        {"06ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ0938200000X12345678", {"06", "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ", "0938", "200000", "X", "12345678"}},
    };
    for (const CutCase& testCase : testCases) {
        ReceiptArgument c = CutArgument(testCase.argument);
        EXPECT_EQ(c.pTipoDoc, testCase.fields.pTipoDoc) << testCase.argument;
        EXPECT_EQ(c.pNumDoc, testCase.fields.pNumDoc) << testCase.argument;
        EXPECT_EQ(c.pFormulario, testCase.fields.pFormulario) << testCase.argument;
        EXPECT_EQ(c.pPeriodo, testCase.fields.pPeriodo) << testCase.argument;
        EXPECT_EQ(c.pCaracter, testCase.fields.pCaracter) << testCase.argument;
        EXPECT_EQ(c.pNroConstancia, testCase.fields.pNroConstancia) << testCase.argument;
    }
}

// Each argument with what its message says after naming it; "" for one
// that is taken.
TEST(CheckArgument, TakesThirtySixCharactersWithDigitFieldsAndNamesWhatIsWrong) {
    const std::string tooShort = "tiene 35 caracteres y debe tener 36";
    const std::string docType = "el tipo de documento (columnas 1 y 2) solo admite dígitos";
    const std::string form = "el formulario (columnas 18 a 21) solo admite dígitos";
    const std::string period = "el periodo (columnas 22 a 27) solo admite dígitos";
    const std::string character = "el carácter de la columna 28 solo admite letras, dígitos y blancos";
    const std::string receiptNumber = "el número de constancia (columnas 29 a 36) solo admite dígitos";
    struct TestCase {
        std::string argument;
        std::string wrong;
    } testCases[] = {
        {"0620100066603    0938200000X12345678", ""},
        {"0620100066603    0938200012 12345678", ""},
        {"0620100066603    0938200000712345678", ""},
        // The document number keeps whatever it holds; columns count characters.
        {"0620100066603/..'0938200000X12345678", ""},
        {"06ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ0938200000X12345678", ""},
        {"", "tiene 0 caracteres y debe tener 36"},
        {"0", "tiene 1 carácter y debe tener 36"},
        {"0620511122233    0938200000A0001234", tooShort},
        {"0620511122233    0938200000/../../x", tooShort},
        {"0620511122233    0938200000A000123456789", "tiene 40 caracteres y debe tener 36"},
        // 36 bytes, 35 characters; then 37 bytes, 36 characters.
        {"0620511122233    0938200000A000123Ñ", tooShort},
        {"0620511122233    0938200000A0001234Ñ", receiptNumber},
        {"0620511122233    0938200000AABCDEFGH", receiptNumber},
        {"0620100066603    0938200012 1234    ", receiptNumber},
        {"0620100066603    0938200000X1234-678", receiptNumber},
        {"AB20511122233    0938200000A00012345", docType},
        {" 620511122233    0938200000A00012345", docType},
        {"  20511122233    0938200000A00012345", docType},
        {"0620100066603    09..200000X12345678", form},
        {"0620100066603    093 200000X12345678", form},
        {"0620100066603    09382000 0X12345678", period},
        {"0620100066603    0938\t00000X12345678", period},
        {"0620100066603    0938200000/12345678", character},
        {"0620100066603    0938200000.12345678", character},
        {"0620100066603    0938200000Ñ12345678", character},
        // The first field in column order is the one named.
        {"AB20100066603    0938200000/ABCDEFGH", docType},
    };
    for (const TestCase& testCase : testCases) {
        const std::string expected =
            testCase.wrong.empty() ? "" : "Argumento no válido \"" + testCase.argument + "\": " + testCase.wrong + ".";
        EXPECT_EQ(receipt::CheckArgument(testCase.argument), expected) << testCase.argument;
    }
}

}  // namespace
