/*
 * Fills combo boxes with fixed-width text items built from the PARAM table. ItemsParam and
 * ItemsTipoDoc query the database and format each row with ItemParam or ItemTipoDoc. The Llena
 * functions clear the combo and add those items, after a 75-blank item when asked. Padding goes
 * through gUtil->AlineaIzquierda, so both gUtil and gDB must be set before any list is built.
 */
#include "core/combos_param.h"

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "platform/db/database.h"
#include "platform/forms/combo_box.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

// A key pattern with the database's wildcards ("*" any run, "?" one
// character) as a LIKE pattern whose other characters match themselves.
std::string PatronLike(std::string_view patron) {
    std::string out;
    for (char c : patron) {
        switch (c) {
        case '*': out += '%'; break;
        case '?': out += '_'; break;
        case '%': case '_': case '\\': out += '\\'; out += c; break;
        default: out += c;
        }
    }
    return out;
}

void Llenar(forms::ComboBox& combo, const std::vector<std::string>& items, bool blanco) {
    // Clearing first makes a refill replace the old items instead of appending to them.
    combo.clear();
    if (blanco) combo.addItem(ItemBlanco());
    for (const std::string& item : items) combo.addItem(item);
}

}  // namespace

std::string ItemBlanco() { return std::string(75, ' '); }

std::string ItemParam(std::string_view argumento, std::string_view campo) {
    std::string item = app().gUtil->AlineaIzquierda(argumento, 12) + std::string(5, ' ');
    // Only the first 15 characters decide whether the field counts as blank, but when it does not,
    // the whole field is appended.
    if (!vb::Trim(vb::Left(campo, 15)).empty()) item += campo;
    return item;
}

std::string ItemTipoDoc(std::string_view codigo, std::string_view tipoDoc,
                        std::string_view lenDoc, std::string_view tipoDato,
                        std::string_view tipoLongitud) {
    // The "00" format pads a one-digit code to two digits, which keeps the name starting at a
    // fixed column.
    return vb::Format(codigo, "00") + "  -  " + app().gUtil->AlineaIzquierda(tipoDoc, 60) +
           vb::Trim(lenDoc) + " " + vb::Trim(tipoDato) + " " + vb::Trim(tipoLongitud);
}

std::vector<std::string> ItemsParam(std::string_view Numero, std::string_view patron,
                                    int16_t longitud, int16_t inicio) {
    // Parameters bind in placeholder order: start and length for substr, then list number and LIKE
    // pattern. Rows sort by field text under SPANISH collation, with the key breaking ties.
    db::Recordset rs = app().gDB->query(
        "SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM"
        " WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'"
        " ORDER BY Func COLLATE SPANISH, Argumento",
        {static_cast<int>(inicio), static_cast<int>(longitud), Numero, PatronLike(patron)});
    std::vector<std::string> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back(ItemParam(rs["Argumento"].text(), CampoTexto(rs["Func"])));
    return items;
}

std::vector<std::string> ItemsTipoDoc(int16_t posicion, bool largo) {
    // Short names take 11 characters from position 32 of Funcion, and long names take 30 from
    // position 1.
    const std::string nombre = largo ? "substr(Par1.Funcion, 1, 30)" : "substr(Par1.Funcion, 32, 11)";
    // Only list "044" rows with "1" at position posicion of Funcion are returned. They are ordered
    // by the two characters at position 56, then by key.
    db::Recordset rs = app().gDB->query(
        "SELECT trim(Par1.Argumento) AS Codigo, " + nombre + " AS TipoDoc,"
        " substr(Par1.Funcion, 46, 2) AS LenDoc, substr(Par1.Funcion, 128, 1) AS TipoDato,"
        " substr(Par1.Funcion, 130, 1) AS TipoLongitud"
        " FROM PARAM AS Par1"
        " WHERE Par1.Numero = ? AND substr(Par1.Funcion, ?, 1) = ?"
        " ORDER BY substr(Par1.Funcion, 56, 2), Par1.Argumento",
        {"044", static_cast<int>(posicion), "1"});
    std::vector<std::string> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back(ItemTipoDoc(vb::Format(rs["Codigo"].text(), "00"), CampoTexto(rs["TipoDoc"]),
                                    rs["LenDoc"].text(), rs["TipoDato"].text(),
                                    rs["TipoLongitud"].text()));
    return items;
}

void LlenaComboParam(forms::ComboBox& combo, std::string_view Numero, std::string_view patron,
                     int16_t longitud, int16_t inicio, bool blanco) {
    Llenar(combo, ItemsParam(Numero, patron, longitud, inicio), blanco);
}

void LlenaComboTipoDoc(forms::ComboBox& combo, int16_t posicion, bool blanco) {
    Llenar(combo, ItemsTipoDoc(posicion, false), blanco);
}

void LlenaComboTipoDocLargo(forms::ComboBox& combo, int16_t posicion, bool blanco) {
    Llenar(combo, ItemsTipoDoc(posicion, true), blanco);
}

}  // namespace core
