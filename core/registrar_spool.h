#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/transaction.h"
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
std::string RegistrarSpool(db::Database& db, std::string_view user, std::string_view CodRep,
                           int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow);

// The programs' call: the open database gDB, the user gUsuario and the
// program's clock (AppState::clock()).
std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d);

// A report file's SPOOL row that lands only together with its file. The row
// is added at once (its name is the file's), inside a transaction that
// keep() commits once the file is in place; dropped before that, or with the
// program killed, the row is not there. Other programs that register wait
// for the commit, so no two files share a number.
class SpoolRegistration {
public:
    SpoolRegistration(db::Database& db, std::string_view user, std::string_view CodRep,
                      int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow);
    // The programs' call, as RegistrarSpool's.
    SpoolRegistration(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d);
    SpoolRegistration(const SpoolRegistration&) = delete;
    SpoolRegistration& operator=(const SpoolRegistration&) = delete;

    // The registered name, eight digits and ".PRN".
    const std::string& targetFile() const { return file_; }
    // Commits the row; an engine error when it cannot.
    void keep() { tx_.commit(); }

private:
    db::Transaction tx_;
    std::string file_;
};

}  // namespace core
