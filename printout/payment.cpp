// The payment data of page 3: how the declaration is paid and the bank's name.
#include <string>

#include "core/get_banco.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "printout/print_job.h"

namespace printout {

bool PrintJob::fCargaPago() {
    // Its own statement: gSQL keeps what the run put there last.
    const auto key = core::DeclarationKey::of(sRuc, sPeriodo, sFormulario, core::RucText::AsHeld)
                         .sendingIf(bGl_recti, sCORREL);
    const std::string sql = (bGl_recti ? "select * from HCAB" : "select * from CAB") + key.where();
    const db::Recordset rs = queries_.queryOwn(sql, key.values());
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
