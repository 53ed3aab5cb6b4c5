/*
 * Holds the SQL of the declaration lists and their deletions. withFilter joins the header table
 * with CONT on the RUC, limits both to document type 6, and binds the period, form and user from
 * AppState. deleteFrom runs one DELETE per table inside a single db::Transaction, reusing one key
 * condition and its values for every table. Each statement's text is also left in gSQL.
 */
#include "core/declaration_lists.h"

#include <array>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace core {

namespace {

constexpr const char* kSentColumns =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV,"
    " A.CONTROL, A.CORREL FROM HCAB AS A, CONT AS B";
constexpr const char* kRegisteredColumns =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO FROM CAB AS A, CONT AS B";
constexpr const char* kPrintRegisteredColumns =
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO FROM CAB AS A, CONT AS B";

// The join with the user's taxpayers and the period and form filter.
SqlQuery withFilter(const std::string& columnList, const char* orderBy) {
    AppState& s = app();
    s.gSQL = columnList +
             " WHERE A.DOC_ID_D=B.DOC_ID_D AND A.TIP_DOC_D=6 AND B.TIP_DOC_D=6 AND"
             " A.PERIODO=? AND A.FORMULARIO=? AND B.USUARIO=?" +
             orderBy;
    // The values follow the markers' order: period, form, user.
    return {s.gSQL, {s.gPeriodo, s.gFormulario, s.gUsuario}};
}

// Deletes the key's rows of each table in order, in one transaction.
template <std::size_t N>
void deleteFrom(const std::array<const char*, N>& tables, const std::string& condition,
              const db::Params& params) {
    AppState& s = app();
    db::Transaction tx(*s.gDB);
    for (const char* table : tables) {
        // When the loop ends, gSQL holds the last table's DELETE.
        s.gSQL = std::string("DELETE FROM ") + table + condition;
        s.gDB->execute(s.gSQL, params);
    }
    // This is reached only when every DELETE has returned; a throw skips the commit.
    tx.commit();
}

}  // namespace

SqlQuery SqlRegisteredDeclarations() {
    return withFilter(kRegisteredColumns, " ORDER BY A.DOC_ID_D ASC");
}

SqlQuery SqlSentDeclarations() {
    return withFilter(kSentColumns, " ORDER BY A.DOC_ID_D ASC, A.CORREL ASC");
}

SqlQuery SqlDeclarationsToPrint(bool bEstadoContri) {
    if (bEstadoContri) return SqlSentDeclarations();
    return withFilter(kPrintRegisteredColumns, " ORDER BY A.DOC_ID_D ASC");
}

void DeleteDeclaration(const std::string& ruc) {
    const AppState& s = app();
    static constexpr std::array<const char*, 5> kTables{"F938PTCEA", "F938NODOMIC", "ACTA",
                                                        "DET", "CAB"};
    // With AsHeld the RUC is bound exactly as the list row holds it, padding included, so only
    // rows stored with that same text are deleted.
    const DeclarationKey key = DeclarationKey::current(s, ruc, RucText::AsHeld);
    deleteFrom(kTables, key.where(), key.values());
}

void DeleteSentDeclaration(const std::string& ruc, const std::string& correl) {
    const AppState& s = app();
    static constexpr std::array<const char*, 3> kTables{"HACTA", "HDET", "HCAB"};
    // This is the same key plus the CORREL, so only that sending's rows match in the history
    // tables.
    const DeclarationKey key = DeclarationKey::current(s, ruc, RucText::AsHeld).sending(correl);
    deleteFrom(kTables, key.where(), key.values());
}

}  // namespace core
