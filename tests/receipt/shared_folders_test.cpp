// The real acuse938 program in a suite whose folders other users share.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/receipt/program_fixture.h"
#include "tests/receipt/receipt_fixture.h"
#include "tests/support/as_user.h"

namespace {

namespace fs = std::filesystem;

const std::string kArgument = "0620511122233    0938200000A00012345";

class SharedFolders : public receipt_test::ProgramTest {
protected:
    void registerReport(const std::string& archivo) {
        base().execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                       " VALUES ('RPJ001', ?, ?, '2001-01-01 00:00:00', 'X', 6, '20511122233')",
                       {archivo.substr(2, 6), archivo});
    }

    // The suite made one that its group shares: folders group-writable and
    // setgid, files group-writable; the test's own run folder left out.
    void shareSuite() {
        Close();
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path() == run) continue;
            ASSERT_TRUE(test_support::ShareWithGroup(e.path(), e.is_directory() ? 02775 : 0664)) << e.path();
        }
    }

    // The real acuse938 run by `user` of the suite's group with the common
    // umask; by the test's own user where it cannot act as others.
    receipt_test::Output runAs(uid_t user, test_support::Groups in = test_support::Groups::Suite) {
        if (!test_support::CanActAsOtherUsers()) return Run({kArgument});
        const fs::path runtime = dir / ("run-" + std::to_string(user));
        fs::create_directories(runtime);
        EXPECT_EQ(::chown(runtime.c_str(), user, user), 0);
        const std::string errors = (runtime / "errors.txt").string();
        std::map<std::string, std::string> environment = Environment();
        environment["XDG_RUNTIME_DIR"] = runtime.string();
        receipt_test::Output output;
        output.exitCode = test_support::RunAsUser(user, 022, [&] {
            return receipt_test::Execute(DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument}, environment, errors)
                .exitCode;
        }, in);
        output.errors = receipt_test::ReadBytes(errors);
        return output;
    }

    // Something made by `user` at `at`, as a user of the group makes it.
    static void plantAs(uid_t user, const std::function<void()>& plant) {
        if (!test_support::CanActAsOtherUsers()) return plant();
        ASSERT_EQ(test_support::RunAsUser(user, 022, [&] {
                      plant();
                      return 0;
                  }),
                  0);
    }
};

// The trace another user made a pipe and holds open without reading: the
// receipt never waits on it. It is refused at once, named with its cause,
// and the run, having written its receipt and its row, ends with 0.
TEST_F(SharedFolders, ATracePipeNobodyReadsIsRefusedAtOnce) {
    receipt_test::HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    const fs::path trace = suite / "Trace.txt";
    ASSERT_EQ(::mkfifo(trace.c_str(), 0600), 0);
    const int reader = ::open(trace.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const receipt_test::Output s = Run({kArgument});
    ::close(reader);
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_NE(s.errors.find(trace.string() + " no se pudo escribir: Error 75: Error de acceso a la ruta o al archivo (es "
                                             "una tubería con nombre, que no se abre)"),
              std::string::npos)
        << s.errors;
    EXPECT_TRUE(fs::is_fifo(trace));
    EXPECT_TRUE(fs::is_regular_file(rpt("0938200000A00012345.PRN")));
    EXPECT_EQ(Registered().size(), 1u);
}

// A registered report whose waiting file another user replaced by a link,
// or linked from outside, is no report's file: the next receipt removes it
// and says once which report stays without its file; its own receipt is
// written and the run ends with 0.
TEST_F(SharedFolders, ARegisteredReportsFileThatWasNotItsRunsIsRemovedAndSaidOnce) {
    receipt_test::HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    registerReport("00000001.PRN");
    registerReport("00000002.PRN");
    const fs::path pending = suite / "RPT" / ".pending";
    fs::create_directories(pending);
    const fs::path outside = dir / "outside.txt";
    receipt_test::WriteBytes(outside, "precious");
    fs::create_symlink(outside, pending / "00000001.PRN");
    fs::create_hard_link(outside, pending / "00000002.PRN");
    const receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_NE(s.errors.find("Estos archivos de reportes registrados no están en su lugar como debían:\n" +
                            (pending / "00000001.PRN").string() + " no era el archivo de este reporte y se eliminó; " +
                            rpt("00000001.PRN").string() + " no se pudo escribir: su reporte queda registrado sin él.\n" +
                            (pending / "00000002.PRN").string() +
                            " tenía otro nombre fuera de su carpeta: ya no era solo de este reporte y no se puso en " +
                            rpt("00000002.PRN").string() + "."),
              std::string::npos)
        << s.errors;
    EXPECT_FALSE(fs::exists(rpt("00000001.PRN")));
    EXPECT_FALSE(fs::exists(rpt("00000002.PRN")));
    EXPECT_TRUE(fs::is_regular_file(rpt("00000003.PRN")));
    EXPECT_EQ(receipt_test::ReadBytes(outside), "precious");
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
    // Said once: the next run has nothing to say.
    const receipt_test::Output next = Run({kArgument});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.errors, "");
}

