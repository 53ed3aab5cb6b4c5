#pragma once

namespace core { struct AppState; }

namespace annexes {

// Plugs the dialogs of this folder into the openers of the program: the
// four box assistants behind core::AbrirAsistente and the two registers
// behind core::OpenRegister. The dialogs they open work on `state`.
void RegisterAnnexForms(core::AppState& state);

}  // namespace annexes
