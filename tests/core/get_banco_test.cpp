#include "core/get_banco.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "platform/vb/runtime_error.h"

namespace {

class GetBanco : public lookup_test::LookupFixture {};

// A list-004 text: the bank name at 1-36 and the short name at 38-49.
std::string Function004(const std::string& nameText, const std::string& shortName) {
    std::string f(130, ' ');
    f.replace(0, nameText.size(), nameText);
    f.replace(37, shortName.size(), shortName);
    return f;
}

TEST_F(GetBanco, ShortNameOfTheBanksRow) {
    param("004", "02", Function004("BANCO ANDINO DEL PERU", "  BCO ANDINO"));
    param("004", "03", std::string(37, ' ') + "SUR");
    param("004", "04", "BANCO SIN NOMBRE CORTO");
    param("004", "05", std::string(37, ' ') + "ABCDEFGHIJKLMNOP");
    param("001", "06", Function004("OTRA LISTA", "NO"));
    struct TestCase {
        const char* codigo;
        const char* shortName;
    } testCases[] = {
        {"02", "BCO ANDINO"},        // blanks removed at both ends
        {"03", "SUR"},               // a text that ends before position 49
        {"04", ""},                  // a text shorter than 38 characters
        {"05", "ABCDEFGHIJKL"},      // twelve characters only
        {"06", ""},                  // a code of another list
        {"99", ""},                  // no row
        {"", ""},                    // the empty code
        {"02' OR '1'='1", ""},       // a code is only a value
    };
    for (const TestCase& testCase : testCases) EXPECT_EQ(core::GetBanco(testCase.codigo), testCase.shortName) << testCase.codigo;
    EXPECT_NE(state().gSQL.find("FROM PARAM"), std::string::npos);
}

TEST_F(GetBanco, NullFuncionIsAnError) {
    database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '02', NULL)");
    try {
        core::GetBanco("02");
        FAIL() << "no error";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 94);
    }
}

}  // namespace