// Something at a registered report's own name that the run may not replace
// (a folder with something in it; another user's file in a sticky folder; a
// link): the report's waiting file keeps waiting and every receipt says
// where it waits, while the next receipts pass its number over and end with
// 0; once the name is free, the next receipt puts the file in place.
TEST_F(SharedFolders, ARegisteredReportsFileWaitsWhileItsNameIsTakenAndIsSaid) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& at)> plant;
        bool sticky;
    };
    const Case cases[] = {
        {"a folder with something in it", [](const fs::path& at) { fs::create_directories(at / "inside"); }, false},
        {"another user's file in a sticky folder",
         [](const fs::path& at) { receipt_test::WriteBytes(at, "stale, of a restored register"); }, true},
        {"a link", [this](const fs::path& at) { fs::create_symlink(dir / "outside.txt", at); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        AddCashDeclaration();
        registerReport("00000001.PRN");
        fs::create_directories(rpt(".pending"));
        receipt_test::WriteBytes(dir / "outside.txt", "outside");
        shareSuite();
        const fs::path waiting = rpt(".pending") / "00000001.PRN";
        plantAs(test_support::kFirstUser, [&] {
            receipt_test::WriteBytes(waiting, "report one");
            c.plant(rpt("00000001.PRN"));
        });
        if (c.sticky) fs::permissions(rpt(""), fs::perms::sticky_bit, fs::perm_options::add);
        for (const char* last : {"00000002.PRN", "00000003.PRN"}) {
            const receipt_test::Output s = runAs(test_support::kSecondUser);
            EXPECT_EQ(s.exitCode, 0) << s.errors;
            EXPECT_NE(s.errors.find(waiting.string() + " debe ir a " + rpt("00000001.PRN").string() +
                                    ": ya hay algo con ese nombre"),
                      std::string::npos)
                << s.errors;
            EXPECT_EQ(Registered().back(), last);
            EXPECT_EQ(receipt_test::ReadBytes(waiting), "report one");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(rpt(last))));
        }
        EXPECT_EQ(receipt_test::ReadBytes(dir / "outside.txt"), "outside");
        fs::permissions(rpt(""), fs::perms::sticky_bit, fs::perm_options::remove);
        fs::remove_all(rpt("00000001.PRN"));
        const receipt_test::Output s = runAs(test_support::kFirstUser);
        EXPECT_EQ(s.exitCode, 0) << s.errors;
        EXPECT_EQ(s.errors, "");
        EXPECT_EQ(receipt_test::ReadBytes(rpt("00000001.PRN")), "report one");
        EXPECT_EQ(Registered(), (std::vector<std::string>{"00000002.PRN", "00000003.PRN", "00000004.PRN"}));
    }
}

// A report whose file is in place lost nothing, whatever is later put at
// its waiting name (a folder with something in it, a link, a pipe): later
// receipts say nothing of it and end with 0.
TEST_F(SharedFolders, WhatIsAtTheWaitingNameOfAReportInPlaceIsOnlyInTheWay) {
    const std::function<void(const fs::path&)> plants[] = {
        [](const fs::path& at) { fs::create_directories(at / "x"); },
        [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); },
        [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0660), 0); },
    };
    for (const auto& plant : plants) {
        if (&plant != plants) {
            TearDown();
            SetUp();
        }
        AddCashDeclaration();
        shareSuite();
        ASSERT_EQ(runAs(test_support::kFirstUser).exitCode, 0);
        const std::string placed = receipt_test::ReadBytes(rpt("00000001.PRN"));
        plantAs(test_support::kFirstUser, [&] { plant(rpt(".pending") / "00000001.PRN"); });
        for (int receipt = 0; receipt < 2; ++receipt) {
            const receipt_test::Output s = runAs(test_support::kSecondUser);
            EXPECT_EQ(s.exitCode, 0) << s.errors;
            EXPECT_EQ(s.errors, "");
        }
        EXPECT_EQ(receipt_test::ReadBytes(rpt("00000001.PRN")), placed);
        EXPECT_EQ(Registered().size(), 3u);
    }
}

