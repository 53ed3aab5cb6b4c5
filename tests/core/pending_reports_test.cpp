#include "core/pending_reports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/registrar_spool.h"
#include "core/settings.h"
#include "lookup_fixture.h"
#include "platform/db/errors.h"
#include "platform/vb/clock.h"
#include "platform/files/file_table.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "suite/schema.h"
#include "tests/support/as_user.h"

namespace lookup_test {
namespace {

namespace fs = std::filesystem;

class PendingReportsTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        rpt = dir.path() / "suite" / "RPT";
        pdf = dir.path() / "suite" / "PDF";
        fs::create_directories(pdf);
        files::PendingFolderHandle{rpt.string()};
        files::PendingFolderHandle{pdf.string()};
    }
    std::vector<std::string> folders() const { return {rpt.string(), pdf.string()}; }
    void row(const std::string& archivo, const std::string& codRep = "RPJ003") {
        database().execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                           " VALUES (?, ?, ?, '2001-01-01 00:00:00', 'X', 6, '20100000009')",
                           {codRep, archivo.substr(2, 6), archivo});
    }
    static void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> names(const fs::path& folder) {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(folder)) all.insert(e.path().filename().string());
        return all;
    }
    fs::path waiting(const fs::path& folder, const std::string& name) const {
        return fs::path(files::PendingFolder(folder.string())) / name;
    }
    // Writes the registration's report file and, unless `copy` is empty, its
    // copy, each waiting for the row.
    static void writeFiles(const core::SpoolRegistration& r, const std::string& report, const std::string& copy) {
        files::FileTable files;
        files.Open(r.reportFolder(), r.fileName(), files::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, report);
        files.Close(1);
        if (copy.empty()) return;
        files.Open(*r.copyFolder(), r.copyWaitingName(".pdf"), files::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, copy);
        files.Close(1);
    }
    std::unique_ptr<core::SpoolRegistration> registration() {
        return std::make_unique<core::SpoolRegistration>(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders());
    }
    fs::path rpt, pdf;
    vb::FixedClock clock_{vb::DateTime{2001, 3, 15, 10, 20, 30}};
};

// What dead runs left waiting: a file whose own registration has its row
// goes into place (a spool file over a stale one of its name, a PDF never
// over another file); one whose number has no row, or whose row another
// run registered, is removed; anything else stays.
TEST_F(PendingReportsTest, RecoveryPutsInPlaceWhatHasItsRowAndRemovesTheRest) {
    row("00000001.PRN");
    row("00000003.PRN");
    const core::ReportRun first{suite::ReportNumber(1), core::NewReportRun()};
    const core::ReportRun third{suite::ReportNumber(3), core::NewReportRun()};
    core::RecordReportRun(database(), first);
    core::RecordReportRun(database(), third);
    write(waiting(rpt, "00000001.PRN"), "spool 1");
    write(waiting(pdf, first.copyName(".pdf")), "pdf 1");
    write(pdf / "00000001.pdf", "an earlier report's PDF");
    write(waiting(rpt, "00000002.PRN"), "no row");
    write(waiting(pdf, core::ReportRun{suite::ReportNumber(2), core::NewReportRun()}.copyName(".pdf")), "no row");
    // Number 3 is another run's report now: the dead run's copy is not its.
    write(waiting(pdf, core::ReportRun{suite::ReportNumber(3), core::NewReportRun()}.copyName(".pdf")), "dead");
    // A copy that names no run cannot be told apart: it is no one's.
    write(waiting(pdf, "00000001.pdf"), "which run's?");
    write(rpt / "00000003.PRN", "stale");
    write(waiting(rpt, "00000003.PRN"), "spool 3");
    write(waiting(rpt, "notes.txt"), "not a report's");
    // A folder takes only its own kind, even of a report that has its row.
    write(waiting(pdf, "00000003.PRN"), "a report file among copies");
    write(waiting(rpt, third.copyName(".pdf")), "a copy among report files");

    const std::vector<core::FileOutcome> said = core::RecoverPendingReports(database(), core::ReportFolders(folders()));

    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool 1");
    // A file at a report's name is never replaced by a dead run's: anyone
    // who can write the folder could have left that one. The registered
    // report's file keeps waiting, and is said where it waits.
    EXPECT_EQ(read(rpt / "00000003.PRN"), "stale");
    EXPECT_EQ(read(waiting(rpt, "00000003.PRN")), "spool 3");
    EXPECT_EQ(read(pdf / "00000001.pdf"), "an earlier report's PDF");
    EXPECT_EQ(read(pdf / "00000001-2.pdf"), "pdf 1");
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending", "00000001.PRN", "00000003.PRN"}));
    EXPECT_EQ(names(pdf), (std::set<std::string>{".pending", "00000001.pdf", "00000001-2.pdf"}));
    EXPECT_EQ(names(files::PendingFolder(rpt.string())), (std::set<std::string>{"00000003.PRN", "notes.txt"}));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
    // The copy under another name is said with the name it took.
    const std::string message = core::SettledLossesMessage(said);
    EXPECT_NE(message.find((pdf / "00000001.pdf").string() + " ya estaba ocupado: el archivo quedó como " +
                           (pdf / "00000001-2.pdf").string() + "."),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(waiting(rpt, "00000003.PRN").string() + " debe ir a " + (rpt / "00000003.PRN").string() +
                           ": ya hay algo con ese nombre, que no se reemplaza. Espera"),
              std::string::npos)
        << message;
    EXPECT_EQ(said.size(), 2u);
}

// Names that are no report's waiting file are never settled, whatever rows
// there are. Whatever is no regular file at a report's name (a link, a
// folder, a pipe) is removed, never followed; where its report is
// registered, that report's loss is told once, by the run that removed it.
TEST_F(PendingReportsTest, WhatIsNoFileAtAReportsNameGoesAndARegisteredOnesLossIsTold) {
    for (const char* archivo : {"00000001.PRN", "00000002.PRN", "00000003.PRN", "00000004.PRN"}) row(archivo);
    const fs::path pending = files::PendingFolder(rpt.string());
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside);
    write(outside / "00000002.PRN", "outside");
    const std::vector<std::string> notWaiting = {"00000001PRN", "0000001.PRN", "000000012.PRN", "0000000a.PRN",
                                                 "00000001.", "00000001.x.y.pdf"};
    for (const std::string& name : notWaiting) write(pending / name, name);
    fs::create_symlink(outside / "00000002.PRN", pending / "00000002.PRN");
    fs::create_directory(pending / "00000003.PRN");
    ASSERT_EQ(::mkfifo((pending / "00000004.PRN").c_str(), 0600), 0);
    // No row: removed all the same, and nothing to tell.
    ASSERT_EQ(::mkfifo((pending / "00000009.PRN").c_str(), 0600), 0);

    const std::vector<core::FileOutcome> lost = core::RecoverPendingReports(database(), core::ReportFolders({rpt.string()}));

    for (const std::string& name : notWaiting) EXPECT_EQ(read(pending / name), name) << name;
    std::set<std::string> left = names(pending);
    for (const std::string& name : notWaiting) left.erase(name);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending"}));
    EXPECT_EQ(read(outside / "00000002.PRN"), "outside");
    const auto removed = [&](const std::string& name) {
        return "\n" + (pending / name).string() + " no era el archivo de este reporte y se eliminó; " +
               (rpt / name).string() + " no se pudo escribir: su reporte queda registrado sin él.";
    };
    EXPECT_EQ(core::SettledLossesMessage(lost),
              "Estos archivos de reportes registrados no están en su lugar como debían:" + removed("00000002.PRN") +
                  removed("00000003.PRN") + removed("00000004.PRN"));
    // Told once: the next settling finds nothing of them.
    EXPECT_TRUE(core::RecoverPendingReports(database(), core::ReportFolders({rpt.string()})).empty());
}

