// Net income (106/107), taxable income (110/111) and the income tax (113)
// with its rate chosen by the regime answers.
#include <cmath>
#include <cstdlib>

#include "declaration/box_computations.h"
#include "declaration/box_form_context.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

namespace {

// base x percent / 100 rounded to a whole number, halves away from zero,
// worked in integers so that a product such as 0.5 or 370,370.1 is exact.
double taxAtRate(double base, int percent) {
    if (std::fabs(base) < 1e15) {
        const long long n = std::llround(base) * percent;
        long long q = n / 100;
        const long long rem = n % 100;
        if (2 * std::llabs(rem) >= 100) q += n < 0 ? -1 : 1;
        return static_cast<double>(q);
    }
    return base * percent / 100.0;
}

}  // namespace

void BoxComputations::Calcular106y107() {
    if (allEmpty({100, 101, 103, 105})) {
        put(106, "");
        put(107, "");
        return;
    }
    const double r = value(100) + value(103) - absValue(101) - absValue(105);
    if (r >= 0) {
        put(106, vb::Format(r, fmt::Signed));
        put(107, "(0)");
    } else {
        put(106, "0");
        put(107, vb::Format(std::fabs(r), fmt::Deduction));
    }
}

void BoxComputations::Calcular110y111() {
    if (allEmpty({106, 108, 150})) {
        put(110, "");
    } else {
        const double r = value(106) - absValue(108) - absValue(150);
        put(110, r >= 0 ? vb::Format(r, fmt::Amount) : std::string("0"));
    }
    if (allEmpty({106, 107, 108, 150})) {
        put(111, "");
    } else {
        const double r = value(106) - absValue(107) - absValue(108) - absValue(150);
        put(111, r >= 0 ? std::string("(0)") : vb::Format(std::fabs(r), fmt::Deduction));
    }
    Calcular113();
}

void BoxComputations::present113(bool locked) {
    if (variant() == FormVariant::Frm938E) return;  // the view never changes box 113's state
    boxes_.setEnabled(113, true);
    boxes_.setLocked(113, locked);
    boxes_.setBackColor(113, locked ? colors::Grey : colors::White);
}

void BoxComputations::Calcular113() {
    using Q = RegimeQuestion;
    const auto chosen = [this](Q q, OptionChoice c) { return form_.regimeAnswer(q) == c; };
    const auto yes = [&](Q q) { return chosen(q, OptionChoice::Index1); };
    const auto no = [&](Q q) { return chosen(q, OptionChoice::Index0); };

    int percent = 0;  // 0: no rate, the tax is 0
    if (form_.keptAnswer(803) == "1" || yes(Q::OptTipoCont)) {
        // Exonerated.
        put(113, "0");
        present113(true);
    } else if (form_.keptAnswer(804) == "1" || yes(Q::OptConvEstab) ||
               form_.keptAnswer(807) == "0" || no(Q::OptDomiciliado)) {
        // Stability agreement or not domiciled: the user types the tax.
        present113(false);
        return;
    } else if (form_.keptAnswer(802) == "1" || yes(Q::OptAgraria)) {
        percent = 15;
        present113(true);
    } else if (!form_.amazoniaTabVisible()) {
        // No rate; presentation unchanged.
    } else if (no(Q::OptUbicAmazonia) && no(Q::OptLeyAmazonia)) {
        percent = 30;
        present113(true);
    } else if (yes(Q::OptUbicAmazonia) || yes(Q::OptLeyAmazonia)) {
        if (yes(Q::OptDomFiscal)) {
            if (no(Q::OptZona))
                percent = 10;
            else if (yes(Q::OptZona))
                percent = 5;
        } else if (no(Q::OptDomFiscal)) {
            percent = 30;
        }
        if (percent != 0) present113(true);
    }

    const double tax = percent == 0 ? 0.0 : taxAtRate(value(110), percent);
    put(113, value(111) >= 0 ? vb::Format(tax, fmt::Amount) : std::string("0"));
}

}  // namespace declaration
