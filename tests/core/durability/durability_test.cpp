// A kept report's files outlive a power loss: each file's bytes are synced
// before its name is given, a new pending folder into its folder before a
// file is named in it, each pending folder before the row is committed, the
// commit (the journal's truncation) before the first file moves, and the
// folder a file lands in after the move. The test program's own fsync,
// fdatasync, ftruncate64, renameat, renameat2, unlink and mkdirat
// stand in for the system's (the database engine's too) and record each call
// with the paths it touched, beside the registration's steps.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/pending_reports.h"
#include "core/registrar_spool.h"
#include "platform/vb/clock.h"
#include "platform/files/file_table.h"
#include "tests/core/lookup_fixture.h"

namespace {

struct Call {
    std::string what;  // "sync", "truncate", "rename", "unlink", "mkdir", "step"
    std::string path;  // synced; truncated; renamed to; removed; made; the step's name
    std::string from;  // renamed from
};

std::mutex& callsMutex() {
    static std::mutex m;
    return m;
}
std::vector<Call>& calls() {
    static std::vector<Call> all;
    return all;
}
bool& recording() {
    static bool on = false;
    return on;
}

std::string pathOf(int fd) {
    char buf[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::string pathAt(int folder, const char* name) {
    if (name[0] == '/') return name;
    return (folder == AT_FDCWD ? std::filesystem::current_path().string() : pathOf(folder)) + "/" + name;
}

// A path named as given, with its folder as the system finds it.
std::string canonicalFolder(const std::string& path) {
    const std::filesystem::path p(path);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::canonical(p.parent_path(), ec);
    return ec ? path : (folder / p.filename()).string();
}

void record(Call call) {
    if (!recording()) return;
    std::lock_guard<std::mutex> lock(callsMutex());
    calls().push_back(std::move(call));
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    record({"sync", pathOf(fd), ""});
    return next(fd);
}

// The database engine syncs with fdatasync where the system has it.
int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    record({"sync", pathOf(fd), ""});
    return next(fd);
}

// The database engine truncates through the 64-bit name.
int ftruncate64(int fd, off64_t length) {
    static const auto next = real<int (*)(int, off64_t)>("ftruncate64");
    const int result = next(fd, length);
    if (result == 0 && length == 0) record({"truncate", pathOf(fd), ""});
    return result;
}

int unlink(const char* path) {
    static const auto next = real<int (*)(const char*)>("unlink");
    const std::string removed = recording() ? canonicalFolder(pathAt(AT_FDCWD, path)) : std::string();
    const int result = next(path);
    if (result == 0) record({"unlink", removed, ""});
    return result;
}

int mkdirat(int folder, const char* name, mode_t mode) {
    static const auto next = real<int (*)(int, const char*, mode_t)>("mkdirat");
    const int result = next(folder, name, mode);
    if (result == 0) record({"mkdir", pathAt(folder, name), ""});
    return result;
}

int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName) {
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    const std::string from = pathAt(oldFolder, oldName), to = pathAt(newFolder, newName);
    const int result = next(oldFolder, oldName, newFolder, newName);
    if (result == 0) record({"rename", to, from});
    return result;
}

int renameat2(int oldFolder, const char* oldName, int newFolder, const char* newName, unsigned int flags) {
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const std::string from = pathAt(oldFolder, oldName), to = pathAt(newFolder, newName);
    const int result = next(oldFolder, oldName, newFolder, newName, flags);
    if (result == 0) record({"rename", to, from});
    return result;
}

}  // extern "C"

namespace lookup_test {
namespace {

namespace fs = std::filesystem;

class Durability : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        rpt = fs::canonical(dir.path()) / "suite" / "RPT";
        pdf = fs::canonical(dir.path()) / "suite" / "PDF";
        fs::create_directories(rpt);
        fs::create_directories(pdf);
    }
    void TearDown() override {
        recording() = false;
        calls().clear();
        LookupFixture::TearDown();
    }

