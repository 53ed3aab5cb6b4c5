/*
 * Checks the receipt body's formatting helpers (amounts, periods and row labels), each against a
 * table of inputs, and that CabeceraConstancia writes the date and time as positioned lines into
 * the output file chosen by gArchivoSalida.
 */
#include "receipt/body.h"

#include <gtest/gtest.h>

#include "receipt/cabecera_constancia.h"
#include "tests/receipt/receipt_fixture.h"

namespace {

// Amounts are grouped by thousands and rounded, so "1500.5" gives 1,501; a single 0 stays, but
// "00" and "0.4" give nothing, and text that is no number passes through.
TEST(AmountText, AmountTextOfAPaymentColumn) {
    struct TestCase {
        db::Value valueText;
        const char* textValue;
    } testCases[] = {
        {"1234567", "1,234,567"},
        {" 1500 ", "1,500"},
        {"999999999999", "999,999,999,999"},
        {"0", "0"},
        {" 0 ", "0"},
        {"00", ""},
        {"0.4", ""},
        {"", ""},
        {" ", ""},
        {"1500.5", "1,501"},
        {"-1500", "-1,500"},
        {"1,500", "1,500"},
        {"S/N", "S/N"},  // a text that is no number is shown as it stands
        {int64_t{2500}, "2,500"},
    };
    for (const TestCase& testCase : testCases) EXPECT_EQ(receipt::AmountText(testCase.valueText), testCase.textValue) << testCase.valueText.text();
}

// The year is the first four characters and the month is the rest, padded to two digits, so
// "20001" gives 01/2000; month 00 or no month gives the year alone, and an empty periodo still
// gives the slash.
TEST(PeriodText, YearAloneForMonthZeroElseMonthAndYear) {
    struct TestCase {
        const char* periodo;
        const char* textValue;
    } testCases[] = {
        {"200000", "2000"}, {"200012", "12/2000"}, {"200001", "01/2000"},
        {"2000", "2000"},   {"20001", "01/2000"},  {"", "/"},
    };
    for (const TestCase& testCase : testCases) EXPECT_EQ(receipt::PeriodText(testCase.periodo), testCase.textValue) << testCase.periodo;
}

TEST(Label, PositionedLabelsPadToSixteenPlainOnesToFifteen) {
    using receipt::Destination;
    // Rows 0, 5 and 14: "DOCUMENTO" needs padding, "IMPORTE A PAGAR" already fills fifteen
    // characters, and NC takes neither padding nor colon.
    const receipt::BodyRow& document = receipt::kBodyRows[0];
    const receipt::BodyRow& importe = receipt::kBodyRows[5];
    const receipt::BodyRow& nc = receipt::kBodyRows[14];
    EXPECT_EQ(receipt::Label(document, Destination::Positioned), "DOCUMENTO       : ");
    EXPECT_EQ(receipt::Label(document, Destination::Plain), "DOCUMENTO      : ");
    EXPECT_EQ(receipt::Label(importe, Destination::Positioned), "IMPORTE A PAGAR : S/. ");
    EXPECT_EQ(receipt::Label(importe, Destination::Plain), "IMPORTE A PAGAR: S/. ");
    EXPECT_EQ(receipt::Label(nc, Destination::Positioned), "NC ");
    EXPECT_EQ(receipt::Label(nc, Destination::Plain), "NC ");
}

class Header : public receipt_test::ReceiptFixture {};

TEST_F(Header, DateAndTimeOnTheTwentyFourHourClock) {
    // Freezing the clock at 23:59:58 shows the hour is not on a twelve-hour clock; gArchivoSalida
    // selects file number 1, which is opened here on c.PRN.
    platform.setNow({2001, 12, 31, 23, 59, 58});
    state().gArchivoSalida = 1;
    state().files.Open(rpt("c.PRN").string(), files::FileTable::Mode::Output, 1);
    receipt::CabeceraConstancia();
    state().files.Close(1);
    std::string textValue = receipt_test::ReadBytes(rpt("c.PRN"));
    EXPECT_NE(textValue.find("\r\npPos|300|350|31/12/2001|True|10|0|\r\npPos|300|600|23:59:58|True|10|0|\r\n"),
              std::string::npos)
        << textValue;
}

}  // namespace
