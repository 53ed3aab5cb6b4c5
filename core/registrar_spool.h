#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pending_reports.h"
#include "platform/db/transaction.h"
#include "platform/vb/clock.h"

namespace db { class Database; }

namespace core {

// The two highest numbers a registration reads, each through an index of
// SPOOL (suite::ReportRegisterStatements), so that their cost does not grow with
// the reports kept.
inline constexpr const char* kHighestSequenceQuery = "SELECT max(Secuencia) AS SecTipo FROM SPOOL WHERE CodRep = ?";
const std::string& HighestFileQuery();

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
// program's clock (AppState::clock()). The programs register their reports
// through SpoolRegistration, which numbers the same way; these stay for what
// checks and measures the numbering alone, without files.
std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d);

// The extension of the copies of a report written outside the report
// folder (the printed document's PDF).
inline constexpr std::string_view kCopyExtension = ".pdf";

// One registration's SPOOL row as added, with its report's run: what tells
// it from any other row in the register read again.
struct SpoolRow {
    ReportRun report;
    std::string CodRep, Secuencia, Fecha, Usuario;
};

// A report's SPOOL row and its files, kept together or not at all. The
// row is added at once, inside a write transaction that first settles what
// dead runs left in the pending folders of `folders` (core/pending_reports.h):
// the report folder first, then the folders where copies of the report are
// written ("" where there are none). The caller writes the report file into
// the report folder's pending folder (reportFolder(), under fileName()) and
// each copy into its folder's pending folder (copyFolder()) under
// copyWaitingName, each through the open pending folder; keep() commits the
// row and then moves them into place. Dropped before that, or failing to
// commit, it removes them; with the program killed, the next registration (or
// program start) does. A commit said failed whose row is found in the
// register read again landed: its files are put in place all the same. The
// folders of copies are made again when someone removed them since the
// start. Other programs that register wait for the commit, so
// no two reports share a number. A number whose waiting name in the report
// folder's pending folder still holds something the settling could not
// clear (a folder with something in it), or whose files' own names are taken
// in their folders, is passed over for the next one.
class SpoolRegistration {
public:
    SpoolRegistration(db::Database& db, std::string_view user, std::string_view CodRep,
                      int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& clockNow,
                      std::vector<std::string> folders, ReportStepHook steps = {});
    // The programs' call, as RegistrarSpool's, with the program's step hook.
    SpoolRegistration(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d,
                      std::vector<std::string> folders);
    ~SpoolRegistration();
    SpoolRegistration(const SpoolRegistration&) = delete;
    SpoolRegistration& operator=(const SpoolRegistration&) = delete;

    // The registered name, eight digits and ".PRN".
    const std::string& fileName() const { return file_; }
    // The report folder's open pending folder, where the report's file is
    // written before it is kept; a FileError naming it when it cannot be used.
    const files::PendingFolderHandle& reportFolder() const { return folders_.opened(0); }
    // The open pending folder of the first folder of copies; nullptr when
    // there is none or it cannot be used.
    std::shared_ptr<const files::PendingFolderHandle> copyFolder() const;
    // Why the first folder of copies cannot be used (its pending folder
    // named), when it cannot; nothing otherwise.
    std::optional<files::FileError> copyFolderError() const;
    // What the settling before the numbering removed of other registered
    // reports (SettledLossesMessage says it).
    const std::vector<FileOutcome>& settledLosses() const { return settled_; }
    // The name a copy of the report with `extension` (".pdf") waits under in
    // its folder's pending folder; "" when the registration has no folder
    // for copies.
    std::string copyWaitingName(std::string_view extension) const;
    // Commits the row, then puts the report's files in place; a
    // ReportNotInPlace, with the row kept, for files that could not be
    // moved. A commit said failed is checked in the register read again: a
    // row that is there landed, its files are put in place all the same and
    // the failure is a ReportNotInPlace that says it (unsynced); one that is
    // not is the engine's error, with the files removed; a register that
    // cannot be read is a RegistrationUnknown, the files left waiting.
    void keep();
    // Whether its row is known to be in the register: its commit landed, or
    // was said failed and the row was found after it. Whatever fails after
    // that, the report is registered.
    bool landed() const { return landed_; }

private:
    // The commit said failed (`failure`, being handled): decides by the
    // register read again, and raises what keep() says.
    [[noreturn]] void afterFailedCommit(const std::exception& failure);

    db::Database& db_;
    // Why the first folder of copies, gone since the start, could not be
    // made again (set before folders_ is opened).
    std::optional<files::FileError> copyFolderNotMade_;
    ReportFolders folders_;
    ReportStepHook steps_;
    // Whether the row's transaction is the connection's own, not a part of
    // a caller's: only then does its commit reach the disk.
    bool outermost_;
    std::optional<db::Transaction> tx_;
    std::vector<FileOutcome> settled_;
    SpoolRow row_;
    std::string file_;
    bool kept_ = false;
    bool landed_ = false;
};

// A commit said failed whose row the register could not be read again to
// look for: whether the report is registered is not known. Its files wait
// in their pending folders for the next settling, which puts them in place
// or removes them by the row it finds; message() says so in Spanish.
class RegistrationUnknown : public vb::RuntimeError {
public:
    RegistrationUnknown(const vb::RuntimeError& commit, const std::exception& reading,
                        const std::vector<std::string>& waiting);
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace core
