#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "tests/receipt/base_fixture.h"
#include "tests/receipt/proceso.h"

namespace receipt_test {

// The demo suite in a temporary folder (Windows folder, INI file, database,
// RPT and TMP folders) and the real acuse938 program run against it, with
// no display so that its messages go to standard error.
class ProgramaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Salida Correr(const std::vector<std::string>& argumentos);
    // The environment a run gets: this suite's Windows folder, no display.
    std::map<std::string, std::string> Entorno() const;
    // The suite's database, opened by the test (closed before each run).
    db::Database& base();
    void Cerrar() { base_.reset(); }
    void AgregarCab(const FilaCab& fila, int tipo = 6);

    fs::path rpt(const std::string& nombre) const { return suite / "RPT" / nombre; }
    fs::path tmp(const std::string& nombre) const { return suite / "TMP" / nombre; }
    // Names the receipt program registered, oldest first.
    std::vector<std::string> Registrados();

    fs::path dir, windows, suite, run;
    std::string rutaBase;
    std::unique_ptr<db::Database> base_;
};

// Today's date as the receipt writes it.
std::string Hoy();

// The receipt with today's date and the header's time put back as
// "{FECHA}" and "{HORA}", as the golden files hold them.
std::string Normalizar(std::string bytes);

std::string Golden(const std::string& nombre);

}  // namespace receipt_test