    // Registers, writes and keeps one report with its copy, recording.
    void keepOneReport() {
        recording() = true;
        core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_,
                                  {rpt.string(), pdf.string()}, [](core::ReportStep step, const std::string&) {
                                      record({"step", step == core::ReportStep::Committing  ? "committing"
                                                      : step == core::ReportStep::Committed ? "committed"
                                                                                            : "moved",
                                              ""});
                                  });
        files::FileTable files;
        files.Open(r.reportFolder(), r.fileName(), files::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, "the report");
        files.Close(1);
        files.Open(*r.copyFolder(), r.copyWaitingName(".pdf"), files::TemporaryFile::Place::Waiting, 2);
        files.PrintLine(2, "its copy");
        files.Close(2);
        copyWaiting = (fs::path(files::PendingFolder(pdf.string())) / r.copyWaitingName(".pdf")).string();
        r.keep();
        recording() = false;
    }

    // The position of the first call that `match` takes, from `from` on; -1 when none.
    template <typename Match>
    long find(Match match, long from = 0) const {
        const std::vector<Call>& all = calls();
        for (std::size_t i = static_cast<std::size_t>(std::max(from, 0L)); i < all.size(); ++i)
            if (match(all[i])) return static_cast<long>(i);
        return -1;
    }
    long renamedTo(const std::string& path) const {
        return find([&](const Call& c) { return c.what == "rename" && c.path == path; });
    }
    long step(const std::string& name) const {
        return find([&](const Call& c) { return c.what == "step" && c.path == name; });
    }
    // The first sync of `path` from `from` on; -1 when none.
    long synced(const std::string& path, long from = 0) const {
        return find([&](const Call& c) { return c.what == "sync" && c.path == path; }, from);
    }
    std::string listing() const {
        std::string all;
        for (const Call& c : calls()) all += c.what + " " + c.path + (c.from.empty() ? "" : " <- " + c.from) + "\n";
        return all;
    }

    fs::path rpt, pdf;
    std::string copyWaiting;
    vb::FixedClock clock_{vb::DateTime{2001, 3, 15, 10, 20, 30}};
};

TEST_F(Durability, EachFileIsSyncedBeforeItsNameAndEachFolderAroundTheCommit) {
    ASSERT_FALSE(fs::exists(files::PendingFolder(rpt.string())));
    ASSERT_FALSE(fs::exists(files::PendingFolder(pdf.string())));
    keepOneReport();
    const std::string reportWaiting = (fs::path(files::PendingFolder(rpt.string())) / "00000001.PRN").string();
    const long committing = step("committing");
    const long committed = step("committed");
    ASSERT_GE(committing, 0) << listing();
    ASSERT_GT(committed, committing) << listing();
    for (const std::string& waiting : {reportWaiting, copyWaiting}) {
        SCOPED_TRACE(waiting);
        const long named = renamedTo(waiting);
        ASSERT_GE(named, 0) << listing();
        const std::string temporary = calls()[static_cast<std::size_t>(named)].from;
        // The bytes before the name.
        EXPECT_GE(synced(temporary), 0) << listing();
        EXPECT_LT(synced(temporary), named) << listing();
        // The pending folder's names before the commit.
        const std::string pendingFolder = fs::path(waiting).parent_path().string();
        const long folderSynced = synced(pendingFolder, named);
        EXPECT_GT(folderSynced, named) << listing();
        EXPECT_LT(folderSynced, committing) << listing();
        // The new pending folder kept in its folder before a file is named
        // in it, and so before the commit.
        // Made under another name and given its own once whole.
        const long made = renamedTo(pendingFolder);
        ASSERT_GE(made, 0) << listing();
        const long madeSynced = synced(fs::path(pendingFolder).parent_path().string(), made);
        EXPECT_GT(madeSynced, made) << listing();
        const long firstNamed = find([&](const Call& c) {
            return c.what == "rename" && fs::path(c.path).parent_path().string() == pendingFolder;
        });
        EXPECT_LT(madeSynced, firstNamed) << listing();
        EXPECT_LT(madeSynced, committing) << listing();
    }
    long firstMove = -1;
    for (const fs::path& landed : {rpt / "00000001.PRN", pdf / "00000001.pdf"}) {
        SCOPED_TRACE(landed.string());
        const long moved = renamedTo(landed.string());
        EXPECT_GT(moved, committed) << listing();
        if (firstMove < 0 || moved < firstMove) firstMove = moved;
        // The folder it lands in after the move.
        EXPECT_GT(synced(landed.parent_path().string(), moved), moved) << listing();
    }
    // The commit is the journal's truncation, kept on the disk before the
    // first file moves: a file never outlives its row.
    EXPECT_EQ(database().query("PRAGMA journal_mode").rows().at(0).at(0).text(), "truncate");
    const fs::path base = fs::canonical(database().path());
    const std::string journal = base.string() + "-journal";
    long truncated = -1;
    for (long at = 0;
         (at = find([&](const Call& c) { return c.what == "truncate" && c.path == journal; }, at)) >= 0 &&
         at < firstMove;
         ++at)
        truncated = at;
    EXPECT_GT(truncated, committing) << listing();
    const long commitSynced = synced(journal, truncated);
    EXPECT_GT(commitSynced, truncated) << listing();
    EXPECT_LT(commitSynced, firstMove) << listing();
}

