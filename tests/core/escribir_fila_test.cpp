/*
 * Tests core::EscribirFila, which inserts or updates the one row matching the given key columns
 * and reports whether it wrote, whether it added, and the control number (cNumero) left in the
 * row. Each test starts from a new database file in a temporary folder, with the suite schema
 * created on it. Each case pairs a number rule with a write mode: Calcular recomputes the number
 * on every write, Cero stores "0", CalcularAlAgregar computes it only on insert, and Ninguno
 * leaves the column alone. SoloSiFalta writes only a missing row, SoloSiExiste only an existing
 * one. One case checks that a failing call inside the caller's Transaction rolls back every row.
 */
#include "core/escribir_fila.h"

#include <gtest/gtest.h>

#include "core/numero_control.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"
#include "suite/esquema.h"
#include "tests/support/temp_dir.h"

namespace {

using core::Columnas;
using db::Value;

class EscribirFila : public ::testing::Test {
protected:
    // A new file per test, so every table starts empty and row counts in one test never include
    // rows from another.
    void SetUp() override {
        db = db::Database::create(dir.file("base.db"));
        suite::CrearEsquema(*db);
    }
    // Key of one taxpayer, period and form; Tip_doc_d goes in as an integer while the other key
    // values are text.
    static Columnas clave(const std::string& ruc = "20100000001") {
        return {{"doc_id_d", ruc}, {"Tip_doc_d", 6}, {"periodo", "2000"}, {"Formulario", "0938"}};
    }
    // Adding Casilla makes rows for different boxes distinct keys, so "100" and "101" below are
    // two rows of DET.
    static Columnas conCasilla(const std::string& casilla) {
        Columnas c = clave();
        c.push_back({"Casilla", casilla});
        return c;
    }
    // The table name is concatenated into the SQL, so only the fixture's own table names are
    // passed here.
    int filas(const std::string& tabla) {
        return static_cast<int>(db->query("SELECT count(*) AS n FROM " + tabla)["n"].integer());
    }
    TempDir dir;
    std::unique_ptr<db::Database> db;
};

// Both writes use the same key, so the second finds the row and updates it. Because i_valor
// changed from 1500 to 2500, the recomputed number differs from the first one.
TEST_F(EscribirFila, AddThenEditKeepsOneRowPerKeyAndRecomputesTheNumber) {
    auto primera = core::EscribirFila(*db, "DET", conCasilla("100"), {{"i_valor", "1500"}, {"idcasilla", "01"}},
                                      {core::ControlFila::Calcular, 6});
    EXPECT_TRUE(primera.agregada);
    auto segunda = core::EscribirFila(*db, "DET", conCasilla("100"), {{"i_valor", "2500"}, {"idcasilla", "01"}},
                                      {core::ControlFila::Calcular, 6});
    EXPECT_TRUE(segunda.escrita);
    EXPECT_FALSE(segunda.agregada);
    EXPECT_EQ(filas("DET"), 1);
    auto rs = db->query("SELECT * FROM DET");
    EXPECT_EQ(rs["i_valor"].text(), "2500");
    EXPECT_EQ(rs["cNumero"].text(), segunda.cNumero);
    EXPECT_NE(segunda.cNumero, primera.cNumero);
    // The stored number is the one computed over the stored row.
    EXPECT_EQ(core::NumeroControl(rs.row(), 6), segunda.cNumero);
}

// The assistant's options insert only the key with cNumero "0". Every other column stays NULL, as
// the check on fec_pro shows.
TEST_F(EscribirFila, AssistantHeaderCarriesZeroAndAnExistingHeaderKeepsItsNumber) {
    const core::OpcionesFila asistente{core::ControlFila::Cero, 0, core::ModoFila::SoloSiFalta};
    auto cabecera = core::EscribirFila(*db, "CAB", clave(), {}, asistente);
    EXPECT_TRUE(cabecera.agregada);
    EXPECT_EQ(db->query("SELECT cNumero FROM CAB")["cNumero"].text(), "0");
    EXPECT_TRUE(db->query("SELECT fec_pro FROM CAB")["fec_pro"].isNull());

    // The save replaces "0" by the computed number...
    auto guardada = core::EscribirFila(*db, "CAB", clave(),
                                       {{"fec_pro", "15/03/2001"}, {"bcolibrad", " "}, {"nrocheque", " "},
                                        {"cheque", " "}, {"efectivo", "1500"}, {"estado", 0}, {"rectifica", "0"}},
                                       {core::ControlFila::Calcular, 5});
    EXPECT_NE(guardada.cNumero, "0");
    // ...and a later assistant leaves the saved header as it is.
    auto otra = core::EscribirFila(*db, "CAB", clave(), {}, asistente);
    // SoloSiFalta finds the saved header already there, so nothing is written, yet the stored
    // number is still reported back.
    EXPECT_FALSE(otra.escrita);
    EXPECT_EQ(otra.cNumero, guardada.cNumero);
    EXPECT_EQ(db->query("SELECT cNumero FROM CAB")["cNumero"].text(), guardada.cNumero);
    EXPECT_EQ(filas("CAB"), 1);
}

// CalcularAlAgregar computes the number when the row is added and keeps it on later edits, even
// though i_valor changes from 12 to 13.
TEST_F(EscribirFila, SentBox806KeepsItsStoredNumberWhenEdited) {
    Columnas clave806 = {{"Tip_doc_d", 6},      {"doc_id_d", "20100000001"}, {"periodo", "2000"},
                         {"Formulario", "0938"}, {"CORREL", "1"},            {"Casilla", "806"}};
    const core::OpcionesFila opciones{core::ControlFila::CalcularAlAgregar, 7};
    auto nueva = core::EscribirFila(*db, "HDET", clave806,
                                    {{"i_valor", "12"}, {"idcasilla", "01"}, {"estado", 0}}, opciones);
    EXPECT_TRUE(nueva.agregada);
    EXPECT_EQ(nueva.cNumero.size(), 6u);
    auto editada = core::EscribirFila(*db, "HDET", clave806, {{"i_valor", "13"}}, opciones);
    EXPECT_EQ(editada.cNumero, nueva.cNumero);
    auto rs = db->query("SELECT i_valor, cNumero FROM HDET");
    EXPECT_EQ(rs["i_valor"].text(), "13");
    EXPECT_EQ(rs["cNumero"].text(), nueva.cNumero);
}

// SoloSiExiste with no matching row writes nothing and inserts nothing. Once the row is inserted
// by hand the same call updates it, and Ninguno leaves its cNumero "123456" as it was.
TEST_F(EscribirFila, EditOnlyWhenPresentAndNoNumberWhereTheTableKeepsNone) {
    Columnas claveEnviada = clave();
    claveEnviada.push_back({"CORREL", "1"});
    const core::OpcionesFila soloEditar{core::ControlFila::Ninguno, 0, core::ModoFila::SoloSiExiste};
    EXPECT_FALSE(core::EscribirFila(*db, "HCAB", claveEnviada, {{"norden", 123.0}}, soloEditar).escrita);
    EXPECT_EQ(filas("HCAB"), 0);
    db->execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, cNumero) "
                "VALUES ('20100000001', 6, '2000', '0938', '1', '123456')");
    EXPECT_TRUE(core::EscribirFila(*db, "HCAB", claveEnviada, {{"norden", 123.0}}, soloEditar).escrita);
    auto rs = db->query("SELECT norden, cNumero FROM HCAB");
    EXPECT_EQ(rs["norden"].number(), 123.0);
    EXPECT_EQ(rs["cNumero"].text(), "123456");
}

// The second call throws RuntimeError 3265 for the unknown column. Unwinding destroys tx without a
// commit, which takes back the first row too. FAIL() is reached only if nothing throws.
TEST_F(EscribirFila, AFailureInsideTheCallersTransactionUndoesEveryRow) {
    try {
        db::Transaction tx(*db);
        core::EscribirFila(*db, "DET", conCasilla("100"), {{"i_valor", "1"}}, {core::ControlFila::Calcular, 6});
        core::EscribirFila(*db, "DET", conCasilla("101"), {{"no_such_column", "1"}},
                           {core::ControlFila::Calcular, 6});
        tx.commit();
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 3265);
    }
    EXPECT_EQ(filas("DET"), 0);
}

}  // namespace
