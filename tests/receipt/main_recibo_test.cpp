// One run of the receipt program in this process, with the disk made to
// fail where a test says.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/vb/file_table.h"
#include "receipt/main_recibo.h"
#include "tests/receipt/base_fixture.h"

namespace {

namespace fs = std::filesystem;
using receipt_test::ReadBytes;
using receipt_test::WriteBytes;
using Step = vb::FileTable::Step;

const std::string kArgument = "0620100066603    0938200000A00012345";

// Fails the step `failed` of the file whose path ends with `ending`.
vb::FileTable::FaultInjector Failing(Step failed, std::string ending, int error) {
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
// run fails and the earlier text and its copy stay as they were.
TEST_F(MainRecibo, ARunWithoutItsPlainReceiptOrItsTextFails) {
    struct TestCase {
        const char* label;
        bool declared;
        vb::FileTable::FaultInjector fault;
        bool plainKept;    // the earlier plain receipt stays
        std::string message;
    } testCases[] = {
        {"no declaration", false, nullptr, true, "No existe la declaración"},
        {"the plain receipt cannot be put in place", true, Failing(Step::Close, "A00012345.PRN", EIO), true,
         "No se pudieron escribir"},
        {"the report is gone before its conversion", true,
         [this](Step step, const std::string& path) {
             if (step == Step::Open && path.ends_with(".txt")) fs::remove(rpt("0938200000A00012345.PRN"));
             return 0;
         },
         false, "Archivo Físico del Reporte no Existe"},
        {"the text cannot be opened", true, Failing(Step::Open, ".txt", EIO), false, "Error Técnico"},
        {"a line of the text cannot be written", true, Failing(Step::Write, ".txt", ENOSPC), false, "Disco lleno"},
        {"the text cannot be put in place", true, Failing(Step::Close, ".txt", EIO), false, "Error Técnico"},
    };
    for (const TestCase& testCase : testCases) {
        base().execute("DELETE FROM CAB");
        if (testCase.declared) AddHeader({});
        WriteEarlierFiles();
        platform.clearMessages();
        state().files.injectFaults(testCase.fault);
        const int status = receipt::MainRecibo(false, {kArgument});
        state().files.injectFaults(nullptr);
        EXPECT_EQ(status, 1) << testCase.label;
        EXPECT_TRUE(Shown(testCase.message)) << testCase.label;
        EXPECT_FALSE(Shown("No se pudo copiar")) << testCase.label;
        if (testCase.plainKept) {
            EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.PRN")), "earlier plain\r\n") << testCase.label;
            EXPECT_FALSE(Shown("Archivo Físico del Reporte no Existe")) << testCase.label;
        }
        EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.txt")), "earlier text\r\n") << testCase.label;
        EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), "earlier copy\r\n") << testCase.label;
    }
}

// A text file that turns out to be the plain receipt itself (someone made
// its name a link to it just before the conversion opens it) ends the
// conversion, as a file open already does, and that is said, naming it.
TEST_F(MainRecibo, ATextFileThatIsThePlainReceiptItselfIsSaid) {
    AddHeader({});
    state().files.injectFaults([this](Step step, const std::string& path) {
        if (step == Step::Open && path.ends_with(".txt")) {
            fs::remove(rpt("0938200000A00012345.txt"));
            fs::create_hard_link(rpt("0938200000A00012345.PRN"), rpt("0938200000A00012345.txt"));
        }
        return 0;
    });
    const int status = receipt::MainRecibo(false, {kArgument});
    state().files.injectFaults(nullptr);
    EXPECT_EQ(status, 1);
    ASSERT_FALSE(platform.messages().empty());
    EXPECT_EQ(platform.messages().back().prompt,
              "No se pudo convertir " + rpt("0938200000A00012345.PRN").string() + " en " +
                  rpt("0938200000A00012345.txt").string() + ":\n" + rpt("0938200000A00012345.PRN").string() +
                  ": Error 55: El archivo ya está abierto");
}

// The plain receipt is in place and only its folder could not be kept on
// the disk: the run says so and goes on to its text file and its copy.
TEST_F(MainRecibo, APlainReceiptInPlaceWithItsFolderNotSyncedGoesOnToItsTextAndCopy) {
    AddHeader({});
    state().files.injectFaults([](Step step, const std::string& path) {
        return step == Step::SyncFolder && path.ends_with("0938200000A00012345.PRN") ? EIO : 0;
    });
    const int status = receipt::MainRecibo(false, {kArgument});
    state().files.injectFaults(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(platform.prompts(),
              std::vector<std::string>{"Estos archivos quedaron en su lugar, pero el sistema no pudo asegurar su "
                                       "carpeta en el disco:\n" +
                                       rpt("0938200000A00012345.PRN").string() +
                                       ": Error 57: Error de E/S en el dispositivo"});
    EXPECT_TRUE(fs::is_regular_file(rpt("0938200000A00012345.PRN")));
    EXPECT_TRUE(fs::is_regular_file(rpt("0938200000A00012345.txt")));
    EXPECT_TRUE(fs::is_regular_file(systemFolder() / "TMP" / "0938200000A00012345.TXT"));
}

}  // namespace
