#pragma once
#include <string>
#include <string_view>

namespace db { class Recordset; }
namespace declaration {

class Frm938Controls;

// pCargaCasilla: one stored value into its control, by the box's row in
// the box table: the form's own control for a box outside the array (the
// sent-declaration view adds box 806, TxtNumOrdenE(1)), else its element of
// TxtValor; a box without a row (or of the partners panel) is ignored.
void pCargaCasilla(Frm938Controls& f, std::string_view boxNumber, const std::string& value);

// Every row of a box-row result (Casilla, i_valor) through pCargaCasilla:
// the box text trimmed, the value trimmed but for the partner-name boxes
// 510-519. True when there was a row.
bool loadBoxRows(Frm938Controls& f, const db::Recordset& rows);

// The box rows of a declaration key in ascending box order, so that a
// partner name's first half always comes before its second.
inline constexpr std::string_view kBoxOrder = " ORDER BY VAL(Casilla), Casilla";

// Writing the 199 boxes of the box list empty (a declaration without rows).
void blankBoxes(Frm938Controls& f);

// pCargaDeclaracion of the declaration form: its DET rows (key sRuc) and
// the CAB payment data (key TxtNumRuc). True when a DET row was found.
bool pCargaDeclaracion(Frm938Controls& f);

// The sent-declaration view's load: the HDET rows and the HCAB payment
// data of the sending (trimmed TxtNumRuc and gCorrel), the payment control
// left showing its data without taking changes. True when an HDET row was
// found.
bool pCargaDeclaracionEnviada(Frm938Controls& f);

}  // namespace declaration
