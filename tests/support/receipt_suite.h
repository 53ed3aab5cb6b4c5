#pragma once
// A demo suite with a declaration for the receipt program, and the program
// started on it as a suite's caller starts it: for the kill harnesses.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kill_harness {

// The argument of the declaration the suite holds for the receipt.
inline constexpr const char* kReceiptArgument = "0620511122233    0938200000A00012345";

struct ReceiptSuite {
    std::filesystem::path dir, windows, folder, run;
    std::string database;
    // The program's environment: this suite's Windows folder, a runtime
    // folder of its own, no display.
    std::vector<std::string> environment;
};

// Writes the demo suite into `dir` (made anew) with the declaration of
// kReceiptArgument, and gives it the runtime folder every child of the
// harness gets (ownRuntimeFolder); fails the run when that cannot be done.
ReceiptSuite makeReceiptSuite(const std::filesystem::path& dir);

// Starts the receipt program on the suite with kReceiptArgument, or
// `argument`, its output to /dev/null; returns its pid.
pid_t launchReceipt(const std::string& program, const ReceiptSuite& s);
pid_t launchReceipt(const std::string& program, const ReceiptSuite& s, const std::string& argument);

// kReceiptArgument with receipt number A00012345 + `n`: the same
// declaration's receipt under a number of its own.
std::string receiptArgument(int n);

// The first registered receipt whose plain receipt ("0938200000A<N>.PRN",
// N read from its positioned receipt's NC line), text file (".txt") or TMP
// copy (".TXT") is missing or not whole, or whose plain lines still wait in
// the register for their files; "" when none. A row without its positioned
// receipt is the register's own check (report_register::inspect).
std::string plainReceiptsProblem(const ReceiptSuite& s);

}  // namespace kill_harness
