/*
 * Ends the program only once: the first call marks it finished, stores `codigo` and calls
 * alFinalizar if one is set; later calls return at once.
 */
#include "core/finalizar.h"

#include "core/app_state.h"

namespace core {

void Finalizar(int codigo) {
    AppState& a = app();
    if (a.bFinalizado) return;
    a.bFinalizado = true;
    a.iCodigoSalida = codigo;
    if (a.alFinalizar) a.alFinalizar(codigo);
}

}  // namespace core
