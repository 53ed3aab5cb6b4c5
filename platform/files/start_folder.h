#pragma once
// Folders a user names by a relative path in the environment mean the
// folder they name from where the program was started, for the whole run:
// the programs later make the system folder their current one, which
// would give the same name another folder.
#include <initializer_list>
#include <string_view>

namespace files {

// Makes each of `variables` that holds a relative path a full one, from the
// current folder; called once at the start, before anything changes that
// folder or reads them. A current folder that cannot be named (removed)
// leaves them as they are. Returns the errno of that, or 0.
int AnchorRelativeFolders(std::initializer_list<std::string_view> variables);
// The same for every variable that names a folder: the Windows folder's
// (WINDIR, and the configuration folder it defaults to) and the PDF
// folder (DECL938_PDF).
int AnchorRelativeFolders();

}  // namespace files
