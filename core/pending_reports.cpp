#include "core/pending_reports.h"

#include <sys/random.h>

#include <cerrno>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/file_table.h"
#include "platform/vb/pending_folder.h"
#include "platform/vb/runtime_error.h"
#include "suite/schema.h"

namespace core {

namespace {

constexpr std::size_t kRunLength = 16;

bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the waiting file `name` is the report file or a copy of `report`.
bool ofReport(const WaitingName& name, const ReportRun& report) {
    if (name.number != report.number) return false;
    if (name.run.empty()) return name.extension == suite::ReportNumber::kExtension;
    return !report.run.empty() && name.run == report.run;
}

// Whether the registration that wrote the waiting file `name` has its row.
class Registrations {
public:
    explicit Registrations(db::Database& db) : db_(db) {}

    bool has(const WaitingName& name) {
        if (name.run.empty()) {
            // Only the report file waits without a run.
            if (name.extension != suite::ReportNumber::kExtension) return false;
            return !db_.query("SELECT 1 FROM SPOOL WHERE Archivo = ?", {name.number.fileName()}).eof();
        }
        if (!runsTable_) {
            db_.executeScript(suite::ReportRunsStatement());
            runsTable_ = true;
        }
        return !db_.query("SELECT 1 FROM SPOOL JOIN ReportRuns ON ReportRuns.Archivo = SPOOL.Archivo "
                          "WHERE SPOOL.Archivo = ? AND ReportRuns.Run = ?",
                          {name.number.fileName(), name.run})
                    .eof();
    }

private:
    db::Database& db_;
    bool runsTable_ = false;
};

// Moves one waiting file into its folder. A file another run moved first is
// in place already.
void moveIntoPlace(const vb::PendingFolderHandle& pending, const std::string& name, const WaitingName& waiting) {
    const std::string stem = waiting.number.digits();
    if (waiting.run.empty()) {
        pending.moveOut(name, stem + waiting.extension, true);
        return;
    }
    for (int n = 1; n < 1000; ++n) {
        const std::string to = stem + (n == 1 ? "" : "-" + std::to_string(n)) + waiting.extension;
        if (pending.moveOut(name, to, false) != EEXIST) return;
    }
}

// Calls `each` with every waiting file of `report` in the pending folders of
// `folders`.
template <typename Each>
void forEachFileOf(const std::vector<std::string>& folders, const ReportRun& report, Each each) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        try {
            const vb::PendingFolderHandle pending(folder);
            // Listed whole first: the folder is not changed while it is read.
            std::vector<std::pair<std::string, WaitingName>> files;
            pending.forEachWaitingFile([&](std::string_view name) {
                std::optional<WaitingName> waiting = WaitingName::read(name);
                if (waiting && ofReport(*waiting, report)) files.emplace_back(std::string(name), std::move(*waiting));
            });
            for (const auto& [name, waiting] : files) each(pending, name, waiting);
        } catch (const vb::RuntimeError&) {
            // A folder that cannot be used holds none of its files.
        }
    }
}

}  // namespace

std::string ReportRun::copyName(std::string_view extension) const {
    return number.digits() + "." + run + std::string(extension);
}

std::optional<WaitingName> WaitingName::read(std::string_view name) {
    const std::optional<suite::ReportNumber> number = suite::ReportNumber::leading(name);
    if (!number) return std::nullopt;
    std::string_view rest = name.substr(suite::ReportNumber::kWidth + 1);
    std::string run;
    if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
        const std::string_view token = rest.substr(0, dot);
        if (token.size() != kRunLength) return std::nullopt;
        for (char c : token)
            if (!isLetterOrDigit(c)) return std::nullopt;
        run = token;
        rest.remove_prefix(dot + 1);
    }
    if (rest.empty() || rest.find('.') != std::string_view::npos) return std::nullopt;
    return WaitingName{*number, std::move(run), "." + std::string(rest)};
}

std::string NewReportRun() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kRunLength];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // Without the system's randomness no run can be told from another.
        if (n <= 0) throw vb::RuntimeError(5);
        got += static_cast<std::size_t>(n);
    }
    std::string run;
    for (unsigned char b : bytes) run += kLetters[b % (sizeof kLetters - 1)];
    return run;
}

void RecordReportRun(db::Database& db, const ReportRun& run) {
    db.executeScript(suite::ReportRunsStatement());
    // A row left by a report of this number whose register row is gone is
    // no longer anyone's.
    db.execute("INSERT OR REPLACE INTO ReportRuns (Archivo, Run) VALUES (?, ?)", {run.number.fileName(), run.run});
}

void RecoverPendingReports(db::Database& db, const std::vector<std::string>& folders) {
    Registrations registrations(db);
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        std::optional<vb::PendingFolderHandle> opened;
        try {
            opened.emplace(folder);
        } catch (const vb::FileError& e) {
            // A folder that cannot be used holds nothing waiting, and its
            // writer names it; something else in its pending folder's place
            // stops the report here, named.
            if (e.path != vb::PendingFolder(folder)) continue;
            throw;
        }
        const vb::PendingFolderHandle& pending = *opened;
        // One pass over the pending folder: its dead temporaries go, its
        // waiting files are listed.
        for (const std::string& name : pending.clearDeadTemporaries()) {
            const std::optional<WaitingName> waiting = WaitingName::read(name);
            if (!waiting) continue;
            if (registrations.has(*waiting))
                moveIntoPlace(pending, name, *waiting);
            else
                pending.remove(name);
        }
    }
}

bool RecoverPendingReportsNow(db::Database& db, const std::vector<std::string>& folders) {
    const int waited = db.busyTimeout();
    db.setBusyTimeout(0);
    bool done = true;
    try {
        db::Transaction tx(db);
        RecoverPendingReports(db, folders);
        tx.commit();
    } catch (const vb::RuntimeError&) {
        done = false;
    }
    db.setBusyTimeout(waited);
    return done;
}

void PutReportInPlace(const std::vector<std::string>& folders, const ReportRun& report) {
    forEachFileOf(folders, report, [](const vb::PendingFolderHandle& pending, const std::string& name,
                                      const WaitingName& waiting) { moveIntoPlace(pending, name, waiting); });
}

void DropPendingReport(const std::vector<std::string>& folders, const ReportRun& report) {
    forEachFileOf(folders, report, [](const vb::PendingFolderHandle& pending, const std::string& name,
                                      const WaitingName&) { pending.remove(name); });
}

}  // namespace core
