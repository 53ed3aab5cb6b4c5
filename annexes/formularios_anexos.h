#pragma once

namespace core { struct FabricasFormularios; }

namespace annexes {

// Plugs the dialogs of this folder into the openers of the program: the
// four box assistants behind core::AbrirAsistente and the two registers
// behind core::AbrirRegistro.
void RegistrarFormulariosAnexos(core::FabricasFormularios& formas);

}  // namespace annexes
