// Something else than what a run writes stands at the name: the failure says
// what stands there, beside its number's text, and names the path.
#include "platform/files/file_words.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/account_names.h"
#include "platform/files/file_table.h"
#include "platform/files/folder_bits.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own fresh folder under /tmp, made by mkdtemp and removed with all its
// contents once the test ends.
class WhatStandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing six X's in place, so the template must be a writable
        // array. It returns nullptr on failure, and the ASSERT then stops the test before `dir` is
        // set.
        char tmpl[] = "/tmp/what_stands_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WhatStandsTest, AFailureSaysWhatStandsAtTheName) {
    // Shared start of every expected message. Each case appends what stands at the name, then ",
    // que no se reemplaza): " and the full path.
    const std::string access = "Error de acceso a la ruta o al archivo (con ese nombre hay ";
    const fs::path list = dir / "Mens.txt", pending = dir / ".pending", receipt = dir / "0938.PRN";
    // `plant` puts something at `at` before `act` runs the code that must refuse it. `said` is the
    // exact text expected from the description plus the path.
    struct Case {
        const char* what;
        fs::path at;
        std::function<void()> plant;
        std::function<void()> act;
        std::string said;
    } cases[] = {
        {"a folder at a written file's name", list, [&] { fs::create_directory(list); },
         [&] {
             files::FileTable files;
             // Opening for output where a folder stands must throw a FileError carrying the path,
             // not replace the folder.
             files.Open(list.string(), files::FileTable::Mode::Output, 1);
         },
         access + "una carpeta, que no se reemplaza): " + list.string()},
        {"a file at a pending folder's name", pending, [&] { std::ofstream(pending) << "x"; },
         [&] { files::PendingFolderHandle folder(dir.string()); },
         access + "un archivo, que no se reemplaza): " + pending.string()},
        {"a pipe at a pending folder's name", pending, [&] { ::mkfifo(pending.c_str(), 0600); },
         [&] { files::PendingFolderHandle folder(dir.string()); },
         access + "una tubería con nombre, que no se reemplaza): " + pending.string()},
        {"a folder at the name of a file written through a pending folder", receipt,
         [&] { fs::create_directory(receipt); },
         [&] {
             files::FileTable files;
             const files::PendingFolderHandle folder(dir.string());
             // Only the bare file name is passed, yet the expected message names
             // `receipt.string()`. The failure must therefore report the full path inside the
             // pending folder.
             files.Open(folder, receipt.filename().string(), files::TemporaryFile::Place::InFolder, 1);
         },
         access + "una carpeta, que no se reemplaza): " + receipt.string()},
        {"a file at a folder's name on the way", dir / "PDF", [&] { std::ofstream(dir / "PDF") << "x"; },
         [&] {
             // MakeFolders reports through its outcome rather than throwing, so the outcome is
             // turned into a thrown error for the loop to catch. The expected path is dir/PDF, the
             // file in the way, not the sub folder asked for.
             if (const files::FolderOutcome made = files::MakeFolders((dir / "PDF" / "sub").string()); !made.ok()) throw files::FolderFailureOf(made);
         },
         access + "un archivo, que no se reemplaza): " + (dir / "PDF").string()},
    };
    // Every case plants at a name in the same folder, so each case removes what it planted before
    // the next case runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        try {
            c.act();
            // Reached only when `act` returned normally. An exception of any other type escapes
            // the loop and fails the test.
            ADD_FAILURE() << "not refused";
        } catch (const files::FileError& e) {
            // The user's text is the number's description, then ": ", then the path, compared
            // whole with `said`.
            EXPECT_EQ(vb::DescribeError(e) + ": " + e.path, c.said);
            // Every one of these refusals carries the same error number, 75.
            EXPECT_EQ(e.number, 75);
        }
        fs::remove_all(c.at);
    }
}

// Why a file to read was not opened: a link in a shared folder, what stands
// there when it is no regular file, else the errno's words.
TEST_F(WhatStandsTest, WhyAFileWasNotOpened) {
    // The one name every case plants at, and removes again afterwards.
    const fs::path help = dir / "ayuda.pdf";
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string said;
    } cases[] = {
        {"a link", [&] { fs::create_symlink("/etc/passwd", help); },
         help.string() + " es un enlace simbólico a /etc/passwd, y en una carpeta compartida no se sigue ningún enlace"},
        {"a folder", [&] { fs::create_directory(help); }, "con ese nombre hay una carpeta"},
        {"a pipe", [&] { ::mkfifo(help.c_str(), 0600); }, "con ese nombre hay una tubería con nombre"},
        {"nothing", [] {}, "No se ha encontrado el archivo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        // A failed open is reported in `opened.error`, not thrown, so each case checks that the
        // error is non-zero.
        const files::OpenedFile opened = files::OpenRegularFile(help.string());
        EXPECT_NE(opened.error, 0);
        // For a link the text names the link's target. For nothing at the name it is the errno's
        // words.
        EXPECT_EQ(files::WhyNotOpened(opened), c.said);
        // remove_all removes the symlink itself, not /etc/passwd.
        fs::remove_all(help);
    }
}

}  // namespace

