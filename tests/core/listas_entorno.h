/*
 * Gives each test a fresh AppState installed as the program's state, with a scripted test platform
 * and its own temporary folder that serves as system path and holds the database. SetUp only sets
 * globals. abrirBase must run before any helper that calls base(), since base() dereferences gDB.
 * The helpers insert CONT, CAB and HCAB rows with document type 6, count rows and write files into
 * the folder. TearDown closes the database before it uninstalls the state and removes the folder.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "suite/esquema.h"
#include "tests/support/test_platform.h"

// A fresh application state for one test: a scripted platform, period
// "2000", form "0938", user "ANA", and on demand a database with every
// table in a folder of its own.
class ListasEntorno : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "listas-XXXXXX").string();
        // mkdtemp replaces XXXXXX in place, so plantilla becomes the created folder's path. On
        // failure the test throws before any state is installed.
        if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
        dir = plantilla;
        // The program's code reads this member state until TearDown installs nullptr.
        core::install(&estado);
        estado.platform = &plataforma;
        estado.gPeriodo = "2000";
        estado.gFormulario = "0938";
        estado.gUsuario = "ANA";
        // The trailing slash lets file names be appended directly.
        estado.gSysPath = dir.string() + "/";
    }
    void TearDown() override {
        // The database is released before its folder is removed.
        estado.gDB.reset();
        core::install(nullptr);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    // Creates the database with every table and opens it as gDB.
    db::Database& abrirBase() {
        estado.gBaseDatos = (dir / "velmora.db").string();
        db::Database::create(estado.gBaseDatos);
        estado.gDB = db::Database::open(estado.gBaseDatos);
        suite::CrearEsquema(*estado.gDB);
        return *estado.gDB;
    }
    db::Database& base() { return *estado.gDB; }

    void taxpayer(const std::string& ruc, const std::string& nombre, const std::string& usuario) {
        base().execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, ?, ?)",
                       {ruc, nombre, usuario});
    }
    void cabecera(const std::string& ruc, int estadoDecl = 0,
                  const std::string& periodo = "2000", const std::string& formulario = "0938") {
        base().execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero)"
            " VALUES (?, 6, ?, ?, ?, 'X')",
            {ruc, periodo, formulario, estadoDecl});
    }
    // norden is a db::Value so a test can pass a null order number.
    void enviada(const std::string& ruc, const std::string& correl, db::Value norden,
                 const std::string& fecha, const std::string& control) {
        base().execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, norden, FEC_ENV,"
            " CONTROL) VALUES (?, 6, '2000', '0938', ?, ?, ?, ?)",
            {ruc, correl, norden, fecha, control});
    }
    int contar(const std::string& tabla) {
        return static_cast<int>(
            base().query("SELECT COUNT(*) FROM " + tabla)[0].integer());
    }
    void escribirArchivo(const std::string& nombre, const std::string& bytes) {
        std::ofstream(dir / nombre, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
    core::AppState estado;
    forms::TestPlatform plataforma;
};
