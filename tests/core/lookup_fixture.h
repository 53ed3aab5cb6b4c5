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

    void param(const std::string& numberValue, const std::string& argument, const std::string& func) {
        database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                           {numberValue, argument, func});
    }
};

// A list-044 text with its fields at their positions: long name 1-30, short
// name 32-42, length 46-47, flag positions 52 and 82, sort 56-57, data type
// 128, length rule 130.
inline std::string Function044(const std::string& longName, const std::string& shortName,
                              const std::string& lenDoc, bool partners, bool repLegal,
                              const std::string& orderNumber, const std::string& dataType,
                              const std::string& lengthType) {
    std::string f(130, ' ');
    auto put = [&f](std::size_t pos, const std::string& s) { f.replace(pos - 1, s.size(), s); };
    put(1, longName);
    put(32, shortName);
    put(46, lenDoc);
    put(52, partners ? "1" : "0");
    put(82, repLegal ? "1" : "0");
    put(56, orderNumber);
    put(128, dataType);
    put(130, lengthType);
    return f;
}

}  // namespace lookup_test
