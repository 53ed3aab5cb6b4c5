#include "declaration/carga_declaracion.h"

#include <cmath>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "declaration/box_formats.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

using F = Frm938Controls;
using R = ReglaCarga;

forms::TextBox& valor(F& f, int n) { return f.TxtValor(n); }
forms::TextBox& telefono(F& f, int) { return f.TxtTelefono; }
forms::TextBox& baseLegal(F& f, int) { return f.TxtBaseLegal; }
forms::TextBox& orden2847(F& f, int) { return f.TxtNumOrdenF2847; }
forms::TextBox& actFijAmazonia(F& f, int) { return f.TxtActFijAmazonia; }
forms::TextBox& orden2561(F& f, int) { return f.TxtNumOrdenF2561; }
forms::TextBox& registro(F& f, int n) {
    forms::TextBox* t[] = {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento};
    return *t[n - 280];
}
// 510/511 are partner 5 (TxtAccion(14)) ... 518/519 partner 1 (TxtAccion(10)).
forms::TextBox& nombreSocio(F& f, int n) { return f.TxtAccion[14 - (n - 510) / 2]; }
forms::TextBox& nombres(F& f, int n) {
    forms::TextBox* t[] = {&f.TxtNombreA, &f.TxtNombreN, &f.txtApellidoRL, &f.txtNombreRL};
    return *t[n - 815];
}
forms::MaskedEdit& periodo(F& f, int) { return f.MkePeriodo; }
forms::MaskedEdit& nacimiento(F& f, int n) { return f.MaskEdBox(n - 254); }
forms::MaskedEdit& socioDesde(F& f, int n) { return f.MaskEdBox(n - 264); }

// clang-format off
const CargaCasilla kMapa[] = {
    {2, 2, R::Omitir}, {5, 5, R::Omitir}, {12, 12, R::Omitir}, {15, 15, R::Omitir},
    {520, 554, R::Omitir}, {721, 721, R::Omitir}, {801, 801, R::Omitir}, {871, 871, R::Omitir},
    {28, 28, R::TalCual, telefono},
    // Deductions and losses.
    {101, 101, R::Deduccion, valor}, {105, 105, R::Deduccion, valor},
    {107, 108, R::Deduccion, valor}, {111, 111, R::Deduccion, valor},
    {114, 115, R::Deduccion, valor}, {123, 125, R::Deduccion, valor},
    {127, 129, R::Deduccion, valor}, {136, 136, R::Deduccion, valor},
    {138, 138, R::Deduccion, valor}, {141, 141, R::Deduccion, valor},
    {144, 144, R::Deduccion, valor}, {146, 146, R::Deduccion, valor},
    {150, 150, R::Deduccion, valor}, {328, 328, R::Deduccion, valor},
    {353, 353, R::Deduccion, valor}, {355, 355, R::Deduccion, valor},
    {428, 428, R::Deduccion, valor}, {453, 453, R::Deduccion, valor},
    {455, 455, R::Deduccion, valor}, {462, 462, R::Deduccion, valor},
    {464, 464, R::Deduccion, valor}, {467, 469, R::Deduccion, valor},
    {471, 472, R::Deduccion, valor}, {478, 478, R::Deduccion, valor},
    {480, 480, R::Deduccion, valor}, {483, 483, R::Deduccion, valor},
    {485, 486, R::Deduccion, valor}, {489, 490, R::Deduccion, valor},
    {493, 493, R::Deduccion, valor},
    // Signed totals.
    {342, 342, R::ConSigno, valor}, {358, 358, R::ConSigno, valor},
    {430, 430, R::ConSigno, valor}, {442, 442, R::ConSigno, valor},
    {458, 458, R::ConSigno, valor}, {505, 505, R::ConSigno, valor},
    // RUC boxes.
    {203, 204, R::Ruc, valor}, {208, 208, R::Ruc, valor}, {231, 232, R::Ruc, valor},
    // Codes and document numbers.
    {209, 209, R::TalCual, valor}, {211, 212, R::TalCual, valor},
    {225, 226, R::TalCual, valor}, {240, 254, R::TalCual, valor},
    {260, 264, R::TalCual, valor},
    // Dates.
    {200, 200, R::Fecha, nullptr, periodo},
    {255, 259, R::Fecha, nullptr, nacimiento},
    {270, 274, R::Fecha, nullptr, socioDesde},
    // General-data text fields.
    {210, 210, R::TalCual, baseLegal}, {220, 220, R::TalCual, orden2847},
    {223, 223, R::TalCual, actFijAmazonia}, {224, 224, R::TalCual, orden2561},
    {280, 283, R::TalCual, registro},
    {510, 519, R::MitadNombre, nombreSocio},
    {599, 599, R::FormaPago},
    {802, 802, R::Respuesta, nullptr, nullptr, &F::sResp802},
    {803, 803, R::Respuesta, nullptr, nullptr, &F::sResp803},
    {804, 804, R::Respuesta, nullptr, nullptr, &F::sResp804},
    {805, 805, R::Respuesta, nullptr, nullptr, &F::sResp805},
    {807, 807, R::Respuesta, nullptr, nullptr, &F::sResp807},
    {809, 809, R::Respuesta, nullptr, nullptr, &F::sResp809},
    {810, 810, R::Respuesta, nullptr, nullptr, &F::sResp810},
    {811, 811, R::Respuesta, nullptr, nullptr, &F::sResp811},
    {860, 860, R::Respuesta, nullptr, nullptr, &F::sResp860},
    {812, 812, R::Ubigeo},
    {815, 818, R::TalCual, nombres},
    // The stored tax and its credit survive the set-up's recalculation.
    {113, 113, R::MontoConservado, valor}, {140, 140, R::MontoConservado, valor},
};
// clang-format on

