/*
 * Builds the text items of combo boxes from table PARAM. There are two kinds: parameter lists
 * filtered by a wildcard key pattern, and the document types of list 044 with their length and
 * type codes. The Items functions query the table and format each row into a fixed-width line.
 * FillCombo clears a combo and adds the lines, optionally after a first item of 75 blanks, and the
 * LlenaCombo functions chain the two steps. Formatting uses gUtil and querying uses gDB, so both
 * must be set before any call.
 */
#include "core/param_combos.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/db/database.h"
#include "platform/forms/combo_box.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

// A key pattern with the database's wildcards ("*" any run, "?" one
// character) as a LIKE pattern whose other characters match themselves.
std::string LikePattern(std::string_view pattern) {
    // Escaping "%", "_" and "\\" with a backslash matches the ESCAPE '\\' of ItemsParam's query.
    // The pattern "A_*" becomes "A\_%" and matches only keys that start with "A_".
    std::string out;
    for (char c : pattern) {
        switch (c) {
        case '*': out += '%'; break;
        case '?': out += '_'; break;
        case '%': case '_': case '\\': out += '\\'; out += c; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

void FillCombo(forms::ComboBox& combo, const std::vector<std::string>& items, bool blank) {
    // Cleared first, so a refill never keeps items of an earlier fill.
    combo.clear();
    if (blank) combo.addItem(BlankItem());
    for (const std::string& item : items) combo.addItem(item);
}

std::string BlankItem() { return std::string(75, ' '); }

std::string ItemParam(std::string_view argument, std::string_view field) {
    std::string item = app().gUtil->AlineaIzquierda(argument, 12) + std::string(5, ' ');
    // Only the first 15 characters decide whether the field is blank, yet a kept field is appended
    // whole. A field of 15 blanks followed by "X" is dropped entirely.
    if (!vb::Trim(vb::Left(field, 15)).empty()) item += field;
    return item;
}

std::string DocTypeItem(std::string_view codigo, std::string_view docType,
                        std::string_view lenDoc, std::string_view dataType,
                        std::string_view lengthType) {
    return vb::Format(codigo, "00") + "  -  " + app().gUtil->AlineaIzquierda(docType, 60) +
           vb::Trim(lenDoc) + " " + vb::Trim(dataType) + " " + vb::Trim(lengthType);
}

std::vector<std::string> ItemsParam(std::string_view Numero, std::string_view pattern,
                                    int16_t length, int16_t start) {
    // start and length go to substr as a 1-based position and a character count. Rows sort on the
    // cut field rather than on the whole Funcion, with Argumento breaking ties.
    db::Recordset rs = app().gDB->query(
        "SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM"
        " WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'"
        " ORDER BY Func COLLATE SPANISH, Argumento",
        {static_cast<int>(start), static_cast<int>(length), Numero, LikePattern(pattern)});
    std::vector<std::string> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back(ItemParam(rs["Argumento"].text(), FieldText(rs["Func"])));
    return items;
}

std::vector<std::string> DocTypeItems(int16_t position, bool longNames) {
    // Short names are 11 characters from position 32, long names 30 characters from position 1.
    const std::string nameColumn = longNames ? "substr(Par1.Funcion, 1, 30)" : "substr(Par1.Funcion, 32, 11)";
    // The flag character at `position` must be exactly "1". Rows sort on the two characters at
    // 56-57 of Funcion, then on the key.
    db::Recordset rs = app().gDB->query(
        "SELECT trim(Par1.Argumento) AS Codigo, " + nameColumn + " AS TipoDoc,"
        " substr(Par1.Funcion, 46, 2) AS LenDoc, substr(Par1.Funcion, 128, 1) AS TipoDato,"
        " substr(Par1.Funcion, 130, 1) AS TipoLongitud"
        " FROM PARAM AS Par1"
        " WHERE Par1.Numero = ? AND substr(Par1.Funcion, ?, 1) = ?"
        " ORDER BY substr(Par1.Funcion, 56, 2), Par1.Argumento",
        {"044", static_cast<int>(position), "1"});
    std::vector<std::string> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back(DocTypeItem(vb::Format(rs["Codigo"].text(), "00"), FieldText(rs["TipoDoc"]),
                                    rs["LenDoc"].text(), rs["TipoDato"].text(),
                                    rs["TipoLongitud"].text()));
    return items;
}

void LlenaComboParam(forms::ComboBox& combo, std::string_view Numero, std::string_view pattern,
                     int16_t length, int16_t start, bool blank) {
    FillCombo(combo, ItemsParam(Numero, pattern, length, start), blank);
}

void LlenaComboTipoDoc(forms::ComboBox& combo, int16_t position, bool blank) {
    // The short names, 11 characters each.
    FillCombo(combo, DocTypeItems(position, false), blank);
}

void LlenaComboTipoDocLargo(forms::ComboBox& combo, int16_t position, bool blank) {
    // The long names, 30 characters each, padded to 60 like the short ones.
    FillCombo(combo, DocTypeItems(position, true), blank);
}

}  // namespace core
