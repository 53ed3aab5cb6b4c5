#pragma once
// Text in Spanish order for lists of names: accented letters with their
// base letter, "Ñ" after "N", without regard to case ("COLLATE NOCASE"
// compares bytes, so "ÁFRICA" would follow "MÉXICO" and "Ñ" follow "Z").
// Every connection has it; a statement asks for it by name:
//   ORDER BY Nombre COLLATE SPANISH

namespace db {

inline constexpr const char* kSpanishCollation = "SPANISH";

}  // namespace db
