/*
 * Looks up gUsuario in CLAVES and returns its Tipo field as text; a user with no row counts as
 * type "1".
 */
#include "core/tipo_usuario.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/db/database.h"

namespace core {

std::string TipoUsuario() {
    AppState& s = app();
    db::Recordset rs = s.gDB->query("SELECT * FROM CLAVES WHERE Usuario = ?", {s.gUsuario});
    if (rs.eof()) return "1";
    return FieldText(rs["Tipo"]);
}

}  // namespace core
