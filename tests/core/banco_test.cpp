#include "core/banco.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "platform/vb/runtime_error.h"

namespace {

class GetBanco : public lookup_test::LookupFixture {};

// A list-004 text: the bank name at 1-36 and the short name at 38-49.
std::string Funcion004(const std::string& nombre, const std::string& corto) {
    std::string f(130, ' ');
    f.replace(0, nombre.size(), nombre);
    f.replace(37, corto.size(), corto);
    return f;
}

TEST_F(GetBanco, ShortNameOfTheBanksRow) {
    param("004", "02", Funcion004("BANCO ANDINO DEL PERU", "  BCO ANDINO"));
    param("004", "03", std::string(37, ' ') + "SUR");
    param("004", "04", "BANCO SIN NOMBRE CORTO");
    param("004", "05", std::string(37, ' ') + "ABCDEFGHIJKLMNOP");
    param("001", "06", Funcion004("OTRA LISTA", "NO"));
    struct Caso {
        const char* codigo;
        const char* corto;
    } casos[] = {
        {"02", "BCO ANDINO"},        // blanks removed at both ends
        {"03", "SUR"},               // a text that ends before position 49
        {"04", ""},                  // a text shorter than 38 characters
        {"05", "ABCDEFGHIJKL"},      // twelve characters only
        {"06", ""},                  // a code of another list
        {"99", ""},                  // no row
        {"", ""},                    // the empty code
        {"02' OR '1'='1", ""},       // a code is only a value
    };
    for (const Caso& caso : casos) EXPECT_EQ(core::GetBanco(caso.codigo), caso.corto) << caso.codigo;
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
