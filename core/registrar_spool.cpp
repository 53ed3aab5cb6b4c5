#include "core/registrar_spool.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "core/app_state.h"
#include "core/pending_reports.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/convert.h"
#include "platform/files/document_folder.h"
#include "platform/files/file_words.h"
#include "platform/vb/format.h"
#include "platform/files/paths.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr long long kMaxSequence = 999999;    // "000000"
// How many report numbers a registration passes over, each with something
// in the way of its files, before it gives up.
constexpr int kNumbersPassedOver = 999;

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

// What stands in the way of a report numbered `number` (its path), or ""
// when it may take that number.
using InTheWay = std::function<std::string(const suite::ReportNumber& number)>;

// Reads the two highest numbers and adds the row; the caller's transaction
// makes both one step. The file number moves past each number with
// something `inTheWay`, for up to kNumbersPassedOver numbers; then the first
// of them is named (75). Returns the row added (no run).
SpoolRow AddSpoolRow(db::Database& db, std::string_view user, std::string_view CodRep, int Tip_doc_d,
                                std::string_view doc_id_d, const vb::Clock& clockNow, const InTheWay& inTheWay = {}) {
    const long long highestSequence = MaxValue(db.query(kHighestSequenceQuery, {CodRep}), "SecTipo");
    const long long highestFileNumber = MaxValue(db.query(HighestFileQuery()), "SecRep");
    const long long sequence = Next(highestSequence, kMaxSequence);
    long long candidate = Next(highestFileNumber, suite::ReportNumber::kLargest);
    std::string firstInTheWay;
    for (int passed = 0; inTheWay; ++passed) {
        const std::string blocking = inTheWay(suite::ReportNumber(candidate));
        if (blocking.empty()) break;
        if (firstInTheWay.empty()) firstInTheWay = blocking;
        if (passed + 1 == kNumbersPassedOver) throw files::FileError(75, firstInTheWay);
        candidate = Next(candidate, suite::ReportNumber::kLargest);
    }
    SpoolRow added{{suite::ReportNumber(candidate), ""},
                   std::string(CodRep),
                   vb::Format(static_cast<double>(sequence), "000000"),
                   DateTimeText(clockNow.now()),
                   std::string(user)};

    db::RowWriter row = db::RowWriter::adding(db, "SPOOL");
    row.set("CodRep", added.CodRep);
    row.set("Secuencia", added.Secuencia);
    row.set("Archivo", added.report.number.fileName());
    row.set("Fecha", added.Fecha);
    row.set("Usuario", added.Usuario);
    row.set("Tip_doc_d", Tip_doc_d);
    row.set("doc_id_d", doc_id_d);
    row.store();
    return added;
}

// Whether the register, read again outside any transaction of this
// connection, holds `row`: the same number, code, sequence, date and user,
// and its run where it has one. Raises when it cannot be read, or when the
// engine still holds a transaction open (its reads would see the row
// unkept).
bool RowInRegister(db::Database& db, const SpoolRow& row) {
    if (db.inTransaction()) throw vb::RuntimeError::naming(db::kEngineError, "la transacción sigue abierta");
    const std::string sql =
        "SELECT 1 FROM SPOOL WHERE Archivo = ? AND CodRep = ? AND Secuencia = ? AND Fecha = ? AND Usuario = ?" +
        std::string(row.report.run.empty() ? ""
                                           : " AND EXISTS (SELECT 1 FROM ReportRuns WHERE ReportRuns.Archivo = "
                                             "SPOOL.Archivo AND ReportRuns.Run = ?)");
    db::Params values{row.report.number.fileName(), row.CodRep, row.Secuencia, row.Fecha, row.Usuario};
    if (!row.report.run.empty()) values.emplace_back(row.report.run);
    return !db.query(sql, values).eof();
}

}  // namespace

const std::string& HighestFileQuery() {
    static const std::string query = "SELECT max(" + suite::ReportNumber::sqlExpression() + ") AS SecRep FROM SPOOL";
    return query;
}

std::string RegistrarSpool(db::Database& db, std::string_view user, std::string_view CodRep,
                           int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow) {
    db::Transaction tx(db);
    const SpoolRow row = AddSpoolRow(db, user, CodRep, Tip_doc_d, doc_id_d, clockNow);
    tx.commit();
    return row.report.number.fileName();
}

std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d) {
    AppState& s = app();
    return RegistrarSpool(*s.gDB, s.gUsuario, CodRep, Tip_doc_d, doc_id_d, s.clock());
}

namespace {

// Whether copies of the report wait outside the report folder (the first).
bool hasCopyFolders(const ReportFolders& folders) {
    for (std::size_t i = 1; i < folders.size(); ++i)
        if (!folders.folder(i).empty()) return true;
    return false;
}

// What dead runs left is settled first, under the transaction's lock; then
// the row is added and its number's run recorded with it: a new one where
// copies wait elsewhere, none otherwise.
SpoolRow SettleAndRegister(db::Database& db, std::string_view user, std::string_view CodRep, int Tip_doc_d,
                           std::string_view doc_id_d, const vb::Clock& clockNow, const ReportFolders& folders,
                           std::vector<FileOutcome>& settled) {
    settled = RecoverPendingReports(db, folders);
    // A number whose report file's waiting name still holds something the
    // settling could not clear (a folder with something in it, another
    // user's file), or whose files' own names are taken in their folders (a
    // stale report of a restored register), is passed over for the next
    // one: nothing planted stops every report after it, and no report's file
    // is ever kept from its name.
    const InTheWay inTheWay = [&](const suite::ReportNumber& number) -> std::string {
        using Place = files::TemporaryFile::Place;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::shared_ptr<const files::PendingFolderHandle> pending = folders.pending(i);
            if (!pending) continue;
            const std::string name = i == 0 ? number.fileName() : number.digits() + std::string(kCopyExtension);
            if (i == 0 && !pending->isFree(name)) return files::InFolder(pending->pendingPath(), name);
            if (!pending->isFree(name, Place::InFolder)) return files::InFolder(pending->folderPath(), name);
        }
        return "";
    };
    SpoolRow row = AddSpoolRow(db, user, CodRep, Tip_doc_d, doc_id_d, clockNow, inTheWay);
    if (hasCopyFolders(folders)) row.report.run = NewReportRun();
    RecordReportRun(db, row.report);
    return row;
}

