/*
 * Scans the WindowList's top-level windows once and stops at the first visible window whose title
 * matches exactly.
 */
#include "core/cwindows.h"

namespace core {

bool cWindows::CorreApp(const std::string& sApp) const {
    for (const auto& h : windows_.topLevelWindows()) {
        if (!h.visible) continue;
        const std::string titleText = TextoVentana(h);
        if (!titleText.empty() && titleText == sApp) return true;
    }
    return false;
}

std::string cWindows::TextoVentana(const desktop::TopLevelWindow& h) { return h.title; }

}  // namespace core
