#pragma once
// The run's current folder: the system folder, entered once at the start
// and kept for the whole run. Entered through the folder opened and judged,
// so that what was judged is what is entered, whatever is put at its name
// meanwhile; named afterwards as the system holds it, never by a name
// looked up again.
#include <functional>
#include <string>

namespace files {

// Called between the open of the folder and its entering: lets tests put
// another folder, or a link, at its name meanwhile.
using FolderOpenedHook = std::function<void()>;

// Makes the folder `path` the run's current folder: opened once as the user
// named it (a link the user set on its way or at its name leads to it),
// never waiting on what it finds, judged a folder on that descriptor and
// entered through it. 0; ENOTDIR for something that is no folder; else the
// errno of the open or of the change.
int EnterFolder(const std::string& path, const FolderOpenedHook& opened = {});

// The full path of the run's current folder as the system names the folder
// held; "" when it cannot be named (removed meanwhile), errno saying why.
std::string CurrentFolder();

}  // namespace files
