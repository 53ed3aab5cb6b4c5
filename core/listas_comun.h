#pragma once
#include <string>
#include <vector>

namespace vb { class RuntimeError; }
namespace forms { class DataControl; class DataGrid; }

namespace core {

// How the declaration lists report a failure while loading or acting: the
// error's text, a line feed and its number (with its leading blank), title
// "Error"; then the normal pointer.
void MostrarErrorLista(const vb::RuntimeError& e);

// The current row's cells as the grid shows them, every column; an empty
// list gives no cells.
std::vector<std::string> FilaActual(const forms::DataGrid& grid);

// Binds a list's data control to the suite's database: the program's open
// connection when there is one (a list reads its rows several times while
// it opens, and reopening the file each time costs more than the reading),
// else the file gBaseDatos.
void EnlazarBase(forms::DataControl& dta);

// The state pictures of the registered list's column 4, by stored value.
inline constexpr const char* kImagenCompleta = ":/decl938/estado-completo.xpm";
inline constexpr const char* kImagenGrabada = ":/decl938/estado-grabado.xpm";
inline constexpr const char* kImagenIncompleta = ":/decl938/estado-incompleto.xpm";

}  // namespace core
