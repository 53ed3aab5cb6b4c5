#pragma once
#include <string_view>

namespace receipt {

// True when the folder part of the path (up to its last "/") and the file
// itself exist. A failing step other than "path not found" is shown with the
// title "Error de Ejecución" and the check goes on; its lookup then finds
// nothing.
bool ExisteArchivo(std::string_view filePath);

}  // namespace receipt
