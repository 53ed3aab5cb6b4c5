// The real acuse938 program when its registered receipt cannot be put in
// place after its row is kept, or something stands where its files go.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <functional>
#include <string>
#include <vector>

#include "platform/files/pending_folder.h"
#include "tests/receipt/program_fixture.h"
#include "tests/receipt/receipt_fixture.h"

namespace {

namespace fs = std::filesystem;

using receipt_test::kCashArgument;

class ReceiptInPlace : public receipt_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddCashDeclaration();
    }
    fs::path pending(const char* folder) const { return files::PendingFolder((suite / folder).string()); }
};

// Each state: what stands in the way, what the message names and how many
// receipt rows stay registered: the first report's row is kept when the
// way is found blocked only after its commit. The status says whether the
// receipt was registered.
TEST_F(ReceiptInPlace, WhatStandsInTheWayIsSaid) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::vector<std::string> said;
        std::size_t rows;
    };
    const Case cases[] = {
        {"a file as the TMP folder's pending folder",
         [this] {
             fs::create_directories(suite / "TMP");
             receipt_test::WriteBytes(pending("TMP"), "not a folder");
         },
         {"TMP/0938200000A00012345.TXT no se pudo escribir: Error 75: Error de acceso a la ruta o al archivo (con "
          "ese nombre hay un archivo, que no se reemplaza): ",
          "TMP/.pending; "},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        c.plant();
        const receipt_test::Output s = Run({kCashArgument});
        EXPECT_EQ(s.exitCode, c.rows > 0 ? 0 : 1) << s.errors;
        for (const std::string& part : c.said) EXPECT_NE(s.errors.find(part), std::string::npos) << s.errors;
        EXPECT_EQ(Registered().size(), c.rows);
    }
}

// What another user made at the report's waiting name that can be removed
// (an empty folder, a pipe, a link) never blocks a receipt: it goes, and
// the receipt is registered and written under that number.
TEST_F(ReceiptInPlace, AnEntryAtTheWaitingNameThatCanGoNeverBlocksTheReceipt) {
    const std::function<void(const fs::path&)> plants[] = {
        [](const fs::path& at) { fs::create_directories(at); },
        [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
        [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); },
    };
    for (const auto& plant : plants) {
        TearDown();
        SetUp();
        fs::create_directories(pending("RPT"));
        plant(pending("RPT") / "00000001.PRN");
        const receipt_test::Output s = Run({kCashArgument});
        EXPECT_EQ(s.exitCode, 0) << s.errors;
        EXPECT_EQ(Registered(), (std::vector<std::string>{"00000001.PRN"}));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(rpt("00000001.PRN"))));
        EXPECT_TRUE(fs::is_empty(pending("RPT")));
    }
}

// A folder with something in it at the report's waiting name, which no run
// empties, blocks no receipt either: the receipt takes the next number, and
// the folder stays as its owner left it, for every receipt after.
TEST_F(ReceiptInPlace, AFolderWithSomethingInItAtTheWaitingNameOnlyMovesTheNumberPastIt) {
    fs::create_directories(pending("RPT") / "00000001.PRN" / "inside");
    for (const std::vector<std::string>& registered :
         {std::vector<std::string>{"00000002.PRN"}, std::vector<std::string>{"00000002.PRN", "00000003.PRN"}}) {
        const receipt_test::Output s = Run({kCashArgument});
        EXPECT_EQ(s.exitCode, 0) << s.errors;
        EXPECT_EQ(Registered(), registered);
        EXPECT_TRUE(fs::is_regular_file(rpt(registered.back())));
    }
    EXPECT_TRUE(fs::is_directory(pending("RPT") / "00000001.PRN" / "inside"));
}

}  // namespace

#endif
