#include "core/registrar_spool.h"

#include <cstdio>
#include <utility>

#include "core/app_state.h"
#include "core/pending_reports.h"
#include "platform/db/database.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/file_table.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr long long kMaxSequence = 999999;    // "000000"
constexpr long long kMaxFile = 99999999;    // "00000000"

// The greatest number of a MAX() column: 0 when there are no rows (Null),
// otherwise its text read as a whole number.
long long MaxValue(const db::Recordset& rs, const char* column) {
    if (rs.eof() || rs[column].isNull()) return 0;
    return vb::CLng(vb::CDbl(rs[column].text()));
}

long long Next(long long current, long long cap) {
    if (current >= cap) throw vb::RuntimeError(6);
    return current + 1;
}

std::string DateTimeText(const vb::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buf;
}

// Reads the two highest numbers and adds the row; the caller's transaction
// makes both one step.
std::string AddSpoolRow(db::Database& db, std::string_view user, std::string_view CodRep, int Tip_doc_d,
                        std::string_view doc_id_d, const vb::Clock& clockNow) {
    const long long a = MaxValue(db.query(kHighestSequenceQuery, {CodRep}), "SecTipo");
    const long long b = MaxValue(db.query(kHighestFileQuery), "SecRep");
    const long long sequence = Next(a, kMaxSequence);
    const std::string fileName =
        vb::Format(static_cast<double>(Next(b, kMaxFile)), "00000000") + ".PRN";

    db::RowWriter row = db::RowWriter::adding(db, "SPOOL");
    row.set("CodRep", CodRep);
    row.set("Secuencia", vb::Format(static_cast<double>(sequence), "000000"));
    row.set("Archivo", fileName);
    row.set("Fecha", DateTimeText(clockNow.now()));
    row.set("Usuario", user);
    row.set("Tip_doc_d", Tip_doc_d);
    row.set("doc_id_d", doc_id_d);
    row.store();
    return fileName;
}

}  // namespace

std::string RegistrarSpool(db::Database& db, std::string_view user, std::string_view CodRep,
                           int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow) {
    db::Transaction tx(db);
    std::string fileName = AddSpoolRow(db, user, CodRep, Tip_doc_d, doc_id_d, clockNow);
    tx.commit();
    return fileName;
}

std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d) {
    AppState& s = app();
    return RegistrarSpool(*s.gDB, s.gUsuario, CodRep, Tip_doc_d, doc_id_d, s.clock());
}

namespace {

db::Database& Settled(db::Database& db, const std::vector<std::string>& folders) {
    RecoverPendingReports(db, folders);
    return db;
}

}  // namespace

// The transaction begins first; the dead runs' files are settled under its
// lock, before the numbers are read.
SpoolRegistration::SpoolRegistration(db::Database& db, std::string_view user, std::string_view CodRep,
                                     int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow,
                                     std::vector<std::string> folders)
    : folders_(std::move(folders)),
      tx_(db),
      file_(AddSpoolRow(Settled(db, folders_), user, CodRep, Tip_doc_d, doc_id_d, clockNow)) {}

SpoolRegistration::SpoolRegistration(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d,
                                     std::vector<std::string> folders)
    : SpoolRegistration(*app().gDB, app().gUsuario, CodRep, Tip_doc_d, doc_id_d, app().clock(),
                        std::move(folders)) {}

SpoolRegistration::~SpoolRegistration() {
    // Removed before the row is rolled back: a file never outlives its row
    // where another program could see it.
    if (!kept_) DropPendingReport(folders_, file_);
}

std::string SpoolRegistration::pendingPath(const std::string& folder) const {
    return vb::PendingFolder(folder) + "/" + file_;
}

void SpoolRegistration::keep() {
    try {
        tx_.commit();
    } catch (...) {
        DropPendingReport(folders_, file_);
        throw;
    }
    kept_ = true;
    PutReportInPlace(folders_, file_);
}

}  // namespace core
