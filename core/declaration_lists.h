#pragma once
#include <string>

#include "core/sql_query.h"

namespace core {

// The selections of the declaration lists, for the current period, form
// code and user (each also left in gSQL), ordered by RUC and then by
// CORREL so that two sendings of one taxpayer keep a stable order.

// Registered declarations: DOC_ID_D, NOMBRE, PERIODO, FORMULARIO, ESTADO.
SqlQuery SqlRegisteredDeclarations();
// Sent declarations: DOC_ID_D, NOMBRE, PERIODO, FORMULARIO, NORDEN,
// FEC_ENV, CONTROL, CORREL.
SqlQuery SqlSentDeclarations();
// The print choice: the sent list's eight columns when bEstadoContri,
// else the registered list's first four.
SqlQuery SqlDeclarationsToPrint(bool bEstadoContri);

// Deletes a registered declaration of the period and form code from
// F938PTCEA, F938NODOMIC, ACTA, DET and CAB, in that order, in one
// transaction: every row goes or, on a failure, none.
void DeleteDeclaration(const std::string& ruc);
// Deletes one sending (its CORREL) from HACTA, HDET and HCAB in one
// transaction; the registered declaration and other sendings stay.
void DeleteSentDeclaration(const std::string& ruc, const std::string& correl);

}  // namespace core
