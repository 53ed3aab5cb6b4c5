#pragma once

namespace printout {

// Makes ImprimirDeclaracion open the report window with the program's
// pages: sets app().formas.frmVPrevia. Called once at start-up.
void RegistrarFrmVPrevia();

}  // namespace printout
