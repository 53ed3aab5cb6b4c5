#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/report_number.h"

namespace db { class Database; }

namespace core {

// A registered report's files (its spool file, the PDF copy of its print)
// are written into the pending folder of their folder (vb::PendingFolder)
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
// ReportRuns), and only that row places it.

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

// Records `run` as the run of the report `number` in the caller's write
// transaction, making the table where missing.
void RecordReportRun(db::Database& db, const ReportRun& run);

// Settles the pending folders of `folders` ("" is skipped): a waiting file
// whose own registration has its row is put in place; one whose number has
// no row, or belongs to another run's report, is removed; so are the
// temporaries of processes that are gone. Each pending folder is made when
// missing, never through a link (vb::PendingFolderHandle). Run it holding
// the database's write lock, so that no other run is between registering
// its report and committing it. Files that cannot be moved or removed stay
// for the next run; a failed query, or something other than a folder in a
// pending folder's place, is raised.
void RecoverPendingReports(db::Database& db, const std::vector<std::string>& folders);

// The same in a write transaction of its own, for a program's start; waits
// for no other program. False when it could not run (the database is busy,
// has no register, or a pending folder cannot be used): the next report
// settles them, or says why.
bool RecoverPendingReportsNow(db::Database& db, const std::vector<std::string>& folders);

// Moves the waiting files of `report` into their folders: the report file
// over any file of its name, a copy never over another file, as
// "00000012-2.pdf", "-3", ... One that cannot be moved stays waiting for the
// next run, which moves it.
void PutReportInPlace(const std::vector<std::string>& folders, const ReportRun& report);

// Removes the waiting files of `report`, whose row was not kept.
void DropPendingReport(const std::vector<std::string>& folders, const ReportRun& report);

}  // namespace core
