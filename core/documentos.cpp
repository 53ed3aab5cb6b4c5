/*
 * Reads the document-type rows of PARAM list 044 and checks values against fixed character
 * positions of their Funcion text. ValidaNumDoc tests a number's length against its type's row,
 * then passes the number to the suite's utilities. SqlContribuyentes builds the CONT selection of
 * RUC taxpayers, optionally limited to eleven-character RUCs and to the current user.
 */
#include "core/documentos.h"

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "core/tipo_usuario.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

// The RUC row used when list 044 has none: long name, short name "RUC",
// length 11, sort order 01, flags at 52 and 82, data type 5, length rule 0.
constexpr std::string_view kFuncionRuc =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0";

double CampoNumero(std::string_view funcion, std::size_t inicio, std::size_t largo) {
    // Mid counts from 1, and Val reads the leading number, giving 0 when there are no digits.
    return vb::Val(vb::Mid(funcion, inicio, largo));
}

}  // namespace

bool ValidaNumDoc(std::string_view tipo, std::string_view numero) {
    if (vb::Trim(tipo).empty() || vb::Trim(numero).empty()) return false;

    AppState& s = app();
    // Val, Str and Trim reduce the type to its bare number text; for example, "06" becomes "6".
    const std::string clave = vb::Trim(vb::Str(vb::Val(tipo)));
    db::Recordset rs = s.gDB->query(
        "SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {"044", clave});
    if (rs.eof()) return false;
    const std::string funcion = CampoTexto(rs["Funcion"]);

    bool valido = true;
    const double largo = static_cast<double>(vb::Len(vb::Trim(numero)));
    const double lenDoc = CampoNumero(funcion, 46, 2);
    // A zero flag at position 130 makes the stored length a maximum; any other value requires
    // exactly that length. For example, with 11 only eleven characters pass.
    if (CampoNumero(funcion, 130, 1) == 0) {
        if (largo > lenDoc) valido = false;
    } else if (largo != lenDoc) {
        valido = false;
    }

    // The utility check runs even after a failed length test, and it can only turn valido false.
    const bool aceptado = CampoNumero(funcion, 128, 1) != 0
                              ? s.gUtil->ValidaDocumentoExt(numero, 0, 0, 0)
                              : s.gUtil->ValidaDocumento(numero, 0, 0);
    if (!aceptado) valido = false;
    return valido;
}

ConsultaSql SqlContribuyentes(std::string_view) {
    AppState& s = app();
    std::string funcion(kFuncionRuc);
    {
        db::Recordset rs =
            s.gDB->query("SELECT * FROM PARAM WHERE Numero = ? AND Argumento = ?", {"044", "6"});
        // When type 6 has no row, the built-in RUC text is used instead.
        if (!rs.eof()) funcion = CampoTexto(rs["Funcion"]);
    }

    ConsultaSql c;
    std::string condicion = " WHERE Tip_doc_d=6 ";
    if (CampoNumero(funcion, 46, 2) == 11 && CampoNumero(funcion, 130, 1) == 1)
        condicion += " AND length(trim(Doc_id_d))=11 ";
    // Only user type "0" sees every taxpayer; any other type binds gUsuario.
    if (TipoUsuario() != "0") {
        condicion += " AND Usuario = ? Order by Tip_doc_d, doc_id_d ";
        c.params.push_back(s.gUsuario);
    } else {
        condicion += " ORDER BY Tip_doc_d, doc_id_d ";
    }
    c.sql = " SELECT * FROM CONT " + condicion;
    return c;
}

}  // namespace core
