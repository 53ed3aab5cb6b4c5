/*
 * Opens the declaration, assistant, register and print-preview forms through the form factories
 * reached from app(), fills each from a grid row or a request, and shows it modally; it also reads
 * one box value of a declaration from the database. Each opener checks its factory first, and an
 * empty one reports the form as unavailable and opens nothing. Row columns are read through
 * columna, so a short row raises run-time error 9. Printing a rectified declaration stores its
 * correlative in gCorrel, and ValorCasilla keys its query with gCorrel and gEnviada.
 */
#include "core/abrir_formularios.h"

#include <array>
#include <utility>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/formulario_no_disponible.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

// A column of the row; a shorter row is a caller's error, as reading past
// the end of the original's array was (subscript out of range).
const std::string& columna(const FilaDeclaracion& fila, std::size_t i) {
    // Any index at or past the row's size raises error 9; for example, index 6 on a 5-column row.
    if (i >= fila.size()) throw vb::RuntimeError(9);
    return fila[i];
}

// The names are compared exactly, in this order.
constexpr std::array<std::pair<const char*, Asistente>, 4> kAsistentes{{
    {"frmanexo131", Asistente::Anexo128},
    {"frmAnexo150", Asistente::Anexo150},
    {"frmAnexo103", Asistente::Anexo103},
    {"frmAnexo105", Asistente::Anexo105},
}};

}  // namespace

void AbrirDeclaracion(int iAccion, const FilaDeclaracion& fila) {
    auto& fabrica = app().formas.Frm938;
    if (!fabrica) return FormularioNoDisponible();
    auto frm = fabrica();
    frm->setIAccion(iAccion);
    // Only action 1 pre-fills RUC and company name from columns 0 and 1, so for any other action
    // an empty row is accepted.
    if (iAccion == 1) {
        frm->setSRuc(columna(fila, 0));
        frm->setSRazon(columna(fila, 1));
    }
    frm->MostrarModal();
}

std::optional<Asistente> AsistentePorNombre(const std::string& nombre) {
    // The scan is exact and case-sensitive and the first match wins, so "frmAnexo131" finds
    // nothing while "frmanexo131" gives Anexo128.
    for (const auto& [texto, asistente] : kAsistentes)
        if (nombre == texto) return asistente;
    return std::nullopt;
}

std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                     const std::string& nombre,
                                     const std::string& sCasilla481,
                                     const std::string& sCasilla483) {
    auto cual = AsistentePorNombre(nombre);
    // An unknown name returns nothing before the factory is checked, so no unavailability message
    // is shown for it.
    if (!cual) return std::nullopt;
    auto& fabrica = app().formas.asistente;
    if (!fabrica) {
        FormularioNoDisponible();
        return std::nullopt;
    }
    auto frm = fabrica(*cual);
    frm->setSRuc(sRuc);
    frm->setIAccion(iAccion);
    frm->setSCasilla481(sCasilla481);
    frm->setSCasilla483(sCasilla483);
    frm->MostrarModal();
    // The total is read only after the modal form has closed.
    return frm->dTotal();
}

void AbrirRegistro(Registro cual, const RegisterRequest& request) {
    auto& fabrica = app().formas.registro;
    if (!fabrica) return FormularioNoDisponible();
    AppState& s = app();
    // The register form is given its data only through these globals, so they are set before it is
    // created and shown.
    s.gRucReg = request.ruc;
    s.gModoReg = request.mode;
    s.gCampo1Reg = request.field1;
    s.gCampo2Reg = request.field2;
    s.gBeneficiarioReg = request.beneficiary;
    s.gPaisReg = request.country;
    s.gDireccionReg = request.address;
    s.gNoRetencionReg = request.noRetention;
    s.gRetencionReg = request.retention;
    s.gMtoRetenidoReg = request.amountWithheld;
    fabrica(cual)->MostrarModal();
}

void ImprimirDeclaracion(int iOpcion, bool bAnexo, bool bGl_recti, const FilaDeclaracion& fila) {
    auto& fabrica = app().formas.frmVPrevia;
    if (!fabrica) return FormularioNoDisponible();
    // Columns 0-3 are always read. Columns 4 and 6 are read only for a rectification, so a plain
    // declaration needs 4 columns and a rectified one needs 7. Column 5 is never read.
    PreviewRequest request{
        .iOpcion = iOpcion,
        .bAnexo = bAnexo,
        .sRuc = columna(fila, 0),
        .sRaSoc = columna(fila, 1),
        .sPeriodo = columna(fila, 2),
        .sFormulario = columna(fila, 3),
        .bGl_recti = bGl_recti,
        .sCORREL = bGl_recti ? columna(fila, 4) : std::string(),
        .sControl = bGl_recti ? columna(fila, 6) : std::string(),
        .sCodReporte = bAnexo ? "RPJ003" : "RPJ001",
    };
    // The correlative is stored before the form opens, so ValorCasilla calls made while it is open
    // key their query with it.
    if (bGl_recti) app().gCorrel = request.sCORREL;
    auto frm = fabrica();
    // Option 1 previews modally, and any other value prints at once.
    if (iOpcion == 1)
        frm->MostrarModal(request);
    else
        frm->pImprimir(request);
}

std::string ValorCasilla(const std::string& casilla, const std::string& ruc,
                         const std::string& periodo, const std::string& formulario) {
    AppState& s = app();
    // where() and values() come from the same key, so the placeholders and parameters line up, and
    // the box number is appended last to match " AND CASILLA=?".
    const DeclarationKey key =
        DeclarationKey::of(ruc, periodo, formulario, RucText::AsHeld).sendingIf(s.gEnviada, s.gCorrel);
    // The statement is kept in the shared gSQL. A sent declaration is read from HDET and any other
    // from DET.
    s.gSQL = std::string(s.gEnviada ? "SELECT i_valor FROM HDET" : "SELECT i_valor FROM DET") +
             key.where() + " AND CASILLA=?";
    db::Params params = key.values();
    params.emplace_back(casilla);
    db::Recordset rs = s.gDB->query(s.gSQL, params);
    // A box with no stored row reads as "0", not as an empty string.
    if (rs.eof()) return "0";
    return rs["i_valor"].text();
}

}  // namespace core
