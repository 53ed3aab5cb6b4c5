#include "declaration/box_formats.h"

#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace declaration {

double BoxValue(std::string_view text) { return vb::Val(vb::Format(text, fmt::Plain)); }

std::string WholeText(double value) {
    if (value == 0) value = 0;  // no "-0"
    return vb::NumberText(std::round(value));
}

}  // namespace declaration
