#include "core/pending_reports.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/files/document_folder.h"
#include "platform/files/file_words.h"
#include "platform/files/folder_group.h"
#include "platform/files/path_walk.h"
#include "platform/files/paths.h"
#include "platform/files/random_letters.h"

namespace core {

namespace {

constexpr std::size_t kRunLength = 16;

bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the waiting file `name` is of the kind folder `i` takes: the
// report folder (the first) the report file, the others copies.
bool ofFolderKind(const WaitingName& name, std::size_t i) {
    if (i == 0) return name.run.empty() && name.extension == suite::ReportNumber::kExtension;
    return !name.run.empty();
}

// Whether the waiting file `name` is one of `report`'s.
bool ofReport(const WaitingName& name, const ReportRun& report) {
    return name.number == report.number && (name.run.empty() || name.run == report.run);
}

// Whether the registration that wrote the waiting file `name` has its row.
bool registered(db::Database& db, const WaitingName& name) {
    if (name.run.empty())
        return !db.query("SELECT 1 FROM SPOOL WHERE Archivo = ?", {name.number.fileName()}).eof();
    return !db.query("SELECT 1 FROM SPOOL JOIN ReportRuns ON ReportRuns.Archivo = SPOOL.Archivo "
                     "WHERE SPOOL.Archivo = ? AND ReportRuns.Run = ?",
                     {name.number.fileName(), name.run})
                .eof();
}

// A waiting file's name in its folder: "00000012.PRN", "00000012.pdf", then
// for a copy whose name is taken "00000012-2.pdf", ...
std::string targetName(const WaitingName& waiting, int n) {
    return files::NumberedName(waiting.number.digits(), n, waiting.extension);
}

// Moves one waiting file into its folder, as `to`, never over anything
// there: the report file under its name alone, a copy under the first of its
// numbered names that is free.
files::FileFate moveIntoPlace(const files::PendingFolderHandle& pending, const std::string& name, const WaitingName& waiting,
                           std::string& to) {
    if (waiting.run.empty()) {
        to = targetName(waiting, 1);
        return pending.moveOut(name, to);
    }
    // The next name is tried only while the file waits for a free one.
    auto taken = [](const files::FileFate& f) { return f.kind == files::FileFate::Kind::Waits && f.error == EEXIST; };
    files::FileFate fate = files::FileFate::waits(EEXIST);
    bool foreignRemoved = false;
    for (int n = 1; n <= files::kNumberedNames && taken(fate); ++n) {
        to = targetName(waiting, n);
        fate = pending.moveOut(name, to);
        foreignRemoved = foreignRemoved || fate.foreignRemoved;
    }
    // Every name taken: the first is the one said.
    if (taken(fate)) {
        to = targetName(waiting, 1);
        fate.everyNameTaken = true;
    }
    fate.foreignRemoved = foreignRemoved;
    return fate;
}

// Whether a regular file stands at the own name of the report file or copy
// `of` in the folder of `pending`.
bool RegularFileAtOwnName(const files::PendingFolderHandle& pending, const WaitingName& of) {
    const files::Entry entry = files::OpenEntry(pending.folderFd(), targetName(of, 1));
    return entry.opened() && S_ISREG(entry.st.st_mode);
}

// Calls `each(pending, name, waiting)` with every waiting file of `report`
// that its folder takes: the files this run holds there, whatever is now at
// their names, and what else is found there under a name of the report.
// Where a kept report's files are moved, something that is no regular file
// (a link) is listed too, to be said and removed, never moved.
enum class Entries { Files, FilesAndOthers };

template <typename Each>
void forEachFileOf(const ReportFolders& folders, const ReportRun& report, Entries entries, Each each) {
    folders.forEachOpened(
        [&](std::size_t i, const files::PendingFolderHandle& pending) {
            // Listed whole first: the folder is not changed while it is read.
            std::vector<std::pair<std::string, WaitingName>> files;
            auto take = [&](std::string_view name) {
                std::optional<WaitingName> waiting = WaitingName::read(name);
                if (!waiting || !ofFolderKind(*waiting, i) || !ofReport(*waiting, report)) return;
                for (const auto& [listed, ignored] : files)
                    if (listed == name) return;
                files.emplace_back(std::string(name), std::move(*waiting));
            };
            for (const std::string& name : pending.heldNames()) take(name);
            pending.forEachWaitingEntry([&](std::string_view name, bool regular) {
                if (regular || entries == Entries::FilesAndOthers) take(name);
            });
            for (const auto& [name, waiting] : files) each(pending, name, waiting);
        },
        false);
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

std::string NewReportRun() { return files::RandomLetters(kRunLength); }

void RecordReportRun(db::Database& db, const ReportRun& run) {
    // A row left by an earlier report of this number is no longer anyone's.
    if (run.run.empty())
        db.execute("DELETE FROM ReportRuns WHERE Archivo = ?", {run.number.fileName()});
    else
        db.execute("INSERT OR REPLACE INTO ReportRuns (Archivo, Run) VALUES (?, ?)",
                   {run.number.fileName(), run.run});
}

ReportFolders::ReportFolders(const std::vector<std::string>& folders) {
    folders_.reserve(folders.size());
    // The report folder's group is the suite's.
    std::optional<gid_t> suiteGroup;
    for (const std::string& folder : folders) {
        Folder f{folder, nullptr, std::nullopt};
        const bool copies = !folders_.empty();
        // A folder of copies (a session's printed documents) another user
        // chose through his link, or owns, is never opened, nothing made
        // or settled there (files::JudgeDocumentFolder).
        if (copies && !folder.empty()) {
            if (const files::DocumentFolder judged = files::JudgeDocumentFolder(folder, suiteGroup); judged.refused())
                f.error = files::FolderFailureOf(judged);
        }
        if (!folder.empty() && !f.error) {
            try {
                f.handle = std::make_shared<const files::PendingFolderHandle>(folder);
                // The folder opened is the one judged, not one put there since.
                if (copies)
                    if (const files::FolderOutcome refused = files::RefusedDocumentFolder(folder, f.handle->folderFd(), suiteGroup);
                        !refused.ok())
                        f.error = files::FolderFailureOf(refused);
                if (f.error) f.handle.reset();
            } catch (const files::FileError& e) {
                f.error = e;
            }
        }
        if (!copies && f.handle) suiteGroup = files::FolderGroup(f.handle->folderFd());
        folders_.push_back(std::move(f));
    }
}

const files::PendingFolderHandle& ReportFolders::opened(std::size_t i) const {
    const Folder& f = folders_.at(i);
    if (f.handle) return *f.handle;
    if (f.error) throw *f.error;
    throw files::FileError(76, f.path);
}

namespace {

}  // namespace

std::string NotInPlaceMessage(const std::vector<FileOutcome>& files) {
    return FatesMessage("El reporte quedó registrado, pero estos archivos no quedaron en su lugar como debían:", files);
}

std::string UnsyncedText(const vb::RuntimeError& failure) {
    return "el sistema no pudo asegurar su registro en el disco: " + vb::DescribeError(failure);
}

ReportNotInPlace::ReportNotInPlace(std::vector<FileOutcome> files, std::optional<vb::RuntimeError> unsynced)
    : vb::RuntimeError(unsynced ? unsynced->number : files.empty() ? 75 : files.front().number()),
      files_(std::move(files)),
      unsynced_(std::move(unsynced)) {
    if (!unsynced_) {
        message_ = NotInPlaceMessage(files_);
        return;
    }
    message_ = "El reporte quedó registrado, pero " + UnsyncedText(*unsynced_);
    if (!files_.empty())
        message_ += "\n" + FatesMessage("Y estos archivos no quedaron en su lugar como debían:", files_);
}

std::string SettledLossesMessage(const std::vector<FileOutcome>& lost) {
    if (lost.empty()) return "";
    // Each said as every file's fate is; a lost one says that its report
    // stays registered without it.
    std::vector<FileOutcome> files = lost;
    for (FileOutcome& f : files) {
        if (!f.reason.empty() || f.fate.kind != files::FileFate::Kind::Lost) continue;
        f.reason = f.fate.foreignRemoved ? "su reporte queda registrado sin él"
                                         : "en su lugar hay algo que no es un archivo y que no se quitó (una carpeta "
                                           "con contenido no se toca); su reporte queda registrado sin él";
    }
    return FatesMessage("Estos archivos de reportes registrados no están en su lugar como debían:", files);
}

std::vector<FileOutcome> RecoverPendingReports(db::Database& db, const ReportFolders& folders) {
    std::vector<FileOutcome> said;
    folders.forEachOpened(
        [&](std::size_t i, const files::PendingFolderHandle& pending) {
            bool moved = false;
            // One pass over the pending folder: its dead temporaries go, its
            // waiting entries are listed.
            const files::PendingFolderHandle::Waiting waiting = pending.removeDeadTemporariesAndListWaiting();
            auto registeredHere = [&](const std::optional<WaitingName>& name) {
                return name && ofFolderKind(*name, i) && registered(db, *name);
            };
            auto outcome = [&](const std::string& name, const WaitingName& of, files::FileFate fate) {
                return FileOutcome{files::InFolder(pending.pendingPath(), name),
                                  files::InFolder(pending.folderPath(), targetName(of, 1)), fate, "", 0};
            };
            // A report whose file is in its folder lost nothing: whatever was
            // at its waiting name was only in the way.
            auto saidLost = [&](const std::string& name, const WaitingName& of, files::FileFate fate) {
                if (!RegularFileAtOwnName(pending, of)) said.push_back(outcome(name, of, fate));
            };
            for (const std::string& name : waiting.files) {
                const std::optional<WaitingName> of = WaitingName::read(name);
                if (!of) continue;
                if (!registeredHere(of)) {
                    (void)pending.removeWaiting(name);
                    continue;
                }
                // A dead run's file never goes over anything in its folder:
                // while its name is taken it keeps waiting, and is said.
                std::string to;
                const files::FileFate fate = moveIntoPlace(pending, name, *of, to);
                moved = moved || fate.inPlace();
                if (fate.inPlace() && to != targetName(*of, 1)) {
                    said.push_back(outcome(name, *of, fate));
                    said.back().placedAs = files::InFolder(pending.folderPath(), to);
                } else if (fate.kind == files::FileFate::Kind::Waits && fate.error == EEXIST) {
                    said.push_back(outcome(name, *of, fate));
                } else if (fate.kind == files::FileFate::Kind::Lost && (fate.foreignRemoved || fate.error != ENOENT)) {
                    // What was no file of its run's went; what could not go is said standing.
                    saidLost(name, *of, fate);
                }
            }
            // A link, a pipe or a folder at a report's name is nobody's file:
            // it goes, and a registered report it stood for is said. A folder
            // with something in it stays as it is, never emptied: its
            // registered report is said while it stands there. A regular file
            // put there since is the next settling's.
            for (const std::string& name : waiting.others) {
                const std::optional<WaitingName> of = WaitingName::read(name);
                if (!of) continue;
                const int err = pending.removeNonFile(name).error;
                if (err == EEXIST || !registeredHere(of)) continue;
                saidLost(name, *of, err ? files::FileFate::lost(err) : files::FileFate::lost(ENOENT, true));
            }
            // What was put in place stays there across a power loss; a
            // folder that cannot be synced now is synced by the next move.
            if (moved) (void)pending.syncFolder();
        },
        true);
    // Told in the order of their names, whatever order the folder lists.
    std::sort(said.begin(), said.end(), [](const FileOutcome& a, const FileOutcome& b) { return a.waiting < b.waiting; });
    return said;
}

std::optional<std::vector<FileOutcome>> RecoverPendingReportsNow(db::Database& db,
                                                                const std::vector<std::string>& folders) {
    const ReportFolders opened(folders);
    // Waits for no other program, whatever way it ends.
    struct Waiting {
        db::Database& db;
        int waited;
        ~Waiting() { db.setBusyTimeout(waited); }
    } restore{db, db.busyTimeout()};
    db.setBusyTimeout(0);
    try {
        db::Transaction tx(db);
        std::vector<FileOutcome> lost = RecoverPendingReports(db, opened);
        tx.commit();
        return lost;
    } catch (const vb::RuntimeError&) {
        return std::nullopt;
    }
}

void PutReportInPlace(const ReportFolders& folders, const ReportRun& report, const ReportStepHook& steps) {
    std::vector<FileOutcome> failed;
    const files::PendingFolderHandle* last = nullptr;
    std::vector<std::string> movedThere;
    // Each folder is synced once its files are moved; each file moved there
    // is in place, its name perhaps not kept on the disk.
    auto syncLast = [&] {
        if (last) {
            if (const int err = last->syncFolder().error)
                for (const std::string& to : movedThere)
                    failed.push_back({"", to, {files::FileFate::Kind::PlacedUnsynced, err, false}, "", 0});
        }
        last = nullptr;
        movedThere.clear();
    };
    forEachFileOf(folders, report, Entries::FilesAndOthers,
                  [&](const files::PendingFolderHandle& pending, const std::string& name, const WaitingName& waiting) {
        if (last != &pending) syncLast();
        std::string to;
        const files::FileFate fate = moveIntoPlace(pending, name, waiting, to);
        const std::string own = files::InFolder(pending.folderPath(), targetName(waiting, 1));
        if (!fate.inPlace()) {
            // What still waits is no longer this run's to hold: the next
            // settling of any run puts it in place once it can.
            pending.letGo(name);
            failed.push_back({files::InFolder(pending.pendingPath(), name), own, fate, "", 0});
            return;
        }
        // In place under a name of its own, but not the one it should have.
        if (to != targetName(waiting, 1)) {
            failed.push_back({"", own, fate, "", 58});
            failed.back().placedAs = files::InFolder(pending.folderPath(), to);
        }
        last = &pending;
        movedThere.push_back(files::InFolder(pending.folderPath(), to));
        if (steps) steps(ReportStep::Moved, files::InFolder(pending.folderPath(), to));
    });
    syncLast();
    if (!failed.empty()) throw ReportNotInPlace(std::move(failed));
}

std::vector<std::string> LetGoPendingReport(const ReportFolders& folders, const ReportRun& report) {
    std::vector<std::string> waiting;
    forEachFileOf(folders, report, Entries::Files,
                  [&](const files::PendingFolderHandle& pending, const std::string& name, const WaitingName&) {
                      pending.letGo(name);
                      waiting.push_back(files::InFolder(pending.pendingPath(), name));
                  });
    return waiting;
}

void DropPendingReport(const ReportFolders& folders, const ReportRun& report) {
    forEachFileOf(folders, report, Entries::Files,
                  [](const files::PendingFolderHandle& pending, const std::string& name, const WaitingName&) {
                      (void)pending.removeWaiting(name);
                  });
}

}  // namespace core
