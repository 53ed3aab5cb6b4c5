#include "receipt/traza.h"

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"

namespace receipt {

void Traza(std::string_view pTexto) {
    vb::FileTable& archivos = core::app().archivos;
    int16_t numero = archivos.FreeFile();
    archivos.Open("Trace.txt", vb::FileTable::Mode::Append, numero);
    try {
        archivos.PrintLine(numero, pTexto);
    } catch (const vb::RuntimeError&) {
        // The trace file is released before the failure goes on up.
        try {
            archivos.Close(numero);
        } catch (const vb::RuntimeError&) {
        }
        throw;
    }
    archivos.Close(numero);
}

}  // namespace receipt
