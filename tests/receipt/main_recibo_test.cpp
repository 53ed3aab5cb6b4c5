// One run of the receipt program in this process, with the disk made to
// fail where a test says.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/app_state.h"
#include "core/report_steps.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/forms/services.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "receipt/main_recibo.h"
#include "tests/receipt/base_fixture.h"
#include "tests/receipt/process.h"

namespace {

namespace fs = std::filesystem;
using receipt_test::ReadBytes;
using receipt_test::WriteBytes;
using Step = files::FileTable::Step;

const std::string kArgument = "0620100066603    0938200000A00012345";

// Fails the step `failed` of the file whose path ends with `ending`.
files::FileTable::FaultInjector Failing(Step failed, std::string ending, int error) {
    return [=](Step step, const std::string& path) { return step == failed && path.ends_with(ending) ? error : 0; };
}

class MainRecibo : public receipt_test::ReceiptDatabaseFixture {
protected:
    void SetUp() override {
        ReceiptDatabaseFixture::SetUp();
        writeIni({"SysPath=" + sysPath(), "DBPath=" + sysPath() + "DATA/", "DBName=suite.db", "SysUser=demo"});
    }

    fs::path tmp(const std::string& nameText) const { return systemFolder() / "TMP" / nameText; }

    // An earlier run's files that do not agree with each other, so that any
    // of them written again shows.
    void WriteEarlierFiles() {
        WriteBytes(rpt("0938200000A00012345.PRN"), "earlier plain\r\n");
        WriteBytes(rpt("0938200000A00012345.txt"), "earlier text\r\n");
        WriteBytes(tmp("0938200000A00012345.TXT"), "earlier copy\r\n");
    }

    bool Shown(const std::string& part) const {
        for (const auto& m : platform.messages())
            if (m.prompt.find(part) != std::string::npos) return true;
        return false;
    }
};

// Without its plain receipt, or with a text that was not written whole, the
// earlier text and its copy stay as they were; each file the run did not
// write is named, those it never came to as well. The status says only
// whether the receipt was registered.
TEST_F(MainRecibo, ARunWithoutItsPlainReceiptOrItsTextNamesWhatItDidNotWrite) {
    const std::string plain = rpt("0938200000A00012345.PRN").string();
    const std::string text = rpt("0938200000A00012345.txt").string();
    const std::string copy = tmp("0938200000A00012345.TXT").string();
    const std::string earlierKept = "; el anterior de ese nombre quedó como estaba.";
    const auto notMade = [&](const std::string& file, const std::string& from) {
        return file + " no se pudo escribir: no se escribió " + from + ", del que se hace" + earlierKept;
    };
    struct TestCase {
        const char* label;
        bool declared;
        files::FileTable::FaultInjector fault;
        bool plainKept;    // the earlier plain receipt stays
        std::string message;
        std::vector<std::string> neverMade;  // files said as not made for want of another
    } testCases[] = {
        {"no declaration", false, nullptr, true, "No existe la declaración", {}},
        {"the plain receipt cannot be put in place", true, Failing(Step::Close, "A00012345.PRN", EIO), true,
         plain + " no se pudo escribir: Error 57: Error de E/S en el dispositivo" + earlierKept,
         {notMade(text, plain), notMade(copy, text)}},
        {"the text cannot be opened", true, Failing(Step::Open, ".txt", EIO), false, "Error Técnico",
         {notMade(copy, text)}},
        {"a line of the text cannot be written", true, Failing(Step::Write, ".txt", ENOSPC), false, "Disco lleno",
         {notMade(copy, text)}},
        {"the text cannot be put in place", true, Failing(Step::Close, ".txt", EIO), false, "Error Técnico",
         {notMade(copy, text)}},
        // A text file lost at its close is no text file: not converted.
        {"the text is lost at its close", true, Failing(Step::Close, "A00012345.txt", ENOENT), false,
         "Error Técnico : ( 53) No se ha encontrado el archivo\n" + text +
             " no se pudo escribir: Error 53: No se ha encontrado el archivo" + earlierKept,
         {notMade(copy, text)}},
    };
    for (const TestCase& testCase : testCases) {
        base().execute("DELETE FROM CAB");
        if (testCase.declared) AddHeader({});
        WriteEarlierFiles();
        platform.clearMessages();
        state().files.injectFaults(testCase.fault);
        const long long rowsBefore = base().query("SELECT count(*) FROM SPOOL")[0].integer();
        const int status = receipt::MainRecibo(false, {kArgument});
        state().files.injectFaults(nullptr);
        EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), rowsBefore + (testCase.declared ? 1 : 0))
            << testCase.label;
        EXPECT_EQ(status, testCase.declared ? 0 : 1) << testCase.label;
        EXPECT_TRUE(Shown(testCase.message)) << testCase.label;
        for (const std::string& file : testCase.neverMade) EXPECT_TRUE(Shown(file)) << testCase.label << ": " << file;
        if (testCase.neverMade.empty()) {
            EXPECT_FALSE(Shown(", del que se hace")) << testCase.label;
        }
        if (testCase.plainKept) {
            EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.PRN")), "earlier plain\r\n") << testCase.label;
            EXPECT_FALSE(Shown("Archivo Físico del Reporte no Existe")) << testCase.label;
        }
        EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.txt")), "earlier text\r\n") << testCase.label;
        EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), "earlier copy\r\n") << testCase.label;
    }
}

