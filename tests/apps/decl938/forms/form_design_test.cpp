#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/frm_tip_prn_r.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/forms/design.h"
#include "platform/forms/test_platform.h"

namespace {

// Every window the program can open, built as its factory builds it. A new
// form joins by one line.
struct FormCase {
    const char* name;
    std::function<std::unique_ptr<forms::Form>(forms::Platform&)> make;
};

template <class F>
std::unique_ptr<forms::Form> make(forms::Platform& p) {
    return std::make_unique<F>(p);
}

const FormCase kForms[] = {
    {"FrmTipPrnR", make<core::FrmTipPrnR>},
    {"Frm938", make<declaration::Frm938>},
    {"Frm938E", make<declaration::Frm938E>},
};

class FormDesign : public testing::TestWithParam<FormCase> {};

TEST_P(FormDesign, HasNoDesignProblem) {
    forms::TestPlatform platform;
    const auto form = GetParam().make(platform);
    std::string all;
    for (const auto& line : forms::design::problems(*form)) all += line + "\n";
    EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormDesign, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
