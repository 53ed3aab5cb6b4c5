#pragma once

namespace core { struct AppState; }

namespace annexes {

// Plugs the dialogs of this folder into the openers of the program: the
// four box assistants behind core::AbrirAsistente and the two registers
// behind core::AbrirRegistro. The dialogs they open work on `state`.
void RegistrarFormulariosAnexos(core::AppState& state);

}  // namespace annexes
