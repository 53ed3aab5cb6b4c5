#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "receipt/argumento.h"

namespace receipt {

// The two receipt files: the positioned one (pPos lines) and the plain one.
enum class Destino { Posicionado, Plano };

// When a body line is written.
enum class Grupo { Siempre, Efectivo, Cheque, SinPago, Rectifica, SoloPlano };

// One row of the receipt body, in the order the lines are written.
struct FilaCuerpo {
    int fila;
    int16_t y;                 // twips from the top of the page (positioned file)
    std::string_view rotulo;   // caption, padded before ": "
    std::string_view fijo;     // text after ": " that comes before the value
    Grupo grupo;
};
extern const FilaCuerpo kFilasCuerpo[15];

// Which groups one CAB row turns on. A Null payment column counts as neither
// filled nor empty; a rectification that is empty or Null is none. Each
// test stands alone: one that fails turns its own group on, no other.
struct Grupos {
    bool efectivo = false;
    bool cheque = false;
    bool sinPago = false;
    bool rectifica = false;
    bool activo(Grupo grupo, Destino destino) const;
};
Grupos GruposDeFila(const db::Recordset& cab);

// The caption padded to 16 characters (positioned) or 15 (plain), then
// ": " and the fixed text; the NC line has no padding.
std::string Etiqueta(const FilaCuerpo& fila, Destino destino);

// The value of a body row for the current CAB row. Lookups may fail; the
// caller then leaves the line out.
std::string ValorFila(const FilaCuerpo& fila, const db::Recordset& cab, const ArgumentoRecibo& arg);

// A positioned-text line of the receipt: x 300, not bold, 10 points, page 0.
std::string LineaPosicionada(int16_t y, std::string_view texto);

// "0" for "0"; otherwise the number grouped by thousands without leading
// zeros, empty for any other zero.
std::string ImporteTexto(const db::Value& valor);
// The year alone for month "00", otherwise month "/" year.
std::string PeriodoTexto(std::string_view pPeriodo);
// "receipt number  Fec.Generación: dd/mm/yyyy".
std::string TextoNC(std::string_view pNroConstancia);

}  // namespace receipt
