// Something else than what a run writes stands at the name: the failure says
// what stands there, beside its number's text, and names the path.
#include "platform/files/what_stands.h"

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

#include "platform/files/file_table.h"
#include "platform/files/folder_bits.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own fresh folder from mkdtemp, and TearDown removes it with whatever a case
// left in it.
class WhatStandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/what_stands_XXXXXX";
        // mkdtemp writes the unique name into `tmpl` itself, so `dir` takes it only once this
        // check has passed.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Each case plants something at a name, then acts. The act must throw a FileError with number 75
// whose description, with its path, matches `said` word for word.
TEST_F(WhatStandsTest, AFailureSaysWhatStandsAtTheName) {
    const std::string access = "Error de acceso a la ruta o al archivo (con ese nombre hay ";
    const fs::path list = dir / "Mens.txt", pending = dir / ".pending", receipt = dir / "0938.PRN";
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
             // Only the file's name is passed, through the pending folder. The expected message
             // still carries the full path of `receipt`.
             files.Open(folder, receipt.filename().string(), files::TemporaryFile::Place::InFolder, 1);
         },
         access + "una carpeta, que no se reemplaza): " + receipt.string()},
        {"a file at a folder's name on the way", dir / "PDF", [&] { std::ofstream(dir / "PDF") << "x"; },
         [&] {
             // MakeFolders returns its failure instead of throwing, so it is thrown here for the
             // same catch to check. The message names `dir/PDF`, the file found on the way, not
             // the deeper path that was asked for.
             if (std::optional<files::FileError> failure = files::MakeFolders((dir / "PDF" / "sub").string())) throw *failure;
         },
         access + "un archivo, que no se reemplaza): " + (dir / "PDF").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        try {
            c.act();
            // This is reached only when the act returned without throwing.
            ADD_FAILURE() << "not refused";
        } catch (const files::FileError& e) {
            EXPECT_EQ(vb::DescribeError(e) + ": " + e.path, c.said);
            EXPECT_EQ(e.number, 75);
        }
        // This clears what was planted, so the next case starts without it. Two cases in a row
        // plant at `pending`.
        fs::remove_all(c.at);
    }
}

// Why a file to read was not opened: a link in a shared folder, what stands
// there when it is no regular file, else the errno's words.
TEST_F(WhatStandsTest, WhyAFileWasNotOpened) {
    // Every case plants at this one name and clears it after.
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
        // The open does not throw; any failure comes back in `opened.error`.
        const files::OpenedFile opened = files::OpenRegularFile(help.string());
        EXPECT_NE(opened.error, 0);
        // For the link, the words carry the path and the link's target. For the other kinds they
        // say only what stands there, and the empty case gives the words for a missing file.
        EXPECT_EQ(files::WhyNotOpened(opened), c.said);
        // remove_all does not follow the link, so the link's target is left alone.
        fs::remove_all(help);
    }
}

}  // namespace
