#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {

// A declaration row handed from the lists to the openers, in this order
// (not the sent list's grid order): 0 RUC, 1 name, 2 period, 3 form code,
// 4 CORREL, 5 order number, 6 control number (shorter rows carry the
// first ones).
using FilaDeclaracion = std::vector<std::string>;

// What the openers need of the forms that the declaration, assistant and
// print-out subsystems build. Each form implements its contract and
// registers a factory in AppState::formas, so that the openers never
// change when a form arrives.

// The declaration form Frm938.
class Frm938Contrato {
public:
    virtual ~Frm938Contrato() = default;
    virtual void setIAccion(int iAccion) = 0;   // 0 new, 1 modify
    virtual void setSRuc(const std::string& sRuc) = 0;
    virtual void setSRazon(const std::string& sRazon) = 0;
    // Loads and runs the declaration; returns once the form has unloaded.
    virtual void MostrarModal() = 0;
};

// The sent-declaration view Frm938E, opened from the sent list.
class Frm938EContrato {
public:
    virtual ~Frm938EContrato() = default;
    // Shows the sending of the list's current row (columns 0 RUC, 1 name,
    // 4 order number, 6 control number, 7 CORREL) and returns once closed.
    virtual void MostrarModal(const std::vector<std::string>& filaActual) = 0;
};

// The four box assistants FrmAnexo128, FrmAnexo150, FrmAnexo103, FrmAnexo105.
enum class Asistente { Anexo128, Anexo150, Anexo103, Anexo105 };

class AsistenteContrato {
public:
    virtual ~AsistenteContrato() = default;
    virtual void setSRuc(const std::string& sRuc) = 0;
    virtual void setIAccion(int iAccion) = 0;
    virtual void setSCasilla481(const std::string& s) = 0;
    virtual void setSCasilla483(const std::string& s) = 0;
    virtual void MostrarModal() = 0;
    // The total the assistant computed; read after it has closed.
    virtual double dTotal() const = 0;
};

// The two annex registers frmNoDomic and frmPerdidaEjercAnt. They read
// what they need from AppState's hand-over members (gRucReg, gModoReg...),
// write their row themselves and hand nothing back.
enum class Registro { NoDomic, PerdidaEjercAnt };

class RegistroContrato {
public:
    virtual ~RegistroContrato() = default;
    // Shows the register modally; returns once it has unloaded.
    virtual void MostrarModal() = 0;
};

// The report window frmVPrevia.
class FrmVPreviaContrato {
public:
    virtual ~FrmVPreviaContrato() = default;
    virtual void setIOpcion(int iOpcion) = 0;   // 1 preview, otherwise print
    virtual void setBAnexo(bool bAnexo) = 0;
    virtual void setSRuc(const std::string& s) = 0;
    virtual void setSRaSoc(const std::string& s) = 0;
    virtual void setSPeriodo(const std::string& s) = 0;
    virtual void setSFormulario(const std::string& s) = 0;
    virtual void setBGl_recti(bool b) = 0;
    virtual void setSCORREL(const std::string& s) = 0;
    virtual void setSControl(const std::string& s) = 0;
    virtual void setSCodReporte(const std::string& s) = 0;
    // Preview: shows the pages modally and returns when the window closes.
    virtual void MostrarModal() = 0;
    // Print: draws on the printer, writes and registers the spool file.
    virtual void pImprimir() = 0;
};

// The factories, one per form; an empty one means the form is not part
// of this build.
struct FabricasFormularios {
    std::function<std::unique_ptr<Frm938Contrato>()> Frm938;
    std::function<std::unique_ptr<Frm938EContrato>()> Frm938E;
    std::function<std::unique_ptr<AsistenteContrato>(Asistente)> asistente;
    std::function<std::unique_ptr<FrmVPreviaContrato>()> frmVPrevia;
    std::function<std::unique_ptr<RegistroContrato>(Registro)> registro;
};

}  // namespace core
