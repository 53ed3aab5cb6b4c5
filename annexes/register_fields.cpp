/*
 * Gathers the key filters, amount-field formatting and row writing that the register dialogs
 * share: each dialog wires its fields' KeyPress, GotFocus and LostFocus to these helpers and hands
 * its row to writeRegisterRow, which reports database failures and vanished rows itself.
 */
#include "annexes/register_fields.h"

#include <string>

#include "core/app_state.h"
#include "core/enter_como_tab.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/forms/textbox.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "suite/utilitarios.h"

namespace annexes {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kBlank = 32;

// ASCII ranges only: an accented letter is kept only if the suite's filter turns it into one of
// these.
bool isLetterOrDigit(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

}  // namespace

void registerTextKey(core::AppState& state, int& keyAscii, bool blank) {
    // Enter is sent on as a TAB first; the key 13 itself then ends as 0 unless the filter turns it
    // into a kept key.
    if (keyAscii == kEnter) core::EnterComoTab("TAB");
    keyAscii = state.gUtil->FiltraTeclaTexto(keyAscii);
    const bool keep =
        isLetterOrDigit(keyAscii) || keyAscii == kBackspace || (blank && keyAscii == kBlank);
    if (!keep) keyAscii = 0;
}

void registerAmountKey(core::AppState& state, int& keyAscii) {
    if (keyAscii == kEnter) core::EnterComoTab("TAB");
    keyAscii = state.gUtil->FiltraTeclaNumero(keyAscii, 0, 0, 0);
}

void amountOnEnter(forms::TextBox& box, std::string_view pattern) {
    // The limit is set before the text, so a grouped 15-character amount such as "123,456,789,012"
    // comes back as "123456789012", within 12.
    box.setMaxLength(kAmountEditLength);
    box.setText(vb::Format(std::string_view(box.text()), pattern));
}

void amountOnLeave(forms::TextBox& box) {
    box.setMaxLength(kAmountShownLength);
    box.setText(vb::Format(std::string_view(box.text()), "###,###,###,##0"));
}

void showDatabaseFailure(const forms::Form& form, const vb::RuntimeError& e) {
    form.platform().msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                           forms::vbOKOnly + forms::vbCritical, form.caption());
}

RegisterWrite writeRegisterRow(core::AppState& s, forms::Form& form, const char* table,
                               const core::Columns& key, const core::Columns& data,
                               int columns, bool modifying,
                               const std::string& lookup) {
    const core::RowOptions options{
        .control = core::RowControl::Calcular, .n = columns,
        .mode = modifying ? core::ModeRow::OnlyIfExists : core::ModeRow::OnlyIfMissing};
    core::RowResult written;
    try {
        // Set before the write, so the look-up stays in gSQL even when the write throws.
        s.gSQL = lookup;
        written = core::WriteRow(*s.gDB, table, key, data, options);
    } catch (const vb::RuntimeError& e) {
        showDatabaseFailure(form, e);
        return RegisterWrite::Failed;
    }
    if (written.wasWritten) return RegisterWrite::Written;
    if (!modifying) return RegisterWrite::KeyTaken;
    // The row was deleted since the grid showed it: say so, the input is lost.
    form.platform().msgBox("El registro que desea modificar ya no existe.",
                           forms::vbOKOnly + forms::vbCritical, form.caption());
    return RegisterWrite::Gone;
}

}  // namespace annexes
