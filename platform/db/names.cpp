/*
 * Compares names without regard to case, and quotes table and column names as SQL identifiers.
 */
#include "platform/db/names.h"

#include <cctype>

#include "platform/db/errors.h"
#include "platform/vb/runtime_error.h"

namespace db {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes go through unsigned char because std::tolower may not take negative values, so
        // "Id" and "ID" compare equal.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string quoteName(std::string_view name) {
    // An empty name fails as well.
    bool ok = !name.empty();
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) ok = false;
    if (!ok) throw vb::RuntimeError::naming(kBadName, name);
    return "\"" + std::string(name) + "\"";
}

}  // namespace db
