// Partner dates: the date test and the row test while typing.
#include "declaration/partner_dates.h"

#include <string>

#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "declaration/valida_periodo.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"

namespace declaration {

namespace {

constexpr const char* kInvalidDate = "La Fecha no es Válida.";
constexpr const char* kPartnerBeforeBirth =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

}  // namespace

// wirePartnerDates returns at once unless this is true, so the view never reaches these handlers.
bool PartnerDates::bound() const { return f_.variant() == FormVariant::Frm938; }

void PartnerDates::MaskEdBox_Change(int n) {
    const std::string date = f_.MaskEdBox(n).text();
    // An underscore is a mask prompt still showing, so the date is incomplete: the form is only
    // marked changed and nothing is tested.
    if (date.find('_') != std::string::npos) {
        f_.setChanged();
        return;
    }
    // The range test lets through days a month lacks; the calendar catches them.
    if (!ValidaPer(date, f_.platform().clock().now()) || !vb::IsDate(date)) {
        reject(n, kInvalidDate);
        return;
    }
    // Fields 1..5 and 6..10 pair by row. For example, field 7 gives row 2, so MaskEdBox2 (birth)
    // is compared with MaskEdBox7 (partner), and typing in field 2 compares the same pair.
    const int row = n <= 5 ? n : n - 5;
    const std::string birth = compactDate(f_.MaskEdBox(row).text());
    const std::string partner = compactDate(f_.MaskEdBox(row + 5).text());
    // This is the date of the pair that was not just typed. When it is still all prompts, the pair
    // is not compared yet.
    const std::string& other = n <= 5 ? partner : birth;
    // Joining on the day of birth is accepted; prompts compare as they stand.
    if (other == std::string(8, '_') || birth <= partner) {
        f_.setChanged();
        return;
    }
    reject(n, kPartnerBeforeBirth);
}

void PartnerDates::reject(int n, const char* message) {
    forms::MaskedEdit& mask = f_.MaskEdBox(n);
    // Tab 5 is brought to the front before the message, so the field that gets the focus back is
    // on screen.
    f_.SSTab1.setTab(5);
    f_.platform().msgBox(message, forms::vbCritical + forms::vbOKOnly, f_.caption());
    if (mask.canFocus()) mask.setFocus();
}

void PartnerDates::MaskEdBox_KeyPress(int, int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
}

void Frm938Controls::wirePartnerDates() {
    if (!partnerDates_.bound()) return;
    for (int n = 1; n <= 10; ++n) {
        // Each lambda captures its own n, so one handler serves all ten fields with the right
        // index.
        MaskEdBox(n).Change = [this, n] { partnerDates_.MaskEdBox_Change(n); };
        MaskEdBox(n).KeyPress = [this, n](int& key) { partnerDates_.MaskEdBox_KeyPress(n, key); };
    }
}

}  // namespace declaration
