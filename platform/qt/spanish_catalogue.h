#pragma once

class QCoreApplication;

namespace qtui {

// Loads Qt's own Spanish texts (context menus, standard buttons, dialogs)
// into the application, from the system's Qt translations. False when the
// catalogue is not installed; Qt then keeps its built-in texts.
bool installSpanishCatalogue(QCoreApplication& app);

}  // namespace qtui
