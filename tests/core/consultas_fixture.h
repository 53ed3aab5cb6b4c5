#pragma once
// A fresh suite database in its own temp folder, installed as the program's
// state with a user and the utility component, for the lookup tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "suite/esquema.h"
#include "suite/utilitarios.h"
#include "tests/support/temp_dir.h"

namespace consultas_test {

class BaseConsultas : public ::testing::Test {
protected:
    void SetUp() override {
        estado_ = std::make_unique<core::AppState>();
        estado_->gDB = db::Database::create(dir_.file("suite.db"));
        suite::CrearEsquema(*estado_->gDB);
        estado_->gUtil = std::make_unique<suite::cUtilitarios>();
        estado_->gUsuario = "DEMO";
        core::install(estado_.get());
    }
    void TearDown() override {
        core::install(nullptr);
        estado_.reset();
    }

    db::Database& base() { return *estado_->gDB; }
    core::AppState& estado() { return *estado_; }

    void param(const std::string& numero, const std::string& argumento, const std::string& funcion) {
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numero, argumento, funcion});
    }

    TempDir dir_;
    std::unique_ptr<core::AppState> estado_;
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

}  // namespace consultas_test