// A registered report whose file is in place lost nothing: whatever stands
// at its waiting name (a folder with something in it, a link, a pipe, a
// second name of the placed file) is only in the way, and no settling says
// the report is without its file.
TEST_F(PendingReportsTest, NothingAtTheWaitingNameOfAReportInPlaceIsSaidLost) {
    const fs::path pending = files::PendingFolder(rpt.string());
    fs::create_directories(pending);
    for (const char* archivo : {"00000001.PRN", "00000002.PRN", "00000003.PRN", "00000004.PRN"}) {
        row(archivo);
        write(rpt / archivo, archivo);
    }
    fs::create_directories(pending / "00000001.PRN" / "x");
    fs::create_symlink(rpt / "00000002.PRN", pending / "00000002.PRN");
    ASSERT_EQ(::mkfifo((pending / "00000003.PRN").c_str(), 0600), 0);
    fs::create_hard_link(rpt / "00000004.PRN", pending / "00000004.PRN");
    for (int settling = 0; settling < 2; ++settling) {
        const std::vector<core::FileOutcome> said =
            core::RecoverPendingReports(database(), core::ReportFolders({rpt.string()}));
        EXPECT_EQ(core::SettledLossesMessage(said), "");
    }
    for (const char* archivo : {"00000001.PRN", "00000002.PRN", "00000003.PRN", "00000004.PRN"})
        EXPECT_EQ(read(rpt / archivo), archivo);
}

// A dead print's PDF waits in its session's folder, which a receipt or
// another session never settles; its number is taken by the next report.
// The next start of that session removes it, under either registration.
TEST_F(PendingReportsTest, ADeadPrintsCopyIsNeverPutInPlaceUnderAnotherReportsNumber) {
    const fs::path otherPdf = dir.path() / "suite" / "PDF2";
    fs::create_directories(otherPdf);
    struct Case {
        const char* name;
        std::vector<std::string> takerFolders;
    } cases[] = {{"a receipt", {rpt.string()}}, {"another session's print", {rpt.string(), otherPdf.string()}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dead print registered the next number and wrote its copy, but
        // its row never reached the register.
        const long long next = database().query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer() + 1;
        const std::string dead = core::ReportRun{suite::ReportNumber(next), core::NewReportRun()}.copyName(".pdf");
        write(waiting(pdf, dead), "the dead print's");
        {
            core::SpoolRegistration taker(database(), "DEMO", "RPJ002", 6, "20100000009", clock_, c.takerFolders);
            EXPECT_EQ(taker.fileName(), suite::ReportNumber(next).fileName());
            write(waiting(rpt, taker.fileName()), "the taker's");
            if (c.takerFolders.size() > 1)
                write(waiting(otherPdf, taker.copyWaitingName(".pdf")), "the taker's PDF");
            taker.keep();
        }
        ASSERT_TRUE(core::RecoverPendingReportsNow(database(), folders()));
        EXPECT_FALSE(fs::exists(pdf / (suite::ReportNumber(next).digits() + ".pdf")));
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
        EXPECT_EQ(read(rpt / suite::ReportNumber(next).fileName()), "the taker's");
    }
    EXPECT_EQ(read(otherPdf / "00000002.pdf"), "the taker's PDF");
}

TEST_F(PendingReportsTest, RecoveryCreatesThePendingFoldersAndRemovesDeadTemporaries) {
    fs::remove_all(files::PendingFolder(rpt.string()));
    core::RecoverPendingReports(database(), core::ReportFolders({rpt.string(), ""}));
    ASSERT_TRUE(fs::is_directory(files::PendingFolder(rpt.string())));
    const pid_t child = ::fork();
    if (child == 0) {
        files::FileTable table;
        table.Open(files::PendingFolderHandle(rpt.string()), "00000009.PRN", files::TemporaryFile::Place::Waiting, 1);
        ::_exit(0);  // dies writing: its temporary stays
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(names(files::PendingFolder(rpt.string())).size(), 1u);
    core::RecoverPendingReports(database(), core::ReportFolders({rpt.string()}));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
}

// A registration settles the dead runs' files before it numbers: a waiting
// file whose run died before its commit does not keep its number.
TEST_F(PendingReportsTest, KeptRegistrationPutsItsFilesInPlaceDroppedOneRemovesThem) {
    row("00000004.PRN");
    write(rpt / "00000004.PRN", "4");
    write(waiting(rpt, "00000005.PRN"), "a dead run's");
    write(waiting(pdf, core::ReportRun{suite::ReportNumber(5), core::NewReportRun()}.copyName(".pdf")),
          "a dead run's");
    {
        auto r = registration();
        EXPECT_EQ(r->fileName(), "00000005.PRN");
        EXPECT_FALSE(fs::exists(waiting(rpt, "00000005.PRN")));
        write(waiting(rpt, r->fileName()), "five");
        write(waiting(pdf, r->copyWaitingName(".pdf")), "five's PDF");
        EXPECT_FALSE(fs::exists(rpt / "00000005.PRN"));
        r->keep();
    }
    EXPECT_EQ(read(rpt / "00000005.PRN"), "five");
    EXPECT_EQ(read(pdf / "00000005.pdf"), "five's PDF");
    {
        auto r = registration();
        EXPECT_EQ(r->fileName(), "00000006.PRN");
        write(waiting(rpt, r->fileName()), "six");
        write(waiting(pdf, r->copyWaitingName(".pdf")), "six's PDF");
    }
    EXPECT_FALSE(fs::exists(rpt / "00000006.PRN"));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
    EXPECT_EQ(database().query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer(), 2);
}

// A commit that fails (another program reads all along) keeps neither the
// row nor the files, and the next registration takes the number.
TEST_F(PendingReportsTest, FailingCommitKeepsNoFileAndNoRow) {
    auto reader = db::Database::open(state().gBaseDatos);
    reader->execute("BEGIN");
    reader->query("SELECT count(*) FROM SPOOL");
    database().setBusyTimeout(50);
    {
        auto r = registration();
        write(waiting(rpt, r->fileName()), "one");
        write(waiting(pdf, r->copyWaitingName(".pdf")), "one's PDF");
        EXPECT_THROW(r->keep(), vb::RuntimeError);
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
    }
    reader->execute("COMMIT");
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending"}));
    EXPECT_EQ(database().query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer(), 0);
    auto next = registration();
    EXPECT_EQ(next->fileName(), "00000001.PRN");
}

// A commit said failed after its row is on the disk (the engine's sync of
// the folder after the journal's removal fails, or finds the disk full):
// the register read again holds the row, so the commit landed. Its files
// are put in place, never removed, and the failed sync is said as such.
TEST_F(PendingReportsTest, ACommitSaidFailedAfterItsRowLandedKeepsItsFiles) {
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
        SCOPED_TRACE(c.name);
        ++report;
        const std::string stem = suite::ReportNumber(report).digits();
        std::vector<std::string> steps;
        std::optional<core::ReportNotInPlace> said;
        {
            core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders(),
                                      [&](core::ReportStep step, const std::string&) {
                                          steps.push_back(step == core::ReportStep::Committing  ? "committing"
                                                          : step == core::ReportStep::Committed ? "committed"
                                                                                                : "moved");
                                      });
            writeFiles(r, "spool", "pdf");
            database().setAfterCommit([&] { throw vb::RuntimeError(c.number); });
            try {
                r.keep();
                ADD_FAILURE() << "no failure said";
            } catch (const core::ReportNotInPlace& e) {
                said = e;
            }
            database().setAfterCommit(nullptr);
        }
        ASSERT_TRUE(said);
        EXPECT_EQ(said->number, c.number);
        EXPECT_TRUE(said->files().empty());
        EXPECT_EQ(said->message(),
                  std::string("El reporte quedó registrado, pero el sistema no pudo asegurar su registro en el disco: ") +
                      c.text);
        EXPECT_EQ(steps, (std::vector<std::string>{"committing", "committed", "moved", "moved"}));
        EXPECT_FALSE(database().query("SELECT 1 FROM SPOOL WHERE Archivo = ?", {stem + ".PRN"}).eof());
        EXPECT_EQ(read(rpt / (stem + ".PRN")), "spool\r\n");
        EXPECT_EQ(read(pdf / (stem + ".pdf")), "pdf\r\n");
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
    }
    // The connection goes on as before: the next report takes the next number.
    EXPECT_EQ(registration()->fileName(), "00000003.PRN");
}

