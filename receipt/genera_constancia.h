#pragma once
#include <string>
#include <string_view>

namespace receipt {

// What one receipt run leaves behind, for the start-up to report.
struct Constancia {
    // Form code, period, column-28 character and receipt number joined: the
    // plain receipt's name without ".PRN".
    std::string base;
    // The name registered in SPOOL ("" when the registration failed).
    std::string archivoSpool;
    std::string errorRegistro;
    // CAB rows found for the declaration key; -1 when the query failed.
    int filasCab = -1;
    std::string errorConsulta;
};

// Registers the receipt in SPOOL as "RPJ002", writes the positioned receipt
// (one receipt per CAB row) under the registered name and the plain receipt
// (first CAB row) as gRutaRpt + base + ".PRN", tracing the CAB query twice.
// Each step goes on after a failing one; a line that cannot be built is left
// out. Every file it opens is closed before it returns.
Constancia GeneraConstancia(std::string_view pTipoDoc, std::string_view pNumDoc,
                            std::string_view pFormulario, std::string_view pPeriodo,
                            std::string_view pNroConstancia, std::string_view pCaracter);

}  // namespace receipt
