#include "core/pending_reports.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/file_table.h"
#include "platform/vb/folder_entries.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr std::size_t kNumberLength = 8;

// The report number of a waiting file's name: its eight leading digits
// followed by a dot; "" for any other name.
std::string_view numberOf(std::string_view name) {
    if (name.size() <= kNumberLength || name[kNumberLength] != '.') return {};
    for (std::size_t i = 0; i < kNumberLength; ++i)
        if (name[i] < '0' || name[i] > '9') return {};
    return name.substr(0, kNumberLength);
}

// The regular files waiting in a pending folder (temporaries and anything
// not named by a report number are left out).
std::vector<std::string> waitingFiles(const std::string& pending) {
    std::vector<std::string> names;
    vb::ForEachFolderEntry(pending, [&](int, const vb::FolderEntry& entry) {
        if (!numberOf(entry.name).empty() && entry.isRegularFile) names.emplace_back(entry.name);
    });
    return names;
}

// Moves one waiting file into `folder`. A file another run moved first is
// in place already.
void moveIntoPlace(const std::string& folder, const std::string& name, std::string_view reportFile) {
    const std::string from = vb::PendingFolder(folder) + "/" + name;
    const std::string slash = folder.ends_with('/') ? "" : "/";
    if (name == reportFile) {
        ::rename(from.c_str(), (folder + slash + name).c_str());
        return;
    }
    const std::size_t dot = name.find('.', kNumberLength);
    const std::string stem = name.substr(0, dot), extension = name.substr(dot);
    for (int n = 1; n < 1000; ++n) {
        const std::string to = folder + slash + stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 || errno != EEXIST)
            return;
    }
}

}  // namespace

void RecoverPendingReports(db::Database& db, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string pending = vb::PendingFolder(folder);
        // One pass over the pending folder: its dead temporaries go, its
        // waiting files are listed.
        for (const std::string& name : vb::PreparePendingFolder(folder)) {
            if (numberOf(name).empty()) continue;
            const std::string number(numberOf(name));
            const bool registered =
                !db.query("SELECT 1 FROM SPOOL WHERE substr(Archivo, 1, 8) = ? LIMIT 1", {number}).eof();
            if (registered)
                moveIntoPlace(folder, name, number + ".PRN");
            else
                ::unlink((pending + "/" + name).c_str());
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

void PutReportInPlace(const std::vector<std::string>& folders, std::string_view reportFile) {
    const std::string_view number = numberOf(reportFile);
    if (number.empty()) return;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        for (const std::string& name : waitingFiles(vb::PendingFolder(folder)))
            if (numberOf(name) == number) moveIntoPlace(folder, name, reportFile);
    }
}

void DropPendingReport(const std::vector<std::string>& folders, std::string_view reportFile) {
    const std::string_view number = numberOf(reportFile);
    if (number.empty()) return;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string pending = vb::PendingFolder(folder);
        for (const std::string& name : waitingFiles(pending))
            if (numberOf(name) == number) ::unlink((pending + "/" + name).c_str());
    }
}

}  // namespace core
