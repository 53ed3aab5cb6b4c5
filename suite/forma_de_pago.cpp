/*
 * Implements the payment-method frame. The constructor captions, places and wires the parts, each
 * setter stores one property and calls show, and show copies every property into the parts. User
 * events write back to the properties only while showing_ is false; show sets that flag while it
 * runs, so the changes it makes to the parts do not feed back into the properties. setBaseDatos
 * loads banks_, whose order is the combo's list order.
 */
#include "suite/forma_de_pago.h"

#include <utility>

#include "platform/db/database.h"
#include "platform/vb/strings.h"
#include "suite/bank_list.h"

namespace suite {

namespace {

// Back colours: kBlank for the bank and cheque-number fields while a cheque is being edited, kGrey
// otherwise, and always kGrey for the read-only amount.
constexpr forms::Color kBlank = 0xFFFFFF;
constexpr forms::Color kGrey = 0xC0C0C0;

// The combo's item text is the code, two spaces, then the name. Items are added in banks_ order,
// so a listIndex indexes banks_ directly.
std::string itemBank(const FormaDePagoVXD::Bank& b) { return b.codigo + "  " + b.name; }

}  // namespace

FormaDePagoVXD::FormaDePagoVXD(forms::Form& form, std::string name)
    : Frame(form, std::move(name)) {
    setCaption("Forma de Pago");
    OptEfectivo.setCaption("Efectivo");
    OptCheque.setCaption("Cheque");
    LblBanco.setCaption("Banco :");
    LblNumCheque.setCaption("Nro. Cheque :");
    LblImporte.setCaption("Importe a pagar :");
    OptEfectivo.move(240, 300, 1215, 255);
    OptCheque.move(240, 600, 1215, 255);
    LblBanco.move(1560, 330, 735, 255);
    CboBanco.move(2340, 270, 3135, 315);
    CboBanco.setStyle(forms::vbComboDropdownList);
    LblNumCheque.move(5460, 330, 1275, 255);
    TxtNumCheque.move(6780, 285, 1830, 285);
    TxtNumCheque.setMaxLength(15);
    LblImporte.move(5460, 645, 1275, 255);
    TxtImporte.move(6780, 600, 1830, 285);
    TxtImporte.setAlignment(forms::Alignment::Right);
    TxtImporte.setLocked(true);
    TxtImporte.setTabStop(false);
    TxtImporte.setBackColor(kGrey);
    move(0, 0, kWidth, kHeight);

    OptEfectivo.Click = [this] {
        if (showing_) return;
        // Choosing cash clears the bank and the cheque number, so switching back to cheque starts
        // empty.
        formapago_ = "E";
        bank_.clear();
        numcheque_.clear();
        show();
    };
    OptCheque.Click = [this] {
        if (showing_) return;
        formapago_ = "C";
        show();
    };
    CboBanco.Click = [this] {
        if (showing_) return;
        const int i = CboBanco.listIndex();
        // A listIndex of -1 (nothing selected) clears the bank code.
        bank_ = i >= 0 ? banks_[static_cast<std::size_t>(i)].codigo : "";
    };
    TxtNumCheque.Change = [this] {
        if (showing_) return;
        numcheque_ = TxtNumCheque.text();
    };
    show();
}

void FormaDePagoVXD::setBaseDatos(db::Database& database) {
    banks_.clear();
    db::Recordset rs = database.query(kBankListSql, bankListParams());
    for (; !rs.eof(); rs.moveNext())
        banks_.push_back({vb::Trim(rs["codigo"].text()), vb::Trim(rs["descrip"].text())});
    // The guard stops clear and addItem from running CboBanco's Click, which would otherwise
    // overwrite bank_.
    showing_ = true;
    CboBanco.clear();
    for (const Bank& b : banks_) CboBanco.addItem(itemBank(b));
    showing_ = false;
    show();
}

void FormaDePagoVXD::setFormapago(const std::string& kind) {
    // The comparison is case-sensitive: "c", "" or anything else becomes "X", so neither option is
    // selected.
    formapago_ = kind == "C" || kind == "E" ? kind : "X";
    show();
}

void FormaDePagoVXD::setImporte(const std::string& amount) {
    amount_ = amount;
    show();
}

void FormaDePagoVXD::setBanco(const std::string& code) {
    // Trimmed so that it can equal the codes, which are trimmed when they are read.
    bank_ = vb::Trim(code);
    show();
}

void FormaDePagoVXD::setNumcheque(const std::string& number) {
    numcheque_ = number;
    show();
}

void FormaDePagoVXD::setHabilitado(const std::string& flag) {
    enabled_ = flag;
    show();
}

void FormaDePagoVXD::show() {
    showing_ = true;
    const bool cheque = formapago_ == "C";
    // Deselecting by code fires nothing; selecting fires the guarded Click.
    OptEfectivo.setValue(formapago_ == "E");
    OptCheque.setValue(cheque);
    OptEfectivo.setEnabled(editable());
    OptCheque.setEnabled(editable());
    int index = -1;
    for (std::size_t i = 0; i < banks_.size(); ++i)
        if (banks_[i].codigo == bank_) index = static_cast<int>(i);
    CboBanco.setListIndex(cheque ? index : -1);
    CboBanco.setEnabled(cheque);
    CboBanco.setLocked(!editable());
    CboBanco.setBackColor(cheque && editable() ? kBlank : kGrey);
    LblBanco.setEnabled(cheque);
    // numcheque_ is kept when cash is shown; it is only hidden here and cleared by the cash Click.
    TxtNumCheque.setText(cheque ? numcheque_ : "");
    TxtNumCheque.setEnabled(cheque);
    TxtNumCheque.setLocked(!editable());
    TxtNumCheque.setBackColor(cheque && editable() ? kBlank : kGrey);
    LblNumCheque.setEnabled(cheque);
    TxtImporte.setText(amount_);
    showing_ = false;
}

}  // namespace suite
