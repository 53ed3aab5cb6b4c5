#pragma once
// The Salir of a form that saves, as the typed-ahead tests play it: it asks,
// and on "Sí" lets events through (as saving does) and says two things, so
// that keys typed ahead must answer three windows in turn.
#include "platform/forms/platform.h"

namespace test_support {

// Asks "¿Desea grabar?" on `platform`; `answer` gets the answer and `said`
// whether the two messages after a "Sí" were said.
inline void AskToSaveThenSayTwoThings(forms::Platform& platform, int& answer, bool& said) {
    answer = platform.msgBox("¿Desea grabar?", forms::vbYesNo + forms::vbQuestion, "Salir");
    if (answer != forms::vbYes) return;
    platform.doEvents();
    platform.msgBox("El importe es mayor.", forms::vbOKOnly + forms::vbExclamation, "Salir");
    platform.msgBox("Grabada.", forms::vbOKOnly + forms::vbInformation, "Salir");
    said = true;
}

}  // namespace test_support
