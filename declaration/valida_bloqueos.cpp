/*
 * Runs the declaration's blocking validations: a fixed table of checks, each pairing a predicate
 * with its message and the place to send the user. runBlockingChecks walks the table in order. The
 * first predicate that fails makes detener reveal the right frame and tabs, show the message, move
 * the focus and, for some checks, reset the mouse pointer; its number is then returned, or 0 when
 * everything passes. The param column means different things to different predicates: a box
 * number, a partner row 0-4 (boxes 250-254), a date-mask index 0-9, or nothing.
 */
#include "declaration/valida_bloqueos.h"

#include "declaration/txt_valor.h"
#include "declaration/valida_fechas.h"
#include "declaration/validation_reader.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using R = ValidationReader;

// Blank text is not an invalid RUC: only non-blank text that rucValido rejects fails.
bool rucInvalido(R& r, int box) {
    const std::string& t = r.text(box);
    return !vb::Trim(t).empty() && !r.rucValido(t);
}
// Unlike rucInvalido, this does no blank test, so a blank box passes or fails as
// ValidationReader::rucPropio decides.
bool rucPropio(R& r, int box) { return r.rucPropio(r.text(box)); }
// Two beneficiaries with one RUC: the box and the next one.
bool rucRepetido(R& r, int box) { return R::rucRepetido(r.text(box), r.text(box + 1)); }
// The total box under the sum of its two amounts (box + 4, box + 5).
bool sumaExcedida(R& r, int box) { return r.value(box + 4) + r.value(box + 5) > r.value(box); }

// The row's document-type code, taken by R::code from CmbTipDoc[row] with width 2: "06" routes the
// row to the RUC checks and "01" to the DNI check.
std::string tipoDocSocio(R& r, int row) { return R::code(r.c.CmbTipDoc[row], 2); }
bool socioRucInvalido(R& r, int row) {
    return tipoDocSocio(r, row) == "06" && rucInvalido(r, 250 + row);
}
bool socioRucPropio(R& r, int row) {
    return tipoDocSocio(r, row) == "06" && rucPropio(r, 250 + row);
}
bool socioDni(R& r, int row) {
    return tipoDocSocio(r, row) == "01" && R::dniIncorrecto(r.text(250 + row));
}

// The RUC test applies only when the representative's document type is "06"; repLegalRucPropio
// below does not look at the type.
bool repLegalRucInvalido(R& r, int) {
    return R::code(r.c.cboTipDocRepLegal, 2) == "06" && rucInvalido(r, 226);
}
bool repLegalRucPropio(R& r, int) { return rucPropio(r, 226); }

// Applies when OptAgraria[1] is chosen and the mask is not the empty date text. It fails when the
// text is not a date or ValidaPeriodo rejects it; ValidaPeriodo is evaluated even when the option
// is not set.
bool periodoSi(R& r, int) {
    const std::string& t = r.c.MkePeriodo.text();
    const bool valida = ValidaPeriodo(t);
    return r.c.OptAgraria[1].value() && t != kEmptyDateText && (!vb::IsDate(t) || !valida);
}
// The OptAgraria[0] case fails only on ValidaPeriodo, with no IsDate test.
bool periodoNo(R& r, int) {
    const std::string& t = r.c.MkePeriodo.text();
    const bool valida = ValidaPeriodo(t);
    return r.c.OptAgraria[0].value() && t != kEmptyDateText && !valida;
}
// Here param is a MaskEdBox index, not a row, and the date is judged by ValidaPer against the
// platform clock's current time.
bool fechaSocio(R& r, int mask) {
    const std::string& t = r.c.MaskEdBox[mask].get().text();
    const bool valida = ValidaPer(t, r.ctx.platform().clock().now());
    return t != kEmptyDateText && (!vb::IsDate(t) || !valida);
}
bool filaSocio(R& r, int row) { return r.partnerRowIncomplete(row); }
// Mask row holds the birth date and mask row + 5 the date from which the person is a partner. An
// unfilled birth mask never fails; otherwise the two compact texts are compared as strings.
bool fechasSocio(R& r, int row) {
    const std::string nacimiento = compactDate(r.c.MaskEdBox[row].get().text());
    const std::string desde = compactDate(r.c.MaskEdBox[row + 5].get().text());
    return nacimiento != "________" && nacimiento > desde;
}

