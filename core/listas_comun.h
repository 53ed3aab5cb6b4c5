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

// Reads a list's rows again as the lists do each time they become active:
// the data walked to its end and back and the grid redrawn; an enabled grid
// reads once more and, with `enfocar`, takes the focus.
void RecargarLista(forms::DataControl& dta, forms::DataGrid& grid, bool enfocar);

// Makes the row opened last current again; a list grown shorter since keeps
// its first row.
void IrAFilaRecordada(forms::DataControl& dta, int posicion);

// The state pictures of the registered list's column 4, by stored value.
inline constexpr const char* kImagenCompleta = ":/decl938/estado-completo.xpm";
inline constexpr const char* kImagenGrabada = ":/decl938/estado-grabado.xpm";
inline constexpr const char* kImagenIncompleta = ":/decl938/estado-incompleto.xpm";

}  // namespace core
