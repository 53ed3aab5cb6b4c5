/*
 * Runs the save checks of the declaration form from a fixed table. Each SaveCheck row names a
 * failure function that reads one field of Frm938 and returns a message, or kPasses when the check
 * holds. checkBeforeSaving walks kChecks in order under the hourglass pointer and skips new-only
 * rows when iAccion is not 0. It stops at the first message: it opens frame 5 and the tabs the row
 * names, shows the message, lets moveFocus pick the field, restores the pointer and returns the
 * row's number.
 */
#include "declaration/save_checks.h"

#include "declaration/frm938.h"
#include "declaration/valida_periodo.h"
#include "declaration/validation_reader.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// The pass result: checkBeforeSaving moves to the next row only when a failure function returns an
// empty message, so no check message may be empty.
constexpr std::string_view kPasses;
constexpr std::string_view kNoTaxpayer = "Debe seleccionar un Contribuyente.";
constexpr std::string_view kAlreadyExists =
    "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
    "elija otro contribuyente.";
constexpr std::string_view kDate = "La Fecha no es Válida.";
constexpr std::string_view kDateOrder =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";
constexpr std::string_view kInvalidRuc = "El RUC no es Válido.";
constexpr std::string_view kOwnRuc = "El RUC no puede ser igual al RUC del Contribuyente.";
constexpr std::string_view kRepeatedRuc =
    "Los RUC de los principales beneficiarios deben ser distintos.";
constexpr std::string_view kDni = "El DNI o LE debe ser de 8 digitos.";
constexpr std::string_view kSum201 =
    "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.";
constexpr std::string_view kSum230 =
    "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.";

ValidationReader& readerOf(Frm938& f) { return f.validation.reader(); }

bool invalidRuc(Frm938& f, int box) {
    const std::string& t = f.TxtValor.text(box);
    // A blank box passes here; only a box with text is passed to validRuc.
    return !vb::Trim(t).empty() && !readerOf(f).validRuc(t);
}
bool ownRuc(Frm938& f, int box) { return readerOf(f).ownRuc(f.TxtValor.text(box)); }
bool invalidDate(const std::string& t, bool valid) {
    // The form's empty date text passes; any other text fails unless both the form's own
    // validation and vb::IsDate accept it.
    return t != kEmptyDateText && (!valid || !vb::IsDate(t));
}
std::string partnerDocType(Frm938& f, int row) {
    // The type code is the first two characters of the row's combo text; partner treats 06 as a
    // RUC and 01 as a DNI.
    return vb::Left(f.CmbTipDoc(row).text(), 2);
}

std::string_view noTaxpayer(Frm938& f, int) {
    // Only the first 11 characters of the combo are looked at; if they are all blanks, the check
    // fails.
    return vb::Trim(vb::Left(f.CmbRuc.text(), 11)).empty() ? kNoTaxpayer : kPasses;
}
std::string_view alreadyExists(Frm938& f, int) { return f.sDeclNueva == "N" ? kAlreadyExists : kPasses; }
std::string_view periodo(Frm938& f, int) {
    return invalidDate(f.MkePeriodo.text(), f.ValidaPeriodo()) ? kDate : kPasses;
}
std::string_view partnerDate(Frm938& f, int mask) {
    forms::MaskedEdit& m = f.MaskEdBox(mask);
    return invalidDate(m.text(), f.ValidaPer(m)) ? kDate : kPasses;
}
std::string_view orderDates(Frm938& f, int row) {
    // Row r pairs mask r + 1 with mask r + 6, so row 0 compares masks 1 and 6 and row 4 compares
    // masks 5 and 10.
    const std::string birth = compactDate(f.MaskEdBox(row + 1).text());
    const std::string from = compactDate(f.MaskEdBox(row + 6).text());
    // The compacted texts are compared as strings, and a blank first date always passes.
    return birth != "________" && birth > from ? kDateOrder : kPasses;
}
std::string_view boxRuc(Frm938& f, int box) {
    // The validity test comes first, so a malformed RUC reports kInvalidRuc even when ownRuc would
    // also hold.
    if (invalidRuc(f, box)) return kInvalidRuc;
    return ownRuc(f, box) ? kOwnRuc : kPasses;
}
// Boxes `box` and the next one name one beneficiary twice, whatever the length.
std::string_view repeatedRuc(Frm938& f, int box) {
    return ValidationReader::repeatedRuc(f.TxtValor.text(box), f.TxtValor.text(box + 1))
               ? kRepeatedRuc
               : kPasses;
}
std::string_view partner(Frm938& f, int row) {
    const std::string typeCode = partnerDocType(f, row);
    // Row r's document number is box 250 + r, so row 0 reads box 250 and row 4 reads box 254; a
    // type other than 06 or 01 passes unchecked.
    if (typeCode == "06") return boxRuc(f, 250 + row);
    if (typeCode == "01" && ValidationReader::wrongDni(f.TxtValor.text(250 + row))) return kDni;
    return kPasses;
}
// The total box under the sum of its two amounts (box + 4, box + 5).
std::string_view sum(Frm938& f, int box) {
    // Fails only when the two amounts exceed the total: for box 201 with 205 = 100, 206 = 50 and
    // 201 = 120, 150 > 120 gives kSum201. Any box other than 201 reports the message of 230.
    if (f.TxtValor.value(box + 4) + f.TxtValor.value(box + 5) <= f.TxtValor.value(box))
        return kPasses;
    return box == 201 ? kSum201 : kSum230;
}
std::string_view legalRepRuc(Frm938& f, int) {
    // Box 226 is tested as a RUC only when the legal representative's type starts with 06; every
    // other type passes.
    return vb::Left(f.cboTipDocRepLegal.text(), 2) == "06" && invalidRuc(f, 226) ? kInvalidRuc
                                                                                   : kPasses;
}
std::string_view ownRucLegalRep(Frm938& f, int) {
    return ownRuc(f, 226) ? kOwnRuc : kPasses;
}

