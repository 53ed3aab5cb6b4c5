#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/declaration_row.h"

namespace core {

// What the openers need of the forms that the declaration, assistant and
// print-out subsystems build. Each form implements its contract and
// registers a factory in AppState::formFactories, so that the openers never
// change when a form arrives.

// What the declaration form opens on: the members of Frm938 of the same
// names. A new declaration (iAccion 0) names no taxpayer.
struct DeclarationRequest {
    int iAccion = 0;   // 0 new, 1 modify
    std::string sRuc{};
    std::string sRazon{};
};

// The declaration form Frm938.
class Frm938Contract {
public:
    virtual ~Frm938Contract() = default;
    // Takes the request, loads and runs the declaration; returns once the
    // form has unloaded.
    virtual void openModal(const DeclarationRequest& request) = 0;
};

// The sent-declaration view Frm938E, opened from the sent list.
class Frm938EContract {
public:
    virtual ~Frm938EContract() = default;
    // Shows the sending of the list's current row (its RUC, name, order
    // number, control number and CORREL) and returns once closed.
    virtual void openModal(const DeclarationRow& sending) = 0;
};

// The four box assistants FrmAnexo128, FrmAnexo150, FrmAnexo103, FrmAnexo105.
enum class Assistant { Annex128, Annex150, Annex103, Annex105 };

// What an assistant opens on: the members of the assistant of the same names.
struct AssistantRequest {
    std::string sRuc{};
    int iAccion = 0;
    std::string sCasilla481{};
    std::string sCasilla483{};
};

class AssistantContract {
public:
    virtual ~AssistantContract() = default;
    // Takes the request and shows the assistant; returns once it has closed.
    virtual void openModal(const AssistantRequest& request) = 0;
    // The total the assistant computed; read after it has closed.
    virtual double dTotal() const = 0;
};

// The two annex registers frmNoDomic and frmPerdidaEjercAnt. They read
// what they need from AppState's hand-over members (gRucReg, gModoReg...),
// write their row themselves and hand nothing back.
enum class Register { NoDomic, PerdidaEjercAnt };

// What a register opens on, written to the hand-over members all at once
// by core::OpenRegister: the declaration's RUC, the mode ("0" add, "1"
// modify) and, to modify, the selected grid row (document type and number,
// or year and amount, then the non-domiciled row's other columns, the
// country as its code). A field left out is handed over empty.
struct RegisterRequest {
    std::string ruc{};             // gRucReg
    std::string mode{};            // gModoReg
    std::string field1{};          // gCampo1Reg
    std::string field2{};          // gCampo2Reg
    std::string beneficiary{};     // gBeneficiarioReg
    std::string country{};         // gPaisReg
    std::string address{};         // gDireccionReg
    std::string noRetention{};     // gNoRetencionReg
    std::string retention{};       // gRetencionReg
    std::string amountWithheld{};  // gMtoRetenidoReg
};

class RegisterContract {
public:
    virtual ~RegisterContract() = default;
    // Shows the register modally; returns once it has unloaded.
    virtual void openModal() = 0;
};

// What the report window works on, handed over in one value: the members
// of frmVPrevia of the same names.
struct PreviewRequest {
    int iOpcion = 1;  // 1 preview, otherwise print
    bool bAnexo = false;
    std::string sRuc{};
    std::string sRaSoc{};
    std::string sPeriodo{};
    std::string sFormulario{};
    bool bGl_recti = false;  // a sent declaration: sCORREL and sControl are its own
    std::string sCORREL{};
    std::string sControl{};
    std::string sCodReporte{};
};

// The report window frmVPrevia.
class FrmVPreviaContract {
public:
    virtual ~FrmVPreviaContract() = default;
    // Preview: takes the request, shows the pages modally and returns when
    // the window closes.
    virtual void openModal(const PreviewRequest& request) = 0;
    // Print: takes the request, draws on the printer, writes and registers
    // the spool file.
    virtual void pImprimir(const PreviewRequest& request) = 0;
};

// The factories, one per form; an empty one means the form is not part
// of this build.
struct FormFactories {
    std::function<std::unique_ptr<Frm938Contract>()> Frm938;
    std::function<std::unique_ptr<Frm938EContract>()> Frm938E;
    std::function<std::unique_ptr<AssistantContract>(Assistant)> assistant;
    std::function<std::unique_ptr<FrmVPreviaContract>()> frmVPrevia;
    std::function<std::unique_ptr<RegisterContract>(Register)> registration;
};

}  // namespace core
