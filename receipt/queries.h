#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"

namespace receipt {

// The declaration's header rows (CAB) for the receipt. The period is the
// year alone when the month is "00", otherwise all six characters.
std::string PeriodQuery(std::string_view pPeriodo);
// The statement as the trace file records it: the selection with its values
// written in, for reading only (the query itself binds them).
std::string HeaderQueryText(std::string_view pTipoDoc, std::string_view pNumDoc,
                             std::string_view pFormulario, std::string_view pPeriodo);
db::Recordset HeaderQuery(std::string_view pTipoDoc, std::string_view pNumDoc,
                          std::string_view pFormulario, std::string_view pPeriodo);

// Short name of a document type (PARAM list 044), "RUC" when the list has no
// row for it.
std::string DescTipoDoc(int16_t iTipoDoc);

// The taxpayer's name (CONT), empty when there is no such taxpayer.
std::string NombreContribuyente(int16_t iTipoDoc, std::string_view pNumDoc);

}  // namespace receipt
