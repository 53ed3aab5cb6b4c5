#pragma once
#include <string>
#include <string_view>

#include "platform/vb/clock.h"

namespace declaration {

// The empty display of a masked date field.
inline constexpr std::string_view kEmptyDate = "__/__/____";
inline const std::string kEmptyDateText{kEmptyDate};

// "dd/mm/yyyy" as "yyyymmdd" (characters 7-10, 4-5, 1-2): the key that
// orders dates as texts. The bare mask gives eight underscores.
std::string compactDate(std::string_view display);

// The date tests of the masked date fields, over the displayed text. Both
// reject an incomplete text, a key of zeros and a month outside 1..12; the
// day is bounded only by the range. ValidaPeriodo: the fiscal year 2000.
// ValidaPer: from 1 January 1850 to `today`.
bool ValidaPeriodo(std::string_view display);
bool ValidaPer(std::string_view display, const vb::DateTime& today);

}  // namespace declaration