constexpr std::string_view kRucInvalido = "El RUC no es Válido.";
constexpr std::string_view kRucPropio = "El RUC no puede ser igual al RUC del Contribuyente.";
constexpr std::string_view kRucRepetido =
    "Los RUC de los principales beneficiarios deben ser distintos.";
constexpr std::string_view kDni = "El DNI o LE debe ser de 8 digitos.";
constexpr std::string_view kFechaPeriodo = "La fecha no es Válida.";
constexpr std::string_view kFechaSocio = "La Fecha no es Válida.";
constexpr std::string_view kFilaSocio = "Debe consignar toda la información de los principales socios.";
constexpr std::string_view kFechasSocio =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

using F = BlockFocus;

// clang-format off
const BlockingCheck kChecks[] = {
//   no. param  fails             message         frame  tab1 tab4 focus            pointer
    { 1, 203, rucInvalido,       kRucInvalido,    true,  5,   0,  F::Box,           false},
    { 2, 203, rucPropio,         kRucPropio,      true,  5,   0,  F::Box,           false},
    { 3, 204, rucInvalido,       kRucInvalido,    true,  5,   0,  F::Box,           false},
    { 4, 204, rucPropio,         kRucPropio,      true,  5,   0,  F::Box,           false},
    { 5, 203, rucRepetido,       kRucRepetido,    true,  5,   0,  F::Box,           true},
    { 6, 201, sumaExcedida,
      "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.",
                                                  false, 5,   0,  F::Box,           false},
    { 7, 231, rucInvalido,       kRucInvalido,    true,  5,   0,  F::Box,           false},
    { 8, 231, rucPropio,         kRucPropio,      true,  5,   0,  F::Box,           false},
    { 9, 232, rucInvalido,       kRucInvalido,    true,  5,   0,  F::Box,           false},
    {10, 232, rucPropio,         kRucPropio,      true,  5,   0,  F::Box,           false},
    {11, 231, rucRepetido,       kRucRepetido,    true,  5,   0,  F::Box,           true},
    {12, 230, sumaExcedida,
      "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.",
                                                  false, 5,   0,  F::Box,           false},
    {13, 208, rucInvalido,       kRucInvalido,    true,  5,   0,  F::Box,           false},
    {14, 208, rucPropio,         kRucPropio,      true,  5,   0,  F::Box,           false},
    {15,   0, socioRucInvalido,  kRucInvalido,    true,  5,   1,  F::PartnerNumber, false},
    {16,   0, socioRucPropio,    kRucPropio,      true,  5,   1,  F::None,          false},
    {17,   0, socioDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {18,   1, socioRucInvalido,  kRucInvalido,    true,  5,   1,  F::PartnerNumber, false},
    {19,   1, socioRucPropio,    kRucPropio,      true,  5,   1,  F::PartnerNumber, false},
    {20,   1, socioDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {21,   2, socioRucInvalido,  kRucInvalido,    true,  5,   1,  F::PartnerNumber, false},
    {22,   2, socioRucPropio,    kRucPropio,      true,  5,   1,  F::PartnerNumber, false},
    {23,   2, socioDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {24,   3, socioRucInvalido,  kRucInvalido,    true,  5,   1,  F::PartnerNumber, false},
    {25,   3, socioRucPropio,    kRucPropio,      true,  5,   1,  F::PartnerNumber, false},
    {26,   3, socioDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {27,   4, socioRucInvalido,  kRucInvalido,    true,  5,   1,  F::PartnerNumber, false},
    {28,   4, socioRucPropio,    kRucPropio,      true,  5,   1,  F::PartnerNumber, false},
    {29,   4, socioDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {30, 226, repLegalRucInvalido, kRucInvalido,  true,  5,   0,  F::Box,           false},
    {31, 226, repLegalRucPropio, kRucPropio,      true,  5,   0,  F::Box,           false},
    {32,   0, periodoSi,         kFechaPeriodo,   false, 0,  -1,  F::MkePeriodo,    false},
    {33,   0, periodoNo,         kFechaPeriodo,   false, 0,  -1,  F::MkePeriodo,    false},
    {34,   0, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {35,   1, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {36,   2, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {37,   3, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {38,   4, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {39,   5, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {40,   6, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {41,   7, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {42,   8, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {43,   9, fechaSocio,        kFechaSocio,     false, 5,   1,  F::DateMask,      false},
    {44,   0, filaSocio,         kFilaSocio,      false, 5,   1,  F::PartnerType,   false},
    {45,   1, filaSocio,         kFilaSocio,      false, 5,   1,  F::PartnerType,   false},
    {46,   2, filaSocio,         kFilaSocio,      false, 5,   1,  F::PartnerType,   false},
    {47,   3, filaSocio,         kFilaSocio,      false, 5,   1,  F::PartnerType,   false},
    {48,   4, filaSocio,         kFilaSocio,      false, 5,   1,  F::PartnerType,   false},
    {49,   0, fechasSocio,       kFechasSocio,    false, 5,  -1,  F::None,          false},
    {50,   1, fechasSocio,       kFechasSocio,    false, 5,  -1,  F::None,          false},
    {51,   2, fechasSocio,       kFechasSocio,    false, 5,  -1,  F::None,          false},
    {52,   3, fechasSocio,       kFechasSocio,    false, 5,  -1,  F::None,          false},
    {53,   4, fechasSocio,       kFechasSocio,    false, 5,  -1,  F::None,          false},
};
// clang-format on

void moverFoco(R& r, const BlockingCheck& check) {
    // Focus targets follow the meaning of param: a box number for Box, a partner row for
    // PartnerNumber, and a mask or combo index for DateMask and PartnerType.
    switch (check.focus) {
    case F::None: return;
    case F::Box: r.c.TxtValor(check.param).setFocus(); return;
    case F::PartnerNumber:
        // The partner's box gets the focus only while HScrollSocios is at 1; at any other value
        // the focus is left unchanged.
        if (r.c.HScrollSocios.value() == 1) r.c.TxtValor(250 + check.param).setFocus();
        return;
    case F::MkePeriodo: r.c.MkePeriodo.setFocus(); return;
    case F::DateMask: r.c.MaskEdBox[check.param].get().setFocus(); return;
    case F::PartnerType: r.c.cboTipoSocio[check.param].get().setFocus(); return;
    }
}

void detener(R& r, const BlockingCheck& check) {
    // The frame and the tabs are set before the message box, so the message appears over the page
    // that holds the failing field. A complementaryTab of -1 leaves SSTab4 where it is.
    if (check.showFrame5) r.c.Frame1[5].setVisible(true);
    r.c.SSTab1.setTab(check.mainTab);
    if (check.complementaryTab >= 0) r.c.SSTab4.setTab(check.complementaryTab);
    r.ctx.platform().msgBox(std::string(check.message), forms::vbOKOnly + forms::vbCritical,
                            r.c.form.caption());
    // A target that cannot take the focus (hidden, disabled) leaves it where it is.
    moverFoco(r, check);
    // Only checks 5 and 11, the repeated-beneficiary RUC checks, set resetPointer.
    if (check.resetPointer) r.ctx.platform().setMousePointer(forms::vbDefault);
}

}  // namespace

// The same table runBlockingChecks uses, in the same order.
std::span<const BlockingCheck> blockingChecks() { return kChecks; }

// Order matters: a box 203 that is not a valid RUC stops at check 1, so checks 2 and 5 never run
// for it in that pass.
int runBlockingChecks(ValidationReader& r) {
    for (const BlockingCheck& check : kChecks) {
        if (!check.fails(r, check.param)) continue;
        detener(r, check);
        return check.number;
    }
    return 0;
}

}  // namespace declaration
