#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/clock.h"

namespace db { class Database; }

namespace core {

// Registers a new report file in table SPOOL and returns its name: eight
// digits and ".PRN". The sequence counts within the report code, the file
// number over the whole table (both programs share it). Reading the two
// highest numbers and adding the row run in one immediate transaction, and
// Archivo is unique, so two programs registering at once never share a name.
// Overflow (6) when the sequence would need more than six digits or the
// file number more than eight.
std::string RegistrarSpool(db::Database& db, std::string_view usuario, std::string_view CodRep,
                           int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& reloj);

// The programs' call: the open database gDB, the user gUsuario and the
// program's clock (AppState::clock()).
std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d);

}  // namespace core
