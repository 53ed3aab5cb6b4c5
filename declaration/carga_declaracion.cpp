#include "declaration/carga_declaracion.h"

#include <cmath>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "declaration/box_catalogue_controls.h"
#include "declaration/box_formats.h"
#include "declaration/frm938_controls.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

bool eightDigits(std::string_view s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "yyyymmdd" as "dd/mm/yyyy"; anything else leaves the mask empty.
std::string shownDate(const std::string& v) {
    if (!eightDigits(v)) return "";
    return v.substr(6, 2) + "/" + v.substr(4, 2) + "/" + v.substr(0, 4);
}

std::string absolute(const std::string& v, std::string_view pattern) {
    return vb::Format(std::fabs(vb::Val(v)), pattern);
}

// An element of the box array, shown by its kind.
void loadBoxElement(Frm938Controls& f, const BoxRow& box, const std::string& v) {
    const int n = box.element;
    // The taxpayer's balance shows as its computation writes it: a stored 0
    // as "0". Nothing recomputes it when the boxes it comes from load as
    // they already read.
    if (n == 138) return f.TxtValor.setText(n, TaxpayerBalanceText(vb::Val(v)));
    switch (box.kind) {
        case BoxKind::Deduction:
        case BoxKind::Balance: f.TxtValor.setText(n, absolute(v, fmt::Deduction)); return;
        case BoxKind::Signed:
            f.TxtValor.setText(n, vb::Format(std::string_view(v), fmt::Signed));
            return;
        case BoxKind::Ruc: f.TxtValor.setText(n, absolute(v, fmt::Ruc)); return;
        case BoxKind::Registration:
        case BoxKind::IdentityDoc:
        case BoxKind::Code: f.TxtValor.setText(n, v); return;
        case BoxKind::Tax:
        case BoxKind::KeptAmount:
            // The tax and the update are what the declaration stored, not what
            // their own computations would make of the boxes loaded so far.
            f.TxtValor.setStoredText(n, vb::Format(std::string_view(v), fmt::Amount));
            if (box.keptIn) f.*box.keptIn = v;
            return;
        default: f.TxtValor.setText(n, vb::Format(std::string_view(v), fmt::Amount)); return;
    }
}

// A box outside the array, shown by its kind in its control.
void loadOutsideBox(Frm938Controls& f, const BoxRow& box, const std::string& v) {
    if (!box.loaded) return;
    switch (box.kind) {
        case BoxKind::Answer: f.*(box.keptIn) = v; return;
        case BoxKind::Date: box.date(f, box).setText(shownDate(v)); return;
        case BoxKind::PaymentMethod: f.FormaDePagoVXD1.setFormapago(v); return;
        case BoxKind::Location:
            f.state().gUbigeo = v;
            textControl(f, box).setText(v);
            return;
        case BoxKind::NameHalf: {
            forms::TextBox& name = textControl(f, box);
            name.setText(box.column == PartnerColumn::NameFirstHalf ? v : name.text() + v);
            return;
        }
        default: textControl(f, box).setText(v); return;
    }
}

}  // namespace

void pCargaCasilla(Frm938Controls& f, std::string_view boxNumber, const std::string& v) {
    const double read = vb::Val(vb::Trim(boxNumber));
    const int n = read >= 0 && read < 100000 ? static_cast<int>(read) : 0;
    const BoxRow* box = storedBox(n, f.variant());
    if (box && !box->inArray()) return loadOutsideBox(f, *box, v);
    // A box without an element of its own holds nothing of the form, nor
    // does an assistant's row.
    if (!box || !f.TxtValor.exists(n)) return;
    loadBoxElement(f, *box, v);
}

bool loadBoxRows(Frm938Controls& f, const db::Recordset& rows) {
    const int boxColumn = rows.fieldIndex("Casilla");
    const int valueColumn = rows.fieldIndex("i_valor");
    for (const std::vector<db::Value>& row : rows.rows()) {
        const std::string box = vb::Trim(row[static_cast<std::size_t>(boxColumn)].text());
        std::string v = row[static_cast<std::size_t>(valueColumn)].text();
        // The halves of a partner's name keep their blanks.
        const BoxRow* stored =
            box.size() == 3 ? storedBox(static_cast<int>(vb::Val(box))) : nullptr;
        if (!stored || stored->kind != BoxKind::NameHalf) v = vb::Trim(v);
        pCargaCasilla(f, box, v);
    }
    return !rows.empty();
}

void blankBoxes(Frm938Controls& f) {
    for (int16_t n : f.aListaCasillas) f.TxtValor.setText(n, "");
}

namespace {

// The payment data of a header row: the bank code as stored (a Null one
// reads ""), the cheque number trimmed.
void loadPayment(Frm938Controls& f, const db::Recordset& cab) {
    if (cab.empty()) return;
    f.FormaDePagoVXD1.setBanco(cab["bcolibrad"].text());
    f.FormaDePagoVXD1.setNumcheque(vb::Trim(cab["nrocheque"].text()));
}

}  // namespace

bool pCargaDeclaracion(Frm938Controls& f) {
    core::AppState& s = f.state();
    const auto boxes = core::DeclarationKey::current(s, f.sRuc);
    s.gSQL = "SELECT * FROM DET" + boxes.where() + std::string(kBoxOrder);
    const bool found = loadBoxRows(f, s.gDB->query(s.gSQL, boxes.values()));

    const auto header = core::DeclarationKey::current(s, f.TxtNumRuc.text());
    s.gSQL = "SELECT * FROM CAB" + header.where();
    loadPayment(f, s.gDB->query(s.gSQL, header.values()));
    return found;
}

bool pCargaDeclaracionEnviada(Frm938Controls& f) {
    core::AppState& s = f.state();
    // One key for the whole view: the sending's RUC as the list gave it.
    const auto sending = core::DeclarationKey::current(s, f.TxtNumRuc.text()).sending(s.gCorrel);
    s.gSQL = "SELECT * FROM HDET" + sending.where() + std::string(kBoxOrder);
    const bool found =
        loadBoxRows(f, s.gDB->query(s.gSQL, sending.values()));

    s.gSQL = "SELECT * FROM HCAB" + sending.where();
    loadPayment(f, s.gDB->query(s.gSQL, sending.values()));
    f.FormaDePagoVXD1.setHabilitado("0");
    return found;
}

}  // namespace declaration
