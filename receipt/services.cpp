/*
 * Shows OK-only message boxes through the application's message service and hands out the
 * application's clock.
 */
#include "receipt/services.h"

#include <cstdio>

#include "core/app_state.h"
#include "platform/forms/services.h"

namespace receipt {

void showMessage(const std::string& text, Icon icon, const std::string& title) {
    // The style is vbOKOnly plus the chosen icon's constant; Icon::None adds nothing to it.
    int style = forms::vbOKOnly;
    switch (icon) {
    case Icon::None: break;
    case Icon::Critical: style += forms::vbCritical; break;
    case Icon::Information: style += forms::vbInformation; break;
    case Icon::Exclamation: style += forms::vbExclamation; break;
    }
    if (forms::MessageService* messages = core::app().messages()) {
        messages->msgBox(text, style, title);
    } else {
        // With no message service, the message goes to standard error as "title: text".
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
}

const vb::Clock& programClock() { return core::app().clock(); }

}  // namespace receipt
