#pragma once
#include <string>
#include <vector>

namespace core {

struct AppState;

// The lines of the inconsistency list: those this run's report kept as it
// wrote them, else the file gArchivoMens read by its name. There a link, a
// pipe, a device or a folder is refused at once (vb::FileError 75 naming
// it), never followed or waited on; a missing file is 53, named.
std::vector<std::string> InconsistencyLines(AppState& state);

}  // namespace core
