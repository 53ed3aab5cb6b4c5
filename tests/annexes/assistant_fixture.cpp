/*
 * Sets up the annex assistant tests: an application state for form 0938 and period 2000 on an
 * empty database, plus helpers that insert rows into DET, HDET, ACTA, HACTA, PARAM and CAB. Other
 * helpers read rows back as lists of text. Each inserted row carries document type 6, period
 * "2000", form "0938" and cNumero "000000", so the tests need to vary only their own columns.
 */
#include "assistant_fixture.h"

#include "annexes/annex_forms.h"
#include "core/open_forms.h"
#include "tests/support/user_actions.h"
#include "suite/utilitarios.h"

namespace annextest {

void AssistantTest::SetUp() {
    AppFixture::SetUp();
    core::AppState& s = state();
    s.gFormulario = "0938";
    s.gPeriodo = "2000";
    // The dialogs use the utility component for their key filters and checks, so it is created
    // before any form opens.
    s.gUtil = std::make_unique<suite::cUtilitarios>();
    // A throw-away file: no need to wait for the disk.
    useEmptyDatabase().executeScript("PRAGMA synchronous = OFF;");
    // Registers the annex forms so that AbrirAsistente can open them by name.
    annexes::RegisterAnnexForms(s);
}

double AssistantTest::openForm(const std::string& nameText, int iAccion, const std::string& s481,
                            const std::string& s483, const std::string& ruc) {
    // A dialog that gives no value, such as one closed with Cancelar, counts as 0.
    return core::AbrirAsistente(ruc, iAccion, nameText, s481, s483).value_or(0);
}

void AssistantTest::addDetail(const std::string& ruc, const std::string& boxNumber,
                           const std::string& valueText) {
    db().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
                 "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '01', '000000')",
                 {ruc, boxNumber, valueText});
}

void AssistantTest::addHdet(const std::string& correl, const std::string& boxNumber,
                            const std::string& valueText) {
    db().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, "
                 "i_valor, idcasilla, estado, cNumero) VALUES (6, ?, '2000', '0938', ?, ?, ?, "
                 "'01', 0, '000000')",
                 {kRuc, correl, boxNumber, valueText});
}

void AssistantTest::addRecord(const std::string& ruc, const std::string& month,
                            const std::string& typeCode, const std::string& saluti,
                            const std::string& compen, const std::string& otrcre,
                            const std::string& paymentR) {
    db().execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, saluti, "
                 "compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) "
                 "VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, '1', '000000')",
                 {ruc, month, saluti, compen, otrcre, paymentR, typeCode});
}

void AssistantTest::addHacta(const std::string& correl, const std::string& month,
                             const std::string& saluti) {
    db().execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, "
                 "saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) "
                 "VALUES (?, 6, '2000', '0938', ?, ?, ?, ' ', ' ', ' ', '4', '1', '000000')",
                 {kRuc, correl, month, saluti});
}

void AssistantTest::addPriceIndex(const std::string& month, const std::string& index) {
    // Each monthly index is a row of PARAM list 975, keyed by month.
    db().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', ?, ?)",
                 {month, index});
}

void AssistantTest::addSavedHeader(const std::string& ruc) {
    db().execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, "
                 "nrocheque, cheque, efectivo, estado, rectifica, cNumero) VALUES "
                 "(?, 6, '2000', '0938', '15/03/2001', 'XX', '0', '0', '1500', 0, '0', '512731')",
                 {ruc});
}

std::vector<Row> AssistantTest::rowList(const std::string& sql, const db::Params& params) {
    std::vector<Row> out;
    db::Recordset rs = db().query(sql, params);
    for (const auto& row : rs.rows()) {
        Row f;
        // Null columns read as "<null>", so a null value is distinguishable from an empty text.
        for (const auto& v : row) f.push_back(v.isNull() ? "<null>" : v.text());
        out.push_back(f);
    }
    return out;
}

std::vector<Row> AssistantTest::everything() {
    std::vector<Row> out;
    // A snapshot of every table the dialogs touch. Each table name comes before its rows, and
    // rowids come in order, so comparing two snapshots catches any insert, delete, edit or
    // renumbering.
    for (const char* t : {"CAB", "DET", "ACTA", "HDET", "HACTA"}) {
        out.push_back({t});
        for (auto& f : rowList(std::string("SELECT rowid, * FROM ") + t + " ORDER BY rowid"))
            out.push_back(f);
    }
    return out;
}

void AssistantTest::keyIn(forms::TextBox& field, const std::string& text) {
    forms::type(field, text);
}

}  // namespace annextest