using G = SaveFocus;

// clang-format off
const SaveCheck kChecks[] = {
//   no. fld  fails             new    frame5 tab1 tab4 focus
    { 1,   0, noTaxpayer, true,  false, 0,  -1, G::CmbRuc},
    { 2,   0, alreadyExists,         true,  false, 0,  -1, G::CmbRuc},
    { 3,   0, periodo,          false, false, 0,  -1, G::MkePeriodo},
    { 4,   1, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   2, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   3, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   4, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   5, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   6, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   7, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   8, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,   9, partnerDate,       false, false, 5,   1, G::Fecha},
    { 4,  10, partnerDate,       false, false, 5,   1, G::Fecha},
    { 5,   0, orderDates,      false, false, 5,  -1, G::None},
    { 5,   1, orderDates,      false, false, 5,  -1, G::None},
    { 5,   2, orderDates,      false, false, 5,  -1, G::None},
    { 5,   3, orderDates,      false, false, 5,  -1, G::None},
    { 5,   4, orderDates,      false, false, 5,  -1, G::None},
    { 6, 203, boxRuc,     false, true,  5,   0, G::Casilla},
    { 7, 204, boxRuc,     false, true,  5,   0, G::Casilla},
    { 8, 203, repeatedRuc,      false, true,  5,   0, G::Casilla},
    { 9,   0, partner,            false, true,  5,   1, G::PartnerNumber},
    {10,   1, partner,            false, true,  5,   1, G::PartnerNumber},
    {11,   2, partner,            false, true,  5,   1, G::PartnerNumber},
    {12,   3, partner,            false, true,  5,   1, G::PartnerNumber},
    {13,   4, partner,            false, true,  5,   1, G::PartnerNumber},
    {14, 231, boxRuc,     false, true,  5,   0, G::Casilla},
    {15, 232, boxRuc,     false, true,  5,   0, G::Casilla},
    {16, 231, repeatedRuc,      false, true,  5,   0, G::Casilla},
    {17, 201, sum,             false, true,  5,   0, G::Casilla},
    {18, 230, sum,             false, true,  5,   0, G::Casilla},
    {19, 208, boxRuc,     false, true,  5,   0, G::Casilla},
    {20, 226, legalRepRuc,      false, true,  5,   0, G::Casilla},
    {21, 226, ownRucLegalRep, false, true, 5,   0, G::Casilla},
};
// clang-format on

// The birth dates are on show at partner positions 1 and 2, the dates of
// becoming partner at 3 and 4; the document numbers only at 1.
void moveFocus(Frm938& f, const SaveCheck& v) {
    // The scroll position decides which partner columns are on show, and the focus is set only on
    // a field visible at that position; otherwise no focus is set.
    const int position = f.HScrollSocios.value();
    switch (v.focus) {
    case G::None: return;
    case G::CmbRuc: f.CmbRuc.setFocus(); return;
    case G::MkePeriodo: f.MkePeriodo.setFocus(); return;
    case G::Fecha:
        // Masks 1 to 5 are the ones orderDates reads as row + 1 and masks 6 to 10 those it reads
        // as row + 6, which is where the split at 5 comes from.
        if (v.field <= 5 ? position <= 2 : position >= 3) f.MaskEdBox(v.field).setFocus();
        return;
    case G::Casilla: f.TxtValor(v.field).setFocus(); return;
    case G::PartnerNumber:
        if (position == 1) f.TxtValor(250 + v.field).setFocus();
        return;
    }
}

}  // namespace

std::span<const SaveCheck> saveChecks() { return kChecks; }

int checkBeforeSaving(Frm938& f) {
    forms::Platform& p = f.platform();
    // Refreshed once per pass, before any row runs.
    readerOf(f).ruc = readerOf(f).declarationRuc();
    p.setMousePointer(forms::vbHourglass);
    bool normal = false;
    for (const SaveCheck& v : kChecks) {
        // The pointer turns normal at the first row numbered 6 or more, whether that row is
        // skipped, passes or fails; rows 1 to 5 run under the hourglass.
        if (v.number >= 6 && !normal) {
            p.setMousePointer(forms::vbDefault);
            normal = true;
        }
        // New-only rows (numbers 1 and 2) run only when iAccion is 0.
        if (v.onlyNew && f.iAccion != 0) continue;
        const std::string_view message = v.failure(f, v.field);
        if (message.empty()) continue;
        // Frame 5 and the tabs are switched before the message, so the field is already on screen
        // behind it; the focus moves after msgBox returns.
        if (v.showsFrame5) f.frame1[5].setVisible(true);
        f.SSTab1.setTab(v.mainTab);
        if (v.innerTab >= 0) f.SSTab4.setTab(v.innerTab);
        p.msgBox(std::string(message), forms::vbOKOnly + forms::vbCritical, f.caption());
        moveFocus(f, v);
        p.setMousePointer(forms::vbDefault);
        // Numbers 4 and 5 are each shared by several rows, so they tell the kind of check but not
        // which field failed.
        return v.number;
    }
    return 0;
}

}  // namespace declaration
