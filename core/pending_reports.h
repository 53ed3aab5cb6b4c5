#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace db { class Database; }

namespace core {

// A registered report's files (its spool file, the PDF copy of its print)
// are written into the pending folder of their folder (vb::PendingFolder)
// under the report's number, "00000012.PRN", "00000012.pdf", and moved into
// their folder only once the report's SPOOL row is committed. So a run that
// dies leaves no file under a final name without its row; what it leaves
// waiting is settled by the next run, by its row.

// Settles the pending folders of `folders` ("" is skipped): a waiting file
// whose report has its row is put in place, one without is removed, and so
// are the temporaries of processes that are gone; each pending folder is
// created when missing. Run it holding the database's write lock, so that no
// other run is between registering its report and committing it. Files that
// cannot be moved or removed stay for the next run; a failed query is raised.
void RecoverPendingReports(db::Database& db, const std::vector<std::string>& folders);

// The same in a write transaction of its own, for a program's start; waits
// for no other program. False when it could not run (the database is busy
// or has no register): the next report settles them.
bool RecoverPendingReportsNow(db::Database& db, const std::vector<std::string>& folders);

// Moves the waiting files of report `reportFile` ("00000012.PRN") into their
// folders: the one of that name over any file there, any other copy (a PDF)
// never over another file, as "00000012-2.pdf", "-3", ... One that cannot be
// moved stays waiting for the next run, which moves it.
void PutReportInPlace(const std::vector<std::string>& folders, std::string_view reportFile);

// Removes the waiting files of report `reportFile`, whose row was not kept.
void DropPendingReport(const std::vector<std::string>& folders, std::string_view reportFile);

}  // namespace core
