#pragma once
#include <string_view>

#include "platform/db/value.h"

namespace db {

// What the engine stores for a value put into a column of the given declared
// type (its type affinity). A writer applies it to the pending row so that
// the row it reads back before storing is the row that will be stored.
// Declared types that begin with "CURRENCY" hold fixed-point amounts as their
// exact decimal text ("1.0455").
Value applyAffinity(const Value& value, std::string_view declaredType);

}  // namespace db
