/*
 * Helpers shared by the amount fields of the assistants. They read a field's number, switch
 * between the plain editing pattern and the grouped display pattern as the focus comes and goes,
 * and pass keys through the utility component's number filter.
 */
#include "annexes/assistant_amounts.h"

#include "core/app_state.h"
#include "core/enter_como_tab.h"
#include "platform/forms/platform.h"
#include "platform/forms/textbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "suite/utilitarios.h"

namespace annexes {

double FieldValue(std::string_view text) { return vb::Val(vb::Format(text, pattern::Edit)); }

void FieldGotFocus(forms::TextBox& field, std::string_view editPattern) {
    field.setMaxLength(kEditLength);
    field.setText(vb::Format(field.text(), editPattern));
}

void FieldLostFocus(forms::TextBox& field) {
    field.setMaxLength(kShownLength);
    field.setText(vb::Format(field.text(), pattern::Shown));
}

int NumberFilter(core::AppState& state, int keyAscii) {
    return state.gUtil->FiltraTeclaNumero(keyAscii, 0, 0, 0);
}

void FieldKeyPress(core::AppState& state, int& keyAscii, forms::Platform& platform) {
    // Enter is sent on as a tab before the filter runs, so the focus moves even when the filter
    // then drops the key.
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", platform);
    keyAscii = NumberFilter(state, keyAscii);
}

void FieldMouseDown(int button, forms::Platform& platform) {
    if (button == forms::vbRightButton) platform.clipboardSetText("");
}

}  // namespace annexes
