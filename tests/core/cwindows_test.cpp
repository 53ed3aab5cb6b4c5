#include "core/cwindows.h"

#include <gtest/gtest.h>

namespace {

using desktop::FakeWindowList;
using desktop::TopLevelWindows;

struct Caso {
    const char* nombre;
    TopLevelWindows ventanas;
    bool corre;
};

TEST(cWindows, CorreAppNeedsAVisibleWindowWithExactlyTheTitle) {
    const Caso casos[] = {
        {"exact and visible", {{"Velmora", true}}, true},
        {"other capitals", {{"velmora", true}, {"VELMORA", true}}, false},
        {"trailing blank", {{"Velmora ", true}}, false},
        {"leading blank", {{" Velmora", true}}, false},
        {"hidden", {{"Velmora", false}}, false},
        {"longer title", {{"Velmora - Zazezozide", true}}, false},
        {"no windows", {}, false},
        {"untitled windows first", {{"", true}, {"", false}, {"Velmora", true}}, true},
        {"hidden one then a visible one", {{"Velmora", false}, {"Velmora", true}}, true},
    };
    for (const auto& c : casos) {
        FakeWindowList lista(c.ventanas);
        EXPECT_EQ(core::cWindows(lista).CorreApp("Velmora"), c.corre) << c.nombre;
    }
}

TEST(cWindows, AnEmptyNameNeverMatchesAnUntitledWindow) {
    FakeWindowList lista({{"", true}});
    EXPECT_FALSE(core::cWindows(lista).CorreApp(""));
}

TEST(cWindows, ReadsTheDesktopAgainOnEveryCall) {
    FakeWindowList lista;
    core::cWindows ventanas(lista);
    EXPECT_FALSE(ventanas.CorreApp("Velmora"));
    lista.windows.push_back({"Velmora", true});
    EXPECT_TRUE(ventanas.CorreApp("Velmora"));
}

}  // namespace
