#include "core/pending_reports.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/registrar_spool.h"
#include "core/settings.h"
#include "lookup_fixture.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"
#include "suite/schema.h"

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
        vb::PreparePendingFolder(rpt.string());
        vb::PreparePendingFolder(pdf.string());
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
        return fs::path(vb::PendingFolder(folder.string())) / name;
    }
    std::unique_ptr<core::SpoolRegistration> registration() {
        return std::make_unique<core::SpoolRegistration>(database(), "DEMO", "RPJ003", 6, "20100000009", clock_, folders());
    }
    fs::path rpt, pdf;
    vb::FixedClock clock_{vb::DateTime{2001, 3, 15, 10, 20, 30}};
};

// What dead runs left waiting: a file whose report has its row goes into
// place (a spool file over a stale one of its name, a PDF never over another
// file), one without is removed, anything else stays.
TEST_F(PendingReportsTest, RecoveryPutsInPlaceWhatHasItsRowAndRemovesTheRest) {
    row("00000001.PRN");
    row("00000003.PRN");
    write(waiting(rpt, "00000001.PRN"), "spool 1");
    write(waiting(pdf, "00000001.pdf"), "pdf 1");
    write(pdf / "00000001.pdf", "an earlier report's PDF");
    write(waiting(rpt, "00000002.PRN"), "no row");
    write(waiting(pdf, "00000002.pdf"), "no row");
    write(rpt / "00000003.PRN", "stale");
    write(waiting(rpt, "00000003.PRN"), "spool 3");
    write(waiting(rpt, "notes.txt"), "not a report's");

    core::RecoverPendingReports(database(), folders());

    EXPECT_EQ(read(rpt / "00000001.PRN"), "spool 1");
    EXPECT_EQ(read(rpt / "00000003.PRN"), "spool 3");
    EXPECT_EQ(read(pdf / "00000001.pdf"), "an earlier report's PDF");
    EXPECT_EQ(read(pdf / "00000001-2.pdf"), "pdf 1");
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending", "00000001.PRN", "00000003.PRN"}));
    EXPECT_EQ(names(vb::PendingFolder(rpt.string())), (std::set<std::string>{"notes.txt"}));
    EXPECT_TRUE(fs::is_empty(vb::PendingFolder(pdf.string())));
}

TEST_F(PendingReportsTest, RecoveryCreatesThePendingFoldersAndRemovesDeadTemporaries) {
    fs::remove_all(vb::PendingFolder(rpt.string()));
    core::RecoverPendingReports(database(), {rpt.string(), ""});
    ASSERT_TRUE(fs::is_directory(vb::PendingFolder(rpt.string())));
    const pid_t child = ::fork();
    if (child == 0) {
        vb::FileTable table;
        table.Open((rpt / "00000009.PRN").string(), vb::FileTable::Mode::Output, 1);
        ::_exit(0);  // dies writing: its temporary stays
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(names(vb::PendingFolder(rpt.string())).size(), 1u);
    core::RecoverPendingReports(database(), {rpt.string()});
    EXPECT_TRUE(fs::is_empty(vb::PendingFolder(rpt.string())));
}

// A registration settles the dead runs' files before it numbers: a waiting
// file whose run died before its commit does not keep its number.
TEST_F(PendingReportsTest, KeptRegistrationPutsItsFilesInPlaceDroppedOneRemovesThem) {
    row("00000004.PRN");
    write(rpt / "00000004.PRN", "4");
    write(waiting(rpt, "00000005.PRN"), "a dead run's");
    write(waiting(pdf, "00000005.pdf"), "a dead run's");
    {
        auto r = registration();
        EXPECT_EQ(r->fileName(), "00000005.PRN");
        EXPECT_FALSE(fs::exists(waiting(rpt, "00000005.PRN")));
        write(r->pendingPath(rpt.string()), "five");
        write(waiting(pdf, "00000005.pdf"), "five's PDF");
        EXPECT_FALSE(fs::exists(rpt / "00000005.PRN"));
        r->keep();
    }
    EXPECT_EQ(read(rpt / "00000005.PRN"), "five");
    EXPECT_EQ(read(pdf / "00000005.pdf"), "five's PDF");
    {
        auto r = registration();
        EXPECT_EQ(r->fileName(), "00000006.PRN");
        write(r->pendingPath(rpt.string()), "six");
        write(waiting(pdf, "00000006.pdf"), "six's PDF");
    }
    EXPECT_FALSE(fs::exists(rpt / "00000006.PRN"));
    EXPECT_TRUE(fs::is_empty(vb::PendingFolder(rpt.string())));
    EXPECT_TRUE(fs::is_empty(vb::PendingFolder(pdf.string())));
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
        write(r->pendingPath(rpt.string()), "one");
        write(waiting(pdf, "00000001.pdf"), "one's PDF");
        EXPECT_THROW(r->keep(), vb::RuntimeError);
        EXPECT_TRUE(fs::is_empty(vb::PendingFolder(rpt.string())));
        EXPECT_TRUE(fs::is_empty(vb::PendingFolder(pdf.string())));
    }
    reader->execute("COMMIT");
    EXPECT_EQ(names(rpt), (std::set<std::string>{".pending"}));
    EXPECT_EQ(database().query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer(), 0);
    auto next = registration();
    EXPECT_EQ(next->fileName(), "00000001.PRN");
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
        const db::Recordset file = db->query(explain + core::kHighestFileQuery);
        for (const db::Recordset* plan : {&sequence, &file})
            for (const auto& r : plan->rows()) all += r.at(3).text() + "\n";
        return all;
    }();
    EXPECT_NE(plan.find("COVERING INDEX SPOOL_Sequence (CodRep=?)"), std::string::npos) << plan;
    EXPECT_NE(plan.find("INDEX SPOOL_FileNumber"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
}

}  // namespace
}  // namespace lookup_test
