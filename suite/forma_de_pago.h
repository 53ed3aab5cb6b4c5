#pragma once
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/textbox.h"

namespace db { class Database; }

namespace suite {

// The suite's payment-method control: cash or cheque, the bank of a cheque
// (PARAM list 004, its "00" row left out), the cheque number and the amount
// to pay, shown read-only.
//
// Properties: `formapago` "C" cheque, "E" cash, "X" none chosen; `importe`
// the amount shown; `banco` the bank code; `numcheque` the cheque number;
// `habilitado` "0" shows the data and takes no change, anything else lets
// the user choose. The user's choices set the properties; setting a
// property by code only shows it and fires nothing.
class FormaDePagoVXD : public forms::Frame {
public:
    FormaDePagoVXD(forms::Form& form, std::string name);

    // The database the banks come from; reads them at once.
    void setBaseDatos(db::Database& database);

    const std::string& formapago() const { return formapago_; }
    void setFormapago(const std::string& kind);
    const std::string& importe() const { return amount_; }
    void setImporte(const std::string& amount);
    const std::string& banco() const { return bank_; }
    void setBanco(const std::string& code);
    const std::string& numcheque() const { return numcheque_; }
    void setNumcheque(const std::string& number);
    const std::string& habilitado() const { return enabled_; }
    void setHabilitado(const std::string& flag);

    struct Bank {
        std::string codigo, name;
    };
    const std::vector<Bank>& banks() const { return banks_; }

    // The parts, named so that a form's design can place them in its order.
    forms::OptionButton OptEfectivo{*this, "OptEfectivo"};
    forms::OptionButton OptCheque{*this, "OptCheque"};
    forms::Label LblBanco{*this, "LblBanco"};
    forms::ComboBox CboBanco{*this, "CboBanco"};
    forms::Label LblNumCheque{*this, "LblNumCheque"};
    forms::TextBox TxtNumCheque{*this, "TxtNumCheque"};
    forms::Label LblImporte{*this, "LblImporte"};
    forms::TextBox TxtImporte{*this, "TxtImporte"};

    // The size the parts are laid out for (twips).
    static constexpr int kWidth = 8775;
    static constexpr int kHeight = 975;

private:
    // Shows the properties in the parts; nothing fires meanwhile.
    void show();
    bool editable() const { return enabled_ != "0"; }

    std::vector<Bank> banks_;
    std::string formapago_ = "X";
    std::string amount_, bank_, numcheque_;
    std::string enabled_ = "1";
    bool showing_ = false;
};

}  // namespace suite