namespace {

// Every refusal of an account, in the words the user reads beside the
// failure's number: gathered in one file, each sentence as it always was.
TEST(FileWords, EachRefusalOfAnAccountIsSaidInItsWords) {
    using Refusal = files::Outcome::Refusal;
    // The expected texts are built from the same UserName and GroupName lookups used by the code
    // under test. The cases therefore hold whatever those lookups return for these ids.
    const uid_t owner = 54321, other = 54322;
    const gid_t group = 54323;
    const std::string who = files::UserName(owner), whoElse = files::UserName(other), theGroup = files::GroupName(group);
    // Middle part shared by the sticky-folder sentences: case 0 and case 2 continue it with
    // "reemplazarlo".
    const std::string sticky = "su carpeta tiene el bit de permanencia (sticky): solo su dueño o el de la carpeta pueden ";
    // Each Outcome is built positionally; fields left out take their defaults. A refusal of
    // GroupNotGiven, or a bare EACCES, has no sentence here, so RefusalText gives "".
    const struct Case {
        files::Outcome account;
        std::string said;
    } cases[] = {
        {{EPERM, Refusal::NotWritable, owner},
         "es de " + who + " y " + sticky + "reemplazarlo, y este usuario no puede escribir en él"},
        {{EPERM, Refusal::NotWritable, owner, 0, S_IFIFO},
         "con ese nombre hay una tubería con nombre de " + who +
             ", y la carpeta donde está tiene el bit de permanencia (sticky): solo su dueño o el de esa carpeta "
             "pueden quitarlo"},
        {{EPERM, Refusal::NotWritable, owner, 0, S_IFREG, true},
         "es un archivo de " + who + " que tiene también otro nombre (un enlace duro), y " + sticky +
             "reemplazarlo; no se escribe en él, pues lo escrito se vería también con su otro nombre"},
        {{EPERM, Refusal::OtherGroup, owner, group},
         "es de " + who + " y del grupo " + theGroup +
             ", que no es el de su carpeta: en una carpeta con el bit de permanencia (sticky) solo se escribe en su "
             "lugar un archivo del grupo de la carpeta"},
        {{EWOULDBLOCK, Refusal::BeingWritten, owner, 0, 0, false, other},
         "lo está escribiendo en este momento " + whoElse + ", y el archivo es de " + who +
             ": vuelva a intentarlo cuando termine"},
        {{EWOULDBLOCK, Refusal::BeingWritten, owner},
         "lo está escribiendo en este momento otro programa, y el archivo es de " + who +
             ": vuelva a intentarlo cuando termine"},
        {{ENOSPC, Refusal::NoRoomAside, owner},
         "es de " + who + " y no hay espacio en el disco para guardar aparte lo que tiene mientras se escribe en su "
                          "lugar"},
        {{EACCES, Refusal::AsideRefused, owner, 0, 0, false, other},
         "es de " + who + ", y lo que tiene no se puede guardar aparte mientras se escribe en su lugar: lo impide "
                          "su copia aparte, que es de " + whoElse + " y no la puede usar este usuario"},
        {{EPERM, Refusal::NotLeftToOwner, owner},
         "su carpeta es la carpeta propia del usuario " + who +
             ", y el archivo nuevo no se pudo dejar a su nombre, así que no se reemplazó"},
        {{EPERM, Refusal::GroupNotGiven, files::Outcome::kNoOwner, group}, ""},
        {{EACCES}, ""},
    };
    for (const Case& c : cases) {
        // The expected sentence is the trace, so a mismatch shows which refusal failed.
        SCOPED_TRACE(c.said);
        EXPECT_EQ(files::RefusalText(c.account), c.said);
    }
    // Beside a failure that names the file, a plain file of another's is
    // "el archivo"; anything else is said as it is.
    EXPECT_EQ(files::FileRefusalText(cases[0].account), "el archivo " + cases[0].said);
    // These cases are a pipe, a hard-linked file, a file of another group, a file not left to the
    // owner, and a bare EACCES. None gets the "el archivo " prefix that case 0, a plain
    // not-writable file, receives.
    for (const Case& c : {cases[1], cases[2], cases[3], cases[8], cases[10]}) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(files::FileRefusalText(c.account), c.said);
    }
}

// What a file or folder made could not be given is said beside its number,
// the path named; a failure with nothing more is its number alone.
TEST(FileWords, WhatCouldNotBeGivenIsSaidBesideTheNumber) {
    using Refusal = files::Outcome::Refusal;
    const uid_t owner = 54321;
    const gid_t group = 54323;
    const struct Case {
        files::Outcome account;
        int number;
        std::string detail;
    } cases[] = {
        {{EPERM, Refusal::GroupNotGiven, files::Outcome::kNoOwner, group}, 70,
         "al darle el grupo " + files::GroupName(group) + " de su carpeta"},
        {{EPERM, Refusal::SetgidNotGiven, files::Outcome::kNoOwner, group}, 70,
         "al darle el bit setgid del grupo " + files::GroupName(group) + " de su carpeta"},
        {{EPERM, Refusal::OwnerNotGiven, owner, group}, 70,
         "al dejarlo a nombre del usuario " + files::UserName(owner) + ", dueño de la carpeta propia en que está"},
        {{ENOSPC}, 61, ""},
    };
    // The cases trace FailureOf's mapping. Refusals of a group, a setgid bit or an owner give
    // number 70 with a detail naming what was not given. ENOSPC alone gives 61 with an empty
    // detail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        // The path is only carried into the error, so it need not exist on disk.
        const files::FileError failure = files::FailureOf(c.account, "/s/RPT/PDF");
        EXPECT_EQ(failure.number, c.number);
        EXPECT_EQ(failure.path, "/s/RPT/PDF");
        // `cause` keeps the outcome's errno, separate from the user-facing number.
        EXPECT_EQ(failure.cause, c.account.error);
        EXPECT_EQ(failure.detail, c.detail);
    }
}

}  // namespace
