#pragma once
#include <string>
#include <string_view>

#include "core/write_row.h"
#include "platform/forms/design.h"

namespace forms {
class Form;
class TextBox;
}  // namespace forms
namespace core { struct AppState; }
namespace vb { class RuntimeError; }

namespace annexes {

// Length limits of the registers' amount fields: 12 characters while the
// field has the focus (the plain digits typed or pasted), 15 at rest (room
// for the grouping commas).
inline constexpr int kAmountEditLength = 12;
inline constexpr int kAmountShownLength = 15;

// A register's amount field: right-aligned, and a paste is one number or nothing.
inline constexpr forms::design::Props kAmountProps{.maxLength = kAmountEditLength,
                                                   .alignment = forms::Alignment::Right,
                                                   .pastesNumber = true};

// A key in a register's text field: Enter moves on; the suite's text filter
// has its say; then only A-Z, a-z, 0-9, Backspace and, when `blank`, the
// blank are kept (anything else becomes 0).
void registerTextKey(core::AppState& state, int& keyAscii, bool blank);

// A key in a register's amount field: Enter moves on, then the suite's
// number filter decides.
void registerAmountKey(core::AppState& state, int& keyAscii);

// Entering an amount field: 12 characters again, whatever it showed, and
// its text reformatted with `pattern` (digits only).
void amountOnEnter(forms::TextBox& box, std::string_view pattern);

// Leaving an amount field: 15 characters, thousands grouped.
void amountOnLeave(forms::TextBox& box);

// A database failure while a register writes: its text, a line feed and its
// number, critical, titled with the dialog's caption.
void showDatabaseFailure(const forms::Form& form, const vb::RuntimeError& e);

// What writing a register's row came to.
enum class RegisterWrite { Written, KeyTaken, Gone, Failed };

// Writes a register's row in one transaction (look-up and write), the
// look-up's text left in gSQL: added when `modifying` is false and the key is
// free, edited when it is true and the row still exists. A database failure
// (Failed) and a row deleted since the grid showed it (Gone) are told to the
// user here; a taken key (KeyTaken) is the caller's to tell.
RegisterWrite writeRegisterRow(core::AppState& state, forms::Form& form, const char* table,
                               const core::Columns& key, const core::Columns& data,
                               int columns, bool modifying,
                               const std::string& lookup);

}  // namespace annexes
