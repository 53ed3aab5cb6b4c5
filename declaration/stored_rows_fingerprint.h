#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace core { struct DeclarationKey; }
namespace db { class Database; }

namespace declaration {

// The box rows the main save replaces: every one but the assistants' 520-554.
constexpr std::string_view kOtherBoxes = " AND (VAL(CASILLA) < 520 OR VAL(CASILLA) > 554)";

// Header rows and box rows as one text: two sets of rows give the same text
// only when they hold the same rows, in whatever order; no rows give "".
std::string rowsFingerprint(const std::vector<std::vector<db::Value>>& headers,
                            const std::vector<std::vector<db::Value>>& boxes);

// A fingerprint of the rows a save of the declaration form replaces: the header
// (unless only an assistant wrote it, with "0" for its control number) and
// every box row but the assistants'. Two reads give the same text only when
// nobody changed, added or removed one of those rows in between.
std::string storedRowsFingerprint(db::Database& db, const core::DeclarationKey& key);

}  // namespace declaration
