/*
 * Extends Frm938Fixture. SetUp calls decemberIndex("100"), inserts ERROR codes 0151 and 0152 and
 * fixes the clock. The helpers write CAB, DET and ACTA rows for period '2000', form '0938' and
 * Tip_doc_d 6 under a given RUC, and read DET back or count rows by RUC. openSaved opens the form
 * with mode 1, the mode tests use for a stored declaration, while tests on a new declaration call
 * openForm(0) themselves.
 */
#pragma once
// The declaration form over a suite database with stored declarations:
// rows written and read back by key, the ERROR texts of the closing
// message and valid RUCs for the checks.
#include <map>
#include <string>
#include <vector>

#include "frm938_fixture.h"
#include "platform/db/database.h"
#include "suite/ruc.h"

namespace frm938test {

inline constexpr const char* kRuc = "20100070970";
inline constexpr const char* kRazon = "EMPRESA UNO S.A.";
inline constexpr const char* kOtherRuc = "20100047218";

// A valid RUC from its first ten digits.
inline std::string validRuc(const std::string& ten) {
    // Appends the digit from suite::RucCheckDigit to the ten given digits.
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

class DeclarationFixture : public Frm938Fixture {
protected:
    void SetUp() override {
        Frm938Fixture::SetUp();
        decemberIndex("100");
        base().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0151', ?)",
                       {"La declaración fue grabada."});
        base().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0152', ?)",
                       {"La declaración fue grabada incompleta."});
        platform_.setNow(vb::DateTime{2001, 3, 20, 10, 0, 0});
    }

    // The value goes in as the given text, so load tests see exactly what is stored. Every row
    // shares idcasilla '01' and cNumero '123456'.
    void detail(const std::string& boxNumber, const std::string& valueText, const std::string& ruc = kRuc) {
        base().execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '01', '123456')",
            {ruc, boxNumber, valueText});
    }
    // banco and cheque default to a single space. The load test passes " 123 " and expects "123",
    // so loads trim these. A cNumero of "0" is what the exit tests use for an assistant's header.
    void cab(const std::string& cNumero, const std::string& banco = " ",
             const std::string& cheque = " ", const std::string& ruc = kRuc) {
        base().execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, bcolibrad, nrocheque, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, ?, ?)",
            {ruc, banco, cheque, cNumero});
    }
    // Writes one ACTA row with cNumero '1', per_pag '200001' and tipo_asist '4'.
    void record(const std::string& ruc = kRuc) {
        base().execute(
            "INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, tipo_asist, "
            "cNumero) VALUES (?, 6, '2000', '0938', '200001', '4', '1')",
            {ruc});
    }

    // The DET rows of a key: box -> i_valor.
    std::map<std::string, std::string> savedDetail(const std::string& ruc = kRuc) {
        std::map<std::string, std::string> out;
        db::Recordset rs = base().query(
            "SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? AND periodo='2000'", {ruc});
        // One map entry per box text. If a box had two rows, only one value would be kept.
        for (const auto& r : rs.rows()) out[r[0].text()] = r[1].text();
        return out;
    }
    std::vector<std::vector<db::Value>> rowList(const std::string& sql) {
        return base().query(sql).rows();
    }
    int countOf(const std::string& table, const std::string& ruc = kRuc) {
        // Counts by doc_id_d alone, with no period or form filter, unlike savedDetail.
        return static_cast<int>(
            base().query("SELECT COUNT(*) FROM " + table + " WHERE doc_id_d=?", {ruc})[0].integer());
    }

    // A stored declaration opened for change.
    std::unique_ptr<declaration::Frm938> openSaved(const std::string& ruc = kRuc,
                                                       const std::string& companyName = kRazon) {
        return openForm(1, ruc, companyName);
    }
};

}  // namespace frm938test
