// The real acuse938 program with its report folder's and TMP folder's
// pending folders replaced by links, or by a file.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_table.h"
#include "tests/receipt/program_fixture.h"
#include "tests/support/folder_listing.h"

namespace {

namespace fs = std::filesystem;

using receipt_test::kCashArgument;

class ReceiptPendingFolders : public receipt_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddCashDeclaration();
        outside = dir / "outside";
        fs::create_directories(outside);
        for (const char* name : {"00000001.PRN", "00000001.txt", "00000001.docx", "0938200000A00012345.TXT",
                                 "notes.txt"})
            receipt_test::WriteBytes(outside / name, std::string("outside ") + name);
    }
    // Every file outside with its bytes.
    std::vector<std::string> outsideFiles() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(outside))
            all.push_back(e.path().filename().string() + ": " + receipt_test::ReadBytes(e.path()));
        std::sort(all.begin(), all.end());
        return all;
    }
    void plantLinks() {
        for (const char* folder : {"RPT", "TMP"}) {
            const fs::path pending = files::PendingFolder((suite / folder).string());
            fs::remove_all(pending);
            fs::create_directory_symlink(outside, pending);
        }
    }
    fs::path outside;
};

// A kept receipt and one that fails (its declaration is gone) write, move
// and remove nothing outside the suite; the links become real folders.
TEST_F(ReceiptPendingFolders, LinksPlantedAsPendingFoldersAreNeverFollowed) {
    const std::vector<std::string> before = outsideFiles();
    plantLinks();
    receipt_test::Output s = Run({kCashArgument});
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(test_support::ListedNames(suite / "RPT"),
              (std::vector<std::string>{"00000001.PRN", "0938200000A00012345.PRN", "0938200000A00012345.txt"}));
    EXPECT_EQ(test_support::ListedNames(suite / "TMP"), std::vector<std::string>{"0938200000A00012345.TXT"});
    for (const char* folder : {"RPT", "TMP"})
        EXPECT_FALSE(fs::is_symlink(files::PendingFolder((suite / folder).string()))) << folder;

    plantLinks();
    base().execute("DELETE FROM CAB");
    Close();
    s = Run({kCashArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(Registered().size(), 1u);
}

// A file in the pending folder's place stops the receipt with a message
// that names it and says what it is, and is left as it was.
TEST_F(ReceiptPendingFolders, AFileInThePendingFoldersPlaceIsNamed) {
    const fs::path pending = files::PendingFolder((suite / "RPT").string());
    fs::remove_all(pending);
    receipt_test::WriteBytes(pending, "a file");
    receipt_test::Output s = Run({kCashArgument});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_NE(s.errors.find("No se pudo registrar la constancia en el spool de reportes:\n" + pending.string() +
                            ": Error de acceso a la ruta o al archivo (con ese nombre hay un archivo, que no se "
                            "reemplaza)"),
              std::string::npos)
        << s.errors;
    EXPECT_EQ(receipt_test::ReadBytes(pending), "a file");
    EXPECT_TRUE(Registered().empty());
}

}  // namespace

#endif
