#include "core/finish.h"

#include "core/app_state.h"

namespace core {

void Finish(int codigo) {
    AppState& a = app();
    if (a.bFinalizado) return;
    a.bFinalizado = true;
    a.iCodigoSalida = codigo;
    if (a.onFinish) a.onFinish(codigo);
}

}  // namespace core
