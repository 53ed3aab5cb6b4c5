/*
 * Validates the declaration form's first tab against a table of 22 numbered rows. Each row pairs a
 * failure test with a message, an inner tab (-1 to leave SSTab2 as it is) and a focus target.
 * bracket runs a contiguous span of rows and stops at the first row that fails. runFirstTabChecks
 * chains those spans, and the Amazonia answers decide which later rows run at all. firstTabChecks
 * hands out the same table, in row order.
 */
#include "declaration/valida_cont_form1.h"

#include "declaration/valida_periodo.h"
#include "declaration/validation_reader.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using R = ValidationReader;

// yes reads element 1 ("Si") and no reads element 0 ("No"); while neither is chosen both are
// false, so !yes is not the same as no.
bool yes(forms::ControlArray<forms::OptionButton>& a) { return a[1].value(); }
bool no(forms::ControlArray<forms::OptionButton>& a) { return a[0].value(); }
// Fails on blank text or on any length other than 8, so "1234567" fails; eight spaces are blank
// and fail too.
bool bad8(const std::string& t) { return R::isBlank(t) || vb::Len(t) != 8; }

// clang-format off
const FirstTabCheck kChecks[] = {
    {1, [](R& r) { return r.c.iAccion.get() == 0 && R::isBlank(vb::Left(r.c.CmbRuc.text(), 11)); },
     "Debe seleccionar un Contribuyente.", -1,
     [](R& r) -> forms::Control& { return r.c.CmbRuc; }},
    {2, [](R& r) {
         // Fails on blank text or on 1 to 5 characters: "12345" fails and "123456" passes.
         const std::string& t = r.c.TxtTelefono.text();
         const auto n = vb::Len(t);
         return (n >= 1 && n <= 5) || R::isBlank(t);
     },
     "Ingrese su número de teléfono o un número de referencia.", -1,
     [](R& r) -> forms::Control& { return r.c.TxtTelefono; }},
    {3, [](R& r) { return r.c.iAccion.get() == 0 && r.c.sDeclNueva.get() == "N"; },
     "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija "
     "otro contribuyente.", -1,
     [](R& r) -> forms::Control& { return r.c.CmbRuc; }},
    {4, [](R& r) { return r.c.OptAgraria[0].enabled() && !R::answered(r.c.OptAgraria); },
     "Indique si esta acogido o no a la ley de prom. agraria.", -1,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {5, [](R& r) {
         // Applies only when the agrarian answer is "Si". The bare mask, a non-date, or a date
         // outside the year 2000 fails; for example a December 2001 date passes IsDate but its key
         // is above 20001231.
         const std::string& t = r.c.MkePeriodo.text();
         return yes(r.c.OptAgraria) && (t == kEmptyDateText || !vb::IsDate(t) || !ValidaPeriodo(t));
     },
     "Registre la fecha correctamente.", -1,
     [](R& r) -> forms::Control& { return r.c.MkePeriodo; }},
    {6, [](R& r) { return !R::answered(r.c.OptRectifica); },
     "Indique si la presente declaración rectifica o sustituye a otra.", -1,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {7, [](R& r) { return r.c.OptTipoCont[1].enabled() && !R::answered(r.c.OptTipoCont); },
     "Indique si esta exonerado totalmente del impuesto a la renta.", 1,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {8, [](R& r) { return yes(r.c.OptTipoCont) && R::isBlank(r.c.TxtBaseLegal.text()); },
     "Ingrese la base legal.", 1,
     [](R& r) -> forms::Control& { return r.c.TxtBaseLegal; }},
    {9, [](R& r) { return yes(r.c.OptTipoCont) && bad8(r.c.TxtNumOrdenF2847.text()); },
     "Ingrese correctamente el número de orden del formulario 2847.", 1,
     [](R& r) -> forms::Control& { return r.c.TxtNumOrdenF2847; }},
    {10, [](R& r) { return !R::answered(r.c.OptDomiciliado); },
     "Indique la condición de domicilio..", 1,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {11, [](R& r) { return r.c.OptConvEstab[0].enabled() && !R::answered(r.c.OptConvEstab); },
     "Indique si tiene o no convenio de estabilidad.", -1,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {12, [](R& r) { return yes(r.c.OptConvEstab) && bad8(r.c.TxtNumOrdenF2561.text()); },
     "Registre correctamente el número de orden del formulario 2561.", -1,
     [](R& r) -> forms::Control& { return r.c.TxtNumOrdenF2561; }},
    {13, [](R& r) { return r.c.Frame19.enabled() && !R::answered(r.c.OptLeyAmazonia); },
     "Señale si tiene acogimiento a la ley de amazonía.", 2,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {14, [](R& r) { return r.c.Frame21.enabled() && !R::answered(r.c.OptUbicAmazonia); },
     "Señale si esta ubicado en la amazonía.", 2,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {15, [](R& r) { return !R::answered(r.c.OptDomFiscal); },
     "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar "
     "donde tiene su administración y contabilidad.", 2,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {16, [](R& r) { return !R::answered(r.c.OptZona); },
     "Señale la zona a la que corresponde su domicilio.", 2,
     [](R& r) -> forms::Control& { return r.c.CmdCancelar; }},
    {17, [](R& r) { return R::isBlank(r.c.TxtUbigeo.text()); },
     "Señale el ubigeo al que corresponde su zona.", 2,
     [](R& r) -> forms::Control& { return r.c.CmdZona1; }},
    {18, [](R& r) { return R::isBlank(r.c.TxtOfReg.text()); },
     "Ingrese la oficina registral.", 2,
     [](R& r) -> forms::Control& { return r.c.TxtOfReg; }},
    {19, [](R& r) { return R::isBlank(r.c.TxtFicha.text()); },
     "Ingrese el tomo o ficha.", 2,
     [](R& r) -> forms::Control& { return r.c.TxtFicha; }},
    {20, [](R& r) { return R::isBlank(r.c.TxtFolio.text()); },
     "Ingrese el folio.", 2,
     [](R& r) -> forms::Control& { return r.c.TxtFolio; }},
    {21, [](R& r) { return R::isBlank(r.c.TxtAsiento.text()); },
     "Ingrese el asiento.", 2,
     [](R& r) -> forms::Control& { return r.c.TxtAsiento; }},
    {22, [](R& r) { return R::isBlank(r.c.TxtActFijAmazonia.text()); },
     "Monto de activos fijos al 31/12/2000 ubicados en la Amazonia.", 2,
     [](R& r) -> forms::Control& { return r.c.TxtActFijAmazonia; }},
};
// clang-format on

// Runs rows first..last (1-based); the number of the one that failed, or 0.
int bracket(R& r, int first, int last) {
    // Row numbers are 1-based and equal to position plus one, so callers keep first..last within
    // 1..22.
    for (int n = first; n <= last; ++n) {
        const FirstTabCheck& check = kChecks[n - 1];
        if (!check.fails(r)) continue;
        // The first tab, and the inner tab when the row names one, are shown before the message
        // and the focus.
        r.c.SSTab1.setTab(0);
        if (check.innerTab >= 0) r.c.SSTab2.setTab(check.innerTab);
        r.ctx.platform().msgBox(std::string(check.message), forms::vbOKOnly + forms::vbCritical,
                                r.c.form.caption());
        // For option-button rows the target is CmdCancelar rather than an option.
        check.focus(r).setFocus();
        r.ctx.platform().setMousePointer(forms::vbDefault);
        // Row numbers start at 1, so a failure is never 0, and callers can test the result as a
        // boolean.
        return check.number;
    }
    return 0;
}

}  // namespace

// The span covers all 22 rows in order; row n sits at index n-1.
std::span<const FirstTabCheck> firstTabChecks() { return kChecks; }

int runFirstTabChecks(ValidationReader& r) {
    if (int failure = bracket(r, 1, 12)) return failure;
    // When SSTab2's tab 2 is hidden, the first tab passes after row 12.
    if (!r.amazoniaTabShown()) return 0;
    if (int failure = bracket(r, 13, 14)) return failure;
    // Both Amazonia answers "No" ends the checks, and so does the next line when neither is "Si"
    // (for example one "No" and one unanswered). Only a "Si" on at least one goes further.
    if (no(r.c.OptLeyAmazonia) && no(r.c.OptUbicAmazonia)) return 0;
    if (!yes(r.c.OptLeyAmazonia) && !yes(r.c.OptUbicAmazonia)) return 0;
    // OptDomFiscal "No" passes. Unanswered runs row 15, whose test then fails. "Si" skips row 15
    // and runs rows 16 to 22.
    if (!yes(r.c.OptDomFiscal)) {
        if (no(r.c.OptDomFiscal)) return 0;
        return bracket(r, 15, 15);
    }
    return bracket(r, 16, 22);
}

}  // namespace declaration
