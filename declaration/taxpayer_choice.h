#pragma once

namespace declaration {

class Frm938;

// The taxpayer of a new declaration, chosen in CmbRuc: the name goes to
// TxtRazon (whose change loads what is stored under sRuc), then a stored
// header of that taxpayer for the period and form refuses the choice;
// otherwise its RUC becomes sRuc. sDeclNueva tells which ("S" / "N").
class TaxpayerChoice {
public:
    explicit TaxpayerChoice(Frm938& form) : f_(form) {}

    void CmbRuc_Click();
    // No key does anything beyond the combo's own behaviour.
    void CmbRuc_KeyDown(int& KeyCode, int Shift);

    // The refusal's text.
    static constexpr const char* kAlreadyExists =
        "La declaración que desea registrar ya existe, elija la opción modificar declaración "
        "o elija otro contribuyente.";

private:
    Frm938& f_;
};

}  // namespace declaration
