// The payment data of page 3: how the declaration is paid and the bank's name.
#include <string>

#include "core/app_state.h"
#include "core/banco.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "printout/print_job.h"

namespace printout {

bool PrintJob::fCargaPago() {
    // Its own statement: gSQL keeps what the run put there last.
    std::string sql = bGl_recti ? "select * from HCAB" : "select * from CAB";
    sql += " where DOC_ID_D = ? and TIP_DOC_D=6 and PERIODO = ? and FORMULARIO = ?";
    db::Params valores{sRuc, sPeriodo, sFormulario};
    if (bGl_recti) {
        sql += " AND CORREL = ?";
        valores.emplace_back(sCORREL);
    }
    const db::Recordset rs = state_.gDB->query(sql, valores);
    if (!rs.eof()) {
        const db::Value& bank = rs["bcolibrad"];
        // A cash payment sets nothing: the values read before stay.
        if (!bank.isNull() && bank.text() != " ") {
            sCodBanco = bank.text();
            const db::Value& cheque = rs["nrocheque"];
            if (cheque.isNull()) throw vb::RuntimeError(94);
            sNroCheque = cheque.text();
        }
    }
    return sCodBanco != "";
}

std::string PrintJob::GetBanco(const std::string& pCodBanco) {
    return core::GetBanco(pCodBanco);
}

}  // namespace printout