// A commit said failed whose register cannot be read again (another
// program holds it whole): whether the row landed is not known, so its
// files are neither placed nor removed. They wait, let go, and the next
// settling, once the register can be read, puts them in place by the row.
TEST_F(PendingReportsTest, ACommitWhoseRowCannotBeLookedForLeavesItsFilesToTheNextSettling) {
    auto other = db::Database::open(state().gBaseDatos);
    database().setBusyTimeout(50);
    std::string message;
    {
        auto r = registration();
        writeFiles(*r, "spool", "pdf");
        database().setAfterCommit([&] {
            other->execute("BEGIN EXCLUSIVE");
            throw vb::RuntimeError(db::kDiskError);
        });
        try {
            r->keep();
            ADD_FAILURE() << "no failure said";
        } catch (const core::RegistrationUnknown& e) {
            message = e.message();
        }
        database().setAfterCommit(nullptr);
    }
    EXPECT_TRUE(message.starts_with("No se sabe si el reporte quedó registrado: al registrarlo, Error del disco al "
                                    "leer o escribir la base de datos. Al leer el registro otra vez: "))
        << message;
    EXPECT_NE(message.find("\n" + waiting(rpt, "00000001.PRN").string() +
                           " espera: se pondrá en su lugar si el reporte quedó registrado, o se quitará si no, al "
                           "registrar el próximo reporte o al iniciar el programa."),
              std::string::npos)
        << message;
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending"}));
    EXPECT_EQ(names(files::PendingFolder(rpt.string())), (std::set<std::string>{"00000001.PRN"}));
    EXPECT_EQ(names(files::PendingFolder(pdf.string())).size(), 1u);
    other->execute("ROLLBACK");
    ASSERT_TRUE(core::RecoverPendingReportsNow(database(), folders()));
    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool\r\n");
    EXPECT_EQ(read(pdf / "00000001.pdf"), "pdf\r\n");
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
}

// What is where under a folder: each file's bytes by its path, each link by
// what it names.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.is_symlink()) all[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            all[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else all[name] = "folder";
    }
    return all;
}

// A shared report folder whose pending folder, or an entry in it, is a
// link to a folder outside the suite that holds files of the report's
// number: whatever the run does, nothing outside is written, moved or
// removed, and a link in a pending folder's place becomes a real folder.
TEST_F(PendingReportsTest, ALinkInAPendingFolderIsNeverFollowed) {
    enum class Run { Recovery, KeptReport, FailingCommit, DroppedReport };
    enum class Planted { PendingFolders, EntriesInside };
    const fs::path outside = dir.path() / "outside";
    for (Planted planted : {Planted::PendingFolders, Planted::EntriesInside}) {
        for (Run run : {Run::Recovery, Run::KeptReport, Run::FailingCommit, Run::DroppedReport}) {
            SCOPED_TRACE(testing::Message() << "planted " << int(planted) << ", run " << int(run));
            database().execute("DELETE FROM SPOOL");
            fs::remove(rpt / "00000001.PRN");
            fs::remove(pdf / "00000001.pdf");
            fs::remove_all(outside);
            fs::create_directories(outside);
            for (const char* name : {"00000001.PRN", "00000001.pdf", "00000001.txt", "00000001.docx", "notes.txt"})
                write(outside / name, std::string("outside ") + name);
            for (const fs::path& folder : {rpt, pdf}) {
                const fs::path pending = files::PendingFolder(folder.string());
                fs::remove_all(pending);
                if (planted == Planted::PendingFolders) {
                    fs::create_directory_symlink(outside, pending);
                } else {
                    fs::create_directory(pending);
                    for (const char* name : {"00000001.PRN", "00000001.txt", "00000001.docx"})
                        fs::create_symlink(outside / name, pending / name);
                }
            }
            const auto before = snapshot(outside);

            auto reader = db::Database::open(state().gBaseDatos);
            if (run == Run::Recovery) {
                row("00000001.PRN");
                EXPECT_TRUE(core::RecoverPendingReportsNow(database(), folders()));
            } else {
                if (run == Run::FailingCommit) {
                    reader->execute("BEGIN");
                    reader->query("SELECT count(*) FROM SPOOL");
                    database().setBusyTimeout(50);
                }
                auto r = registration();
                ASSERT_EQ(r->fileName(), "00000001.PRN");
                writeFiles(*r, "the report", "its copy");
                if (run == Run::KeptReport) r->keep();
                if (run == Run::FailingCommit) {
                    EXPECT_THROW(r->keep(), vb::RuntimeError);
                }
                r.reset();
                if (run == Run::FailingCommit) reader->execute("COMMIT");
                database().setBusyTimeout(db::kDefaultBusyTimeoutMs);
            }

            EXPECT_EQ(snapshot(outside), before);
            for (const fs::path& folder : {rpt, pdf}) {
                EXPECT_FALSE(fs::is_symlink(files::PendingFolder(folder.string())));
                EXPECT_TRUE(fs::is_directory(files::PendingFolder(folder.string())));
            }
            if (run == Run::KeptReport) {
                EXPECT_EQ(read(rpt / "00000001.PRN"), "the report\r\n");
                EXPECT_EQ(read(pdf / "00000001.pdf"), "its copy\r\n");
            } else {
                EXPECT_FALSE(fs::exists(rpt / "00000001.PRN"));
                EXPECT_FALSE(fs::exists(pdf / "00000001.pdf"));
            }
        }
    }
}

// Something other than a folder in a pending folder's place stops the
// registration with its path; at a start it only keeps recovery for later.
TEST_F(PendingReportsTest, AFileInAPendingFoldersPlaceIsNamed) {
    const fs::path pending = files::PendingFolder(rpt.string());
    fs::remove_all(pending);
    write(pending, "a file");
    EXPECT_FALSE(core::RecoverPendingReportsNow(database(), folders()));
    try {
        registration();
        ADD_FAILURE() << "registered";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number, 75);
        EXPECT_EQ(e.path, pending.string());
    }
    EXPECT_EQ(read(pending), "a file");
    EXPECT_EQ(database().query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer(), 0);
}

