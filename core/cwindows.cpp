#include "core/cwindows.h"

namespace core {

bool cWindows::CorreApp(const std::string& sApp) const {
    for (const auto& h : ventanas_.topLevelWindows()) {
        if (!h.visible) continue;
        const std::string titulo = TextoVentana(h);
        if (!titulo.empty() && titulo == sApp) return true;
    }
    return false;
}

std::string cWindows::TextoVentana(const desktop::TopLevelWindow& h) { return h.title; }

}  // namespace core
