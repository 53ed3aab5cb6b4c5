/*
 * Builds each form listed in kForms on the fixture's platform and state, and expects
 * forms::design::problems to report nothing for it.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/forms/design.h"
#include "tests/support/app_fixture.h"
#include "tests/apps/decl938/forms/every_form.h"

namespace {

using formstest::FormCase;

class FormDesign : public test_support::AppFixture<>, public testing::WithParamInterface<FormCase> {};

TEST_P(FormDesign, HasNoDesignProblem) {
    const auto form = GetParam().make(platform, state());
    std::string all;
    // Joined into one text, so a failure prints every problem at once.
    for (const auto& line : forms::design::problems(*form)) all += line + "\n";
    EXPECT_EQ(all, "");
}

// Tests take their case's name, so names in kForms must stay unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(EveryForm, FormDesign, testing::ValuesIn(formstest::kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
