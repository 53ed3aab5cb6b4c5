#include "core/parametros.h"

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "platform/db/database.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

// One location level: the row of `lista` keyed by the first `digitos`
// characters of the code (the whole code for districts), Funcion cut to
// `ancho` characters and trimmed.
std::string NombreUbigeo(std::string_view lista, std::string_view clave, std::size_t ancho) {
    db::Recordset rs = app().gDB->query(
        "SELECT * FROM PARAM WHERE Numero = ? AND Argumento = ?", {lista, clave});
    if (rs.bof() && rs.eof()) return "";
    return vb::Trim(vb::Mid(CampoTexto(rs["Funcion"]), 1, ancho));
}

}  // namespace

std::string ParamFuncion030(std::string_view codigo) {
    return NombreUbigeo("030", vb::Left(codigo, 2), 25);
}

std::string ParamFuncion031(std::string_view codigo) {
    return NombreUbigeo("031", vb::Left(codigo, 4), 30);
}

std::string ParamFuncion001(std::string_view codigo) {
    return NombreUbigeo("001", codigo, 30);
}

std::string ParamFuncion(std::string_view Numero, std::string_view Argumento,
                         int16_t longitud, int16_t inicio) {
    db::Recordset rs = app().gDB->query(
        "SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM"
        " WHERE Numero = ? AND Argumento = ?",
        {static_cast<int>(inicio), static_cast<int>(longitud), Numero, Argumento});
    if (rs.eof()) return "";
    return CampoTexto(rs["func"]);
}

}  // namespace core