// Both highest numbers are read through an index, also in a database made
// before the indexes: opening it adds them.
TEST_F(PendingReportsTest, NumberingReadsThroughTheIndexesAddedAtOpen) {
    database().execute("DROP INDEX SPOOL_FileNumber");
    database().execute("DROP INDEX SPOOL_Sequence");
    state().gDB.reset();
    auto db = core::AbrirBase(state().gBaseDatos, state().gSysPath, false, iniPath(),
                              [](const std::string&, const std::string&) {});
    const std::string plan = [&] {
        std::string all;
        const std::string explain = "EXPLAIN QUERY PLAN ";
        const db::Recordset sequence = db->query(explain + core::kHighestSequenceQuery, {"RPJ001"});
        const db::Recordset file = db->query(explain + core::HighestFileQuery());
        for (const db::Recordset* plan : {&sequence, &file})
            for (const auto& r : plan->rows()) all += r.at(3).text() + "\n";
        return all;
    }();
    EXPECT_NE(plan.find("COVERING INDEX SPOOL_Sequence (CodRep=?)"), std::string::npos) << plan;
    EXPECT_NE(plan.find("INDEX SPOOL_FileNumber"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
}

// Every registration sets or clears its number's run: a print whose row is
// later removed by hand never has its copy put in place beside a receipt
// that took its number.
TEST_F(PendingReportsTest, ARegistrationWithoutCopiesClearsItsNumbersRun) {
    std::string deadCopy;
    {
        auto print = registration();
        deadCopy = print->copyWaitingName(".pdf");
        write(waiting(rpt, print->fileName()), "the print's");
        write(waiting(pdf, deadCopy), "the print's PDF");
        print->keep();
    }
    // Killed right after its commit, its PDF still waiting; its row removed.
    fs::rename(pdf / "00000001.pdf", waiting(pdf, deadCopy));
    database().execute("DELETE FROM SPOOL");
    fs::remove(rpt / "00000001.PRN");
    {
        core::SpoolRegistration receipt(database(), "DEMO", "RPJ002", 6, "20100000009", clock_, {rpt.string()});
        ASSERT_EQ(receipt.fileName(), "00000001.PRN");
        write(waiting(rpt, receipt.fileName()), "the receipt's");
        receipt.keep();
    }
    EXPECT_TRUE(database().query("SELECT 1 FROM ReportRuns").eof());
    core::RecoverPendingReports(database(), core::ReportFolders(folders()));
    EXPECT_EQ(names(pdf), (std::set<std::string>{".pending"}));
    EXPECT_EQ(read(rpt / "00000001.PRN"), "the receipt's");
}

// A ReportRuns table of another shape is named in the failure.
TEST_F(PendingReportsTest, AReportRunsTableOfAnotherShapeIsNamed) {
    database().execute("DROP TABLE ReportRuns");
    database().execute("CREATE TABLE ReportRuns (Archivo TEXT PRIMARY KEY, Other TEXT)");
    try {
        registration();
        ADD_FAILURE() << "registered";
    } catch (const vb::RuntimeError& e) {
        EXPECT_NE(vb::DescribeError(e).find("ReportRuns.Run"), std::string::npos) << vb::DescribeError(e);
    }
}

// A ReportRuns that someone made a view (a query) is named as such.
TEST_F(PendingReportsTest, AReportRunsViewIsNamed) {
    database().execute("DROP TABLE ReportRuns");
    database().execute("CREATE VIEW ReportRuns AS SELECT Archivo, Archivo AS Run FROM SPOOL");
    try {
        registration();
        ADD_FAILURE() << "registered";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(vb::DescribeError(e), "No se puede actualizar 'ReportRuns': es una consulta, no una tabla.");
    }
}

// After the commit: a waiting file that cannot be moved (a folder put in
// the way once it was numbered) is said with where it waits and where it
// should go, and the next settling puts it in place.
TEST_F(PendingReportsTest, AFileThatCannotBeMovedAfterTheCommitWaitsAndIsSaid) {
    try {
        core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders());
        fs::create_directory(rpt / "00000001.PRN");
        files::FileTable files;
        files.Open(r.reportFolder(), r.fileName(), files::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, "spool");
        files.Close(1);
        r.keep();
        ADD_FAILURE() << "kept in place";
    } catch (const core::ReportNotInPlace& e) {
        EXPECT_EQ(e.message(), "El reporte quedó registrado, pero estos archivos no quedaron en su lugar como debían:\n" +
                                   waiting(rpt, "00000001.PRN").string() + " debe ir a " +
                                   (rpt / "00000001.PRN").string() +
                                   ": ya hay algo con ese nombre, que no se reemplaza. Espera y se pondrá en su "
                                   "lugar cuando tenga un nombre libre, al registrar otro reporte o al iniciar el "
                                   "programa.");
        ASSERT_EQ(e.files().size(), 1u);
        EXPECT_EQ(e.files()[0].fate.kind, files::FileFate::Kind::Waits);
    }
    EXPECT_FALSE(database().query("SELECT 1 FROM SPOOL WHERE Archivo = '00000001.PRN'").eof());
    fs::remove(rpt / "00000001.PRN");
    core::RecoverPendingReports(database(), core::ReportFolders(folders()));
    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool\r\n");
}

// Whatever a co-user puts at a waiting file's name, before or after the
// commit, only the bytes the run wrote land, in a file of its own: the
// outside file is never moved into the report's folders nor written, and
// nothing is left waiting. A waiting file that another name reaches (linked
// from outside, or moved out and written there) may hold anyone's bytes: it
// is neither put in place nor copied from, and its loss is said.
TEST_F(PendingReportsTest, OnlyTheRunsOwnFilesLandWhateverIsPutAtTheirNames) {
    const fs::path outside = dir.path() / "outside.txt";
    struct Case {
        const char* name;
        void (*plant)(const fs::path& waiting, const fs::path& outside);
        bool lands;
    };
    const Case cases[] = {
        {"symbolic link", [](const fs::path& w, const fs::path& o) { fs::remove(w); fs::create_symlink(o, w); }, true},
        {"hard link", [](const fs::path& w, const fs::path& o) { fs::remove(w); fs::create_hard_link(o, w); }, true},
        {"removed", [](const fs::path& w, const fs::path&) { fs::remove(w); }, true},
        {"other file", [](const fs::path& w, const fs::path&) { fs::remove(w); write(w, "planted"); }, true},
        {"linked from outside and written through the link", [](const fs::path& w, const fs::path& o) {
             fs::remove(o);
             fs::create_hard_link(w, o);
             std::ofstream(o, std::ios::binary | std::ios::in) << "FORGED";
         }, false},
        {"moved out and written there", [](const fs::path& w, const fs::path& o) {
             fs::rename(w, o);
             std::ofstream(o, std::ios::binary | std::ios::in) << "FORGED";
         }, false},
    };
    int number = 0;
    for (const core::ReportStep at : {core::ReportStep::Committing, core::ReportStep::Committed}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (at == core::ReportStep::Committing ? " before" : " after") +
                         " the commit");
            write(outside, "precious");
            std::vector<fs::path> waitingFiles;
            std::vector<core::FileOutcome> failed;
            {
                core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders(),
                                          [&](core::ReportStep step, const std::string&) {
                                              if (step != at) return;
                                              for (const fs::path& w : waitingFiles) c.plant(w, outside);
                                          });
                files::FileTable files;
                files.Open(r.reportFolder(), r.fileName(), files::TemporaryFile::Place::Waiting, 1);
                files.PrintLine(1, "spool");
                files.Close(1);
                waitingFiles = {waiting(rpt, r.fileName())};
                if (c.lands) {
                    files.Open(*r.copyFolder(), r.copyWaitingName(".pdf"), files::TemporaryFile::Place::Waiting, 2);
                    files.PrintLine(2, "pdf");
                    files.Close(2);
                    waitingFiles.push_back(waiting(pdf, r.copyWaitingName(".pdf")));
                }
                try {
                    r.keep();
                } catch (const core::ReportNotInPlace& e) {
                    failed = e.files();
                }
            }
            ++number;
            const std::string stem = suite::ReportNumber(number).digits();
            if (c.lands) {
                EXPECT_TRUE(failed.empty());
                for (const auto& [landed, bytes] :
                     {std::pair{rpt / (stem + ".PRN"), "spool\r\n"}, std::pair{pdf / (stem + ".pdf"), "pdf\r\n"}}) {
                    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(landed))) << landed;
                    EXPECT_EQ(read(landed), bytes) << landed;
                    EXPECT_EQ(fs::hard_link_count(landed), 1u) << landed;
                }
                EXPECT_EQ(read(outside), "precious");
            } else {
                ASSERT_EQ(failed.size(), 1u);
                EXPECT_EQ(failed[0].fate.kind, files::FileFate::Kind::Lost);
                EXPECT_EQ(failed[0].fate.error, EMLINK);
                EXPECT_EQ(failed[0].target, (rpt / (stem + ".PRN")).string());
                EXPECT_FALSE(fs::exists(rpt / (stem + ".PRN")));
                // The other name is left as its owner made it, with one link.
                EXPECT_EQ(read(outside), "FORGED\n");
                EXPECT_EQ(fs::hard_link_count(outside), 1u);
            }
            EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
            EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
        }
    }
}

