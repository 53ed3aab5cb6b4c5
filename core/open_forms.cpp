/*
 * Opens the module's modal forms through the factories held in AppState: the declaration form, the
 * annex assistants, the annex registers and the print preview. It also reads one stored box value.
 * Each opener checks its factory first; when the factory is empty it calls FormNotAvailable and
 * nothing opens. The register and preview openers hand part of their request over through AppState
 * members before the form is created. ValorCasilla picks HDET or DET by gEnviada and leaves the
 * query it built in gSQL.
 */
#include "core/open_forms.h"

#include <array>
#include <utility>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/form_not_available.h"
#include "platform/db/database.h"

namespace core {

namespace {

// The names are compared exactly, in this order.
constexpr std::array<std::pair<const char*, Assistant>, 4> kAssistants{{
    {"frmanexo131", Assistant::Annex128},
    {"frmAnexo150", Assistant::Annex150},
    {"frmAnexo103", Assistant::Annex103},
    {"frmAnexo105", Assistant::Annex105},
}};

}  // namespace

void AbrirDeclaracion(int iAccion, const DeclarationRow& row) {
    auto& factory = app().formFactories.Frm938;
    // FormNotAvailable returns void, so its call can be returned directly.
    if (!factory) return FormNotAvailable();
    DeclarationRequest request{.iAccion = iAccion};
    // Any action other than 1 sends only the action, with RUC and name left empty.
    if (iAccion == 1) {
        request.sRuc = row.ruc;
        request.sRazon = row.name;
    }
    factory()->openModal(request);
}

std::optional<Assistant> AssistantByName(const std::string& assistantName) {
    // Comparison is exact and case-sensitive, so "frmAnexo131" written in another case matches
    // nothing.
    for (const auto& [name, assistant] : kAssistants)
        if (assistantName == name) return assistant;
    return std::nullopt;
}

std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                     const std::string& assistantName,
                                     const std::string& sCasilla481,
                                     const std::string& sCasilla483) {
    auto which = AssistantByName(assistantName);
    // An unknown name returns before the factory is checked, so no FormNotAvailable message is
    // shown for it.
    if (!which) return std::nullopt;
    auto& factory = app().formFactories.assistant;
    if (!factory) {
        FormNotAvailable();
        return std::nullopt;
    }
    auto frm = factory(*which);
    frm->openModal({.sRuc = sRuc, .iAccion = iAccion, .sCasilla481 = sCasilla481,
                    .sCasilla483 = sCasilla483});
    // The total is read once openModal returns, from the instance frm still holds until this
    // function ends.
    return frm->dTotal();
}

void OpenRegister(Register which, const RegisterRequest& request) {
    auto& factory = app().formFactories.registration;
    if (!factory) return FormNotAvailable();
    AppState& s = app();
    // The hand-over members are written only when the factory exists, and always before the
    // register form is created.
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
    factory(which)->openModal();
}

void ImprimirDeclaracion(int iOpcion, bool bAnexo, bool bGl_recti, const DeclarationRow& row) {
    auto& factory = app().formFactories.frmVPrevia;
    if (!factory) return FormNotAvailable();
    PreviewRequest request{
        .iOpcion = iOpcion,
        .bAnexo = bAnexo,
        .sRuc = row.ruc,
        .sRaSoc = row.name,
        .sPeriodo = row.periodo,
        .sFormulario = row.formulario,
        .bGl_recti = bGl_recti,
        .sCORREL = bGl_recti ? row.correl : std::string(),
        .sControl = bGl_recti ? row.control : std::string(),
        .sCodReporte = bAnexo ? "RPJ003" : "RPJ001",
    };
    // Set before the preview form is created, so ValorCasilla, which keys a sent declaration by
    // gCorrel, reads this declaration's boxes while gEnviada is set.
    if (bGl_recti) app().gCorrel = request.sCORREL;
    auto frm = factory();
    // The same request serves both paths: 1 shows the preview modally, and any other value prints
    // directly.
    if (iOpcion == 1)
        frm->openModal(request);
    else
        frm->pImprimir(request);
}

std::string ValorCasilla(const std::string& boxNumber, const std::string& ruc,
                         const std::string& periodo, const std::string& formulario) {
    AppState& s = app();
    // The key is given gEnviada and gCorrel, matching the choice of HDET over DET below.
    const DeclarationKey key =
        DeclarationKey::of(ruc, periodo, formulario, RucText::AsHeld).sendingIf(s.gEnviada, s.gCorrel);
    s.gSQL = std::string(s.gEnviada ? "SELECT i_valor FROM HDET" : "SELECT i_valor FROM DET") +
             key.where() + " AND CASILLA=?";
    db::Params params = key.values();
    // The box number is bound after the key's values, in the order of the placeholders:
    // key.where() first, then CASILLA=?.
    params.emplace_back(boxNumber);
    db::Recordset rs = s.gDB->query(s.gSQL, params);
    // With no row the box reads "0", so callers can treat it as a number.
    if (rs.eof()) return "0";
    return rs["i_valor"].text();
}

}  // namespace core
