#pragma once
#include <fstream>
#include <string>

#include "platform/db/database.h"
#include "tests/support/app_fixture.h"

// The program's state for the lists and dialogs: period "2000", form
// "0938", user "ANA", the system folder set, and on demand a database with
// every table (useEmptyDatabase) and the rows a test needs.
class ListsFixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUsuario = "ANA";
        state().gSysPath = sysPath();
    }

    db::Database& database() { return *state().gDB; }

    void taxpayer(const std::string& ruc, const std::string& nameText, const std::string& user) {
        database().execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, ?, ?)",
                           {ruc, nameText, user});
    }
    void header(const std::string& ruc, int declState = 0, const std::string& periodo = "2000",
                const std::string& formulario = "0938") {
        database().execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero)"
            " VALUES (?, 6, ?, ?, ?, 'X')",
            {ruc, periodo, formulario, declState});
    }
    void sentHeader(const std::string& ruc, const std::string& correl, db::Value norden,
                    const std::string& date, const std::string& control) {
        database().execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, norden, FEC_ENV,"
            " CONTROL) VALUES (?, 6, '2000', '0938', ?, ?, ?, ?)",
            {ruc, correl, norden, date, control});
    }
    int rowCount(const std::string& table) {
        return static_cast<int>(database().query("SELECT COUNT(*) FROM " + table)[0].integer());
    }
    // A file of the system folder.
    void writeFile(const std::string& nameText, const std::string& bytes) {
        std::ofstream(sysPath() + nameText, std::ios::binary) << bytes;
    }
};
