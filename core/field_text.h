#pragma once
#include <string>

#include "platform/db/value.h"
#include "platform/vb/runtime_error.h"

namespace core {

// The text of a column that the suite always fills; a Null there is the
// language's "Invalid use of Null" (94) in the caller, as a text read of it was.
inline std::string FieldText(const db::Value& v) {
    if (v.isNull()) throw vb::RuntimeError(94);
    return v.text();
}

}  // namespace core