// A file written or copied through a pending folder into its folder (the
// receipt's plain receipt, the copy into TMP): its bytes are synced before
// its name is given, and its own folder, not the pending folder, after.
TEST_F(Durability, AFilePutThroughAPendingFolderIntoItsFolderIsSyncedThere) {
    const fs::path tmp = fs::canonical(dir.path()) / "suite" / "TMP";
    const files::PendingFolderHandle reports(rpt.string()), temporaries(tmp.string());
    std::ofstream(tmp / "source.txt", std::ios::binary) << "copied";
    const struct Case {
        const char* name;
        fs::path target;
        std::function<void(files::FileTable&)> put;
    } cases[] = {
        {"written", rpt / "PLAIN.PRN",
         [&](files::FileTable& files) {
             files.Open(reports, "PLAIN.PRN", files::TemporaryFile::Place::InFolder, 1);
             files.PrintLine(1, "plain");
             files.Close(1);
         }},
        {"copied", tmp / "COPY.TXT",
         [&](files::FileTable& files) { files.FileCopy((tmp / "source.txt").string(), temporaries, "COPY.TXT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        files::FileTable files;
        recording() = true;
        c.put(files);
        recording() = false;
        const long named = renamedTo(c.target.string());
        ASSERT_GE(named, 0) << listing();
        const std::string temporary = calls()[static_cast<std::size_t>(named)].from;
        EXPECT_EQ(fs::path(temporary).parent_path().string(), files::PendingFolder(c.target.parent_path().string()));
        EXPECT_GE(synced(temporary), 0) << listing();
        EXPECT_LT(synced(temporary), named) << listing();
        EXPECT_GT(synced(c.target.parent_path().string(), named), named) << listing();
    }
}

// A recovery that puts a waiting file in place syncs the folder it moved
// into: the file is not missing after a power loss until the next start.
TEST_F(Durability, ARecoveryThatMovesAWaitingFileSyncsItsFolder) {
    database().execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                       " VALUES ('RPJ003', '000001', '00000001.PRN', '2001-01-01 00:00:00', 'X', 6, '20100000009')");
    files::PendingFolderHandle{rpt.string()};
    std::ofstream(fs::path(files::PendingFolder(rpt.string())) / "00000001.PRN", std::ios::binary) << "waiting";
    recording() = true;
    core::RecoverPendingReports(database(), core::ReportFolders({rpt.string()}));
    recording() = false;
    const long moved = renamedTo((rpt / "00000001.PRN").string());
    ASSERT_GE(moved, 0) << listing();
    EXPECT_GT(synced(rpt.string(), moved), moved) << listing();
}

}  // namespace
}  // namespace lookup_test

namespace lookup_test {
namespace {

// A pending folder another run made a moment ago, and may not have synced
// into its folder yet, is synced by this run before it names a file there.
TEST_F(Durability, APendingFolderAnotherRunMadeIsSyncedBeforeAFileIsNamedInIt) {
    fs::create_directory(files::PendingFolder(rpt.string()));
    recording() = true;
    const files::PendingFolderHandle folder(rpt.string());
    files::FileTable files;
    files.Open(folder, "00000001.PRN", files::TemporaryFile::Place::Waiting, 1);
    files.PrintLine(1, "waits");
    files.Close(1);
    recording() = false;
    const long named = renamedTo((fs::path(files::PendingFolder(rpt.string())) / "00000001.PRN").string());
    ASSERT_GE(named, 0) << listing();
    EXPECT_GE(synced(rpt.string()), 0) << listing();
    EXPECT_LT(synced(rpt.string()), named) << listing();
}

}  // namespace
}  // namespace lookup_test
