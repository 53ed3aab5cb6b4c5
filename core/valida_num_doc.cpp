/*
 * Checks document numbers against their type's row in PARAM list 044, and builds the query for the
 * taxpayers a user may see. Both read fixed-position fields from the row's Funcion text: the
 * allowed length at 46 (two characters), the exact-length flag at 130 and the extended-check flag
 * at 128.
 */
#include "core/valida_num_doc.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "core/tipo_usuario.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

// The RUC row used when list 044 has none: long name, short name "RUC",
// length 11, sort order 01, flags at 52 and 82, data type 5, length rule 0.
constexpr std::string_view kRucFunction =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0";

double FieldNumber(std::string_view func, std::size_t start, std::size_t length) {
    return vb::Val(vb::Mid(func, start, length));
}

}  // namespace

bool ValidaNumDoc(std::string_view typeCode, std::string_view docNumber) {
    if (vb::Trim(typeCode).empty() || vb::Trim(docNumber).empty()) return false;

    AppState& s = app();
    // The type code is normalised through its number, so " 06" and "6" both look up argument "6".
    const std::string typeKey = vb::Trim(vb::Str(vb::Val(typeCode)));
    db::Recordset rs = s.gDB->query(
        "SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {"044", typeKey});
    if (rs.eof()) return false;
    const std::string func = FieldText(rs["Funcion"]);

    bool valid = true;
    const double length = static_cast<double>(vb::Len(vb::Trim(docNumber)));
    const double lenDoc = FieldNumber(func, 46, 2);
    // Example: with 11 at 46 and 0 at 130, a 9-character number passes and a 12-character one
    // fails; with 1 at 130, only exactly 11 characters pass.
    if (FieldNumber(func, 130, 1) == 0) {
        if (length > lenDoc) valid = false;
    } else if (length != lenDoc) {
        valid = false;
    }

    // The component gets the untrimmed number, so its check sees any surrounding spaces that the
    // length rule ignored.
    const bool accepted = FieldNumber(func, 128, 1) != 0
                              ? s.gUtil->ValidaDocumentoExt(docNumber, 0, 0, 0)
                              : s.gUtil->ValidaDocumento(docNumber, 0, 0);
    if (!accepted) valid = false;
    return valid;
}

SqlQuery SqlContribuyentes(std::string_view) {
    AppState& s = app();
    // The built-in RUC row is used when list 044 has no argument 6, so the length rule below can
    // still be read.
    std::string func(kRucFunction);
    {
        db::Recordset rs =
            s.gDB->query("SELECT * FROM PARAM WHERE Numero = ? AND Argumento = ?", {"044", "6"});
        if (!rs.eof()) func = FieldText(rs["Funcion"]);
    }

    SqlQuery c;
    std::string condition = " WHERE Tip_doc_d=6 ";
    // Only an 11-character exact-length rule adds the SQL length filter; any other rule lets every
    // CONT row with document type 6 through.
    if (FieldNumber(func, 46, 2) == 11 && FieldNumber(func, 130, 1) == 1)
        condition += " AND length(trim(Doc_id_d))=11 ";
    // A restricted user's name is the one bound value; a type "0" query binds nothing.
    if (TipoUsuario() != "0") {
        condition += " AND Usuario = ? Order by Tip_doc_d, doc_id_d ";
        c.params.push_back(s.gUsuario);
    } else {
        condition += " ORDER BY Tip_doc_d, doc_id_d ";
    }
    c.sql = " SELECT * FROM CONT " + condition;
    return c;
}

}  // namespace core
