/*
 * The default text width: six pixels for each character of the text.
 */
#include "platform/forms/services.h"

#include "platform/vb/utf8.h"

namespace forms {

int TextWidthService::systemTextWidth(const std::string& text) const { return 6 * static_cast<int>(vb::utf8Length(text)); }

}  // namespace forms