// The positioned receipt, with which its row lands, cannot be written: the
// run says that nothing was registered, besides naming the file, and ends
// with 1.
TEST_F(MainRecibo, APositionedReceiptNotWrittenSaysNothingWasRegistered) {
    AddHeader({});
    for (const Step failed : {Step::Write, Step::Close}) {
        SCOPED_TRACE(static_cast<int>(failed));
        platform.clearMessages();
        state().files.injectFaults(Failing(failed, "00000001.PRN", ENOSPC));
        const int status = receipt::MainRecibo(false, {kArgument});
        state().files.injectFaults(nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
        EXPECT_TRUE(Shown("La constancia no quedó registrada en el spool de reportes: no se pudo escribir su archivo " +
                          rpt("00000001.PRN").string() + "."));
        EXPECT_TRUE(Shown("00000001.PRN no se pudo escribir: Error 61: Disco lleno"));
    }
}

// A text file that turns out to be the plain receipt itself (someone made
// its name a link to it just before the conversion opens it) ends the
// conversion, as a file open already does, and that is said, naming it.
TEST_F(MainRecibo, ATextFileThatIsThePlainReceiptItselfIsSaid) {
    AddHeader({});
    state().files.injectFaults([this](Step step, const std::string& path) {
        if (step == Step::Open && path.ends_with("0938200000A00012345.txt")) {
            fs::remove(rpt("0938200000A00012345.txt"));
            fs::create_hard_link(rpt("0938200000A00012345.PRN"), rpt("0938200000A00012345.txt"));
        }
        return 0;
    });
    const int status = receipt::MainRecibo(false, {kArgument});
    state().files.injectFaults(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform.prompts(),
              (std::vector<std::string>{
                  "No se pudo convertir " + rpt("0938200000A00012345.PRN").string() + " en " +
                      rpt("0938200000A00012345.txt").string() + ":\n" + rpt("0938200000A00012345.PRN").string() +
                      ": Error 55: El archivo ya está abierto",
                  "Estos archivos no quedaron como debían:\n" + tmp("0938200000A00012345.TXT").string() +
                      " no se pudo escribir: no se escribió " + rpt("0938200000A00012345.txt").string() +
                      ", del que se hace; el anterior de ese nombre quedó como estaba."}));
}

// A report folder and a TMP folder that cannot be kept on the disk: the
// plain receipt, its text and the copy are all in place, and that is said
// once, each file named once.
TEST_F(MainRecibo, FilesInPlaceWhoseFoldersCannotBeSyncedAreMadeAndSaidOnce) {
    AddHeader({});
    WriteEarlierFiles();
    // The folders themselves; their pending folders keep their names.
    state().files.injectFaults([](Step step, const std::string& path) {
        return step == Step::SyncFolder && path.find("/.pending/") == std::string::npos ? EIO : 0;
    });
    const int status = receipt::MainRecibo(false, {kArgument});
    state().files.injectFaults(nullptr);
    EXPECT_EQ(status, 0);
    const std::string unsynced =
        " quedó en su lugar, pero el sistema no pudo asegurar su carpeta en el disco: Error 57: Error de E/S en el "
        "dispositivo.";
    EXPECT_EQ(platform.prompts(),
              std::vector<std::string>{"Estos archivos no quedaron como debían:\n" +
                                       rpt("0938200000A00012345.PRN").string() + unsynced + "\n" +
                                       rpt("0938200000A00012345.txt").string() + unsynced + "\n" +
                                       tmp("0938200000A00012345.TXT").string() + unsynced});
    const std::string text = ReadBytes(rpt("0938200000A00012345.txt"));
    EXPECT_NE(text.find("FORMULARIO     : 0938"), std::string::npos) << text;
    EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), text);
}