// A co-user who links the run's waiting file from elsewhere between the
// look at it and its move gets nothing in place: what landed with two links
// is taken back from the report's name.
TEST_F(PendingReportsTest, AFileLinkedFromElsewhereJustBeforeItsMoveNeverStaysInPlace) {
    const fs::path outside = dir.path() / "outside.txt";
    core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, {rpt.string()});
    files::FileTable files;
    files.Open(r.reportFolder(), r.fileName(), files::TemporaryFile::Place::Waiting, 1);
    files.PrintLine(1, "spool");
    files.Close(1);
    const_cast<files::PendingFolderHandle&>(r.reportFolder()).beforeMove([&](const std::string& path) {
        fs::create_hard_link(path, outside);
    });
    try {
        r.keep();
        ADD_FAILURE() << "kept in place";
    } catch (const core::ReportNotInPlace& e) {
        ASSERT_EQ(e.files().size(), 1u);
        EXPECT_EQ(e.files()[0].fate.kind, files::FileFate::Kind::Lost);
        EXPECT_EQ(e.files()[0].fate.error, EMLINK);
    }
    EXPECT_FALSE(fs::exists(rpt / "00000001.PRN"));
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
}

// A second session's start settles while a print holds its files between
// its commit and their moves: the files its living writer holds are left to
// it, and the print puts each in place once, with no message.
TEST_F(PendingReportsTest, ASettlingLeavesTheFilesALivingWriterHolds) {
    std::set<std::string> waitingWhileHeld;
    {
        core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders(),
                                  [&](core::ReportStep step, const std::string&) {
                                      if (step != core::ReportStep::Committed) return;
                                      ASSERT_TRUE(core::RecoverPendingReportsNow(database(), folders()));
                                      for (const fs::path& folder : {rpt, pdf})
                                          for (const std::string& name : names(files::PendingFolder(folder.string())))
                                              waitingWhileHeld.insert(name);
                                  });
        writeFiles(r, "spool", "pdf");
        EXPECT_NO_THROW(r.keep());
    }
    EXPECT_EQ(waitingWhileHeld.size(), 2u);
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending", "00000001.PRN"}));
    EXPECT_EQ(names(pdf), (std::set<std::string>{".pending", "00000001.pdf"}));
    EXPECT_EQ(read(pdf / "00000001.pdf"), "pdf\r\n");
}

// A writer that finds its own file already at its target (put there by
// someone else between its commit and its move) takes it as placed: that
// very file, one PDF of the row, no second copy, no message. Another file
// found there while its own was moved elsewhere is no placing of its own:
// its file is lost, and the other stays as it is.
TEST_F(PendingReportsTest, AWriterThatFindsItsOwnFileInPlaceTakesItAsPlaced) {
    const struct Case {
        const char* name;
        bool own;
    } cases[] = {{"its own file", true}, {"another file, its own moved elsewhere", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(pdf);
        fs::create_directories(pdf);
        std::string copy, stem;
        ino_t written = 0;
        std::vector<core::FileOutcome> failed;
        {
            core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders(),
                                      [&](core::ReportStep step, const std::string&) {
                                          if (step != core::ReportStep::Committed) return;
                                          struct stat st{};
                                          if (::stat(waiting(pdf, copy).c_str(), &st) == 0) written = st.st_ino;
                                          if (c.own) {
                                              fs::rename(waiting(pdf, copy), pdf / (stem + ".pdf"));
                                          } else {
                                              fs::rename(waiting(pdf, copy), dir.path() / "elsewhere.pdf");
                                              write(pdf / (stem + ".pdf"), "someone's");
                                          }
                                      });
            copy = r.copyWaitingName(".pdf");
            stem = r.fileName().substr(0, 8);
            writeFiles(r, "spool", "pdf");
            try {
                r.keep();
            } catch (const core::ReportNotInPlace& e) {
                failed = e.files();
            }
        }
        struct stat landed{};
        ASSERT_EQ(::stat((pdf / (stem + ".pdf")).c_str(), &landed), 0);
        EXPECT_EQ(names(pdf), (std::set<std::string>{".pending", stem + ".pdf"}));
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
        if (c.own) {
            EXPECT_TRUE(failed.empty());
            EXPECT_EQ(landed.st_ino, written);
            EXPECT_EQ(read(pdf / (stem + ".pdf")), "pdf\r\n");
        } else {
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0].fate.kind, files::FileFate::Kind::Lost);
            EXPECT_EQ(read(pdf / (stem + ".pdf")), "someone's");
        }
    }
}

