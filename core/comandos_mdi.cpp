#include "core/comandos_mdi.h"

#include "core/mdi_frm.h"

namespace core {

// The list and dialog commands are not connected yet: their menu items and
// toolbar buttons do nothing until the dialogs exist.
void ConectarComandos(MDIFrm& /*mdi*/) {}

}  // namespace core
