// Partner dates: the date test and the row test while typing.
#include "declaration/partner_dates.h"

#include <string>

#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "declaration/valida_fechas.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"

namespace declaration {

namespace {

constexpr const char* kFechaNoValida = "La Fecha no es Válida.";
constexpr const char* kSocioAntesDeNacer =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

}  // namespace

bool PartnerDates::bound() const { return f_.variant() == FormVariant::Frm938; }

void PartnerDates::MaskEdBox_Change(int n) {
    forms::MaskedEdit& campo = f_.MaskEdBox(n);
    const std::string texto = campo.text();
    if (texto.find('_') != std::string::npos) {
        f_.setChanged();
        return;
    }
    // The range test lets through days a month lacks; the calendar catches them.
    if (!ValidaPer(texto, f_.platform().clock().now()) || !vb::IsDate(texto)) {
        rechazar(n, kFechaNoValida);
        return;
    }
    const int fila = n <= 5 ? n : n - 5;
    const std::string nacimiento = compactDate(f_.MaskEdBox(fila).text());
    const std::string socio = compactDate(f_.MaskEdBox(fila + 5).text());
    const std::string& otra = n <= 5 ? socio : nacimiento;
    // Joining on the day of birth is accepted; prompts compare as they stand.
    if (otra == std::string(8, '_') || nacimiento <= socio) {
        f_.setChanged();
        return;
    }
    rechazar(n, kSocioAntesDeNacer);
}

void PartnerDates::rechazar(int n, const char* mensaje) {
    forms::MaskedEdit& campo = f_.MaskEdBox(n);
    f_.SSTab1.setTab(5);
    f_.platform().msgBox(mensaje, forms::vbCritical + forms::vbOKOnly, f_.caption());
    if (campo.canFocus()) campo.setFocus();
}

void PartnerDates::MaskEdBox_KeyPress(int, int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
}

void Frm938Controls::wirePartnerDates() {
    if (!fechasSocios.bound()) return;
    for (int n = 1; n <= 10; ++n) {
        MaskEdBox(n).Change = [this, n] { fechasSocios.MaskEdBox_Change(n); };
        MaskEdBox(n).KeyPress = [this, n](int& key) { fechasSocios.MaskEdBox_KeyPress(n, key); };
    }
}

}  // namespace declaration
