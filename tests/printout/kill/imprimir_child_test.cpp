// The print run as its own program (imprimir_child) with few file
// descriptors: whatever it lacks, each print is registered whole, with its
// spool file and a PDF that carries the faces of its text, or nothing of it
// is, and the status and the message say which.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/database.h"
#include "suite/demo_suite.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Ran {
    int status = -1;
    std::string errors;
};

// One print of the demo suite at `suite` by imprimir_child, its descriptors
// limited to `descriptors`; `paused`, when given, runs while the child
// stops where its REPORT_STEP_PAUSE says (`pauseAt`).
Ran PrintWithDescriptors(const fs::path& suite, const fs::path& runtime, rlim_t descriptors,
                         const std::string& pauseAt = "", const std::function<void()>& paused = {}) {
    const fs::path errors = suite.parent_path() / "errors.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        if (!pauseAt.empty()) ::setenv("REPORT_STEP_PAUSE", pauseAt.c_str(), 1);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (err < 0 || null < 0) ::_exit(126);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err, 2);
        ::close_range(3, ~0U, 0);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        const struct rlimit limit{descriptors, descriptors};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(125);
        const std::string program = DECL_BINARY_DIR "/tests/printout/kill/imprimir_child";
        ::execl(program.c_str(), program.c_str(), suite.c_str(), "1", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, paused ? WUNTRACED : 0);
    if (paused && WIFSTOPPED(status)) {
        paused();
        ::kill(child, SIGCONT);
        ::waitpid(child, &status, 0);
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors)};
}

long long SpoolRows(const fs::path& suite) {
    auto db = db::Database::open((suite / "DATA/velmora.db").string());
    return db->query("SELECT count(*) FROM SPOOL")[0].integer();
}

// A demo suite written as `name` in `dir`.
fs::path DemoSuite(const TempDir& dir, const std::string& name) {
    const fs::path windows = dir.path() / "windows";
    fs::create_directories(windows);
    suite::WriteSuiteDemo((dir.path() / name).string(), windows.string(), {});
    return dir.path() / name;
}

// A runtime folder of the child's own in `dir`.
fs::path RuntimeFolder(const TempDir& dir) {
    const fs::path runtime = dir.path() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    return runtime;
}

bool EmptyOrMissing(const fs::path& folder) {
    std::error_code ec;
    return !fs::exists(folder) || fs::is_empty(folder, ec);
}

// From too few descriptors to open the database's folder to enough for
// everything: the limit that leaves none for the font files (the face
// database is loaded at the first text drawn, the report's files open)
// fails the print whole, saying the faces could not be loaded; no limit
// leaves a registered PDF without its faces.
TEST(ImprimirChild, EachPrintIsRegisteredWholeOrNotAtAllWhateverDescriptorsItLacks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no descriptor can be kept from the sanitizers' own checks";
#endif
    const TempDir dir;
    const fs::path demo = DemoSuite(dir, "demo");
    const fs::path runtime = RuntimeFolder(dir);
    bool facesSaid = false, registered = false;
    for (rlim_t descriptors = 12; descriptors <= 26; ++descriptors) {
        SCOPED_TRACE(descriptors);
        const fs::path suite = dir.path() / ("suite-" + std::to_string(descriptors));
        fs::copy(demo, suite, fs::copy_options::recursive);
        const Ran ran = PrintWithDescriptors(suite, runtime, descriptors);
        const long long rows = SpoolRows(suite);
        const fs::path pdf = suite / "PDF" / "00000001.pdf";
        if (rows == 1) {
            registered = true;
            EXPECT_EQ(ran.status, 0) << ran.errors;
            EXPECT_TRUE(fs::is_regular_file(suite / "RPT" / "00000001.PRN"));
            EXPECT_NE(ReadAll(pdf).find("/FontFile"), std::string::npos) << "a PDF without its faces";
        } else {
            EXPECT_EQ(rows, 0);
            EXPECT_EQ(ran.status, 3) << ran.errors;
            EXPECT_NE(ran.errors.find("imprimir_child: "), std::string::npos) << ran.errors;
            EXPECT_FALSE(fs::exists(suite / "RPT" / "00000001.PRN"));
            EXPECT_FALSE(fs::exists(pdf));
        }
        EXPECT_TRUE(EmptyOrMissing(suite / "RPT" / ".pending"));
        EXPECT_TRUE(EmptyOrMissing(suite / "PDF" / ".pending"));
        facesSaid = facesSaid || ran.errors.find("imprimir_child: No se pudieron cargar las fuentes para dibujar el "
                                                 "texto (") != std::string::npos;
        fs::remove_all(suite);
    }
    EXPECT_TRUE(facesSaid) << "no limit left the faces without a descriptor";
    EXPECT_TRUE(registered) << "no limit was enough for a print";
}

// The print's status says whether it was registered, not whether it said
// something: a print whose PDF finds its own name taken once its report is
// numbered is registered, its PDF under the next name, and ends with 0
// though it says so.
TEST(ImprimirChild, ARegisteredPrintThatSaysSomethingEndsWithZero) {
    const TempDir dir;
    const fs::path suite = DemoSuite(dir, "suite");
    const fs::path runtime = RuntimeFolder(dir);
    bool planted = false;
    const Ran ran = PrintWithDescriptors(suite, runtime, 1024, "committing:1", [&] {
        std::ofstream(suite / "PDF" / "00000001.pdf") << "someone's";
        planted = true;
    });
    ASSERT_TRUE(planted);
    EXPECT_EQ(ran.status, 0) << ran.errors;
    EXPECT_NE(ran.errors.find((suite / "PDF" / "00000001.pdf").string() + " ya estaba ocupado: el archivo quedó como " +
                              (suite / "PDF" / "00000001-2.pdf").string()),
              std::string::npos)
        << ran.errors;
    EXPECT_EQ(SpoolRows(suite), 1);
}

}  // namespace
