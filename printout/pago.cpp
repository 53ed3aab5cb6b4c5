// The payment data of page 3: how the declaration is paid and the bank's name.
#include <string>

#include "core/app_state.h"
#include "core/banco.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "printout/frm_v_previa.h"

namespace printout {

bool frmVPrevia::fCargaPago() {
    // Its own statement: gSQL keeps what the run put there last.
    const auto key = core::DeclarationKey::of(sRuc, sPeriodo, sFormulario, core::RucText::AsHeld)
                         .sendingIf(bGl_recti, sCORREL);
    const std::string sql = (bGl_recti ? "select * from HCAB" : "select * from CAB") + key.where();
    const db::Recordset rs = state_.gDB->query(sql, key.values());
    if (!rs.eof()) {
        const db::Value& banco = rs["bcolibrad"];
        // A cash payment sets nothing: the values read before stay.
        if (!banco.isNull() && banco.text() != " ") {
            sCodBanco = banco.text();
            const db::Value& cheque = rs["nrocheque"];
            if (cheque.isNull()) throw vb::RuntimeError(94);
            sNroCheque = cheque.text();
        }
    }
    return sCodBanco != "";
}

std::string frmVPrevia::GetBanco(const std::string& pCodBanco) {
    return core::GetBanco(pCodBanco);
}

}  // namespace printout
