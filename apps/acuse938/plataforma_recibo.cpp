/*
 * Serves a windowless program's messages: msgBox writes each one to standard error and, when
 * DISPLAY or WAYLAND_DISPLAY is set, also passes it to the acuse938_caja function of a module
 * loaded from beside the program's own file. Printing raises error 482.
 */
#include "apps/acuse938/plataforma_recibo.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/vb/runtime_error.h"

namespace {

bool HayPantalla() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* valor = std::getenv(variable);
        if (valor && *valor) return true;
    }
    return false;
}

using FuncionCaja = void (*)(const char*, const char*, int);

// The message-box module beside the program's own file; nothing when it
// cannot be loaded (the message is on standard error all the same).
FuncionCaja CargaCaja() {
    char ruta[4096];
    // readlink adds no terminator, so the length it returns is what builds the string.
    ssize_t largo = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (largo <= 0) return nullptr;
    std::string programa(ruta, static_cast<std::size_t>(largo));
    std::string modulo = programa.substr(0, programa.rfind('/') + 1) + "libacuse938_caja.so";
    void* handle = dlopen(modulo.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return reinterpret_cast<FuncionCaja>(dlsym(handle, "acuse938_caja"));
}

}  // namespace

forms::MsgBoxResult PlataformaRecibo::msgBox(const std::string& prompt, int style, const std::string& title) {
    std::cerr << title << ": " << prompt << std::endl;
    if (HayPantalla()) {
        // Loaded once, on the first message with a display; a failed load stays null for the rest
        // of the run.
        static FuncionCaja caja = CargaCaja();
        if (caja) caja(title.c_str(), prompt.c_str(), style);
    }
    return forms::vbOK;
}

draw::Surface& PlataformaRecibo::printer() {
    throw vb::RuntimeError(482, "Este programa no imprime");
}
