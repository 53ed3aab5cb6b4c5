#include "receipt/traza.h"

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"

namespace receipt {

void Traza(std::string_view pTexto) {
    vb::FileTable& files = core::app().files;
    int16_t numberValue = files.FreeFile();
    files.Open("Trace.txt", vb::FileTable::Mode::Append, numberValue);
    try {
        files.PrintLine(numberValue, pTexto);
    } catch (const vb::RuntimeError&) {
        // The trace file is released before the failure goes on up.
        try {
            files.Close(numberValue);
        } catch (const vb::RuntimeError&) {
        }
        throw;
    }
    files.Close(numberValue);
}

}  // namespace receipt