// A co-user who swaps or removes the plain receipt, or the text file, the
// moment it is in place (here at the sync of its folder, right after its
// move) gets nothing of his into the text file or its copy: each is made
// from the bytes this run wrote.
TEST_F(MainRecibo, TheTextAndItsCopyAreMadeFromTheBytesTheRunWrote) {
    AddHeader({});
    ASSERT_EQ(receipt::MainRecibo(false, {kArgument}), 0);
    const std::string text = ReadBytes(rpt("0938200000A00012345.txt"));
    ASSERT_NE(text.find("FORMULARIO     : 0938"), std::string::npos) << text;
    const auto swap = [this](const std::string& name) {
        WriteBytes(systemFolder() / "intruder", "intruder\r\n");
        fs::rename(systemFolder() / "intruder", rpt(name));
    };
    struct TestCase {
        std::string placed;  // the file whose placing is the moment
        const char* label;
        std::function<void()> coUser;
        bool textSwapped;
    } testCases[] = {
        {".PRN", "the plain receipt swapped", [&] { swap("0938200000A00012345.PRN"); }, false},
        {".PRN", "the plain receipt removed", [this] { fs::remove(rpt("0938200000A00012345.PRN")); }, false},
        {".txt", "the text swapped", [&] { swap("0938200000A00012345.txt"); }, true},
    };
    for (const TestCase& testCase : testCases) {
        WriteEarlierFiles();
        platform.clearMessages();
        state().files.injectFaults([&](Step step, const std::string& path) {
            if (step == Step::SyncFolder && path.ends_with("0938200000A00012345" + testCase.placed)) testCase.coUser();
            return 0;
        });
        const int status = receipt::MainRecibo(false, {kArgument});
        state().files.injectFaults(nullptr);
        EXPECT_EQ(status, 0) << testCase.label;
        EXPECT_EQ(platform.prompts(), std::vector<std::string>{}) << testCase.label;
        if (!testCase.textSwapped) {
            EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.txt")), text) << testCase.label;
        }
        EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), text) << testCase.label;
    }
}

// The commit of the receipt's row said failed after the row is on the disk
// (the disk fails the sync that follows the journal's removal, or is full):
// the row is in the register, so the receipt is registered. Its file is put
// in place, the failed sync is said as such, and the status is 0.
TEST_F(MainRecibo, ACommitSaidFailedAfterItsRowLandedKeepsTheReceipt) {
    AddHeader({});
    const struct Case {
        const char* name;
        int number;
        const char* text;
    } cases[] = {
        {"disk error", db::kDiskError, "Error del disco al leer o escribir la base de datos."},
        {"disk full", db::kDiskFull, "No hay suficiente espacio en el disco."},
    };
    int report = 0;
    for (const Case& c : cases) {
        ++report;
        const std::string file = "0000000" + std::to_string(report) + ".PRN";
        platform.clearMessages();
        state().reportSteps = [&](core::ReportStep step, const std::string&) {
            if (step == core::ReportStep::Committing)
                state().gDB->setAfterCommit([&] { throw vb::RuntimeError(c.number); });
        };
        const int status = receipt::MainRecibo(false, {kArgument});
        state().reportSteps = {};
        state().gDB->setAfterCommit(nullptr);
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(platform.prompts(),
                  std::vector<std::string>{"La constancia quedó registrada en el spool de reportes, pero el sistema no "
                                           "pudo asegurar su registro en el disco: " +
                                           std::string(c.text)})
            << c.name;
        EXPECT_FALSE(base().query("SELECT 1 FROM SPOOL WHERE Archivo = ?", {file}).eof()) << c.name;
        EXPECT_NE(ReadBytes(rpt(file)).find("CONSTANCIA DE PRESENTACION"), std::string::npos) << c.name;
        EXPECT_TRUE(fs::is_empty(rpt(".pending"))) << c.name;
        EXPECT_TRUE(fs::exists(tmp("0938200000A00012345.TXT"))) << c.name;
    }
}