// A file planted in the pending folder under the name of a report already
// in place never replaces it, nor is it removed (nothing shows it is not
// the report's): it keeps waiting, said where it waits by every settling.
TEST_F(PendingReportsTest, AFilePlantedUnderAReportInPlaceNeverReplacesIt) {
    {
        auto r = registration();
        files::FileTable files;
        files.Open(r->reportFolder(), r->fileName(), files::TemporaryFile::Place::Waiting, 1);
        files.PrintLine(1, "the report");
        files.Close(1);
        r->keep();
    }
    write(waiting(rpt, "00000001.PRN"), "FORGED\r\n");
    for (int settling = 0; settling < 2; ++settling) {
        auto next = registration();
        EXPECT_EQ(next->fileName(), "00000002.PRN");
        ASSERT_EQ(next->settledLosses().size(), 1u);
        EXPECT_EQ(next->settledLosses()[0].fate.kind, files::FileFate::Kind::Waits);
        EXPECT_EQ(next->settledLosses()[0].waiting, waiting(rpt, "00000001.PRN").string());
    }
    EXPECT_EQ(read(rpt / "00000001.PRN"), "the report\r\n");
    EXPECT_EQ(read(waiting(rpt, "00000001.PRN")), "FORGED\r\n");
}

// An empty folder, a pipe or a link made at the next report's waiting name
// never blocks it: the registration's settling removes it, and the report
// is written and kept under that number.
TEST_F(PendingReportsTest, NothingAtTheNextReportsNameBlocksIt) {
    struct Case {
        const char* name;
        void (*plant)(const fs::path& at);
    } cases[] = {
        {"empty folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link", [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        const std::string next = suite::ReportNumber(number).fileName();
        c.plant(waiting(rpt, next));
        c.plant(waiting(rpt, "." + next + ".abcdefghijkl.tmp"));
        auto r = registration();
        ASSERT_EQ(r->fileName(), next);
        writeFiles(*r, "the report", "its copy");
        EXPECT_NO_THROW(r->keep());
        EXPECT_EQ(read(rpt / next), "the report\r\n");
        EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    }
}

// A number whose own name is taken in the report folder or in the session's
// PDF folder (a stale file of a restored register, a folder, a link) is
// passed over: the report takes the next number, its PDF goes under that
// number's own name, never a second one, and what stood there stays.
TEST_F(PendingReportsTest, ANumberWhoseNameIsTakenInItsFoldersIsPassedOver) {
    struct Case {
        const char* what;
        bool inPdfFolder;
        void (*plant)(const fs::path& at);
    } cases[] = {
        {"a stale PDF", true, [](const fs::path& at) { write(at, "stale"); }},
        {"a folder at the PDF's name", true, [](const fs::path& at) { fs::create_directory(at); }},
        {"a link at the PDF's name", true, [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); }},
        {"a stale report file", false, [](const fs::path& at) { write(at, "stale"); }},
    };
    int taken = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const suite::ReportNumber blocked(taken), next(taken + 1);
        const fs::path planted = c.inPdfFolder ? pdf / (blocked.digits() + ".pdf") : rpt / blocked.fileName();
        c.plant(planted);
        const fs::file_status before = fs::symlink_status(planted);
        auto r = registration();
        EXPECT_EQ(r->fileName(), next.fileName());
        writeFiles(*r, "the report", "its PDF");
        EXPECT_NO_THROW(r->keep());
        EXPECT_EQ(read(rpt / next.fileName()), "the report\r\n");
        EXPECT_EQ(read(pdf / (next.digits() + ".pdf")), "its PDF\r\n");
        EXPECT_FALSE(fs::exists(pdf / (blocked.digits() + "-2.pdf")));
        EXPECT_FALSE(fs::exists(pdf / (next.digits() + "-2.pdf")));
        EXPECT_EQ(fs::symlink_status(planted).type(), before.type());
        if (before.type() == fs::file_type::regular) {
            EXPECT_EQ(read(planted), "stale");
        }
        taken += 2;
    }
    // Only the numbers taken have a row.
    db::Recordset rows = database().query("SELECT Archivo FROM SPOOL ORDER BY Archivo");
    std::vector<std::string> registered;
    for (; !rows.eof(); rows.moveNext()) registered.push_back(rows["Archivo"].text());
    EXPECT_EQ(registered, (std::vector<std::string>{"00000002.PRN", "00000004.PRN", "00000006.PRN", "00000008.PRN"}));
}

// A killed run's waiting file is moved only when it is a regular file with
// one link: one linked from elsewhere is removed where it waits, and the
// file it is linked to is left as it was.
TEST_F(PendingReportsTest, RecoveryMovesOnlyRegularFilesWithOneLink) {
    row("00000001.PRN");
    row("00000002.PRN");
    write(waiting(rpt, "00000001.PRN"), "spool 1");
    const fs::path outside = dir.path() / "outside.txt";
    write(outside, "precious");
    fs::create_hard_link(outside, waiting(rpt, "00000002.PRN"));
    core::RecoverPendingReports(database(), core::ReportFolders(folders()));
    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool 1");
    EXPECT_FALSE(fs::exists(rpt / "00000002.PRN"));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    EXPECT_EQ(read(outside), "precious");
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
}

// What each failing file came to, told in its own words.
TEST(ReportNotInPlaceMessage, EachFileSaysWhatBecameOfIt) {
    using Kind = files::FileFate::Kind;
    const core::ReportNotInPlace e({
        {"R/.pending/1.PRN", "R/1.PRN", {Kind::Waits, EBUSY, false}, "", 0},
        {"P/.pending/1.x.pdf", "P/1.pdf", {Kind::Waits, ENOSPC, true}, "", 0},
        {"P/.pending/1.y.pdf", "P/1.pdf", {Kind::Lost, ENOSPC, true}, "", 0},
        {"P/.pending/1.z.pdf", "P/1.pdf", {Kind::Lost, ENOSPC, false}, "", 0},
        {"P/.pending/1.w.pdf", "P/1.pdf", {Kind::Lost, EMLINK, false}, "", 0},
        {"P/.pending/1.v.pdf", "P/1.pdf", {Kind::Waits, EEXIST, false, true}, "", 0},
        {"R/.pending/2.PRN", "R/2.PRN", {Kind::Waits, EACCES, false}, "", 0},
        {"", "R/3.PRN", {Kind::PlacedUnsynced, EIO, false}, "", 0},
    });
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(e.message(),
              "El reporte quedó registrado, pero estos archivos no quedaron en su lugar como debían:\n"
              "R/.pending/1.PRN debe ir a R/1.PRN: Error de acceso a la ruta o al archivo. Espera y se pondrá en su "
              "lugar al registrar el próximo reporte o al iniciar el programa.\n"
              "P/.pending/1.x.pdf no era el archivo de este reporte y se eliminó; el del reporte debe ir a P/1.pdf: "
              "Disco lleno. Espera y se pondrá en su lugar al imprimir otro reporte en PDF o al iniciar el programa.\n"
              "P/.pending/1.y.pdf no era el archivo de este reporte y se eliminó; P/1.pdf no se pudo escribir: Disco "
              "lleno.\n"
              "P/.pending/1.z.pdf no está; P/1.pdf no se pudo escribir: Disco lleno.\n"
              "P/.pending/1.w.pdf tenía otro nombre fuera de su carpeta: ya no era solo de este reporte y no se puso "
              "en P/1.pdf.\n"
              "P/.pending/1.v.pdf debe ir a P/1.pdf: ya existen ese nombre y los 998 que le siguen (-2 a -999). "
              "Espera y se pondrá en su lugar cuando tenga un nombre libre, al imprimir otro reporte en PDF o al "
              "iniciar el programa.\n"
              "R/.pending/2.PRN debe ir a R/2.PRN: Permiso denegado. Espera y se pondrá en su lugar al registrar el "
              "próximo reporte o al iniciar el programa.\n"
              "R/3.PRN quedó en su lugar, pero el sistema no pudo asegurar su carpeta en el disco: "
              "Error de E/S en el dispositivo.");
}

}  // namespace
}  // namespace lookup_test

