#pragma once
#include <string>
#include <string_view>

namespace core { struct DeclarationKey; }
namespace db { class Database; }

namespace declaration {

// The box rows the main save replaces: every one but the assistants' 520-554.
constexpr std::string_view kOtherBoxes = " AND (VAL(CASILLA) < 520 OR VAL(CASILLA) > 554)";

// A fingerprint of the rows a save of the declaration form replaces: the header
// (unless only an assistant wrote it, with "0" for its control number) and
// every box row but the assistants'. Two reads give the same text only when
// nobody changed, added or removed one of those rows in between; no rows at
// all give "".
std::string storedRowsFingerprint(db::Database& db, const core::DeclarationKey& key);

}  // namespace declaration
