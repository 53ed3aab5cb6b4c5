// The demo's two sendings: typed and stored through the declaration form,
// then moved into the history tables as the suite moves a declaration it
// has sent.
#include <optional>
#include <string>
#include <vector>

#include "apps/velmora-demo/demo_declaration.h"
#include "apps/velmora-demo/typed_declaration.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/strings.h"
#include "suite/demo_data.h"
#include "suite/ruc.h"

namespace velmora_demo {

namespace {

struct Sending {
    const char* correl;
    bool rectifies;
    const char* revenue;  // box 461; the rest as the registered declaration
    std::optional<DeclarationPlan::Cheque> cheque;
    double norden;  // 0: none registered yet (Null)
    const char* control;
};

// The original paid in cash, its order number registered; a rectification
// with more sales paid by cheque, waiting for its order number.
const Sending kSendings[] = {
    {"1", false, "3850000", std::nullopt, 1000234517.0, "7304519"},
    {"2", true, "3852000", DeclarationPlan::Cheque{"02", "00418832"}, 0.0, "7311842"},
};

// Payments on account of box 128: 1,000 a month, 1,500 each third month.
std::vector<const char*> monthlyPayments() {
    std::vector<const char*> paid;
    for (int m = 1; m <= 12; ++m) paid.push_back(m % 3 == 0 ? "1500" : "1000");
    return paid;
}

std::string firstTaxpayerRuc() {
    const std::string ten = suite::demo::kTaxpayers.front().ruc10;
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

// "dd/mm/yyyy" of the header as the ISO date of the sending.
std::string isoDate(const std::string& ddmmyyyy) {
    return vb::Mid(ddmmyyyy, 7, 4) + "-" + vb::Mid(ddmmyyyy, 4, 2) + "-" + vb::Left(ddmmyyyy, 2);
}

// The stored declaration becomes sending `e`: its header, boxes and
// monthly payments copied with the sending's CORREL, and the registered
// rows gone, in one transaction.
void send(db::Database& db, const core::DeclarationKey& key, const Sending& e) {
    db::Transaction tx(db);
    const std::string where = key.where();
    db::Params bound = key.values();
    db::Recordset cab = db.query("SELECT fec_pro, estado FROM CAB" + where, bound);
    const std::string sentOn = isoDate(vb::Trim(cab["fec_pro"].text()));
    const db::Value estado = cab["estado"];

    db::Params header = {e.correl, e.norden == 0 ? db::Value() : db::Value(e.norden), sentOn, e.control};
    header.insert(header.end(), bound.begin(), bound.end());
    db.execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, fec_pro, bcolibrad, "
               "nrocheque, cheque, efectivo, estado, rectifica, norden, FEC_ENV, CONTROL, cNumero) "
               "SELECT doc_id_d, Tip_doc_d, periodo, Formulario, ?, fec_pro, bcolibrad, nrocheque, cheque, "
               "efectivo, estado, rectifica, ?, ?, ?, cNumero FROM CAB" + where,
               header);
    db::Params boxes = {e.correl, estado};
    boxes.insert(boxes.end(), bound.begin(), bound.end());
    db.execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, i_valor, "
               "idcasilla, estado, cNumero) "
               "SELECT Tip_doc_d, doc_id_d, periodo, Formulario, ?, Casilla, i_valor, idcasilla, ?, cNumero "
               "FROM DET" + where,
               boxes);
    db::Params months = {e.correl};
    months.insert(months.end(), bound.begin(), bound.end());
    db.execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, saluti, "
               "compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) "
               "SELECT doc_id_d, Tip_doc_d, periodo, Formulario, ?, per_pag, saluti, compen, otrcre, "
               "pago_r, tipo_asist, FACTOR, cNumero FROM ACTA" + where,
               months);
    for (const char* table : {"CAB", "DET", "ACTA"})
        db.execute(std::string("DELETE FROM ") + table + where, bound);
    tx.commit();
}

}  // namespace

void writeDemoSendings(core::AppState& s, forms::Platform& p) {
    const std::string ruc = firstTaxpayerRuc();
    for (const Sending& e : kSendings) {
        DeclarationPlan plan;
        plan.ruc = ruc;
        plan.rectifies = e.rectifies;
        plan.amounts = demoAmounts();
        for (TypedAmount& a : plan.amounts)
            if (a.boxNumber == 461) a.historical = e.revenue;
        plan.monthlyPayments = monthlyPayments();
        plan.legalRepresentative = true;
        plan.cheque = e.cheque;
        TypeAndStore(s, p, plan);
        send(*s.gDB, core::DeclarationKey::of(ruc, s.gPeriodo, s.gFormulario), e);
    }
}

void writeDemoSendings(const suite::SuiteDemo& suite) {
    asDemoProgram(suite, [](core::AppState& s, forms::Platform& p) { writeDemoSendings(s, p); });
}

}  // namespace velmora_demo