const CargaCasilla kMonto{0, 0, R::Monto, valor};

// Only ever used with the view.
forms::TextBox& ordenEnviada(F& f, int) { return static_cast<Frm938E&>(f).TxtNumOrdenE[1]; }

// Box 226 shows as stored on the view too: the RUC format would drop a
// document number's leading zero and blank one with letters.
const CargaCasilla kDiferenciasVista[] = {
    {806, 806, R::TalCual, ordenEnviada},
};

const CargaCasilla* buscar(std::span<const CargaCasilla> filas, int n) {
    for (const CargaCasilla& fila : filas)
        if (n >= fila.desde && n <= fila.hasta) return &fila;
    return nullptr;
}

bool soloDigitos(std::string_view s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "yyyymmdd" as "dd/mm/yyyy"; anything else leaves the mask empty.
std::string fechaMostrada(const std::string& v) {
    if (!soloDigitos(v)) return "";
    return v.substr(6, 2) + "/" + v.substr(4, 2) + "/" + v.substr(0, 4);
}

std::string absoluto(const std::string& v, std::string_view patron) {
    return vb::Format(std::fabs(vb::Val(v)), patron);
}

}  // namespace

std::span<const CargaCasilla> mapaCarga() { return kMapa; }

std::span<const CargaCasilla> diferenciasVista() { return kDiferenciasVista; }

