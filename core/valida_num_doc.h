#pragma once
#include <string>
#include <string_view>

#include "core/sql_query.h"

namespace core {

// True when a document number is valid for its type (PARAM list 044): the
// trimmed number meets the type's length rule and the utility component's
// check accepts the number as given. The component is asked even when the
// length rule has already failed.
bool ValidaNumDoc(std::string_view typeCode, std::string_view docNumber);

// The selection of the taxpayers (table CONT, RUC holders) for whom the
// current user may prepare a declaration, ordered by document. A user of
// type "0" sees them all; any other user only the taxpayers assigned to him.
// The form code is accepted for the callers' sake and selects nothing.
SqlQuery SqlContribuyentes(std::string_view formulario);

}  // namespace core
