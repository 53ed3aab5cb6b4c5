// The pointer moved over every window of the program, alone and with
// another window open over the main one: nothing crashes, and every
// position a handler gets is the pointer's place on its control.
#include "tests/platform/qt/pointer_sweep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/apps/decl938/forms/every_form.h"
#include "tests/support/qt_app_fixture.h"

namespace {

using formstest::FormCase;

std::string sweep(qtui::QtPlatform& platform, forms::Form& form, qttest::PointerLog& log) {
    qtui::FormView* view = platform.renderer().viewOf(form);
    if (!view) return "no window\n";
    if (!QTest::qWaitForWindowExposed(view->window())) return "not shown\n";
    std::string all;
    for (const auto& line : qttest::sweepPointer(*view, log, 7)) all += line + "\n";
    return all;
}

class PointerSweep : public test_support::QtAppFixture, public testing::WithParamInterface<FormCase> {};

TEST_P(PointerSweep, EveryPointOfTheWindowIsSafe) {
    const auto form = GetParam().make(platform, state());
    platform.renderer().show(*form);
    qttest::PointerLog log(*form);
    EXPECT_EQ(sweep(platform, *form, log), "");
    EXPECT_GT(log.total(), 0) << "the sweep reached no handler";
    platform.renderer().dismiss(*form);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, PointerSweep, testing::ValuesIn(formstest::kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window with another form open over it: both windows swept.
using PointerSweepOverOpenForms = test_support::QtAppFixture;

TEST_F(PointerSweepOverOpenForms, MainWindowAndTheFormOverIt) {
    const auto main = formstest::kForms[0].make(platform, state());
    ASSERT_EQ(main->name(), "MDIFrm");
    platform.renderer().show(*main);
    qttest::PointerLog mainLog(*main);
    EXPECT_EQ(sweep(platform, *main, mainLog), "");
    for (const FormCase& c : formstest::kForms) {
        if (std::string(c.name) == "MDIFrm") continue;
        SCOPED_TRACE(c.name);
        const auto over = c.make(platform, state());
        platform.renderer().show(*over);
        qttest::PointerLog overLog(*over);
        EXPECT_EQ(sweep(platform, *main, mainLog), "");
        EXPECT_EQ(sweep(platform, *over, overLog), "");
        platform.renderer().dismiss(*over);
    }
    platform.renderer().dismiss(*main);
}

}  // namespace
