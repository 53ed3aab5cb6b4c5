// The plain receipt of a registered receipt, with the real program: never
// put over another declaration's, and never left missing by a run killed
// after its row was committed.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <signal.h>

#include <string>
#include <vector>

#include "tests/receipt/program_fixture.h"
#include "tests/support/folder_listing.h"

namespace {

using receipt_test::HeaderRow;
using receipt_test::Normalize;
using receipt_test::ReadBytes;
namespace fs = std::filesystem;

// Receipt A00012345 of RUC 20511122233 (the company the suite knows), and
// the same receipt number typed for another company's declaration.
const std::string kFirst = "0620511122233    0938200000A00012345";
const std::string kOther = "0620600000001    0938200000A00012345";
const std::string kPlain = "0938200000A00012345";

class PlainReceipt : public receipt_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* ruc : {"20511122233", "20600000001"}) {
            HeaderRow f;
            f.ruc = ruc;
            f.efectivo = "1500000";
            AddHeader(f);
        }
    }
    // The plain receipt's three files, as they are.
    std::vector<std::string> PlainFiles() {
        return {ReadBytes(rpt(kPlain + ".PRN")), ReadBytes(rpt(kPlain + ".txt")), ReadBytes(tmp(kPlain + ".TXT"))};
    }
    long long Rows(const char* table) {
        return base().query(std::string("SELECT count(*) FROM ") + table)[0].integer();
    }
};

// A receipt number typed for another declaration is refused before anything
// is registered, that declaration's receipt kept; the same declaration's
// receipt run again replaces its own, as ever.
TEST_F(PlainReceipt, AnotherDeclarationsReceiptIsNeverReplaced) {
    ASSERT_EQ(Run({kFirst}).exitCode, 0);
    const std::vector<std::string> first = PlainFiles();
    ASSERT_NE(first[0].find("RUC  20511122233"), std::string::npos) << first[0];
    const auto rptBefore = test_support::ListedNames(suite / "RPT");

    const receipt_test::Output refused = Run({kOther});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              "Presentación Telemática: La constancia " + rpt(kPlain + ".PRN").string() +
                  " ya existe y es de otra declaración (DOCUMENTO: RUC  20511122233): no se registró la constancia "
                  "del documento 20600000001, para no reemplazarla. Revise el número de constancia 00012345.\n"
                  "Error 58: El archivo ya existe\n");
    EXPECT_EQ(Rows("SPOOL"), 1);
    EXPECT_EQ(PlainFiles(), first);
    EXPECT_EQ(test_support::ListedNames(suite / "RPT"), rptBefore);

    // Under a number of its own it is filed.
    const receipt_test::Output own = Run({"0620600000001    0938200000A00012346"});
    EXPECT_EQ(own.exitCode, 0) << own.errors;
    EXPECT_NE(ReadBytes(rpt("0938200000A00012346.PRN")).find("RUC  20600000001"), std::string::npos);

    // The first declaration's receipt again: registered again, its files
    // written anew.
    fs::remove(rpt(kPlain + ".txt"));
    const receipt_test::Output again = Run({kFirst});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(again.errors, "");
    EXPECT_EQ(Rows("SPOOL"), 3);
    EXPECT_EQ(PlainFiles(), first);
}

// Killed right after its row is committed, a receipt has none of its plain
// files; the next run, of another receipt, writes them from what was
// committed with the row, and says nothing: nothing is missing any more.
TEST_F(PlainReceipt, ARunKilledAfterItsCommitHasItsFilesWrittenByTheNextRun) {
    ASSERT_EQ(Run({kFirst}).exitCode, 0);
    const std::vector<std::string> whole = PlainFiles();
    for (const fs::path& f : {rpt(kPlain + ".PRN"), rpt(kPlain + ".txt"), tmp(kPlain + ".TXT")}) fs::remove(f);

    Close();
    std::map<std::string, std::string> environment = Environment();
    environment["REPORT_STEP_KILL"] = "committed:1";
    const receipt_test::Output killed = receipt_test::Execute(DECL_BINARY_DIR "/apps/acuse938/acuse938_child",
                                                              {kFirst}, environment, (dir / "killed.txt").string());
    ASSERT_EQ(killed.signal, SIGKILL) << killed.errors;
    ASSERT_EQ(Rows("SPOOL"), 2);
    EXPECT_FALSE(fs::exists(rpt(kPlain + ".PRN")));
    EXPECT_EQ(Rows("ReceiptFiles"), 1);

    const receipt_test::Output next = Run({"0620600000001    0938200000A00012346"});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
    EXPECT_EQ(Rows("SPOOL"), 3);
    // The date is the killed run's: the same day here.
    EXPECT_EQ(PlainFiles(), whole);
    EXPECT_TRUE(fs::exists(rpt("0938200000A00012346.PRN")));
    EXPECT_EQ(Rows("ReceiptFiles"), 0);
}

// The next run that cannot write them says so, naming the receipt, and
// keeps what it needs: the run after it writes them.
TEST_F(PlainReceipt, FilesTheNextRunCannotWriteAreSaidAndWrittenLater) {
    Close();
    std::map<std::string, std::string> environment = Environment();
    environment["REPORT_STEP_KILL"] = "committed:1";
    ASSERT_EQ(receipt_test::Execute(DECL_BINARY_DIR "/apps/acuse938/acuse938_child", {kFirst}, environment,
                                    (dir / "killed.txt").string())
                  .signal,
              SIGKILL);
    const std::string registered = Registered().at(0);
    // A folder stands at the TMP copy's name.
    fs::create_directory(tmp(kPlain + ".TXT"));
    const receipt_test::Output next = Run({"0620600000001    0938200000A00012346"});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_NE(next.errors.find("La constancia registrada como " + rpt(registered).string() +
                               " no tenía todos sus archivos"),
              std::string::npos)
        << next.errors;
    EXPECT_NE(next.errors.find(tmp(kPlain + ".TXT").string()), std::string::npos) << next.errors;
    EXPECT_TRUE(fs::exists(rpt(kPlain + ".PRN")));
    EXPECT_EQ(Rows("ReceiptFiles"), 1);

    fs::remove(tmp(kPlain + ".TXT"));
    const receipt_test::Output after = Run({"0620600000001    0938200000A00012347"});
    EXPECT_EQ(after.exitCode, 0) << after.errors;
    EXPECT_EQ(after.errors, "");
    EXPECT_EQ(ReadBytes(tmp(kPlain + ".TXT")), ReadBytes(rpt(kPlain + ".txt")));
    EXPECT_NE(ReadBytes(rpt(kPlain + ".PRN")).find("RUC  20511122233"), std::string::npos);
    EXPECT_EQ(Rows("ReceiptFiles"), 0);
}

}  // namespace

#endif
