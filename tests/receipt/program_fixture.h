#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "tests/receipt/base_fixture.h"
#include "tests/receipt/process.h"

namespace receipt_test {

// A receipt's argument: a company's RUC, form 0938, period 2000, receipt
// A00012345.
inline const std::string kCashArgument = "0620511122233    0938200000A00012345";

// The demo suite in a temporary folder (Windows folder, INI file, database,
// RPT and TMP folders) and the real acuse938 program run against it, with
// no display so that its messages go to standard error.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A run in Environment() with `changes` over it; killed past `bound`
    // when one is given.
    Output Run(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& changes = {},
               std::chrono::milliseconds bound = std::chrono::milliseconds::zero());
    // The environment a run gets: this suite's Windows folder, no display.
    std::map<std::string, std::string> Environment() const;
    // The suite's database, opened by the test (closed before each run).
    db::Database& base();
    void Close() { base_.reset(); }
    void AddHeader(const HeaderRow& gridRow, int typeCode = 6);
    // The declaration kCashArgument names, paid in cash.
    void AddCashDeclaration();

    fs::path rpt(const std::string& nameText) const { return suite / "RPT" / nameText; }
    fs::path tmp(const std::string& nameText) const { return suite / "TMP" / nameText; }
    // Names the receipt program registered, oldest first.
    std::vector<std::string> Registered();

    fs::path dir, windows, suite, run;
    std::string databasePath;
    std::unique_ptr<db::Database> base_;
};

// Today's date as the receipt writes it.
std::string Today();

// The receipt with today's date and the header's time put back as
// "{FECHA}" and "{HORA}", as the golden files hold them.
std::string Normalize(std::string bytes);

std::string Golden(const std::string& nameText);

}  // namespace receipt_test