void pCargaCasilla(Frm938Controls& f, std::string_view casilla, const std::string& v,
                   std::span<const CargaCasilla> diferencias) {
    const double leido = vb::Val(vb::Trim(casilla));
    const int n = leido >= 0 && leido < 100000 ? static_cast<int>(leido) : 0;
    const CargaCasilla* fila = buscar(diferencias, n);
    if (!fila) fila = buscar(kMapa, n);
    if (!fila) {
        // A box without an element of its own holds nothing of the form.
        if (n < 5 || !f.TxtValor.exists(n)) return;
        fila = &kMonto;
    }
    switch (fila->regla) {
    case R::Omitir: return;
    case R::TalCual: fila->texto(f, n).setText(v); return;
    case R::Deduccion: fila->texto(f, n).setText(absoluto(v, fmt::Deduction)); return;
    case R::ConSigno: fila->texto(f, n).setText(vb::Format(std::string_view(v), fmt::Signed)); return;
    case R::Ruc: fila->texto(f, n).setText(absoluto(v, fmt::Ruc)); return;
    case R::Fecha: fila->fecha(f, n).setText(fechaMostrada(v)); return;
    case R::MitadNombre: {
        forms::TextBox& nombre = fila->texto(f, n);
        nombre.setText(n % 2 == 0 ? v : nombre.text() + v);
        return;
    }
    case R::FormaPago: f.FormaDePagoVXD1.setFormapago(v); return;
    case R::Respuesta: f.*(fila->respuesta) = v; return;
    case R::Ubigeo:
        f.state().gUbigeo = v;
        f.TxtUbigeo.setText(v);
        return;
    case R::Monto:
        if (!f.TxtValor.exists(n)) return;
        f.TxtValor.setText(n, vb::Format(std::string_view(v), fmt::Amount));
        return;
    case R::MontoConservado:
        // The tax and the update are what the declaration stored, not what
        // their own computations would make of the boxes loaded so far.
        f.TxtValor.setStoredText(n, vb::Format(std::string_view(v), fmt::Amount));
        if (n == 113) f.sValor113 = v;
        if (n == 140) f.sValor140 = v;
        return;
    }
}

bool cargarFilasCasillas(Frm938Controls& f, const db::Recordset& filas,
                         std::span<const CargaCasilla> diferencias) {
    const int colCasilla = filas.fieldIndex("Casilla");
    const int colValor = filas.fieldIndex("i_valor");
    for (const std::vector<db::Value>& fila : filas.rows()) {
        const std::string casilla = vb::Trim(fila[static_cast<std::size_t>(colCasilla)].text());
        std::string v = fila[static_cast<std::size_t>(colValor)].text();
        const bool nombre = casilla.size() == 3 && casilla.compare(0, 2, "51") == 0 &&
                            casilla[2] >= '0' && casilla[2] <= '9';
        if (!nombre) v = vb::Trim(v);
        pCargaCasilla(f, casilla, v, diferencias);
    }
    return !filas.empty();
}

void blanquearCasillas(Frm938Controls& f) {
    for (int16_t n : f.aListaCasillas) f.TxtValor.setText(n, "");
}

namespace {

// The payment data of a header row: the bank code as stored (a Null one
// reads ""), the cheque number trimmed.
void cargarPago(Frm938Controls& f, const db::Recordset& cab) {
    if (cab.empty()) return;
    f.FormaDePagoVXD1.setBanco(cab["bcolibrad"].text());
    f.FormaDePagoVXD1.setNumcheque(vb::Trim(cab["nrocheque"].text()));
}

}  // namespace

bool pCargaDeclaracion(Frm938Controls& f) {
    core::AppState& s = f.state();
    const auto boxes = core::DeclarationKey::current(s, f.sRuc);
    s.gSQL = "SELECT * FROM DET" + boxes.where() + std::string(kOrdenCasillas);
    const bool encontrada = cargarFilasCasillas(f, s.gDB->query(s.gSQL, boxes.values()));

    const auto header = core::DeclarationKey::current(s, f.TxtNumRuc.text());
    s.gSQL = "SELECT * FROM CAB" + header.where();
    cargarPago(f, s.gDB->query(s.gSQL, header.values()));
    return encontrada;
}

bool pCargaDeclaracionEnviada(Frm938Controls& f) {
    core::AppState& s = f.state();
    // One key for the whole view: the sending's RUC as the list gave it.
    const auto sending = core::DeclarationKey::current(s, f.TxtNumRuc.text()).sending(s.gCorrel);
    s.gSQL = "SELECT * FROM HDET" + sending.where() + std::string(kOrdenCasillas);
    const bool encontrada =
        cargarFilasCasillas(f, s.gDB->query(s.gSQL, sending.values()), kDiferenciasVista);

    s.gSQL = "SELECT * FROM HCAB" + sending.where();
    cargarPago(f, s.gDB->query(s.gSQL, sending.values()));
    f.FormaDePagoVXD1.setHabilitado("0");
    return encontrada;
}

}  // namespace declaration
