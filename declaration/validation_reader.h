#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "declaration/valida_periodo.h"
#include "declaration/validation_controls.h"

namespace declaration {

// The readings every check of the validation makes of the form: boxes as
// raw text, empty (exactly "") or blank (nothing but blanks), amounts by
// the box reading rule, the regime answers, the partner rows and the
// declaration's RUC. Shared by the consistency rules, the blocking checks
// and the checks on leaving the first tab; it changes nothing on the form.
class ValidationReader {
public:
    ValidationReader(const ValidationControls& controls, ValidationContext& context)
        : c(controls), ctx(context) {}

    const ValidationControls c;
    ValidationContext& ctx;
    // The declaration's RUC as a runner took it for its whole run.
    std::string ruc;

    // The RUC of the declaration on screen: the first 11 characters of
    // TxtNumRuc for a stored declaration, of CmbRuc for a new one, trimmed.
    std::string declarationRuc() const;

    const std::string& text(int box) const;
    bool empty(int box) const;
    bool blank(int box) const;
    bool present(int box) const { return !blank(box); }
    double value(int box) const;
    bool allEmpty(std::initializer_list<int> boxes) const;
    bool allBlank(std::initializer_list<int> boxes) const;
    static bool isBlank(std::string_view s);

    // An option array: button 1 ("Si") or 0 ("No") chosen, or neither.
    static bool selected(forms::ControlArray<forms::OptionButton>& a, int index);
    static bool answered(forms::ControlArray<forms::OptionButton>& a);
    // Tab 2 of SSTab2 (Amazonia) and tab 2 of SSTab4 (losses) shown.
    bool amazoniaTabShown() const;
    bool lossesTabShown() const;

    // The code of a combo: its first `length` characters, trimmed.
    static std::string code(const forms::ComboBox& combo, std::size_t length);

    PaymentReading payment() const;

    // Partner row 0..4 holds something / lacks a field it needs. One test
    // for the completeness rule and the blocking row checks.
    bool partnerRowStarted(int row) const;
    bool partnerRowComplete(int row) const;
    bool partnerRowIncomplete(int row) const {
        return partnerRowStarted(row) && !partnerRowComplete(row);
    }

    // The RUC rule: both the document check and the utility component's
    // check are asked, on the untrimmed and the trimmed text.
    bool validRuc(const std::string& boxText);
    // A non-empty trimmed text equal to the taxpayer's RUC.
    bool ownRuc(const std::string& boxText) const;
    // Two beneficiaries given one RUC: equal trimmed texts, not empty.
    static bool repeatedRuc(std::string_view a, std::string_view b);
    // An identity-document number without exactly 8 characters, blanks counted.
    static bool wrongDni(std::string_view dni);

    // Box pair and triple rules; every failure raises gInconsistencia.
    bool ValidaPar(int x, int y, bool message);
    bool ValidaParAlterno(int x, int y, bool message, int z);
};

}  // namespace declaration
