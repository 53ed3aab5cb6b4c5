#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/form_contracts.h"
#include "declaration/declaration_validation.h"
#include "declaration/frm938_controls.h"
#include "declaration/taxpayer_choice.h"
#include "declaration/validation_app_state.h"

namespace declaration {

// The declaration form: one large modal form on which a declaration is
// typed, computed, validated and stored. The opener sets iAccion (0 new,
// 1 stored) and, for a stored one, sRuc and sRazon, then shows it modally.
class Frm938 : public Frm938Controls, public core::Frm938Contract {
public:
    Frm938(forms::Platform& platform, core::AppState& state);
    ~Frm938() override;

    // Public after iAccion, sRuc and sRazon.
    bool AlgunCambio = false;

    // Form state besides what it shares with the view.
    std::string sDeclNueva;
    bool bIndiceDic2000 = false;

    void setChanged() override { AlgunCambio = true; }

    // Sets up the identification part for a new (0) or a stored (1)
    // declaration; any other value does nothing.
    void pCargaIdent(int16_t iAccion);

    // The consistency validation's procedures of the same names.
    bool ValidaPeriodo() { return validation.ValidaPeriodo(); }
    bool ValidaPer(forms::MaskedEdit& MkePer) { return validation.ValidaPer(MkePer); }
    // The general-data checks of the first tab: True when it may be left.
    bool ValidaContForm1() override { return validation.ValidaContForm1(); }
    bool DeclaracionCompleta() { return validation.DeclaracionCompleta(); }

    // Loading a stored declaration (the name's change) and its box map.
    void TxtRazon_Change();
    bool pCargaDeclaracion();
    void pCargaCasilla(const std::string& boxNumber, const std::string& value);
    // "&Grabar": the checks, then the writing. save() answers whether the
    // declaration was stored.
    void CmdGrabar_Click() { save(); }
    bool save();
    // "&Salir", also run by the window's close box.
    void CmdCancelar_Click();
    // This form has stored the declaration (its header is no assistant's).
    bool savedDeclaration = false;

    // The stored rows of sRuc's declaration as this form read them, so that
    // a save finds what another user stored meanwhile: taken as a stored
    // declaration loads or a new one's taxpayer is chosen, and after each save.
    void noteStoredRows(std::string_view ruc);
    // The fingerprint of the rows a save expects to find: that noted for
    // sRuc, or that of no rows at all when nothing was noted for this taxpayer.
    std::string expectedFingerprint() const;
    void storedRowsWritten(std::string fingerprint);

    // core::Frm938Contract: the request's members, then the form.
    void openModal(const core::DeclarationRequest& request) override {
        iAccion = static_cast<int16_t>(request.iAccion);
        sRuc = request.sRuc;
        sRazon = request.sRazon;
        showModal();
    }

    // The command buttons only this form has.
    forms::ComboBox CmbRuc{*this, "CmbRuc"};
    forms::CommandButton CmdValidar{*this, "CmdValidar"};
    forms::ControlArray<forms::CommandButton> cmdPerdida{*this, "cmdPerdida"};
    forms::ControlArray<forms::CommandButton> cmdNoDomic{*this, "cmdNoDomic"};

    // The taxpayer of a new declaration, chosen in CmbRuc.
    TaxpayerChoice taxpayerChoice{*this};

    // The address that ends the price-index warning.
    static constexpr const char* kWebAddress = "http://www.administracion-tributaria.example";

private:
    void removeDefaultButtons() override;
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_Click();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void pCargaContribuyentes();
    // This form's own steps of the Load event.
    void setUpPayment() override;
    void setUpIdentification() override { pCargaIdent(iAccion); }
    void priceIndexRead(bool found) override;
    void finishLoad() override;
    ValidationControls validationControls();
    struct StoredRowsRead {
        std::string ruc, fingerprint;
    };
    StoredRowsRead storedRowsRead_;

public:
    // The consistency validation over this form's controls; declared after
    // every control it names and the box machinery, so that they exist first.
    AppStateValidation validationContext{state(), platform()};
    DeclarationValidation validation{validationControls(), validationContext};
};

}  // namespace declaration
