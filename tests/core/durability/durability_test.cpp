// A kept report's files outlive a power loss: each file's bytes are synced
// before its name is given, its pending folder before the row is committed,
// and the folder it lands in after the move. The test program's own fsync,
// renameat and renameat2 stand in for the system's and record each call with
// the paths it touched, beside the registration's steps.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/registrar_spool.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_table.h"
#include "tests/core/lookup_fixture.h"

namespace {

struct Call {
    std::string what;  // "sync", "rename", "step"
    std::string path;  // synced; renamed to; the step's name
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
        vb::FileTable files;
        files.Open(r.reportFolder(), r.fileName(), vb::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, "the report");
        files.Close(1);
        files.Open(*r.copyFolder(), r.copyWaitingName(".pdf"), vb::TemporaryFile::Place::Waiting, 2);
        files.PrintLine(2, "its copy");
        files.Close(2);
        copyWaiting = (fs::path(vb::PendingFolder(pdf.string())) / r.copyWaitingName(".pdf")).string();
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
    keepOneReport();
    const std::string reportWaiting = (fs::path(vb::PendingFolder(rpt.string())) / "00000001.PRN").string();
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
        EXPECT_GE(find([&](const Call& c) { return c.what == "sync" && c.path == temporary; }), 0) << listing();
        EXPECT_LT(find([&](const Call& c) { return c.what == "sync" && c.path == temporary; }), named) << listing();
        // The pending folder's names before the commit.
        const std::string pendingFolder = fs::path(waiting).parent_path().string();
        const long folderSynced =
            find([&](const Call& c) { return c.what == "sync" && c.path == pendingFolder; }, named);
        EXPECT_GT(folderSynced, named) << listing();
        EXPECT_LT(folderSynced, committing) << listing();
    }
    for (const fs::path& landed : {rpt / "00000001.PRN", pdf / "00000001.pdf"}) {
        SCOPED_TRACE(landed.string());
        const long moved = renamedTo(landed.string());
        EXPECT_GT(moved, committed) << listing();
        // The folder it lands in after the move.
        EXPECT_GT(find([&](const Call& c) { return c.what == "sync" && c.path == landed.parent_path().string(); },
                       moved),
                  moved)
            << listing();
    }
}

}  // namespace
}  // namespace lookup_test
