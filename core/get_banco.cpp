/*
 * Looks up a bank code in PARAM list 004 and returns part of its FUNCION column, trimmed.
 */
#include "core/get_banco.h"

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

std::string GetBanco(std::string_view pCodBanco) {
    AppState& g = app();
    g.gSQL = "SELECT * FROM PARAM WHERE Numero=? AND Argumento=?";
    db::Recordset rs = g.gDB->query(g.gSQL, {"004", pCodBanco});
    if (rs.eof()) return "";
    const db::Value& func = rs["FUNCION"];
    if (func.isNull()) throw vb::RuntimeError(94);
    // Mid is 1-based: a start of 38 and a length of 12 take characters 38 to 49, fewer if FUNCION
    // is shorter.
    return vb::Trim(vb::Mid(func.text(), 38, 12));
}

}  // namespace core