// The folders of a report's files, those of its copies made again when
// they are gone: a session's folder of printed documents that someone
// removed since the start, made only where no other user's link leads. Why
// the first one could not be made goes to `failure`: the copy's writer says
// that, not the missing folder it leads to. One refused here (judged without
// the suite's group) is judged again when it is opened (ReportFolders).
std::vector<std::string> MadeAgain(std::vector<std::string> folders, std::optional<files::FileError>& failure) {
    for (std::size_t i = 1; i < folders.size(); ++i) {
        if (folders[i].empty()) continue;
        const files::DocumentFolder made = files::MakeDocumentFolder(folders[i], std::nullopt);
        if (i == 1 && !made.refused())
            failure = made.accepted() ? std::nullopt : std::optional(files::FolderFailureOf(made));
    }
    return folders;
}

}  // namespace

// The transaction begins first; the dead runs' files are settled under its
// lock, before the numbers are read.
SpoolRegistration::SpoolRegistration(db::Database& db, std::string_view user, std::string_view CodRep,
                                     int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow,
                                     std::vector<std::string> folders, ReportStepHook steps)
    : db_(db),
      folders_(MadeAgain(std::move(folders), copyFolderNotMade_)),
      steps_(std::move(steps)),
      outermost_(db.transactionDepth() == 0),
      tx_(std::in_place, db),
      row_(SettleAndRegister(db, user, CodRep, Tip_doc_d, doc_id_d, clockNow, folders_, settled_)),
      file_(row_.report.number.fileName()) {}

SpoolRegistration::SpoolRegistration(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d,
                                     std::vector<std::string> folders)
    : SpoolRegistration(*app().gDB, app().gUsuario, CodRep, Tip_doc_d, doc_id_d, app().clock(),
                        std::move(folders), app().reportSteps) {}

SpoolRegistration::~SpoolRegistration() {
    // Removed before the row is rolled back: a file never outlives its row
    // where another program could see it.
    if (!kept_) DropPendingReport(folders_, row_.report);
}

std::shared_ptr<const files::PendingFolderHandle> SpoolRegistration::copyFolder() const {
    return folders_.size() > 1 ? folders_.pending(1) : nullptr;
}

std::optional<files::FileError> SpoolRegistration::copyFolderError() const {
    if (folders_.size() < 2 || folders_.folder(1).empty() || folders_.pending(1)) return std::nullopt;
    if (copyFolderNotMade_) return copyFolderNotMade_;
    try {
        folders_.opened(1);
    } catch (const files::FileError& e) {
        return e;
    }
    return std::nullopt;
}

std::string SpoolRegistration::copyWaitingName(std::string_view extension) const {
    return row_.report.run.empty() ? std::string() : row_.report.copyName(extension);
}

void SpoolRegistration::keep() {
    if (steps_) steps_(ReportStep::Committing, file_);
    try {
        tx_->commit();
    } catch (const std::exception& failure) {
        afterFailedCommit(failure);
    }
    kept_ = landed_ = true;
    if (steps_) steps_(ReportStep::Committed, file_);
    PutReportInPlace(folders_, row_.report, steps_);
}

namespace {

// A failure as a run-time error: its number and text.
vb::RuntimeError AsRuntimeError(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const vb::RuntimeError*>(&failure)) return *own;
    return vb::RuntimeError(vb::ErrorNumber(failure), vb::DescribeError(failure));
}

}  // namespace

void SpoolRegistration::afterFailedCommit(const std::exception& failure) {
    // Whatever the engine left of the transaction is rolled back first: the
    // register is then read as it is on the disk.
    tx_.reset();
    bool landed = false;
    try {
        // A part of a caller's transaction has nothing on the disk yet.
        landed = outermost_ && RowInRegister(db_, row_);
    } catch (const std::exception& reading) {
        // Neither kept nor removed: the next settling decides by the row.
        kept_ = true;
        throw RegistrationUnknown(AsRuntimeError(failure), reading, LetGoPendingReport(folders_, row_.report));
    }
    if (!landed) {
        DropPendingReport(folders_, row_.report);
        throw;
    }
    // A commit that landed is never undone: its files go in place.
    kept_ = landed_ = true;
    if (steps_) steps_(ReportStep::Committed, file_);
    std::vector<FileOutcome> notInPlace;
    try {
        PutReportInPlace(folders_, row_.report, steps_);
    } catch (const ReportNotInPlace& e) {
        notInPlace = e.files();
    }
    throw ReportNotInPlace(std::move(notInPlace), AsRuntimeError(failure));
}

RegistrationUnknown::RegistrationUnknown(const vb::RuntimeError& commit, const std::exception& reading,
                                         const std::vector<std::string>& waiting)
    : vb::RuntimeError(commit.number) {
    message_ = "No se sabe si el reporte quedó registrado: al registrarlo, " + vb::DescribeError(commit) +
               " Al leer el registro otra vez: " + vb::DescribeError(reading);
    for (const std::string& path : waiting)
        message_ += "\n" + path +
                    " espera: se pondrá en su lugar si el reporte quedó registrado, o se quitará si no, al registrar "
                    "el próximo reporte o al iniciar el programa.";
    description = message_;
}

}  // namespace core
