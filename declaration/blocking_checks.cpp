/*
 * Runs the validation's blocking checks as one fixed table, where each row names a predicate over
 * a ValidationReader, the field it reads, its message and where its stop leads the user.
 * runBlockingChecks walks the table in order and stops at the first failing row. There it performs
 * the row's stop (frame, tabs, critical message box, focus, pointer) and answers the row's number,
 * so the table order decides which error is reported when several hold. The predicates only read
 * the form through the reader, and only the stop changes it.
 */
#include "declaration/blocking_checks.h"

#include "declaration/txt_valor.h"
#include "declaration/valida_periodo.h"
#include "declaration/validation_reader.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using R = ValidationReader;

// Blank or all-space text passes; only non-blank text that validRuc rejects fails, so an optional
// RUC box may stay empty.
bool invalidRuc(R& r, int box) {
    const std::string& t = r.text(box);
    return !vb::Trim(t).empty() && !r.validRuc(t);
}
bool ownRuc(R& r, int box) { return r.ownRuc(r.text(box)); }
// Two beneficiaries with one RUC: the box and the next one.
bool repeatedRuc(R& r, int box) { return R::repeatedRuc(r.text(box), r.text(box + 1)); }
// The total box under the sum of its two amounts (box + 4, box + 5).
bool sumExceeded(R& r, int box) { return r.value(box + 4) + r.value(box + 5) > r.value(box); }

// The row's document type is read from its CmbTipDoc combo through ValidationReader::code with a
// width of 2; "06" selects the RUC checks below and "01" the DNI check.
std::string partnerDocType(R& r, int row) { return R::code(r.c.CmbTipDoc[row], 2); }
bool partnerInvalidRuc(R& r, int row) {
    // A partner's document number sits in box 250 + row, so rows 0 to 4 read boxes 250 to 254; the
    // test applies only when the type is "06".
    return partnerDocType(r, row) == "06" && invalidRuc(r, 250 + row);
}
bool partnerOwnRuc(R& r, int row) {
    return partnerDocType(r, row) == "06" && ownRuc(r, 250 + row);
}
bool partnerDni(R& r, int row) {
    return partnerDocType(r, row) == "01" && R::wrongDni(r.text(250 + row));
}

// The legal representative's document is box 226; its RUC is validated only when
// cboTipDocRepLegal's code is "06".
bool legalRepInvalidRuc(R& r, int) {
    return R::code(r.c.cboTipDocRepLegal, 2) == "06" && invalidRuc(r, 226);
}
bool legalRepOwnRuc(R& r, int) { return ownRuc(r, 226); }

// With OptAgraria(1) chosen, a filled MkePeriodo fails when it is not a date or ValidaPeriodo
// rejects it; the empty mask text kEmptyDateText always passes.
bool periodYes(R& r, int) {
    const std::string& t = r.c.MkePeriodo.text();
    const bool valid = ValidaPeriodo(t);
    return r.c.OptAgraria[1].value() && t != kEmptyDateText && (!vb::IsDate(t) || !valid);
}
// With OptAgraria(0) chosen, only ValidaPeriodo's verdict counts, with no IsDate test;
// ValidaPeriodo is called before the option test, so it runs whichever answer is chosen.
bool periodNo(R& r, int) {
    const std::string& t = r.c.MkePeriodo.text();
    const bool valid = ValidaPeriodo(t);
    return r.c.OptAgraria[0].value() && t != kEmptyDateText && !valid;
}
// MaskEdBox1 to MaskEdBox10 by their number.
forms::MaskedEdit& dateMask(R& r, int number) { return r.c.MaskEdBox[number - 1]; }

// Validates a partner date mask against the platform clock's current time; an empty mask passes,
// as in the period checks.
bool partnerDate(R& r, int mask) {
    const std::string& t = dateMask(r, mask).text();
    const bool valid = ValidaPer(t, r.ctx.platform().clock().now());
    return t != kEmptyDateText && (!vb::IsDate(t) || !valid);
}
bool partnerRow(R& r, int row) { return r.partnerRowIncomplete(row); }
// Row r's birth date is MaskEdBox(r + 1) and its partner-since date is MaskEdBox(r + 6), so row 0
// compares masks 1 and 6 and row 4 masks 5 and 10. The compacted texts compare as strings, and an
// unfilled birth date (eight underscores) never fails.
bool partnerDates(R& r, int row) {
    const std::string birth = compactDate(dateMask(r, row + 1).text());
    const std::string from = compactDate(dateMask(r, row + 6).text());
    return birth != "________" && birth > from;
}

