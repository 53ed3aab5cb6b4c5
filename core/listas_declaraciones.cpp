/*
 * Builds the list queries and deletes declarations. Each query joins a declaration table with CONT
 * on DOC_ID_D, both sides with TIP_DOC_D 6, and filters on gPeriodo, gFormulario and gUsuario, in
 * that placeholder order. The registered list reads CAB, the sent list reads HCAB, and the print
 * list reads either one depending on bEstadoContri. Every statement is left in gSQL. Deletions run
 * through one transaction per declaration.
 */
#include "core/listas_declaraciones.h"

#include <array>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace core {

namespace {

// The position of each column matters to code that reads a row by index: CORREL is the eighth
// column (index 7).
constexpr const char* kColumnasEnviadas =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV,"
    " A.CONTROL, A.CORREL FROM HCAB AS A, CONT AS B";
constexpr const char* kColumnasRegistradas =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO FROM CAB AS A, CONT AS B";
constexpr const char* kColumnasImprimirRegistradas =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO FROM CAB AS A, CONT AS B";

// The join with the user's taxpayers and the period and form filter.
ConsultaSql conFiltro(const std::string& columnas, const char* orden) {
    AppState& s = app();
    // gSQL keeps the built text. The values travel as parameters in the order of the three
    // placeholders.
    s.gSQL = columnas +
             " WHERE A.DOC_ID_D=B.DOC_ID_D AND A.TIP_DOC_D=6 AND B.TIP_DOC_D=6 AND"
             " A.PERIODO=? AND A.FORMULARIO=? AND B.USUARIO=?" +
             orden;
    // The three values are read from the state when the query is built, not when it runs.
    return {s.gSQL, {s.gPeriodo, s.gFormulario, s.gUsuario}};
}

// Deletes the key's rows of each table in order, in one transaction.
template <std::size_t N>
void eliminar(const std::array<const char*, N>& tablas, const std::string& condicion,
              const db::Params& params) {
    AppState& s = app();
    // The commit comes only after every DELETE in the loop; an exception from execute leaves
    // before it.
    db::Transaction tx(*s.gDB);
    for (const char* tabla : tablas) {
        s.gSQL = std::string("DELETE FROM ") + tabla + condicion;
        s.gDB->execute(s.gSQL, params);
    }
    tx.commit();
}

}  // namespace

ConsultaSql SqlDeclaracionesRegistradas() {
    return conFiltro(kColumnasRegistradas, " ORDER BY A.DOC_ID_D ASC");
}

ConsultaSql SqlDeclaracionesEnviadas() {
    return conFiltro(kColumnasEnviadas, " ORDER BY A.DOC_ID_D ASC, A.CORREL ASC");
}

ConsultaSql SqlDeclaracionesImprimir(bool bEstadoContri) {
    // Sent declarations print from the same query as the sent list, ordered by RUC and then
    // CORREL.
    if (bEstadoContri) return SqlDeclaracionesEnviadas();
    return conFiltro(kColumnasImprimirRegistradas, " ORDER BY A.DOC_ID_D ASC");
}

void EliminarDeclaracion(const std::string& ruc) {
    const AppState& s = app();
    // The tables are emptied in this order, with CAB, the header, last.
    static constexpr std::array<const char*, 5> kTablas{"F938PTCEA", "F938NODOMIC", "ACTA",
                                                        "DET", "CAB"};
    const DeclarationKey key = DeclarationKey::current(s, ruc, RucText::AsHeld);
    eliminar(kTablas, key.where(), key.values());
}

void EliminarDeclaracionEnviada(const std::string& ruc, const std::string& correl) {
    const AppState& s = app();
    static constexpr std::array<const char*, 3> kTablas{"HACTA", "HDET", "HCAB"};
    // The key is narrowed to the one sending with this CORREL, so other sendings of the same RUC
    // remain.
    const DeclarationKey key = DeclarationKey::current(s, ruc, RucText::AsHeld).sending(correl);
    eliminar(kTablas, key.where(), key.values());
}

}  // namespace core
