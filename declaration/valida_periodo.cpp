/*
 * Checks masked "dd/mm/yyyy" texts by turning them into "yyyymmdd" keys and comparing them as
 * strings with a fixed range or a range ending today.
 */
#include "declaration/valida_periodo.h"

#include <cstdio>

#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

bool checkRange(std::string_view display, std::string_view lower, std::string_view upper) {
    // Any underscore left by the mask means the entry is incomplete.
    if (display.find('_') != std::string_view::npos) return false;
    const std::string key = compactDate(display);
    // Rejects a key that is zero or does not read as a number.
    if (!(vb::Val(key) > 0)) return false;
    if (key < lower || key > upper) return false;
    const double month = vb::Val(vb::Trim(vb::Mid(display, 4, 2)));
    return month >= 1 && month <= 12;
}

}  // namespace

std::string compactDate(std::string_view display) {
    return vb::Mid(display, 7, 4) + vb::Mid(display, 4, 2) + vb::Mid(display, 1, 2);
}

bool ValidaPeriodo(std::string_view display) {
    return checkRange(display, "20000101", "20001231");
}

bool ValidaPer(std::string_view display, const vb::DateTime& today) {
    char todayDate[16];
    // Today is formatted like the keys, so month 3 day 5 ends in "0305".
    std::snprintf(todayDate, sizeof todayDate, "%04d%02d%02d", today.year, today.month, today.day);
    return checkRange(display, "18500101", todayDate);
}

}  // namespace declaration
