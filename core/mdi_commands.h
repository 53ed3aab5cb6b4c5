#pragma once

namespace core {

class MDIFrm;

// Connects the main window's commands that open the lists and dialogs
// (the Click slots of its menu items; the toolbar runs the same slots).
// "&Salir", the help and the About box are the main window's own.
void ConnectCommands(MDIFrm& mdi);

}  // namespace core