namespace lookup_test {
namespace {

// A copy whose every name is taken (the report's number and -2 to -999)
// waits, and the message says that those names are taken.
TEST_F(PendingReportsTest, ACopyWhoseEveryNameIsTakenWaitsAndSaysSo) {
    std::string copy;
    try {
        auto r = registration();
        // Taken once the report is numbered.
        write(pdf / "00000001.pdf", "taken");
        for (int n = 2; n <= 999; ++n) write(pdf / ("00000001-" + std::to_string(n) + ".pdf"), "taken");
        copy = r->copyWaitingName(".pdf");
        writeFiles(*r, "spool", "pdf");
        r->keep();
        ADD_FAILURE() << "kept in place";
    } catch (const core::ReportNotInPlace& e) {
        ASSERT_EQ(e.files().size(), 1u);
        EXPECT_EQ(e.files()[0].fate.kind, files::FileFate::Kind::Waits);
        EXPECT_EQ(e.files()[0].target, (pdf / "00000001.pdf").string());
        EXPECT_NE(e.message().find("ya existen ese nombre y los 998 que le siguen (-2 a -999)"), std::string::npos)
            << e.message();
    }
    EXPECT_EQ(read(waiting(pdf, copy)), "pdf\r\n");
    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool\r\n");
}

}  // namespace
}  // namespace lookup_test

namespace lookup_test {
namespace {

// The suite a group shares: its folders and database writable by the
// group, setgid, and no pending folder made yet.
void shareSuiteWithGroup(const fs::path& root) {
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const auto& e : fs::recursive_directory_iterator(root / "suite")) {
        if (e.path().filename() == files::kPendingFolderName) continue;
        ASSERT_TRUE(test_support::ShareWithGroup(e.path(), e.is_directory() ? 02775 : 0664)) << e.path();
    }
    ASSERT_TRUE(test_support::ShareWithGroup(root / "suite"));
    fs::remove_all(files::PendingFolder((root / "suite" / "RPT").string()));
    fs::remove_all(files::PendingFolder((root / "suite" / "PDF").string()));
}

// A member prints into a folder of documents named in a world-writable
// sticky folder (a session's PDF folder). What another user put at that
// name first, his link to his own folder or a folder of his, is refused
// and said, whose it is, and nothing is made or written there; made again
// after a removal, it is judged again. A co-user's folder of the suite's
// group, and the member's own link to his own folder, are used.
TEST_F(PendingReportsTest, AFolderOfCopiesAnotherUserChoseOrOwnsIsRefusedAndLeftUntouched) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    using test_support::kFirstUser;
    using test_support::kSecondUser;
    const std::string database = sysPath() + "DATA/suite.db";
    shareSuiteWithGroup(dir.path());
    const fs::path shared = dir.path() / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path his = shared / "his";
    const fs::path mine = shared / "mine";
    const fs::path named = shared / "m1pdf";
    const std::string second = std::to_string(kSecondUser);
    // What `user` does in the shared folder, with his own umask.
    const auto as = [](uid_t user, const std::function<void()>& act) {
        return test_support::RunAsUser(user, 0, [&] {
            act();
            return 0;
        });
    };
    ASSERT_EQ(as(kSecondUser, [&] { fs::create_directory(his); }), 0);
    ASSERT_EQ(as(kFirstUser, [&] { fs::create_directory(mine); }), 0);
    const struct Case {
        const char* name;
        uid_t planter;                    // who puts what stands at the folder's name
        std::function<void()> plant;
        std::string refusal;              // "" when it is used
    } cases[] = {
        {"his link to his folder", kSecondUser, [&] { fs::create_directory_symlink(his, named); },
         "Permiso denegado (el enlace simbólico " + named.string() + " es del usuario " + second +
             ", y no se sigue el enlace de otro usuario): " + named.string()},
        {"his link to the member's own folder", kSecondUser, [&] { fs::create_directory_symlink(mine, named); },
         "Permiso denegado (el enlace simbólico " + named.string() + " es del usuario " + second +
             ", y no se sigue el enlace de otro usuario): " + named.string()},
        {"his folder", kSecondUser, [&] { fs::create_directory(named); },
         "Permiso denegado (la carpeta es del usuario " + second +
             ", no de quien imprime, de root ni del grupo de la suite): " + named.string()},
        {"his folder of the suite's group", kSecondUser,
         [&] {
             fs::create_directory(named);
             ::chown(named.c_str(), static_cast<uid_t>(-1), test_support::kSuiteGroup);
         },
         ""},
        {"the member's link to his own folder", kFirstUser, [&] { fs::create_directory_symlink(mine, named); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(named);
        ASSERT_EQ(as(c.planter, c.plant), 0);
        const auto before = snapshot(his);
        std::string said;
        const int status = test_support::RunAsUser(kFirstUser, 022, [&] {
            const auto db = db::Database::open(database);
            core::SpoolRegistration r(*db, "DEMO", "RPJ003", 6, "20100000009", clock_,
                                      {rpt.string(), named.string()});
            const std::optional<files::FileError> error = r.copyFolderError();
            if (!error) return r.copyFolder() ? 0 : 2;
            if (r.copyFolder()) return 3;
            std::ofstream(shared / "said.txt") << vb::DescribeError(*error) << ": " << error->path;
            return 1;
        });
        ASSERT_EQ(status, c.refusal.empty() ? 0 : 1);
        if (!c.refusal.empty()) {
            EXPECT_EQ(read(shared / "said.txt"), c.refusal);
            EXPECT_TRUE(fs::is_empty(named)) << "nothing made in it";
        }
        EXPECT_EQ(snapshot(his), before);
    }
    // The member's folder removed, and his link planted in its place before
    // the next print: the print does not make it again through his link.
    fs::remove_all(named);
    ASSERT_EQ(as(kSecondUser, [&] { fs::create_directory_symlink(his / "made", named); }), 0);
    const int made = test_support::RunAsUser(kFirstUser, 022, [&] {
        const auto db = db::Database::open(database);
        core::SpoolRegistration r(*db, "DEMO", "RPJ003", 6, "20100000009", clock_, {rpt.string(), named.string()});
        return r.copyFolder() ? 1 : 0;
    });
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(fs::exists(his / "made"));
    EXPECT_TRUE(fs::is_empty(his));
}

// Two users of the group that shares the suite, each with the common umask:
// the first one's reports make the pending folders, and the second one's
// reports then register, wait and land there as the first one's do; the
// first one's dead print (its temporary) is cleared by the second one's.
TEST_F(PendingReportsTest, ASecondUserOfTheGroupFilesAndPrintsAfterTheFirstMadeThePendingFolders) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const std::string database = sysPath() + "DATA/suite.db";
    shareSuiteWithGroup(dir.path());
    // A report of its own as `user`; the first one also dies writing a print.
    auto report = [&](uid_t user, bool diesPrinting) {
        return test_support::RunAsUser(user, 022, [&] {
            try {
                const auto db = db::Database::open(database);
                core::SpoolRegistration r(*db, "DEMO", "RPJ003", 6, "20100000009", clock_, folders());
                writeFiles(r, "spool of " + std::to_string(user), "pdf of " + std::to_string(user));
                r.keep();
                if (diesPrinting)
                    new files::TemporaryFile(*r.copyFolder(), "documento.pdf", files::TemporaryFile::Place::InFolder);
                return 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
        });
    };
    ASSERT_EQ(report(test_support::kFirstUser, true), 0);
    for (const fs::path& folder : {rpt, pdf}) {
        struct stat st{};
        ASSERT_EQ(::stat(files::PendingFolder(folder.string()).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 02775u) << folder;
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup) << folder;
    }
    EXPECT_EQ(report(test_support::kSecondUser, false), 0);
    EXPECT_EQ(read(rpt / "00000002.PRN"), "spool of " + std::to_string(test_support::kSecondUser) + "\r\n");
    EXPECT_EQ(read(pdf / "00000002.pdf"), "pdf of " + std::to_string(test_support::kSecondUser) + "\r\n");
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
}

// Report folders that are sticky (members may not move or remove each
// other's files there): a member's report whose run died once its row was
// committed is put in place by the next report of another member, as the
// dead run's message promised.
TEST_F(PendingReportsTest, AnotherMembersReportPutsADeadRunsFilesInPlaceInStickyFolders) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const std::string database = sysPath() + "DATA/suite.db";
    shareSuiteWithGroup(dir.path());
    for (const fs::path& folder : {rpt, pdf}) ASSERT_TRUE(test_support::ShareWithGroup(folder, 03775));
    auto report = [&](uid_t user, const core::ReportStepHook& steps) {
        return test_support::RunAsUser(user, 022, [&] {
            const auto db = db::Database::open(database);
            core::SpoolRegistration r(*db, "DEMO", "RPJ003", 6, "20100000009", clock_, folders(), steps);
            writeFiles(r, "spool of " + std::to_string(user), "pdf of " + std::to_string(user));
            r.keep();
            return 0;
        });
    };
    const int died = report(test_support::kFirstUser, [](core::ReportStep step, const std::string&) {
        if (step == core::ReportStep::Committed) ::raise(SIGKILL);
    });
    ASSERT_EQ(died, 256 + SIGKILL);
    ASSERT_TRUE(fs::exists(waiting(rpt, "00000001.PRN")));
    EXPECT_EQ(report(test_support::kSecondUser, {}), 0);
    const std::string first = std::to_string(test_support::kFirstUser), second = std::to_string(test_support::kSecondUser);
    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool of " + first + "\r\n");
    EXPECT_EQ(read(pdf / "00000001.pdf"), "pdf of " + first + "\r\n");
    EXPECT_EQ(read(rpt / "00000002.PRN"), "spool of " + second + "\r\n");
    EXPECT_EQ(read(pdf / "00000002.pdf"), "pdf of " + second + "\r\n");
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(rpt.string())));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
}

