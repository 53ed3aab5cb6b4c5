#include "receipt/traza.h"

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"

namespace receipt {

void Traza(std::string_view pTexto) {
    vb::FileTable& files = core::app().files;
    int16_t fileNumber = files.FreeFile();
    files.Open("Trace.txt", vb::FileTable::Mode::Append, fileNumber);
    try {
        files.PrintLine(fileNumber, pTexto);
    } catch (const vb::RuntimeError&) {
        // The trace file is released before the failure goes on up.
        try {
            files.Close(fileNumber);
        } catch (const vb::RuntimeError&) {
        }
        throw;
    }
    files.Close(fileNumber);
}

}  // namespace receipt
