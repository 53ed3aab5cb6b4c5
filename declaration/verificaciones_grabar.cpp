/*
 * Runs the checks that must pass before a declaration is saved and leads the user to the first one
 * that fails. Each row of kVerificaciones pairs a check with a parameter (a box, a partner row or
 * a date mask) and says which frame, tabs and field to show when it fails. A check returns its
 * message, or kPasa, the empty view, when it passes. verificarAntesDeGrabar walks the rows in
 * order and stops at the first message, returning that row's number, or 0 when every check passes.
 */
#include "declaration/verificaciones_grabar.h"

#include "declaration/frm938.h"
#include "declaration/valida_fechas.h"
#include "declaration/validation_reader.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

constexpr std::string_view kPasa;
constexpr std::string_view kSinContribuyente = "Debe seleccionar un Contribuyente.";
constexpr std::string_view kYaExiste =
    "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
    "elija otro contribuyente.";
constexpr std::string_view kFecha = "La Fecha no es Válida.";
constexpr std::string_view kOrdenFechas =
    "La Fecha en que se constituye como socio no puede ser menor que la fecha de nacimiento.";
constexpr std::string_view kRucInvalido = "El RUC no es Válido.";
constexpr std::string_view kRucPropio = "El RUC no puede ser igual al RUC del Contribuyente.";
constexpr std::string_view kRucRepetido =
    "Los RUC de los principales beneficiarios deben ser distintos.";
constexpr std::string_view kDni = "El DNI o LE debe ser de 8 digitos.";
constexpr std::string_view kSuma201 =
    "La casilla 201 no puede ser menor que la suma de las casillas 205 y 206.";
constexpr std::string_view kSuma230 =
    "La casilla 230 no puede ser menor que la suma de las casillas 234 y 235.";

ValidationReader& lector(Frm938& f) { return f.validacion.reader(); }

// A blank box passes here; only non-blank text goes through the reader's RUC rule, untrimmed as
// typed.
bool rucInvalido(Frm938& f, int box) {
    const std::string& t = f.TxtValor.text(box);
    return !vb::Trim(t).empty() && !lector(f).rucValido(t);
}
bool rucPropio(Frm938& f, int box) { return lector(f).rucPropio(f.TxtValor.text(box)); }
// The empty-date text always passes; any other text fails when the caller's own test `valida`
// fails or when it does not read as a date.
bool fechaInvalida(const std::string& t, bool valida) {
    return t != kEmptyDateText && (!valida || !vb::IsDate(t));
}
std::string tipoDocSocio(Frm938& f, int row) {
    return vb::Left(f.CmbTipDoc(row).text(), 2);
}

// No contribuyente chosen: the first 11 characters of CmbRuc are blank after trimming.
std::string_view sinContribuyente(Frm938& f, int) {
    return vb::Trim(vb::Left(f.CmbRuc.text(), 11)).empty() ? kSinContribuyente : kPasa;
}
// Only reached for a new declaration (its row is marked for new ones); "N" in sDeclNueva makes it
// fail.
std::string_view yaExiste(Frm938& f, int) { return f.sDeclNueva == "N" ? kYaExiste : kPasa; }
std::string_view periodo(Frm938& f, int) {
    return fechaInvalida(f.MkePeriodo.text(), f.ValidaPeriodo()) ? kFecha : kPasa;
}
std::string_view fechaSocio(Frm938& f, int mask) {
    forms::MaskedEdit& m = f.MaskEdBox(mask);
    return fechaInvalida(m.text(), f.ValidaPer(m)) ? kFecha : kPasa;
}
// Row r pairs birth mask r + 1 with since mask r + 6: row 0 checks masks 1 and 6, row 4 masks 5
// and 10. A birth text of eight underscores passes; otherwise the two compact texts are compared
// as strings.
std::string_view ordenFechas(Frm938& f, int row) {
    const std::string nacimiento = compactDate(f.MaskEdBox(row + 1).text());
    const std::string desde = compactDate(f.MaskEdBox(row + 6).text());
    return nacimiento != "________" && nacimiento > desde ? kOrdenFechas : kPasa;
}
std::string_view rucDeCasilla(Frm938& f, int box) {
    // An invalid RUC is reported before the taxpayer's own one, so a box gets one message.
    if (rucInvalido(f, box)) return kRucInvalido;
    return rucPropio(f, box) ? kRucPropio : kPasa;
}
// Boxes `box` and the next one name one beneficiary twice, whatever the length.
std::string_view rucRepetido(Frm938& f, int box) {
    return ValidationReader::rucRepetido(f.TxtValor.text(box), f.TxtValor.text(box + 1))
               ? kRucRepetido
               : kPasa;
}
// Row r reads document box 250 + r, so row 2 reads box 252. Type "06" goes through the RUC rules,
// "01" only through the length rule; any other type passes.
std::string_view socio(Frm938& f, int row) {
    const std::string tipo = tipoDocSocio(f, row);
    if (tipo == "06") return rucDeCasilla(f, 250 + row);
    if (tipo == "01" && ValidationReader::dniIncorrecto(f.TxtValor.text(250 + row))) return kDni;
    return kPasa;
}
// The total box under the sum of its two amounts (box + 4, box + 5).
std::string_view suma(Frm938& f, int box) {
    // Equal sums pass. For box 201 with 205 = 100 and 206 = 50, a 201 of 150 passes and 149 fails.
    if (f.TxtValor.value(box + 4) + f.TxtValor.value(box + 5) <= f.TxtValor.value(box))
        return kPasa;
    return box == 201 ? kSuma201 : kSuma230;
}
std::string_view rucRepLegal(Frm938& f, int) {
    // The RUC rule on box 226 applies only when the representative's document type begins with
    // "06".
    return vb::Left(f.cboTipDocRepLegal.text(), 2) == "06" && rucInvalido(f, 226) ? kRucInvalido
                                                                                   : kPasa;
}
// Unlike rucRepLegal, this check runs whatever the document type.
std::string_view rucPropioRepLegal(Frm938& f, int) {
    return rucPropio(f, 226) ? kRucPropio : kPasa;
}

