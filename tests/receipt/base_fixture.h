#pragma once
#include <string>

#include "platform/db/database.h"
#include "tests/receipt/receipt_fixture.h"

namespace receipt_test {

// Funcion text with `campo` placed at 1-based position `desde`.
inline std::string Funcion(std::size_t desde, const std::string& campo, std::size_t largo = 130) {
    std::string texto(desde - 1, ' ');
    texto += campo;
    if (texto.size() < largo) texto.append(largo - texto.size(), ' ');
    return texto;
}

// Drops the unique index of the CAB key: the suite's own database does not
// enforce keys, so a declaration key may have several header rows there.
inline void PermitirVariasCab(db::Database& base) {
    db::Recordset indices = base.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'CAB'");
    for (; !indices.eof(); indices.moveNext()) base.execute("DROP INDEX \"" + indices["name"].text() + "\"");
}

// A declaration header row; the payment columns as the tests want them.
struct FilaCab {
    std::string ruc = "20100066603";
    std::string periodo = "2000";
    db::Value bcolibrad = " ";
    db::Value nrocheque = " ";
    db::Value cheque = " ";
    db::Value efectivo = "1234567";
    db::Value rectifica = "0";
};

// The receipt's database: the suite's schema with a taxpayer, two document
// types and two banks. CAB rows are added by each test.
class ReceiptDatabaseFixture : public ReceiptFixture {
protected:
    void SetUp() override;
    // A fresh database of that name in the test's folder, in place of gDB.
    void NuevaBase(const std::string& nombre);
    void AgregarCab(const FilaCab& fila);
    db::Database& base() { return *state().gDB; }
};

}  // namespace receipt_test
