#include "platform/forms/services.h"

#include "platform/forms/utf8.h"

namespace forms {

int TextWidthService::systemTextWidth(const std::string& text) const { return 6 * utf8::length(text); }

}  // namespace forms