// A second name made for the trace (a hard link, anywhere) fails no
// receipt: nothing is written through it, and the trace goes on under
// Trace.txt, a file of its own with the old lines and the new, that every
// user of the group goes on adding to.
TEST_F(SharedFolders, ASecondLinkAtTheTraceFailsNoReceipt) {
    AddCashDeclaration();
    shareSuite();
    ASSERT_EQ(runAs(test_support::kFirstUser).exitCode, 0);
    const fs::path trace = suite / "Trace.txt";
    const std::string before = receipt_test::ReadBytes(trace);
    const fs::path other = dir / "x";
    fs::create_hard_link(trace, other);
    const receipt_test::Output s = runAs(test_support::kSecondUser);
    EXPECT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_EQ(s.errors, "");
    EXPECT_EQ(receipt_test::ReadBytes(other), before);
    const std::string after = receipt_test::ReadBytes(trace);
    EXPECT_TRUE(after.starts_with(before)) << after;
    EXPECT_EQ(after.size(), 2 * before.size());
    EXPECT_EQ(fs::hard_link_count(trace), 1u);
    // The next user adds to the new trace as to any other.
    EXPECT_EQ(runAs(test_support::kFirstUser).exitCode, 0);
    EXPECT_EQ(receipt_test::ReadBytes(trace).size(), 3 * before.size());
    EXPECT_EQ(receipt_test::ReadBytes(other), before);
    EXPECT_EQ(Registered().size(), 3u);
}

// The trace put anew after a second link keeps the old trace's bits when
// the user running owns it (an administrator restricted it, say), never a
// setuid, setgid or sticky bit; another user's trace gives its bits to
// nobody: the new one takes its folder's.
TEST_F(SharedFolders, ATraceReplacedAfterASecondLinkKeepsOnlyItsOwnersPlainBits) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    AddCashDeclaration();
    shareSuite();
    ASSERT_EQ(runAs(test_support::kFirstUser).exitCode, 0);
    const fs::path trace = suite / "Trace.txt", other = dir / "x";
    struct Case {
        uid_t owner;
        mode_t bits, expected;
    } cases[] = {
        {test_support::kFirstUser, 0660, 0660},
        {test_support::kFirstUser, 07660, 0660},
        {test_support::kSecondUser, 0666, 0664},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        fs::remove(other);
        ASSERT_EQ(::chown(trace.c_str(), c.owner, test_support::kSuiteGroup), 0);
        ASSERT_EQ(::chmod(trace.c_str(), c.bits), 0);
        fs::create_hard_link(trace, other);
        const receipt_test::Output s = runAs(test_support::kFirstUser);
        EXPECT_EQ(s.exitCode, 0) << s.errors;
        struct stat st{};
        ASSERT_EQ(::stat(trace.c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_uid, test_support::kFirstUser);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
    }
}

// A suite a group shares (folders group-writable and setgid): the first
// user's receipt makes the pending folders, with the common umask, and a
// second user's receipt then files through them as well; each ends with 0.
TEST_F(SharedFolders, ASecondUserOfTheGroupFilesAfterTheFirstMadeThePendingFolders) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    AddCashDeclaration();
    shareSuite();
    for (const uid_t user : {test_support::kFirstUser, test_support::kSecondUser}) {
        SCOPED_TRACE(user);
        const receipt_test::Output s = runAs(user);
        EXPECT_EQ(s.exitCode, 0) << s.errors;
    }
    for (const char* folder : {"RPT", "TMP"}) {
        struct stat st{};
        ASSERT_EQ(::stat((suite / folder / ".pending").c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 07777, 02775u) << folder;
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup) << folder;
    }
    EXPECT_EQ(Registered().size(), 2u);
}

