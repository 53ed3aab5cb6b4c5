/*
 * Tests core::RegistrarSpool, which adds a SPOOL row and returns the next report file name.
 * rowList reads SPOOL back ordered by Archivo, gridRow seeds a row directly, and clock_ fixes the
 * registration time. The cases cover a sequence that counts per CodRep while the file number
 * counts over the whole table, the overload that takes user and database from the program state,
 * six- and eight-digit limits that throw before any row is added, file numbers running past
 * 999999, and two forked processes registering into one database file.
 */
#include "core/registrar_spool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "lookup_fixture.h"
#include "platform/vb/clock.h"
#include "platform/vb/runtime_error.h"

namespace lookup_test {
namespace {

class RegistrarSpoolTest : public LookupFixture {
protected:
    struct Row {
        std::string codRep, sequence, targetFile, date, user, doc;
        long long typeCode;
    };
    // Ordered by Archivo, so while the names keep increasing the list is in registration order.
    std::vector<Row> rowList() {
        db::Recordset rs = database().query(
            "SELECT CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d FROM SPOOL"
            " ORDER BY Archivo");
        std::vector<Row> out;
        for (; !rs.eof(); rs.moveNext())
            out.push_back({rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text(),
                           rs[6].text(), rs[5].integer()});
        return out;
    }
    void gridRow(const std::string& codRep, const std::string& sequence, const std::string& targetFile) {
        // Seeded rows get a fixed date, user 'X', type 6 and one document id; only the three given
        // columns vary.
        database().execute(
            "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
            " VALUES (?, ?, ?, '2000-01-01 00:00:00', 'X', 6, '20100000009')",
            {codRep, sequence, targetFile});
    }
    // A fixed clock makes the Fecha column predictable, checked as "2001-03-15 10:20:30" below.
    vb::FixedClock clock_{vb::DateTime{2001, 3, 15, 10, 20, 30}};
};

TEST_F(RegistrarSpoolTest, SequenceCountsPerCodeFileNumberOverTheTable) {
    struct {
        const char* codRep;
        const char* sequence;
        const char* targetFile;
    } steps[] = {
        {"RPJ001", "000001", "00000001.PRN"},
        {"RPJ002", "000001", "00000002.PRN"},
        {"RPJ001", "000002", "00000003.PRN"},
        {"RPJ003", "000001", "00000004.PRN"},
        {"RPJ002", "000002", "00000005.PRN"},
    };
    // Traced: RPJ001 gets sequence 000001 and file 1, RPJ002 starts its own 000001 with file 2,
    // and RPJ001 again gets 000002 with file 3.
    for (const auto& p : steps)
        EXPECT_EQ(core::RegistrarSpool(database(), "DEMO", p.codRep, 6, "20100000009", clock_), p.targetFile);

    const auto f = rowList();
    ASSERT_EQ(f.size(), std::size(steps));
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].codRep, steps[i].codRep);
        EXPECT_EQ(f[i].sequence, steps[i].sequence);
        EXPECT_EQ(f[i].targetFile, steps[i].targetFile);
        EXPECT_EQ(f[i].user, "DEMO");
        EXPECT_EQ(f[i].typeCode, 6);
        EXPECT_EQ(f[i].doc, "20100000009");
    }
    EXPECT_EQ(f[0].date, "2001-03-15 10:20:30");
}

TEST_F(RegistrarSpoolTest, MainProgramCallUsesTheCurrentUserAndDatabase) {
    state().gUsuario = "O'NEILL";
    gridRow("RPJ002", "000041", "00000099.PRN");  // a receipt registered by the other program
    // The highest file, 00000099, gives 00000100, while RPJ001 starts at 000001 because only
    // RPJ002 has a row; the apostrophe in the user name is stored as given.
    EXPECT_EQ(core::RegistrarSpool("RPJ001", 6, "10123456781"), "00000100.PRN");
    const auto f = rowList();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].sequence, "000001");
    EXPECT_EQ(f[1].user, "O'NEILL");
    EXPECT_EQ(f[1].doc, "10123456781");
}