// A commit said failed is decided by this receipt's own row in the register
// read again, never by another's: with earlier receipts of the same user at
// the same moment in the register, a commit that did not land (another
// program reading the register holds it) registers nothing, its file goes
// and the status is 1. A commit said failed whose register cannot be read
// again (another program holds it whole) may have landed: its file waits
// for the next settling, the message says so, and the status is 1 all the
// same, so that the caller never takes it for filed.
TEST_F(MainRecibo, ACommitSaidFailedIsDecidedByTheReceiptsOwnRow) {
    AddHeader({});
    // Earlier receipts of this user, at this same moment.
    for (const char* archivo : {"00000001.PRN", "00000002.PRN"})
        base().execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) VALUES "
                       "('RPJ002', ?, ?, '2001-04-05 09:08:07', 'demo', 6, '20100066603')",
                       {std::string("00000") + archivo[7], archivo});
    const struct Case {
        const char* name;
        // Done right before the commit, by another program: what keeps it
        // from landing, or from being looked for.
        std::function<void(db::Database& other)> before;
        // What happens to the commit once it has landed (nothing: it did not).
        bool unknown;
        std::string message;
    } cases[] = {
        {"not landed", [](db::Database& other) {
             other.execute("BEGIN");
             other.query("SELECT count(*) FROM SPOOL");
         },
         false, "No se pudo registrar la constancia en el spool de reportes:\n"},
        {"not known", nullptr, true, "No se sabe si el reporte quedó registrado: al registrarlo, Error del disco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearMessages();
        // Opened before the receipt's transaction, which keeps out a new one.
        const std::unique_ptr<db::Database> other = db::Database::open(state().gBaseDatos);
        bool committing = false;
        state().reportSteps = [&](core::ReportStep step, const std::string&) {
            if (step != core::ReportStep::Committing) return;
            committing = true;
            state().gDB->setBusyTimeout(50);
            if (c.before) c.before(*other);
            if (c.unknown)
                state().gDB->setAfterCommit([&] {
                    other->execute("BEGIN EXCLUSIVE");
                    throw vb::RuntimeError(db::kDiskError);
                });
        };
        const int status = receipt::MainRecibo(false, {kArgument});
        state().reportSteps = {};
        state().gDB->setAfterCommit(nullptr);
        other->execute("ROLLBACK");
        ASSERT_TRUE(committing) << ::testing::PrintToString(platform.prompts());
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(platform.prompts());
        EXPECT_FALSE(fs::exists(rpt("00000003.PRN")));
        EXPECT_EQ(fs::exists(rpt(".pending/00000003.PRN")), c.unknown);
        if (!c.unknown) {
            EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 2);
        }
    }
}

// A message box that fails the first time it is to show a prompt holding
// `part`: something the run did not foresee.
class FailingOnce : public forms::MessageService {
public:
    FailingOnce(forms::MessageService& shown, std::string part) : shown_(shown), part_(std::move(part)) {}
    forms::MsgBoxResult msgBox(const std::string& prompt, int style, const std::string& title) override {
        if (!failed_ && prompt.find(part_) != std::string::npos) {
            failed_ = true;
            throw std::logic_error("la ventana del mensaje no se pudo mostrar");
        }
        return shown_.msgBox(prompt, style, title);
    }

private:
    forms::MessageService& shown_;
    std::string part_;
    bool failed_ = false;
};

// Something unforeseen failing once the receipt's row is registered, while
// its file is put in place or after the receipt is written: the receipt is
// registered, so the status is 0 (a caller that files again on 1 would
// register it twice), and the failure is said.
TEST_F(MainRecibo, AReceiptRegisteredBeforeAnUnforeseenFailureEndsAsRegistered) {
    AddHeader({});
    const struct Case {
        const char* name;
        bool whilePlaced;         // fails at the move of its file, else at a message after the receipt
        std::string said;
    } cases[] = {
        {"while its file is put in place", true,
         "La constancia quedó registrada en el spool de reportes, pero no se terminó de poner en su lugar:\n"},
        {"after the receipt is written", false, "Error inesperado: la ventana del mensaje no se pudo mostrar"},
    };
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearMessages();
        FailingOnce failing(platform, "Estos archivos no quedaron como debían");
        if (c.whilePlaced) {
            state().reportSteps = [](core::ReportStep step, const std::string&) {
                if (step == core::ReportStep::Moved) throw std::logic_error("falla imprevista");
            };
        } else {
            // The copy into TMP fails: its message is the one that fails.
            state().files.injectFaults(Failing(Step::Write, ".TXT", ENOSPC));
            state().messageService = &failing;
        }
        const int status = receipt::MainRecibo(false, {kArgument});
        state().reportSteps = {};
        state().files.injectFaults(nullptr);
        state().messageService = &platform;
        EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), ++rows);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(Shown(c.said)) << ::testing::PrintToString(platform.prompts());
        EXPECT_FALSE(Shown("No se pudo registrar")) << ::testing::PrintToString(platform.prompts());
    }
}

