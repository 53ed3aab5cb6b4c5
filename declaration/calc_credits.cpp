// Credits against the income tax and the tax debt: boxes 500, 116/501,
// 504 and 146, and the limit of the donations credit (box 124).
#include <cmath>
#include <string>

#include "declaration/box_computations.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_form_context.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"

namespace declaration {

void BoxComputations::Calcular500() {
    if (allEmpty({113, 114})) {
        put(500, "");
        return;
    }
    const double r = value(113) - absValue(114);
    put(500, r > 0 ? vb::Format(r, fmt::Signed) : std::string("0"));
}

void BoxComputations::Calcular116y501() {
    if (allEmpty({500, 115})) {
        put(116, "");
        put(501, "");
        return;
    }
    const double r = value(500) - absValue(115);
    if (r >= 0) {
        put(116, "0");
        put(501, vb::Format(r, fmt::Amount));
    } else {
        put(116, vb::Format(r, fmt::Signed));
        put(501, "0");
    }
}

void BoxComputations::Calcular504() {
    if (allEmpty({501, 123, 124, 125, 136})) {
        put(504, "");
        return;
    }
    const double r =
        absValue(501) - absValue(123) - absValue(124) - absValue(125) - absValue(136);
    put(504, r >= 0 ? vb::Format(r, fmt::Amount) : std::string("0"));
}

void BoxComputations::Calcular146() {
    if (allEmpty({505, 141, 144, 145})) {
        put(146, "");
        return;
    }
    const double r = value(505) - absValue(141) - absValue(144) + absValue(145);
    // The view shows a negative balance in parentheses; the form shows 0.
    if (r >= 0 || variant() == FormVariant::Frm938E)
        put(146, vb::Format(r, fmt::Signed));
    else
        put(146, "0");
}

long long BoxComputations::Box124Limit() const {
    // The tenth of the taxable income times the average rate |113| / S.
    // Worked as one exact quotient: the double-precision chain
    // (|110| x 0.1) x (|113| / S) can fall just below a whole limit and
    // lose a unit when cut (110 = 43, 108 = 0, 113 = 540 gives 53.999...).
    const double t = std::round(absValue(110));
    const double o = std::round(absValue(108));
    const double tax = std::round(absValue(113));
    const double s = t + o;
    if (s == 0) return 0;
    if (t < 1e18 && tax < 1e18 && s < 1e17) {
        __extension__ using Wide = unsigned __int128;
        const Wide num = static_cast<Wide>(static_cast<unsigned long long>(t)) *
                         static_cast<unsigned long long>(tax);
        const Wide den = static_cast<Wide>(static_cast<unsigned long long>(s)) * 10u;
        return static_cast<long long>(num / den);
    }
    return static_cast<long long>(std::floor((t * 0.1) * (tax / s)));
}

void BoxComputations::CalcularMax124() {
    const long long limit = Box124Limit();
    if (absValue(124) <= static_cast<double>(limit)) return;
    form_.setMainTab(3);
    form_.platform().msgBox(
        "El monto de la casilla 124 no debe ser mayor que la tasa media del Contribuyente: " +
            std::string("\n") + std::to_string(limit),
        forms::vbCritical | forms::vbOKOnly, form_.caption());
}

bool BoxComputations::ValidarMax124() {
    const long long limit = Box124Limit();
    if (absValue(124) <= static_cast<double>(limit)) return true;
    form_.engine().setGMensajeRegla(
        "La cas. 124 no debe ser mayor que la tasa media del Contribuyente: " +
        std::to_string(limit));
    return false;
}

}  // namespace declaration
