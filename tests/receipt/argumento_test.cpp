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

TEST(CheckArgument, FileNameFieldsTakeOnlyLettersDigitsAndBlanks) {
    struct TestCase {
        const char* argument;
        bool accepted;
    } testCases[] = {
        {"0620100066603    0938200000X12345678", true},
        {"", true},
        {"0620100066603    0938200012 1234    ", true},
        // The document fields never name a file.
        {"0620100066603/..'0938200000X12345678", true},
        {"0620100066603    0938200000/12345678", false},
        {"0620100066603    0938200000X../../x", false},
        {"0620100066603    09..200000X12345678", false},
        {"0620100066603    0938200000.12345678", false},
        {"0620100066603    0938200000X1234-678", false},
        {"0620100066603    0938200000Ñ12345678", false},
        {"0620100066603    0938\t00000X12345678", false},
    };
    for (const TestCase& testCase : testCases) {
        std::string message = receipt::CheckArgument(CutArgument(testCase.argument));
        EXPECT_EQ(message.empty(), testCase.accepted) << testCase.argument << " -> " << message;
    }
    EXPECT_EQ(receipt::CheckArgument(CutArgument("0620100066603    0938200000/12345678")),
              "Argumento no válido: el carácter de la columna 28 solo admite letras, dígitos y blancos.");
}

}  // namespace