// Two receipts at once at a trace that a second name reaches: each replaces
// it under the register's write lock, so that neither drops the other's
// line. The other receipt (the program, on its own) is let go right when
// this one has read the trace for its second line, and held once it has
// read it too; while this one holds the lock it cannot get that far, and is
// let wait for a while only.
TEST_F(MainRecibo, TwoReceiptsAtATraceReachedByASecondNameKeepEveryLine) {
    AddHeader({});
    const fs::path trace = systemFolder() / "Trace.txt";
    WriteBytes(trace, "earlier\r\n");
    fs::create_hard_link(trace, systemFolder() / "first-other-name");
    const fs::path runtime = systemFolder() / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string errors = (systemFolder() / "second.txt").string();
    pid_t second = 0;
    bool secondHeld = false;
    int read = 0;
    state().reportSteps = [&](core::ReportStep step, const std::string&) {
        // Its first line replaced the trace: a second name again for the second.
        if (step == core::ReportStep::Committed) fs::create_hard_link(trace, systemFolder() / "second-other-name");
        if (step != core::ReportStep::TraceRead || ++read != 2) return;
        second = receipt_test::Start(DECL_BINARY_DIR "/apps/acuse938/acuse938_child", {kArgument},
                                     {{"REPORT_STEP_PAUSE", "traceread:1"},
                                      {"XDG_RUNTIME_DIR", runtime.string()},
                                      {"DISPLAY", ""},
                                      {"WAYLAND_DISPLAY", ""}},
                                     errors);
        for (int waited = 0; waited < 200 && !secondHeld; ++waited) {
            int status = 0;
            const pid_t seen = receipt_test::WaitPid(second, status, WUNTRACED | WNOHANG);
            if (seen == second && !WIFSTOPPED(status)) FAIL() << "the second receipt ended: " << ReadBytes(errors);
            secondHeld = seen == second;
            if (!secondHeld) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    const int status = receipt::MainRecibo(false, {kArgument});
    state().reportSteps = {};
    ASSERT_NE(second, 0) << "the trace was not replaced";
    if (secondHeld) ::kill(second, SIGCONT);
    const receipt_test::Output other = receipt_test::Finish(second, errors);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(other.exitCode, 0) << other.errors;
    EXPECT_EQ(platform.prompts(), std::vector<std::string>{});
    const std::string lines = ReadBytes(trace);
    std::size_t traced = 0;
    for (std::size_t at = lines.find("SELECT"); at != std::string::npos; at = lines.find("SELECT", at + 1)) ++traced;
    EXPECT_TRUE(lines.starts_with("earlier\r\n")) << lines;
    EXPECT_EQ(traced, 4u) << lines;
    EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 2);
}

// The positioned receipt's temporary, linked from outside while it is
// written, is said as the file with another name it is.
TEST_F(MainRecibo, AReceiptLinkedFromOutsideWhileWrittenIsSaidAsSuch) {
    AddHeader({});
    const fs::path outside = systemFolder() / "outside";
    state().files.beforeTemporaryLock([&](const std::string& path) {
        if (path.find("/.pending/.00000001.PRN.") != std::string::npos) fs::create_hard_link(path, outside);
    });
    const int status = receipt::MainRecibo(false, {kArgument});
    state().files.beforeTemporaryLock(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Shown("Estos archivos no quedaron como debían:\n" + rpt(".pending/00000001.PRN").string() +
                      " tenía otro nombre fuera de su carpeta: ya no era solo de este reporte y no se puso en " +
                      rpt("00000001.PRN").string() + "."));
    EXPECT_FALSE(Shown("Error 75"));
    EXPECT_FALSE(fs::exists(rpt("00000001.PRN")));
    EXPECT_EQ(base().query("SELECT count(*) FROM SPOOL")[0].integer(), 0);
}

}  // namespace
