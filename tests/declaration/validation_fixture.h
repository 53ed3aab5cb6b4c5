#pragma once
// The declaration form as the user has it, for the consistency validation's
// tests: the real form opened on a stored declaration of kRuc over a fresh
// suite database, with its own enabling rules. The tests fill it the way a
// user would (answers clicked, items chosen, fields written only where the
// form lets them be written) and spoil one field at a time.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "declaration/frm938.h"
#include "tests/support/app_fixture.h"

namespace valtest {

class ValidationTest : public test_support::AppFixture<> {
public:
    using OptionPair = forms::ControlArray<forms::OptionButton>;

    void SetUp() override;
    void TearDown() override;

    // The form closed and opened again over a new database, as a new run.
    void reopen();
    // The form closed and opened for a new declaration (iAccion 0), no
    // taxpayer chosen yet.
    void openNew();
    // The user chooses the taxpayer `ruc` in CmbRuc; `stored` first stores a
    // declaration of it, so that the choice is refused.
    void chooseTaxpayer(const std::string& ruc, bool stored = false);
    // The year's sales (461), which the income statement carries to the
    // income of box 100.
    void earn(const char* sales);
    // Box 150 as its assistant leaves it: the assistant's row (box 553)
    // stored, then the box written, which reads its total back.
    void investAssisted(const char* amount);
    // Box 150 given an amount within its limit, which opens the investment
    // boxes (201-235).
    void openInvestments();
    // The tax typed by the user (113), as a stability agreement lets it be,
    // so that the final balance (146) follows from it.
    void typeTax(const char* amount);
    // The ubigeo chosen in the zone's list (CmdZona1), which writes it into
    // its closed field.
    void chooseUbigeo(const std::string& code);
    // Box 108 given an amount, which shows the losses register (SSTab4 tab 2).
    void showLosses();

    // A declaration that passes every rule, every blocking check and the
    // first-tab checks: the stored one (iAccion 1) of the taxpayer kRuc.
    void setValid();
    // The user writes box texts in the given order (each write fires
    // Change); a box the form keeps closed fails the test.
    void set(std::initializer_list<std::pair<int, const char*>> texts);
    // The user writes a field; one the form keeps closed fails the test.
    void fill(forms::Control& field, const std::string& text);
    // The user chooses the item of a list that starts with `code` (its
    // Click runs); a list the form keeps closed fails the test.
    void pick(forms::ComboBox& list, const std::string& code);
    // The user answers with button `index` of a pair (its Click runs); an
    // answer the form keeps closed fails the test. -1 leaves the question
    // unanswered: both buttons cleared, which fires nothing.
    void answer(OptionPair& pair, int index);
    // The payment chosen: "E" cash, "C" cheque (its bank and number), "X" none.
    void pay(const std::string& kind, const std::string& bank = "", const std::string& cheque = "");
    // The partner row 0..4 filled completely (a natural person with a DNI).
    void fillPartner(int row);
    void addLoss(const std::string& ruc, const std::string& year, double amount);

    // Mens.txt as bytes, and as lines decoded from Windows-1252.
    std::string mensPath() const { return sysPath() + "Mens.txt"; }
    std::string mensBytes() const;
    std::vector<std::string> mensLines() const;
    // Name of the control that has the focus ("" none), with its index.
    std::string focused() const;

    static inline const std::string kRuc = "20100070970";
    static inline const std::string kOtherRuc = "20500012341";
    static inline const std::string kName = "EMPRESA UNO S.A.";

    using AppFixture::dir;
    using AppFixture::platform;
    using AppFixture::state;
    using AppFixture::sysPath;

    std::unique_ptr<declaration::Frm938> form;
    declaration::DeclarationValidation* v = nullptr;
    // The partner rows' controls by position, for the tests' tables.
    std::array<forms::MaskedEdit*, 10> dateMasks{};
    std::array<forms::ComboBox*, 5> partnerTypes{};
    std::array<forms::ComboBox*, 5> documentTypes{};
    std::array<forms::ComboBox*, 5> countries{};

private:
    void open(const std::string& database, int action = 1);
    int runs_ = 0;
};

}  // namespace valtest
