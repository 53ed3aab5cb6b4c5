#include "core/param_funcion.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/db/database.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

// One location level: the row of PARAM table `table` keyed by `key`, the
// code's first characters (the whole code for districts), Funcion cut to
// `width` characters and trimmed.
std::string UbigeoName(std::string_view table, std::string_view key, std::size_t width) {
    db::Recordset rs = app().gDB->query(
        "SELECT * FROM PARAM WHERE Numero = ? AND Argumento = ?", {table, key});
    if (rs.bof() && rs.eof()) return "";
    return vb::Trim(vb::Mid(FieldText(rs["Funcion"]), 1, width));
}

}  // namespace

std::string ParamFuncion030(std::string_view codigo) {
    return UbigeoName("030", vb::Left(codigo, 2), 25);
}

std::string ParamFuncion031(std::string_view codigo) {
    return UbigeoName("031", vb::Left(codigo, 4), 30);
}

std::string ParamFuncion001(std::string_view codigo) {
    return UbigeoName("001", codigo, 30);
}

std::string ParamFuncion(std::string_view Numero, std::string_view Argumento,
                         int16_t length, int16_t start) {
    db::Recordset rs = app().gDB->query(
        "SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM"
        " WHERE Numero = ? AND Argumento = ?",
        {static_cast<int>(start), static_cast<int>(length), Numero, Argumento});
    if (rs.eof()) return "";
    return FieldText(rs["func"]);
}

}  // namespace core
