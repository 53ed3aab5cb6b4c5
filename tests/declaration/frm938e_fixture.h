#pragma once
// The sent-declaration view over a small history: two sendings of one
// taxpayer (CORREL "1" and "2") and one of another, each with its HCAB
// header, HDET rows (the assistants' rows 520-554 among them) and HACTA
// monthly rows; the view opened as the sent list opens it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/frm_cont_abrir_env.h"
#include "frm938_fixture.h"
#include "tests/support/user_actions.h"

namespace frm938test {

inline constexpr const char* kRucA = "20100070970";
inline constexpr const char* kRucB = "20100047218";

class Frm938EFixture : public Frm938Fixture {
protected:
    using Boxes = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        Frm938Fixture::SetUp();
        decemberIndex("100");
        state().gOpcionMenu = 1;
        state().formFactories.Frm938E = [this]() -> std::unique_ptr<core::Frm938EContract> {
            auto v = std::make_unique<declaration::Frm938E>(platform_, state());
            if (onCreate) onCreate(*v);
            return v;
        };
        // Sending 1 of A: order number stored as 0, a second part "05".
        sending(kRucA, "1", 0.0, "00418831",
              {{"100", "50000"}, {"520", "1000"}, {"521", "250"}, {"546", "300"}, {"547", "20"},
               {"553", "40"}, {"554", "60"}, {"806", "05"}});
        record(kRucA, "1", "200001", "1000");
        record(kRucA, "1", "200002", "500");
        // Sending 2 of A: an eight-digit order number, no second part.
        sending(kRucA, "2", 12345678.0, "00418832",
              {{"100", "60000"}, {"520", "7000"}, {"546", "900"}, {"553", "5"}});
        record(kRucA, "2", "200001", "3000");
        // B's sending: no order number at all.
        sending(kRucB, "1", db::Value(), "00512345", {{"520", "11"}, {"553", "1"}});
    }

    // A sending: its header and its box rows.
    void sending(const std::string& ruc, const std::string& correl, db::Value norden,
               const std::string& control, const Boxes& boxes) {
        base().execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, fec_pro, "
            "bcolibrad, nrocheque, estado, norden, FEC_ENV, CONTROL, cNumero) "
            "VALUES (?, 6, '2000', '0938', ?, '20010410', NULL, ' 12 ', 0, ?, '2001-04-11', ?, "
            "'123456')",
            {ruc, correl, norden, control});
        for (const auto& [boxNumber, valueText] : boxes) detail(ruc, correl, boxNumber, valueText);
    }
    void detail(const std::string& ruc, const std::string& correl, const std::string& boxNumber,
                 const std::string& valueText) {
        base().execute(
            "INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, "
            "i_valor, idcasilla, estado, cNumero) VALUES (6, ?, '2000', '0938', ?, ?, ?, '01', 0, "
            "'654321')",
            {ruc, correl, boxNumber, valueText});
    }
    // A payment month of the box-128 assistant.
    void record(const std::string& ruc, const std::string& correl, const std::string& perPag,
              const std::string& paymentData) {
        base().execute(
            "INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, "
            "saluti, compen, otrcre, pago_r, tipo_asist, FACTOR) "
            "VALUES (?, 6, '2000', '0938', ?, ?, ' ', ' ', ' ', ?, '4', '1')",
            {ruc, correl, perPag, paymentData});
    }

    // The list row of a sending as the sent list hands it to the view.
    std::vector<std::string> gridRow(const std::string& ruc, const std::string& correl,
                                  const std::string& norden, const std::string& control) {
        return {ruc, ruc == kRucA ? "EMPRESA UNO S.A." : "EMPRESA DOS S.A.", "2000", "0938",
                norden, "11/04/2001", control, correl};
    }

    // The user opens row `row` of the sent list; `steps` runs on the open
    // view, `inList` on the list once the view has closed.
    void fromList(int row, const std::function<void(declaration::Frm938E&)>& steps,
                    const std::function<void(core::FrmContAbrirEnv&)>& inList = {}) {
        core::FrmContAbrirEnv listControl(platform_);
        platform_.onModalAs<declaration::Frm938E>("Frm938E", [&](declaration::Frm938E& v) {
            enabledList = listControl.listEnabled();
            steps(v);
        });
        platform_.onModal("FrmContAbrirEnv", [&](forms::Form&) {
            forms::selectRow(listControl.grdContrib, row);
            forms::click(listControl.CmdOpciones[0]);
            if (inList) inList(listControl);
        });
        listControl.showModal();
    }

    // The view opened straight with a row, as the factory's caller does.
    void withView(const std::vector<std::string>& row,
                  const std::function<void(declaration::Frm938E&)>& steps) {
        platform_.onModalAs<declaration::Frm938E>("Frm938E", steps);
        auto v = state().formFactories.Frm938E();
        v->openModal(core::DeclarationRowOf(row));
    }

    std::string valueText(const std::string& sql, const db::Params& params = {}) {
        db::Recordset rs = base().query(sql, params);
        return rs.empty() ? "<no row>" : rs[0].isNull() ? "<null>" : rs[0].text();
    }

    // Runs on every view the factory makes, before it is shown.
    std::function<void(declaration::Frm938E&)> onCreate;
    bool enabledList = true;
};

}  // namespace frm938test
