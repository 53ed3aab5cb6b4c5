#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace db { class Recordset; }
namespace forms { class MaskedEdit; class TextBox; }

namespace declaration {

class Frm938Controls;

// How a stored box value is shown when it is loaded into its control.
enum class ReglaCarga {
    Omitir,           // the row has no control on the form
    TalCual,          // the value as stored
    Deduccion,        // absolute value, "(###,###,###,##0)"
    ConSigno,         // "###,###,###,##0;(###,###,###,##0)"
    Ruc,              // absolute value, "########"
    Fecha,            // "yyyymmdd" shown "dd/mm/yyyy"
    MitadNombre,      // even box sets the partner's name, odd box appends
    FormaPago,        // the payment control's kind
    Respuesta,        // an answer flag of the form
    Ubigeo,           // gUbigeo, then TxtUbigeo
    Monto,            // "###,###,###,##0"
    MontoConservado,  // as Monto, and the stored text kept (113, 140)
};

// One row of the box map: boxes desde..hasta, their display rule and the
// control (text box, date mask or answer flag) the rule writes.
struct CargaCasilla {
    int16_t desde;
    int16_t hasta;
    ReglaCarga regla;
    forms::TextBox& (*texto)(Frm938Controls& f, int n) = nullptr;
    forms::MaskedEdit& (*fecha)(Frm938Controls& f, int n) = nullptr;
    std::string Frm938Controls::*respuesta = nullptr;
};

// The box map of the declaration form. A box in none of its rows goes to
// its element of TxtValor as an amount; a box without such an element (or
// one of the partners panel's 0-4) is ignored.
std::span<const CargaCasilla> mapaCarga();

// The sent-declaration view's difference from the map: box 806 into
// TxtNumOrdenE(1).
std::span<const CargaCasilla> diferenciasVista();

// pCargaCasilla: one stored value into its control. `diferencias` are rows
// of a variant of the form (the sent-declaration view) that win over the map.
void pCargaCasilla(Frm938Controls& f, std::string_view casilla, const std::string& valor,
                   std::span<const CargaCasilla> diferencias = {});

// Every row of a box-row result (Casilla, i_valor) through pCargaCasilla:
// the box text trimmed, the value trimmed but for the partner-name boxes
// 510-519. True when there was a row.
bool cargarFilasCasillas(Frm938Controls& f, const db::Recordset& filas,
                         std::span<const CargaCasilla> diferencias = {});

// The box rows of a declaration key in ascending box order, so that a
// partner name's first half always comes before its second.
inline constexpr std::string_view kOrdenCasillas = " ORDER BY VAL(Casilla), Casilla";

// Writing the 199 boxes of the box list empty (a declaration without rows).
void blanquearCasillas(Frm938Controls& f);

// pCargaDeclaracion of the declaration form: its DET rows (key sRuc) and
// the CAB payment data (key TxtNumRuc). True when a DET row was found.
bool pCargaDeclaracion(Frm938Controls& f);

// The sent-declaration view's load: the HDET rows and the HCAB payment
// data of the sending (trimmed TxtNumRuc and gCorrel), the payment control
// left showing its data without taking changes. True when an HDET row was
// found.
bool pCargaDeclaracionEnviada(Frm938Controls& f);

}  // namespace declaration