// A folder with something in it at the next report's waiting name stops no
// report: the number moves past it, and its contents stay untouched. Where
// such a folder stands at a registered report's waiting name, that report
// is said to have no file, at every settling that finds it there.
TEST_F(PendingReportsTest, AFolderWithSomethingInItAtAReportsWaitingNameStopsNoReport) {
    const fs::path planted = waiting(rpt, "00000001.PRN");
    fs::create_directories(planted);
    write(planted / "x", "someone's");
    for (const std::string expected : {"00000002.PRN", "00000003.PRN"}) {
        auto r = registration();
        EXPECT_EQ(r->fileName(), expected);
        writeFiles(*r, "spool " + expected, "pdf");
        EXPECT_NO_THROW(r->keep());
        EXPECT_EQ(read(rpt / expected), "spool " + expected + "\r\n");
    }
    EXPECT_EQ(read(planted / "x"), "someone's");

    row("00000009.PRN");
    fs::create_directories(waiting(rpt, "00000009.PRN") / "y");
    for (int settling = 1; settling <= 2; ++settling) {
        SCOPED_TRACE(settling);
        const std::vector<core::FileOutcome> lost = core::RecoverPendingReports(database(), core::ReportFolders(folders()));
        EXPECT_EQ(core::SettledLossesMessage(lost),
                  "Estos archivos de reportes registrados no están en su lugar como debían:\n" +
                      waiting(rpt, "00000009.PRN").string() + " no está; " + (rpt / "00000009.PRN").string() +
                      " no se pudo escribir: en su lugar hay algo que no es un archivo y que no se quitó (una "
                      "carpeta con contenido no se toca); su reporte queda registrado sin él.");
    }
    EXPECT_TRUE(fs::is_directory(waiting(rpt, "00000009.PRN") / "y"));
    EXPECT_EQ(read(planted / "x"), "someone's");
}

// A file swapped in at a copy's waiting name just before its move never
// lands: what landed is taken back from the copy's name, and the run's own
// bytes take that name, not the next one.
TEST_F(PendingReportsTest, AFileSwappedInAtACopysNameJustBeforeItsMoveNeverLands) {
    core::SpoolRegistration r(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders());
    writeFiles(r, "spool", "pdf");
    const fs::path swapped = dir.path() / "swapped.pdf";
    const_cast<files::PendingFolderHandle&>(*r.copyFolder()).beforeMove([&](const std::string& path) {
        write(swapped, "planted");
        fs::rename(swapped, path);
    });
    EXPECT_NO_THROW(r.keep());
    EXPECT_EQ(names(pdf), (std::set<std::string>{".pending", "00000001.pdf"}));
    EXPECT_EQ(read(pdf / "00000001.pdf"), "pdf\r\n");
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
}

// A copy left waiting (its every name taken) is let go by the run that kept
// its report, even while that run's pending folder stays open (a session
// keeps its last print's): the next report puts it in place once one of its
// names is free, and the message promised no more than that.
TEST_F(PendingReportsTest, ACopyLeftWaitingIsPlacedByTheNextReportOnceANameIsFree) {
    std::shared_ptr<const files::PendingFolderHandle> keptOpen;
    try {
        auto r = registration();
        write(pdf / "00000001.pdf", "taken");
        for (int n = 2; n <= 999; ++n) write(pdf / ("00000001-" + std::to_string(n) + ".pdf"), "taken");
        keptOpen = r->copyFolder();
        writeFiles(*r, "spool", "pdf");
        r->keep();
        ADD_FAILURE() << "kept in place";
    } catch (const core::ReportNotInPlace& e) {
        EXPECT_NE(e.message().find("Espera y se pondrá en su lugar cuando tenga un nombre libre, al "
                                   "imprimir otro reporte en PDF o al iniciar el programa."),
                  std::string::npos)
            << e.message();
    }
    // While every name is taken it keeps waiting, said where it waits.
    {
        auto next = registration();
        ASSERT_EQ(next->settledLosses().size(), 1u);
        EXPECT_EQ(next->settledLosses()[0].fate.kind, files::FileFate::Kind::Waits);
    }
    fs::remove(pdf / "00000001-7.pdf");
    {
        // Put in place under the name that was free, and said with it.
        auto next = registration();
        ASSERT_EQ(next->settledLosses().size(), 1u);
        EXPECT_EQ(next->settledLosses()[0].placedAs, (pdf / "00000001-7.pdf").string());
    }
    EXPECT_EQ(read(pdf / "00000001-7.pdf"), "pdf\r\n");
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(pdf.string())));
}

}  // namespace
}  // namespace lookup_test