TEST_F(RegistrarSpoolTest, NumbersThatWouldOutgrowTheirDigitsStopBeforeAddingARow) {
    struct {
        const char* sequence;
        const char* targetFile;
    } testCases[] = {{"000001", "99999999.PRN"}, {"999999", "00000001.PRN"}};
    for (const auto& c : testCases) {
        database().execute("DELETE FROM SPOOL");
        gridRow("RPJ001", c.sequence, c.targetFile);
        try {
            core::RegistrarSpool(database(), "DEMO", "RPJ001", 6, "20100000009", clock_);
            ADD_FAILURE() << "no overflow for " << c.sequence << " " << c.targetFile;
        } catch (const vb::RuntimeError& e) {
            // Number 6 is the runtime's overflow error.
            EXPECT_EQ(e.number, 6);
        }
        // Only the seeded row is left: the overflow is raised before anything is inserted.
        EXPECT_EQ(rowList().size(), 1u);
    }
}

// The file number has eight digits of its own: it runs past the six of the
// sequence up to its last number.
TEST_F(RegistrarSpoolTest, FileNumbersRunPastTheSequencesLimitToTheirOwn) {
    struct {
        const char* highestFile;
        const char* nextFile;
    } testCases[] = {{"00999999.PRN", "01000000.PRN"}, {"01000000.PRN", "01000001.PRN"},
                     {"99999998.PRN", "99999999.PRN"}};
    for (const auto& c : testCases) {
        database().execute("DELETE FROM SPOOL");
        gridRow("RPJ001", "000001", c.highestFile);
        EXPECT_EQ(core::RegistrarSpool(database(), "DEMO", "RPJ001", 6, "20100000009", clock_), c.nextFile);
    }
}

// Two programs registering at once: each process opens the database itself
// and registers 200 files; no name may be handed out twice or skipped.
TEST_F(RegistrarSpoolTest, TwoProcessesRegisteringAtOnceGetDistinctConsecutiveNames) {
    const std::string filePath = database().path();
    // The parent's connection is dropped before forking, so no child inherits an open handle; each
    // child opens the file itself and the parent reopens it afterwards.
    state().gDB.reset();
    constexpr int kPerProcess = 200;

    std::vector<pid_t> children;
    for (const char* codRep : {"RPJ001", "RPJ002"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int exitState = 0;
            try {
                auto db = db::Database::open(filePath);
                vb::FixedClock clockNow(vb::DateTime{2001, 1, 1, 0, 0, 0});
                for (int i = 0; i < kPerProcess; ++i) {
                    core::RegistrarSpool(*db, "DEMO", codRep, 6, "20100000009", clockNow);
                    // The time a program spends writing its report file before
                    // it registers the next; without it the other process only
                    // polls for the lock and may starve past its busy timeout.
                    usleep(2000);
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", codRep, e.what());
                exitState = 1;
            } catch (...) {
                exitState = 1;
            }
            // _exit ends the child without running the parent's copied destructors, atexit
            // handlers or test-framework teardown.
            _exit(exitState);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "a registering process failed";
    }

    state().gDB = db::Database::open(filePath);
    std::set<std::string> files;
    // Index 0 collects RPJ001's sequences and index 1 collects RPJ002's, through the bool
    // comparison.
    std::set<std::string> sequences[2];
    for (const auto& f : rowList()) {
        files.insert(f.targetFile);
        sequences[f.codRep == "RPJ002"].insert(f.sequence);
    }
    // 400 distinct names running from 00000001 to 00000400 can only be the consecutive numbers
    // with none repeated or skipped.
    ASSERT_EQ(files.size(), 2u * kPerProcess);
    EXPECT_EQ(*files.begin(), "00000001.PRN");
    EXPECT_EQ(*files.rbegin(), "00000400.PRN");
    // Each code independently got sequences 000001 through 000200.
    for (const auto& s : sequences) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerProcess));
        EXPECT_EQ(*s.begin(), "000001");
        EXPECT_EQ(*s.rbegin(), "000200");
    }
}

}  // namespace
}  // namespace lookup_test
