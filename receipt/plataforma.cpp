/*
 * Sends message boxes and clock reads through the program's Platform when one is set, and
 * otherwise writes messages to standard error and uses the system clock.
 */
#include "receipt/plataforma.h"

#include <iostream>

#include "core/app_state.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"

namespace receipt {

void Mensaje(const std::string& texto, Icono icono, const std::string& titulo) {
    // The style is OK-only plus at most one icon flag; Ninguno adds none.
    int estilo = forms::vbOKOnly;
    switch (icono) {
    case Icono::Ninguno: break;
    case Icono::Critico: estilo += forms::vbCritical; break;
    case Icono::Informacion: estilo += forms::vbInformation; break;
    case Icono::Exclamacion: estilo += forms::vbExclamation; break;
    }
    if (forms::Platform* p = core::app().platform) {
        p->msgBox(texto, estilo, titulo);
    } else {
        std::cerr << titulo << ": " << texto << '\n';
    }
}

const vb::Clock& Reloj() {
    if (forms::Platform* p = core::app().platform) return p->clock();
    return vb::systemClock();
}

}  // namespace receipt
