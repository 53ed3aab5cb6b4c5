#pragma once
// The program's state over a database with every table and no rows, with
// a user and the utility component, for the lookup tests.
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"

namespace lookup_test {

class LookupFixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useEmptyDatabase();
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().gUsuario = "DEMO";
    }

    db::Database& database() { return *state().gDB; }

    void param(const std::string& numero, const std::string& argumento, const std::string& funcion) {
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                           {numero, argumento, funcion});
    }
};

// A list-044 text with its fields at their positions: long name 1-30, short
// name 32-42, length 46-47, flag positions 52 and 82, sort 56-57, data type
// 128, length rule 130.
inline std::string Funcion044(const std::string& largo, const std::string& corto,
                              const std::string& lenDoc, bool socios, bool repLegal,
                              const std::string& orden, const std::string& tipoDato,
                              const std::string& tipoLongitud) {
    std::string f(130, ' ');
    auto put = [&f](std::size_t pos, const std::string& s) { f.replace(pos - 1, s.size(), s); };
    put(1, largo);
    put(32, corto);
    put(46, lenDoc);
    put(52, socios ? "1" : "0");
    put(82, repLegal ? "1" : "0");
    put(56, orden);
    put(128, tipoDato);
    put(130, tipoLongitud);
    return f;
}

}  // namespace lookup_test
