#pragma once
#include <string>
#include <vector>

namespace vb { class RuntimeError; }
namespace forms { class DataControl; class DataGrid; }

namespace core {

// How the declaration lists report a failure while loading or acting: the
// error's text, a line feed and its number (with its leading blank), title
// "Error"; then the normal pointer.
void ShowListError(const vb::RuntimeError& e);

// The current row's cells as the grid shows them, every column; an empty
// list gives no cells.
std::vector<std::string> CurrentRow(const forms::DataGrid& grid);

// Binds a list's data control to the suite's database: the program's open
// connection when there is one (a list reads its rows several times while
// it opens, and reopening the file each time costs more than the reading),
// else the file gBaseDatos.
void BindBase(forms::DataControl& dta);

// Reads a list's rows again as the lists do each time they become active:
// the data walked to its end and back and the grid redrawn; an enabled grid
// reads once more and, with `focus`, takes the focus.
void ReloadList(forms::DataControl& dta, forms::DataGrid& grid, bool focus);

// Makes the row opened last current again; a list grown shorter since keeps
// its first row.
void GoToRememberedRow(forms::DataControl& dta, int position);

// The state pictures of the registered list's column 4, by stored value.
inline constexpr const char* kCompleteImage = ":/decl938/estado-completo.xpm";
inline constexpr const char* kSavedImage = ":/decl938/estado-grabado.xpm";
inline constexpr const char* kIncompleteImage = ":/decl938/estado-incompleto.xpm";

}  // namespace core
