/*
 * Builds the receipt tests' database: SetUp runs the base fixture's setup, then NewBase swaps in
 * an empty database holding one taxpayer and PARAM rows for two document types and two banks;
 * tests add CAB headers through AddHeader.
 */
#include "tests/receipt/base_fixture.h"

namespace receipt_test {

namespace {

// Funcion text with fields at their 1-based positions.
std::string SpoolFields(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
    // Starts from 130 blanks and overwrites in place, so {32, "RUC"} fills columns 32 to 34 and
    // the length stays 130 unless a value runs past that column.
    std::string textValue(130, ' ');
    for (const auto& [from, valueText] : fields) textValue.replace(from - 1, valueText.size(), valueText);
    return textValue;
}

}  // namespace

void ReceiptDatabaseFixture::SetUp() {
    ReceiptFixture::SetUp();
    NewBase("suite.db");
}

void ReceiptDatabaseFixture::NewBase(const std::string& nameText) {
    state().gDB.reset();
    db::Database& b = useEmptyDatabase(nameText);
    b.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (?, ?, ?, ?)",
              {6, "20100066603", " COMERCIAL LOS ANDES S.A. ", "demo"});
    const char* param = "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)";
    b.execute(param, {"044", "6", SpoolFields({{1, "REGISTRO UNICO DE CONTRIBUYENTE"}, {32, "RUC"}, {46, "11"}})});
    b.execute(param, {"044", "1", SpoolFields({{1, "DOC. NACIONAL DE IDENTIDAD"}, {32, "DNI"}, {46, "08"}})});
    b.execute(param, {"004", "02", SpoolFields({{1, "BANCO ANDINO DEL PERU"}, {38, "BCO ANDINO"}})});
    b.execute(param, {"004", "03", SpoolFields({{1, "BANCO DEL SUR"}, {38, "  SUR  "}})});
}

void ReceiptDatabaseFixture::AddHeader(const HeaderRow& f) {
    // Formulario 0938, the processing date, estado 0 and cNumero 123456 are fixed in the SQL; the
    // bound values fill the remaining placeholders in the order the HeaderRow fields are listed.
    base().execute(
        "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
        "cheque, efectivo, estado, rectifica, cNumero) VALUES (?, ?, ?, '0938', '01/04/2001', ?, ?, ?, ?, 0, ?, "
        "'123456')",
        {f.ruc, f.tipoDoc, f.periodo, f.bcolibrad, f.nrocheque, f.cheque, f.efectivo, f.rectifica});
}

}  // namespace receipt_test