// A suite owned by a user outside its group (folders 0770, no setgid): his
// receipt cannot give a pending folder the suite's group, so it makes none
// and says so, naming the folder, the group and the cause; the receipt of a
// member of the group then files as always.
TEST_F(SharedFolders, AnOwnerOutsideTheGroupIsToldAndLeavesNothingInTheMembersWay) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    AddCashDeclaration();
    shareSuite();
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.path() == run || e.path().parent_path() == run) continue;
        ASSERT_EQ(::chown(e.path().c_str(), test_support::kFirstUser, test_support::kSuiteGroup), 0) << e.path();
        ASSERT_EQ(::chmod(e.path().c_str(), e.is_directory() ? 0770 : 0660), 0) << e.path();
    }
    const fs::path pending = suite / "RPT" / ".pending";
    ASSERT_FALSE(fs::exists(pending));
    const receipt_test::Output owner = runAs(test_support::kFirstUser, test_support::Groups::OwnOnly);
    EXPECT_EQ(owner.exitCode, 1);
    EXPECT_NE(owner.errors.find("Permiso denegado al darle el grupo " + std::to_string(test_support::kSuiteGroup) +
                                " de su carpeta"),
              std::string::npos)
        << owner.errors;
    EXPECT_NE(owner.errors.find(pending.string()), std::string::npos) << owner.errors;
    EXPECT_FALSE(fs::exists(fs::symlink_status(pending)));
    const receipt_test::Output member = runAs(test_support::kSecondUser);
    EXPECT_EQ(member.exitCode, 0) << member.errors;
    EXPECT_EQ(Registered().size(), 1u);
}

// In sticky report and temporary folders a member files a receipt another
// member filed before: the plain receipt, its text and the copy are the
// other member's, which the folders keep from being replaced by anyone else.
// Their group may write them: they are written in place, whole, and stay
// the other member's for the next. Where the group may not, the receipt is
// registered all the same (status 0) and each file is named with its owner.
TEST_F(SharedFolders, AReceiptFiledAgainByAnotherMemberInStickyFoldersWritesItsFilesInPlace) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    AddCashDeclaration();
    shareSuite();
    for (const char* folder : {"RPT", "TMP"})
        fs::permissions(suite / folder, fs::perms::sticky_bit, fs::perm_options::add);
    ASSERT_EQ(runAs(test_support::kFirstUser).exitCode, 0);
    const fs::path files[] = {rpt("0938200000A00012345.PRN"), rpt("0938200000A00012345.txt"),
                              tmp("0938200000A00012345.TXT")};
    std::vector<std::string> written;
    for (const fs::path& file : files) written.push_back(receipt_test::ReadBytes(file));
    plantAs(test_support::kFirstUser, [&] {
        for (const fs::path& file : files) receipt_test::WriteBytes(file, "stale, of an earlier receipt");
    });
    const receipt_test::Output s = runAs(test_support::kSecondUser);
    EXPECT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_EQ(s.errors, "");
    EXPECT_EQ(Registered(), (std::vector<std::string>{"00000001.PRN", "00000002.PRN"}));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(receipt_test::ReadBytes(files[i]), written[i]) << files[i];
        struct stat st{};
        ASSERT_EQ(::lstat(files[i].c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, test_support::kFirstUser) << files[i];
    }

    plantAs(test_support::kFirstUser, [&] {
        for (const fs::path& file : files) {
            receipt_test::WriteBytes(file, "his alone");
            ::chmod(file.c_str(), 0644);
        }
    });
    const receipt_test::Output refused = runAs(test_support::kSecondUser);
    EXPECT_EQ(refused.exitCode, 0) << refused.errors;
    EXPECT_EQ(Registered().size(), 3u);
    // The text and the copy are made from the plain receipt: said as not made.
    EXPECT_NE(refused.errors.find("\n" + files[0].string() + " no se pudo escribir: Error 70: Permiso denegado (es de " +
                                  std::to_string(test_support::kFirstUser) +
                                  " y su carpeta tiene el bit de permanencia (sticky)"),
              std::string::npos)
        << refused.errors;
    for (const fs::path& file : files) EXPECT_EQ(receipt_test::ReadBytes(file), "his alone") << file;
}

}  // namespace

#endif
