// The real acuse938 program with DISPLAY naming a server that takes the
// connection and then never answers, or answers and goes away: each run
// ends as it does without a display, within the deadlines the program gives
// its message box, and leaves no lock behind for the run after it.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "apps/acuse938/box_process.h"
#include "tests/receipt/fake_display.h"
#include "tests/receipt/program_fixture.h"

namespace {

using receipt_test::DisplayConduct;
using receipt_test::DisplayTransport;
using receipt_test::ReadBytes;
namespace fs = std::filesystem;

const std::string kArgument = "0620511122233    0938200000A00012345";

// The longest the program gives its message box to come up: each step's
// deadline in turn. A run on a faulty display may take that long once, and
// a few seconds for its own work, however slow the machine.
constexpr std::chrono::milliseconds BoxDeadline() {
    std::chrono::milliseconds total{0};
    for (const acuse938::StepDeadline& step : acuse938::kStepDeadlines) total += step.limit;
    return total;
}
constexpr std::chrono::milliseconds kLongestRun = BoxDeadline() + std::chrono::seconds(10);
// Far past that; a run that hangs is killed here and fails the test instead
// of hanging it.
constexpr std::chrono::milliseconds kBound = 2 * kLongestRun;

class ReceiptOnAFaultyDisplay : public receipt_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        header.ruc = "20511122233";
    }
    void ResetDeclaration() {
        base().execute("DELETE FROM CAB");
        AddHeader(header);
    }
    receipt_test::HeaderRow header;
};

TEST_F(ReceiptOnAFaultyDisplay, EndsAsWithoutADisplayAndLeavesNoLockBehind) {
    struct RunCase {
        const char* label;
        std::string change;  // SQL run before the program
        std::string message;
        int exitCode;  // 0 for a receipt registered
    } runs[] = {
        // Its message comes after the plain receipt is written and before
        // its text is: the run goes on after the message.
        {"a line that cannot be built", "UPDATE CONT SET Nombre = NULL", "RAZON SOCIAL (constancia plana): Error 94",
         0},
        // The run right after, while the display is just as it was.
        {"no declaration", "DELETE FROM CAB", "No existe la declaración", 1},
    };
    // What each run gives without a display.
    std::vector<receipt_test::Output> withoutDisplay;
    ResetDeclaration();
    for (const RunCase& run : runs) {
        base().execute(run.change);
        withoutDisplay.push_back(Run({kArgument}));
        ASSERT_EQ(withoutDisplay.back().exitCode, run.exitCode) << run.label;
        ASSERT_NE(withoutDisplay.back().errors.find(run.message), std::string::npos)
            << run.label << ": " << withoutDisplay.back().errors;
    }

    const struct {
        const char* label;
        DisplayTransport transport;
    } transports[] = {{"unix socket", DisplayTransport::UnixSocket}, {"TCP", DisplayTransport::Tcp}};
    const struct {
        const char* label;
        DisplayConduct conduct;
    } conducts[] = {
        {"never answers", DisplayConduct::Silent},
        {"closes after its handshake", DisplayConduct::ClosesAfterHandshake},
        {"answers a first look and refuses the next connection", DisplayConduct::RefusesEverySecondConnection},
    };
    for (const auto& transport : transports) {
        for (const auto& conduct : conducts) {
            const std::string label = std::string(transport.label) + ", " + conduct.label;
            receipt_test::FakeDisplay display(transport.transport, conduct.conduct);
            ResetDeclaration();
            fs::remove(rpt("0938200000A00012345.txt"));
            fs::remove(tmp("0938200000A00012345.TXT"));
            for (std::size_t i = 0; i < std::size(runs); ++i) {
                const std::string runLabel = label + ", " + runs[i].label;
                const int connectionsBefore = display.connections();
                base().execute(runs[i].change);
                const auto start = std::chrono::steady_clock::now();
                receipt_test::Output s = Run({kArgument}, {{"DISPLAY", display.name()}}, kBound);
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                EXPECT_TRUE(s.ended) << runLabel << ": still running after " << kBound.count() << " ms";
                EXPECT_LE(took.count(), kLongestRun.count()) << runLabel << ": took " << took.count() << " ms";
                EXPECT_EQ(s.signal, 0) << runLabel;
                EXPECT_EQ(s.exitCode, withoutDisplay[i].exitCode) << runLabel;
                EXPECT_EQ(s.errors, withoutDisplay[i].errors) << runLabel;
                EXPECT_GT(display.connections(), connectionsBefore) << runLabel << ": the display was never tried";
                if (i == 0) {
                    const std::string plain = ReadBytes(rpt("0938200000A00012345.PRN"));
                    EXPECT_NE(plain.find("NC 00012345"), std::string::npos) << runLabel << ": " << plain;
                    EXPECT_EQ(ReadBytes(rpt("0938200000A00012345.txt")), plain) << runLabel;
                    EXPECT_EQ(ReadBytes(tmp("0938200000A00012345.TXT")), plain) << runLabel;
                }
            }
        }
    }
}

}  // namespace

#endif  // DECL_WITH_ACUSE938
