/*
 * Builds and runs the lookups the receipt reads: the declaration header from CAB, a document
 * type's short name from PARAM list 044 and a taxpayer's name from CONT. Each query first stores
 * its statement in the shared gSQL and then runs it on gDB, so afterwards gSQL holds the last
 * statement run. HeaderQueryText and HeaderQuery both go through PeriodQuery, so they select the
 * same period.
 */
#include "receipt/queries.h"

#include <cmath>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace receipt {

namespace {

// A Null column read into text is the language's "invalid use of Null".
std::string TextNotNull(const db::Value& column) {
    if (column.isNull()) throw vb::RuntimeError(94);
    return column.text();
}

// The document type as the query compares it: the number the text spells,
// not rounded.
db::Value DocTypeNumber(std::string_view pTipoDoc) {
    double docType = vb::Val(pTipoDoc);
    // Whole numbers below 9e15 in size are bound as int64, so "6" compares as the integer 6.
    // Fractions such as "6.5", and larger magnitudes, stay a double.
    if (std::floor(docType) == docType && std::fabs(docType) < 9e15) {
        return db::Value(static_cast<int64_t>(docType));
    }
    return db::Value(docType);
}

}  // namespace

std::string PeriodQuery(std::string_view pPeriodo) {
    // Example: "200000" gives "2000", while "200012" stays "200012".
    if (vb::Right(pPeriodo, 2) == "00") return vb::Left(pPeriodo, 4);
    return std::string(pPeriodo);
}

std::string HeaderQueryText(std::string_view pTipoDoc, std::string_view pNumDoc,
                             std::string_view pFormulario, std::string_view pPeriodo) {
    // Here the values are written into the text itself. The type goes through Val and then Str,
    // the number is trimmed and the form is written as given.
    return "SELECT * FROM CAB WHERE Tip_doc_d=" + vb::Str(vb::Val(pTipoDoc)) + " AND Doc_id_d='" +
           vb::Trim(pNumDoc) + "' " + " AND PERIODO='" + PeriodQuery(pPeriodo) +
           "' AND Formulario='" + std::string(pFormulario) + "'";
}

db::Recordset HeaderQuery(std::string_view pTipoDoc, std::string_view pNumDoc,
                          std::string_view pFormulario, std::string_view pPeriodo) {
    core::AppState& g = core::app();
    const core::DeclarationKey key =
        core::DeclarationKey::of(pNumDoc, PeriodQuery(pPeriodo), std::string(pFormulario))
            .withDocumentType(DocTypeNumber(pTipoDoc));
    // gSQL keeps only the placeholders; the values travel apart from it through key.values().
    g.gSQL = "SELECT * FROM CAB" + key.where();
    return g.gDB->query(g.gSQL, key.values());
}

std::string DescTipoDoc(int16_t iTipoDoc) {
    core::AppState& g = core::app();
    std::string result = "RUC";
    g.gSQL = "SELECT * FROM PARAM WHERE Numero=? AND Argumento=?";
    // Both arguments bind as text: the list number and the type's decimal digits, so type 6 binds
    // as "6".
    db::Recordset rs = g.gDB->query(g.gSQL, {"044", std::to_string(iTipoDoc)});
    // Takes characters 32 to 43 of Funcion, trimmed. A row found with a Null Funcion throws rather
    // than falling back to "RUC".
    if (!rs.eof()) result = vb::Trim(vb::Mid(TextNotNull(rs["Funcion"]), 32, 12));
    return result;
}

std::string NombreContribuyente(int16_t iTipoDoc, std::string_view pNumDoc) {
    core::AppState& g = core::app();
    std::string result;
    g.gSQL = "SELECT * FROM CONT WHERE Tip_doc_d=? AND Doc_id_d=?";
    // The type binds as an int and the number is trimmed, so padding in pNumDoc does not miss the
    // row.
    db::Recordset rs = g.gDB->query(g.gSQL, {static_cast<int>(iTipoDoc), vb::Trim(pNumDoc)});
    if (!rs.eof()) result = vb::Trim(TextNotNull(rs["Nombre"]));
    return result;
}

}  // namespace receipt
