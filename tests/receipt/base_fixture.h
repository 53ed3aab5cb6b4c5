#pragma once
#include <string>

#include "platform/db/database.h"
#include "tests/receipt/receipt_fixture.h"

namespace receipt_test {

// Funcion text with `fieldName` placed at 1-based position `from`.
inline std::string Funcion(std::size_t from, const std::string& fieldName, std::size_t width = 130) {
    std::string textValue(from - 1, ' ');
    textValue += fieldName;
    if (textValue.size() < width) textValue.append(width - textValue.size(), ' ');
    return textValue;
}

// Drops the unique index of the CAB key: the suite's own database does not
// enforce keys, so a declaration key may have several header rows there.
inline void AllowSeveralHeaders(db::Database& base) {
    db::Recordset indices = base.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'CAB'");
    for (; !indices.eof(); indices.moveNext()) base.execute("DROP INDEX \"" + indices["name"].text() + "\"");
}

// A declaration header row; the payment columns as the tests want them.
struct HeaderRow {
    db::Value tipoDoc = 6;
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
    void NewBase(const std::string& nameText);
    void AddHeader(const HeaderRow& gridRow);
    db::Database& base() { return *state().gDB; }
};

}  // namespace receipt_test
