#pragma once
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "suite/ubigeo.h"

namespace core {

// The location picker dialog of the fiscal domicile: restricted to the zone
// in gZonaUbigeo, preset with gUbigeo, and handing the chosen code back in
// gUbigeo on "&Aceptar". The caller sets the caption ("Ubigeo Zona " and
// the zone) after loading it.
class frmUbigeo : public forms::Form {
public:
    explicit frmUbigeo(forms::Platform& platform);

    suite::UbigeoVXD UbigeoVXD1{*this, "UbigeoVXD1"};
    forms::ControlArray<forms::CommandButton> cmdAccion{*this, "cmdAccion"};

private:
    void Form_Load();
    void cmdAccion_Click(int index);
};

}  // namespace core