using G = FocoGrabar;

// clang-format off
const VerificacionGrabar kVerificaciones[] = {
//   row par  fails             new    frame5 tab1 tab4 focus
    { 1,   0, sinContribuyente, true,  false, 0,  -1, G::CmbRuc},
    { 2,   0, yaExiste,         true,  false, 0,  -1, G::CmbRuc},
    { 3,   0, periodo,          false, false, 0,  -1, G::MkePeriodo},
    { 4,   1, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   2, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   3, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   4, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   5, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   6, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   7, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   8, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,   9, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 4,  10, fechaSocio,       false, false, 5,   1, G::Fecha},
    { 5,   0, ordenFechas,      false, false, 5,  -1, G::Ninguno},
    { 5,   1, ordenFechas,      false, false, 5,  -1, G::Ninguno},
    { 5,   2, ordenFechas,      false, false, 5,  -1, G::Ninguno},
    { 5,   3, ordenFechas,      false, false, 5,  -1, G::Ninguno},
    { 5,   4, ordenFechas,      false, false, 5,  -1, G::Ninguno},
    { 6, 203, rucDeCasilla,     false, true,  5,   0, G::Casilla},
    { 7, 204, rucDeCasilla,     false, true,  5,   0, G::Casilla},
    { 8, 203, rucRepetido,      false, true,  5,   0, G::Casilla},
    { 9,   0, socio,            false, true,  5,   1, G::NumeroSocio},
    {10,   1, socio,            false, true,  5,   1, G::NumeroSocio},
    {11,   2, socio,            false, true,  5,   1, G::NumeroSocio},
    {12,   3, socio,            false, true,  5,   1, G::NumeroSocio},
    {13,   4, socio,            false, true,  5,   1, G::NumeroSocio},
    {14, 231, rucDeCasilla,     false, true,  5,   0, G::Casilla},
    {15, 232, rucDeCasilla,     false, true,  5,   0, G::Casilla},
    {16, 231, rucRepetido,      false, true,  5,   0, G::Casilla},
    {17, 201, suma,             false, true,  5,   0, G::Casilla},
    {18, 230, suma,             false, true,  5,   0, G::Casilla},
    {19, 208, rucDeCasilla,     false, true,  5,   0, G::Casilla},
    {20, 226, rucRepLegal,      false, true,  5,   0, G::Casilla},
    {21, 226, rucPropioRepLegal, false, true, 5,   0, G::Casilla},
};
// clang-format on

// The birth dates are on show at partner positions 1 and 2, the dates of
// becoming partner at 3 and 4; the document numbers only at 1.
void moverFoco(Frm938& f, const VerificacionGrabar& v) {
    // Focus moves only to a field shown at the current scroll position; otherwise the message is
    // shown and focus stays put.
    const int posicion = f.HScrollSocios.value();
    switch (v.foco) {
    case G::Ninguno: return;
    case G::CmbRuc: f.CmbRuc.setFocus(); return;
    case G::MkePeriodo: f.MkePeriodo.setFocus(); return;
    case G::Fecha:
        // Masks 1 to 5 are birth dates, 6 to 10 dates of becoming partner.
        if (v.param <= 5 ? posicion <= 2 : posicion >= 3) f.MaskEdBox(v.param).setFocus();
        return;
    case G::Casilla: f.TxtValor(v.param).setFocus(); return;
    case G::NumeroSocio:
        if (posicion == 1) f.TxtValor(250 + v.param).setFocus();
        return;
    }
}

}  // namespace

std::span<const VerificacionGrabar> verificacionesGrabar() { return kVerificaciones; }

int verificarAntesDeGrabar(Frm938& f) {
    forms::Platform& p = f.platform();
    // The RUC is read once here, before any check, so that every check of the run compares against
    // the same value.
    lector(f).ruc = lector(f).declarationRuc();
    p.setMousePointer(forms::vbHourglass);
    bool normal = false;
    for (const VerificacionGrabar& v : kVerificaciones) {
        // Rows 1 to 5 run under the hourglass; from row 6 on, the pointer is back to normal, and
        // it is set only once.
        if (v.fila >= 6 && !normal) {
            p.setMousePointer(forms::vbDefault);
            normal = true;
        }
        // Rows marked for new declarations are skipped whenever iAccion is not 0.
        if (v.soloNueva && f.iAccion != 0) continue;
        const std::string_view mensaje = v.falla(f, v.param);
        if (mensaje.empty()) continue;
        // The failing field is made visible before the message: frame 5 if needed, the main tab,
        // and the inner tab when it is 0 or more.
        if (v.muestraFrame5) f.frame1[5].setVisible(true);
        f.SSTab1.setTab(v.tabPrincipal);
        if (v.tabInterno >= 0) f.SSTab4.setTab(v.tabInterno);
        p.msgBox(std::string(mensaje), forms::vbOKOnly + forms::vbCritical, f.caption());
        moverFoco(f, v);
        // Restores the pointer even when the failure came before row 6 and it was still the
        // hourglass.
        p.setMousePointer(forms::vbDefault);
        // Rows 4 and 5 span several table entries, so the number returned names the check, not the
        // entry.
        return v.fila;
    }
    return 0;
}

}  // namespace declaration
