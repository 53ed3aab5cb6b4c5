#include "core/inconsistency_list.h"

#include <cstdint>

#include "core/app_state.h"
#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"

namespace core {

std::vector<std::string> InconsistencyLines(AppState& state) {
    if (state.inconsistencyLines) return *state.inconsistencyLines;
    vb::FileTable& files = state.files;
    const int16_t fileNumber = files.FreeFile();
    // Others write in this folder too: only a regular file is read.
    files.Open(state.gArchivoMens, vb::FileTable::Mode::Input, fileNumber, vb::FileTable::Flush::EachLine,
               vb::FileTable::Links::Refuse);
    std::vector<std::string> lines;
    try {
        while (!files.Eof(fileNumber)) lines.push_back(files.LineInput(fileNumber));
    } catch (const vb::RuntimeError&) {
        files.Close(fileNumber);
        throw;
    }
    files.Close(fileNumber);
    return lines;
}

}  // namespace core
