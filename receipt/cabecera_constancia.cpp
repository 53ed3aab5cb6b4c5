/*
 * Writes one positioned receipt's header through ImprimeLinea: four tagged settings lines, then
 * pPos lines that place the date, the time and the title.
 */
#include "receipt/cabecera_constancia.h"

#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "receipt/imprime_linea.h"
#include "receipt/services.h"

namespace receipt {

void CabeceraConstancia() {
    ImprimeLinea("<!font!>Courier New<!/font!>");
    ImprimeLinea("<!nHojas!>1<!/nHojas!>");
    ImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
    ImprimeLinea("<!Color!>&H80000005&<!/Color!>");
    // Same pPos layout as LineaPosicionada, but with True where the body lines have False.
    ImprimeLinea("pPos|300|350|" + vb::Format(programClock().now(), "dd/mm/yyyy") + "|True|10|0|");
    ImprimeLinea("pPos|300|600|" + vb::Format(programClock().now(), "hh:mm:ss") + "|True|10|0|");
    ImprimeLinea("pPos|4000|850|CONSTANCIA DE PRESENTACION|True|10|0|");
}

}  // namespace receipt
