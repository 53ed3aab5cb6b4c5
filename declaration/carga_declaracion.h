#pragma once
#include <span>
#include <string>
#include <string_view>

namespace db { class Recordset; }
namespace declaration {

class Frm938Controls;
struct GeneralBox;

// The sent-declaration view's difference from the declaration form's
// general boxes: box 806 into TxtNumOrdenE(1).
std::span<const GeneralBox> differencesView();

// pCargaCasilla: one stored value into its control, by the box's kind in
// the catalogue. `variantRows` are the rows a variant of the form (the
// sent-declaration view) adds; a box of no general row goes to its element
// of TxtValor, and a box without one (or of the partners panel) is ignored.
void pCargaCasilla(Frm938Controls& f, std::string_view boxNumber, const std::string& value,
                   std::span<const GeneralBox> variantRows = {});

// Every row of a box-row result (Casilla, i_valor) through pCargaCasilla:
// the box text trimmed, the value trimmed but for the partner-name boxes
// 510-519. True when there was a row.
bool loadBoxRows(Frm938Controls& f, const db::Recordset& rows,
                         std::span<const GeneralBox> variantRows = {});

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
