#pragma once

namespace core { struct FabricasFormularios; }

namespace annexes {

// Plugs the dialogs of this folder into the openers of core.
void RegistrarFormulariosAnexos(core::FabricasFormularios& formas);

}  // namespace annexes
