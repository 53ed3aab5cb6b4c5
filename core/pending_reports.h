#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_outcome.h"
#include "core/report_steps.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "suite/report_number.h"

namespace db { class Database; }

namespace core {

// A registered report's files (its spool file, the PDF copy of its print)
// are written into the pending folder of their folder (files::PendingFolder)
// and moved into their folder only once the report's SPOOL row is
// committed. So a run that dies leaves no file under a final name without
// its row; what it leaves waiting is settled by the next run, by its row.
//
// The report file itself waits in the report folder as "00000012.PRN".
// Every registration settles that folder under the register's write lock
// before it numbers, so while it waits no other report can take its
// number: the number alone tells its row. A copy waits in another folder
// (where a session's printed documents go), which other programs never
// settle, so a dead run's copy can outlive its number, taken since by
// another report. A copy therefore waits as "00000012.<run>.pdf": `run` is
// drawn anew by each registration and recorded with its row (table
// ReportRuns), and only that row places it. A folder takes only its own
// kind: the report folder report files, the others copies.

// One report's registration: its number and, when copies of it wait
// outside the report folder, the run recorded with its row.
struct ReportRun {
    suite::ReportNumber number;
    std::string run;

    // The name its copy with `extension` (".pdf") waits under.
    std::string copyName(std::string_view extension) const;
};

// A waiting file's name read back: its report's number, its run ("" for the
// report file) and its extension with the dot.
struct WaitingName {
    suite::ReportNumber number;
    std::string run;
    std::string extension;

    // Nothing for a name that is no report's waiting file: not eight digits
    // and a dot, a run of other than letters and digits, or no extension.
    static std::optional<WaitingName> read(std::string_view name);
};

// A new run, drawn from the system's randomness.
std::string NewReportRun();

// Records the run of the report `number` in the caller's write transaction:
// `run.run`, or none (a registration whose copies wait nowhere), so that no
// earlier report's run of that number stays.
void RecordReportRun(db::Database& db, const ReportRun& run);

// The folders of a report's files, each with its pending folder opened once
// (never through a link): the report folder first, then the folders where
// copies of the report are written ("" where there are none). A folder of
// copies is a session's folder of printed documents: one reached through
// another user's link, or another user's that is not of the report folder's
// group, is refused (files::JudgeDocumentFolder), never opened.
class ReportFolders {
public:
    explicit ReportFolders(const std::vector<std::string>& folders);

    std::size_t size() const { return folders_.size(); }
    const std::string& folder(std::size_t i) const { return folders_[i].path; }
    // The open pending folder of folder `i`; nullptr for "" or a folder whose
    // pending folder could not be opened.
    std::shared_ptr<const files::PendingFolderHandle> pending(std::size_t i) const { return folders_[i].handle; }
    // The same, or why it could not be opened (a FileError naming it).
    const files::PendingFolderHandle& opened(std::size_t i) const;

    // Calls `each(i, pending)` for every folder that could be opened;
    // something other than a folder in a pending folder's place is raised
    // first (a folder that cannot be used at all is named by its writer).
    template <typename Each>
    void forEachOpened(Each each, bool raiseInTheWay) const {
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            const Folder& f = folders_[i];
            if (f.handle) each(i, *f.handle);
            else if (raiseInTheWay && f.error && f.error->path == files::PendingFolder(f.path)) throw *f.error;
        }
    }

private:
    struct Folder {
        std::string path;
        std::shared_ptr<const files::PendingFolderHandle> handle;
        std::optional<files::FileError> error;
    };
    std::vector<Folder> folders_;
};

// A kept report that did not end as it should: its files that are not in
// their folders, each with what became of it, and, when its commit was said
// failed though its row was found in the register after it, that failure
// (`unsynced`: the row is there, its keeping on the disk not assured). The
// number is the commit's failure's, else the first file's; message() tells
// it all in Spanish (FateText).
class ReportNotInPlace : public vb::RuntimeError {
public:
    explicit ReportNotInPlace(std::vector<FileOutcome> files,
                              std::optional<vb::RuntimeError> unsynced = std::nullopt);
    const std::vector<FileOutcome>& files() const { return files_; }
    const std::optional<vb::RuntimeError>& unsynced() const { return unsynced_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::vector<FileOutcome> files_;
    std::optional<vb::RuntimeError> unsynced_;
    std::string message_;
};

// The message of a kept report's files that are not in their folders as
// they should be.
std::string NotInPlaceMessage(const std::vector<FileOutcome>& files);

// What follows "registrado, pero " of a row found in the register after its
// commit was said failed by `failure`.
std::string UnsyncedText(const vb::RuntimeError& failure);

// What a settling found of registered reports whose waiting file was not
// the file their run wrote (a link, a pipe, a folder, a file linked from
// elsewhere) and removed: their rows stay without those files. Said once,
// by the run that removed them; what could not be removed (a folder with
// something in it, never emptied) is said by every settling that finds it,
// and so is a file that waits while its name is taken. A copy put in place
// under another name is said with it. Each file is said in the one wording
// of a fate (FateText). "" when there are none.
std::string SettledLossesMessage(const std::vector<FileOutcome>& lost);

// Settles the pending folders of `folders`: a waiting file whose own
// registration has its row is put in place where nothing has its name (it
// keeps waiting otherwise, never put over anything); one whose number has no row,
// belongs to another run's report, or is of another folder's kind, is
// removed; so are the temporaries no run holds. Run it holding the
// database's write lock, so that no other run is between registering its
// report and committing it. Files that cannot be moved or removed stay for
// the next run; a failed query, or something other than a folder in a
// pending folder's place, is raised. A waiting file whose writer is alive
// (it holds it locked) is left to it. Anything of a report's or a
// temporary's name that is no regular file is removed. Returns what is to be
// said of registered reports (SettledLossesMessage): files removed as not
// their run's, or standing in their way, unless the report's file is in its
// folder; files that wait while their names are taken; copies put in place
// under another name.
std::vector<FileOutcome> RecoverPendingReports(db::Database& db, const ReportFolders& folders);

// The same in a write transaction of its own, for a program's start; waits
// for no other program. Nothing when it could not run (the database is busy,
// has no register, or a pending folder cannot be used): the next report
// settles them, or says why; else what it removed of registered reports.
std::optional<std::vector<FileOutcome>> RecoverPendingReportsNow(db::Database& db,
                                                                const std::vector<std::string>& folders);

// Moves the waiting files of the kept `report` into their folders, then has
// the system keep each folder's names: never over anything, the report file
// under its name alone, a copy under the first free of "00000012.pdf",
// "00000012-2.pdf", "-3", ... `steps` hears each file moved. A
// ReportNotInPlace names those that could not be moved, after every other
// one is, and a copy under another name; those that wait are let go (their
// pending folder no longer holds them), so that the next settling of any
// run puts them in place once it can.
void PutReportInPlace(const ReportFolders& folders, const ReportRun& report, const ReportStepHook& steps = {});

// Removes the waiting files of `report`, whose row was not kept.
void DropPendingReport(const ReportFolders& folders, const ReportRun& report);

// Lets the waiting files of `report` go, whose row may or may not have been
// kept: each stays waiting for the next settling of any run, which puts it
// in place when the row is there and removes it when it is not. Returns
// where they wait.
std::vector<std::string> LetGoPendingReport(const ReportFolders& folders, const ReportRun& report);

}  // namespace core
