// Credit balance: the tax after the credits with right of refund, as a
// balance in favour of the treasury (139) or of the taxpayer (138), and the
// total tax debt 505 = 139 + 140.
#include <cmath>
#include <string>

#include "declaration/box_computations.h"
#include "declaration/box_form_context.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

namespace {
constexpr int kDebtAdjustments[] = {140, 141, 145};
}

void BoxComputations::Calcular505_138y139() {
    const bool view = variant() == FormVariant::Frm938E;

    // The credit boxes count as they read: negative in display form.
    const double v504 = value(504);
    const double v127 = value(127);
    const double v128 = value(128);
    const double v129 = value(129);

    // Without a result of exposure to inflation box 140 holds nothing.
    if (!(value(481) > 0 || absValue(483) > 0)) put(140, "");

    const double r = v504 + v127 + v128 + v129;
    std::string text139;
    if (r >= 0) {
        put(138, TaxpayerBalanceText(0));
        text139 = vb::Format(std::fabs(r), fmt::Amount);
        put(139, text139);
        if (!view) {
            for (int n : kDebtAdjustments) boxes_.setEnabled(n, true);
            for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::White);
        }
    } else {
        put(138, TaxpayerBalanceText(r));
        text139 = "0";
        put(139, text139);
        if (!view)
            for (int n : kDebtAdjustments) boxes_.setEnabled(n, false);
        if (!form_.bCargando())
            for (int n : kDebtAdjustments) put(n, "");
        if (!view)
            for (int n : kDebtAdjustments) boxes_.setBackColor(n, colors::Grey);
    }

    // Box 140 is read afresh: nested runs may have emptied it meanwhile.
    put(505, vb::Format(BoxValue(text139) + value(140), fmt::Signed));
}

}  // namespace declaration
