/*
 * Builds the suite's schema in a new database file and checks what the program relies on: the
 * column order of the ordered tables, text comparisons that ignore case, unique keys and spool
 * file names, and currency that keeps four decimals. A failed insert is judged by the error number
 * it raises.
 */
#include "suite/schema.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/row_writer.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

TEST(Schema, OrderedTablesKeepTheirColumnOrderWithCNumeroLast) {
    TempDir dir;
    auto db = db::Database::create(dir.file("base.db"));
    suite::CreateSchema(*db);
    const Names keyText = {"doc_id_d", "Tip_doc_d", "periodo", "Formulario"};
    // Most ordered tables begin with the same four key columns; keyAnd puts these in front of the
    // rest, so CAB's list begins doc_id_d, Tip_doc_d, periodo, Formulario.
    auto keyAnd = [&](Names rest) {
        Names n = keyText;
        n.insert(n.end(), rest.begin(), rest.end());
        return n;
    };
    struct Case {
        std::string table;
        Names columnList;
    } cases[] = {
        {"CAB", keyAnd({"fec_pro", "bcolibrad", "nrocheque", "cheque", "efectivo", "estado", "rectifica", "cNumero"})},
        {"DET", keyAnd({"Casilla", "i_valor", "idcasilla", "cNumero"})},
        {"ACTA", keyAnd({"per_pag", "saluti", "compen", "otrcre", "pago_r", "tipo_asist", "FACTOR", "cNumero"})},
        {"F938PTCEA", keyAnd({"Anho", "Importe", "cNumero"})},
        {"F938NODOMIC", keyAnd({"Semana", "Tipo_doc", "nro_doc", "beneficiario", "cod_pais", "direccion",
                             "No_retencion", "retencion", "mto_retenido", "cNumero"})},
        {"HDET", {"Tip_doc_d", "doc_id_d", "periodo", "Formulario", "CORREL", "Casilla", "i_valor", "idcasilla",
                  "estado", "cNumero"}},
        {"CLAVES", {"Usuario", "Tipo"}},
        {"ERROR", {"CodError", "DescError"}},
        {"PARAM", {"Numero", "Argumento", "Funcion"}},
    };
    // Order matters as well as names. HDET is written out whole because its first two key columns
    // are swapped and CORREL comes before Casilla.
    for (const auto& c : cases) EXPECT_EQ(db->columns(c.table), c.columnList) << c.table;

    // Of CONT, only the names at positions 1 and 3 are checked.
    Names cont = db->columns("CONT");
    ASSERT_GE(cont.size(), 4u);
    EXPECT_EQ(cont[1], "Doc_id_d");
    EXPECT_EQ(cont[3], "Nombre");
    for (const char* table : {"HCAB", "HACTA", "SPOOL"}) EXPECT_FALSE(db->columns(table).empty()) << table;
}

TEST(Schema, TextsCompareWithoutCaseAndKeysAndFileNamesAreUnique) {
    TempDir dir;
    auto db = db::Database::create(dir.file("base.db"));
    suite::CreateSchema(*db);
    db->execute("INSERT INTO CLAVES VALUES (?, ?)", {"Ana", "1"});
    // Stored as "Ana" and found by "ANA": text comparisons ignore case.
    EXPECT_EQ(db->query("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"}).recordCount(), 1u);

    // Runs one statement and returns the number of the vb::RuntimeError it raised, or 0 when it
    // went through.
    auto numberValue = [&](const std::string& sql, const db::Params& p) {
        try {
            db->execute(sql, p);
        } catch (const vb::RuntimeError& e) {
            return e.number;
        }
        return 0;
    };
    const std::string spool = "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES (?, ?, ?)";
    EXPECT_EQ(numberValue(spool, {"RPJ001", "000001", "00000001.PRN"}), 0);
    // The same file name under another report code still fails with 3022: Archivo must be unique
    // by itself.
    EXPECT_EQ(numberValue(spool, {"RPJ002", "000001", "00000001.PRN"}), 3022);
    const std::string cab = "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario) VALUES (?, 6, '2000', '0938')";
    EXPECT_EQ(numberValue(cab, {"20100000001"}), 0);
    // A second row with the same four key values fails with the same number.
    EXPECT_EQ(numberValue(cab, {"20100000001"}), 3022);
}

TEST(Schema, CurrencyKeepsItsFourDecimalsExactly) {
    TempDir dir;
    auto db = db::Database::create(dir.file("base.db"));
    suite::CreateSchema(*db);
    db::RowWriter w(*db, "ACTA", {{"doc_id_d", "20100000001"}, {"per_pag", "200001"}, {"tipo_asist", "4"}});
    // The same key is stored first with a double and then with a text value; the read-back must
    // equal that text digit for digit.
    w.set("FACTOR", 1.0455);
    w.store();
    w.set("FACTOR", "1234567.0001");
    w.store();
    EXPECT_EQ(db->query("SELECT FACTOR FROM ACTA")["FACTOR"].text(), "1234567.0001");
}

}  // namespace
