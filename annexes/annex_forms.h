#pragma once
#include <cstdint>

#include "core/form_contracts.h"

namespace core { struct AppState; }

namespace annexes {

// An assistant's members of the same names take the opener's request.
template <class Assistant>
void takeRequest(Assistant& frm, const core::AssistantRequest& request) {
    frm.sRuc = request.sRuc;
    frm.iAccion = static_cast<int16_t>(request.iAccion);
    frm.sCasilla481 = request.sCasilla481;
    frm.sCasilla483 = request.sCasilla483;
}

// Plugs the dialogs of this folder into the openers of the program: the
// four box assistants behind core::AbrirAsistente and the two registers
// behind core::OpenRegister. The dialogs they open work on `state`.
void RegisterAnnexForms(core::AppState& state);

}  // namespace annexes
