#include "declaration/exit_declaration.h"

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "declaration/save_declaration.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace declaration {

bool discardAssistantHeader(db::Database& db, const core::DeclarationKey& key) {
    const std::string where = key.where();
    const db::Params values = key.values();
    db::Transaction tx(db);
    const db::Recordset cab = db.query("SELECT cNumero FROM CAB" + where, values);
    // A Null control number is not the assistant's mark.
    if (cab.empty() || cab[0].isNull() || cab[0].text() != "0") return false;
    for (const char* table : {"CAB", "DET", "ACTA"})
        db.execute(std::string("DELETE FROM ") + table + where, values);
    tx.commit();
    return true;
}

void exitDeclaration(Frm938& f) {
    core::AppState& s = f.state();
    forms::Platform& p = f.platform();
    s.gEstadoProceso = 3;
    if (f.AlgunCambio &&
        p.msgBox("¿La declaración ha sido modificada, desea guardar los cambios?",
                 forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton1,
                 f.caption()) == forms::vbYes) {
        // A save that did not store keeps the form open with its message.
        if (!f.save()) return;
        s.gUbigeo.clear();
        f.unload();
        return;
    }
    // Once this form has stored the declaration, its header is no
    // assistant's, whatever an assistant wrote into it since.
    if (!f.savedDeclaration) {
        try {
            const auto key = core::DeclarationKey::current(s, vb::Left(f.CmbRuc.text(), 11));
            discardAssistantHeader(*s.gDB, key);
        } catch (const vb::RuntimeError& e) {
            p.msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                     forms::vbOKOnly + forms::vbCritical, f.caption());
            return;
        }
    }
    core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    s.gUbigeo.clear();
    f.unload();
}

}  // namespace declaration
