// The regime questions, the agrarian date and the fiscal domicile, wired on
// both forms; the date field's handlers belong to the declaration form.
#include "declaration/frm938_controls.h"

namespace declaration {

void Frm938Controls::wireRegimeAndDomicile() {
    RegimeAnswers& r = regimeAnswers;
    OptRectifica.Click = [&r](int i) { r.OptRectifica_Click(i); };
    OptAgraria.Click = [&r](int i) { r.OptAgraria_Click(i); };
    OptTipoCont.Click = [&r](int i) { r.OptTipoCont_Click(i); };
    OptConvEstab.Click = [&r](int i) { r.OptConvEstab_Click(i); };
    OptDomiciliado.Click = [&r](int i) { r.OptDomiciliado_Click(i); };
    OptLeyAmazonia.Click = [&r](int i) { r.OptLeyAmazonia_Click(i); };
    OptUbicAmazonia.Click = [&r](int i) { r.OptUbicAmazonia_Click(i); };
    if (variant() == FormVariant::Frm938) {
        MkePeriodo.Change = [&r] { r.MkePeriodo_Change(); };
        MkePeriodo.KeyPress = [&r](int& key) { r.MkePeriodo_KeyPress(key); };
    }
    FiscalDomicile& d = fiscalDomicile;
    OptDomFiscal.Click = [&d](int i) { d.OptDomFiscal_Click(i); };
    OptZona.Click = [&d](int i) { d.OptZona_Click(i); };
    CmdZona1.Click = [&d] { d.CmdZona1_Click(); };
    TxtUbigeo.Change = [&d] { d.TxtUbigeo_Change(); };
}

}  // namespace declaration