constexpr std::string_view kInvalidRuc = "El RUC no es Válido.";
constexpr std::string_view kOwnRuc = "El RUC no puede ser igual al RUC del Contribuyente.";
constexpr std::string_view kRepeatedRuc =
    "Los RUC de los principales beneficiarios deben ser distintos.";
constexpr std::string_view kDni = "El DNI o LE debe ser de 8 digitos.";
constexpr std::string_view kPeriodDate = "La fecha no es Válida.";
constexpr std::string_view kPartnerDate = "La Fecha no es Válida.";
constexpr std::string_view kPartnerRow = "Debe consignar toda la información de los principales socios.";
constexpr std::string_view kPartnerDates =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";

using F = BlockFocus;

// clang-format off
const BlockingCheck kChecks[] = {
//   no. field  fails             message         frame  tab1 tab4 focus            pointer
    { 1, 203, invalidRuc,       kInvalidRuc,    true,  5,   0,  F::Box,           false},
    { 2, 203, ownRuc,         kOwnRuc,      true,  5,   0,  F::Box,           false},
    { 3, 204, invalidRuc,       kInvalidRuc,    true,  5,   0,  F::Box,           false},
    { 4, 204, ownRuc,         kOwnRuc,      true,  5,   0,  F::Box,           false},
    { 5, 203, repeatedRuc,       kRepeatedRuc,    true,  5,   0,  F::Box,           true},
    { 6, 201, sumExceeded,
      "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.",
                                                  false, 5,   0,  F::Box,           false},
    { 7, 231, invalidRuc,       kInvalidRuc,    true,  5,   0,  F::Box,           false},
    { 8, 231, ownRuc,         kOwnRuc,      true,  5,   0,  F::Box,           false},
    { 9, 232, invalidRuc,       kInvalidRuc,    true,  5,   0,  F::Box,           false},
    {10, 232, ownRuc,         kOwnRuc,      true,  5,   0,  F::Box,           false},
    {11, 231, repeatedRuc,       kRepeatedRuc,    true,  5,   0,  F::Box,           true},
    {12, 230, sumExceeded,
      "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.",
                                                  false, 5,   0,  F::Box,           false},
    {13, 208, invalidRuc,       kInvalidRuc,    true,  5,   0,  F::Box,           false},
    {14, 208, ownRuc,         kOwnRuc,      true,  5,   0,  F::Box,           false},
    {15,   0, partnerInvalidRuc,  kInvalidRuc,    true,  5,   1,  F::PartnerNumber, false},
    {16,   0, partnerOwnRuc,    kOwnRuc,      true,  5,   1,  F::None,          false},
    {17,   0, partnerDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {18,   1, partnerInvalidRuc,  kInvalidRuc,    true,  5,   1,  F::PartnerNumber, false},
    {19,   1, partnerOwnRuc,    kOwnRuc,      true,  5,   1,  F::PartnerNumber, false},
    {20,   1, partnerDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {21,   2, partnerInvalidRuc,  kInvalidRuc,    true,  5,   1,  F::PartnerNumber, false},
    {22,   2, partnerOwnRuc,    kOwnRuc,      true,  5,   1,  F::PartnerNumber, false},
    {23,   2, partnerDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {24,   3, partnerInvalidRuc,  kInvalidRuc,    true,  5,   1,  F::PartnerNumber, false},
    {25,   3, partnerOwnRuc,    kOwnRuc,      true,  5,   1,  F::PartnerNumber, false},
    {26,   3, partnerDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {27,   4, partnerInvalidRuc,  kInvalidRuc,    true,  5,   1,  F::PartnerNumber, false},
    {28,   4, partnerOwnRuc,    kOwnRuc,      true,  5,   1,  F::PartnerNumber, false},
    {29,   4, partnerDni,          kDni,            true,  5,   1,  F::PartnerNumber, false},
    {30, 226, legalRepInvalidRuc, kInvalidRuc,  true,  5,   0,  F::Box,           false},
    {31, 226, legalRepOwnRuc, kOwnRuc,      true,  5,   0,  F::Box,           false},
    {32,   0, periodYes,         kPeriodDate,   false, 0,  -1,  F::MkePeriodo,    false},
    {33,   0, periodNo,         kPeriodDate,   false, 0,  -1,  F::MkePeriodo,    false},
    {34,   1, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {35,   2, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {36,   3, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {37,   4, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {38,   5, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {39,   6, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {40,   7, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {41,   8, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {42,   9, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {43,  10, partnerDate,        kPartnerDate,     false, 5,   1,  F::DateMask,      false},
    {44,   0, partnerRow,         kPartnerRow,      false, 5,   1,  F::PartnerType,   false},
    {45,   1, partnerRow,         kPartnerRow,      false, 5,   1,  F::PartnerType,   false},
    {46,   2, partnerRow,         kPartnerRow,      false, 5,   1,  F::PartnerType,   false},
    {47,   3, partnerRow,         kPartnerRow,      false, 5,   1,  F::PartnerType,   false},
    {48,   4, partnerRow,         kPartnerRow,      false, 5,   1,  F::PartnerType,   false},
    {49,   0, partnerDates,       kPartnerDates,    false, 5,  -1,  F::None,          false},
    {50,   1, partnerDates,       kPartnerDates,    false, 5,  -1,  F::None,          false},
    {51,   2, partnerDates,       kPartnerDates,    false, 5,  -1,  F::None,          false},
    {52,   3, partnerDates,       kPartnerDates,    false, 5,  -1,  F::None,          false},
    {53,   4, partnerDates,       kPartnerDates,    false, 5,  -1,  F::None,          false},
};
// clang-format on

void moveFocus(R& r, const BlockingCheck& check) {
    switch (check.focus) {
    case F::None: return;
    case F::Box: r.c.TxtValor(check.field).setFocus(); return;
    case F::PartnerNumber:
        // The partner's number box gets the focus only while HScrollSocios is at 1; at any other
        // position the focus stays where it is.
        if (r.c.HScrollSocios.value() == 1) r.c.TxtValor(250 + check.field).setFocus();
        return;
    case F::MkePeriodo: r.c.MkePeriodo.setFocus(); return;
    // Here field is the mask number 1..10, which dateMask maps to MaskEdBox index field - 1; for
    // PartnerType it is the row 0..4.
    case F::DateMask: dateMask(r, check.field).setFocus(); return;
    case F::PartnerType: r.c.cboTipoSocio[check.field].get().setFocus(); return;
    }
}

// Makes the failing field reachable before reporting it. Frame1(5) is only ever shown here, never
// hidden, and SSTab1 moves to mainTab and SSTab4 to complementaryTab unless that is -1. The
// message box takes the form's caption as its title, and the focus and pointer follow it.
void stop(R& r, const BlockingCheck& check) {
    if (check.showFrame5) r.c.Frame1[5].setVisible(true);
    r.c.SSTab1.setTab(check.mainTab);
    if (check.complementaryTab >= 0) r.c.SSTab4.setTab(check.complementaryTab);
    r.ctx.platform().msgBox(std::string(check.message), forms::vbOKOnly + forms::vbCritical,
                            r.c.form.caption());
    // A target that cannot take the focus (hidden, disabled) leaves it where it is.
    moveFocus(r, check);
    // Only rows with resetPointer set (checks 5 and 11) put the mouse pointer back to vbDefault.
    if (check.resetPointer) r.ctx.platform().setMousePointer(forms::vbDefault);
}

}  // namespace

// Exposes the table read-only, in its run order.
std::span<const BlockingCheck> blockingChecks() { return kChecks; }

// Each row's predicate gets that row's own field, so one predicate serves many rows. For example,
// with box 201 = 100, 205 = 60 and 206 = 50, the sum 110 exceeds 100, so if checks 1 to 5 passed,
// check 6 stops and 6 is returned.
int runBlockingChecks(ValidationReader& r) {
    for (const BlockingCheck& check : kChecks) {
        if (!check.fails(r, check.field)) continue;
        stop(r, check);
        return check.number;
    }
    // Reached only when no row failed, so nothing on the form has changed.
    return 0;
}

}  // namespace declaration
