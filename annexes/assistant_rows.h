#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/textbox.h"

namespace core {
struct AppState;
struct DeclarationKey;
}  // namespace core
namespace forms { class Platform; }
namespace vb { class RuntimeError; }

namespace annexes {

// The header-only CAB row of a declaration not saved yet: the key and
// cNumero "0", added only when the key has no header. An existing header
// is never changed: its control number may be the one a save wrote.
void WriteKeyOnlyHeader(core::AppState& state, const core::DeclarationKey& key);

// The DET rows (HDET of the sending gCorrel while gEnviada is set) of the
// boxes first..last, one slot per box; a later row of a box replaces an
// earlier one.
std::vector<std::optional<std::string>> ReadBoxes(core::AppState& state,
                                                     const core::DeclarationKey& key,
                                                     int first, int last);

// Deletes the key's DET rows of the boxes first..last.
void ClearBoxes(core::AppState& state, const core::DeclarationKey& key, int first,
                    int last);

// One DET row of box `boxNumber` (three-digit text): nothing for an amount
// that is blank or "________"; otherwise the row is added or edited with
// the amount as plain whole units (a text that is no number as it is),
// idcasilla "01" and its control number.
void GrabarCasilla(core::AppState& state, const std::string& boxNumber, const std::string& amount,
                   const std::string& ruc, const std::string& periodo);

// A database failure told to the user: the engine's text, a line feed and
// the error number, with the critical icon under the dialog's caption.
void ShowDatabaseFailure(forms::Platform& platform, const vb::RuntimeError& e,
                      const std::string& caption);

// The amount dialogs' Load: the stored amounts of boxes first..last shown in
// TxtMonto(0...) under the hourglass (a database failure told, the fields
// left empty); a sent declaration's fields locked and grey, with no
// "&Aceptar".
void LoadAmounts(forms::Form& form, core::AppState& state, const std::string& sRuc,
                  forms::ControlArray<forms::TextBox>& TxtMonto, forms::CommandButton& CmdGrabar,
                  int first, int last);

}  // namespace annexes
