#pragma once
#include <optional>
#include <string>

#include "core/form_contracts.h"

namespace core {

// Opens the declaration form modally: iAccion 0 new, 1 modify the
// declaration of row (its RUC and name, read only for 1). A new form
// instance per call, dropped when it closes.
void AbrirDeclaracion(int iAccion, const DeclarationRow& row);

// Opens the assistant named (exactly, case-sensitively) "frmanexo131",
// "frmAnexo150", "frmAnexo103" or "frmAnexo105" and returns its dTotal
// whichever button closed it; no value (and nothing shown) for any other name.
std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                     const std::string& assistantName,
                                     const std::string& sCasilla481,
                                     const std::string& sCasilla483);

// The assistant a name opens, none for a name that is not one of the four.
std::optional<Assistant> AssistantByName(const std::string& assistantName);

// Opens an annex register modally, a new instance each time, dropped once
// it closes; the request becomes AppState's hand-over members first.
void OpenRegister(Register which, const RegisterRequest& request);

// Previews (iOpcion 1) or prints (any other) the declaration of row: RUC,
// name, period and form code, and for a sent one (bGl_recti) its CORREL
// and control number; the report code is "RPJ003" with annexes,
// "RPJ001" without. A sent declaration's CORREL also becomes gCorrel.
void ImprimirDeclaracion(int iOpcion, bool bAnexo, bool bGl_recti, const DeclarationRow& row);

// The stored value of one box of the declaration (of the sending gCorrel
// while gEnviada is set); "0" when the box has no row.
std::string ValorCasilla(const std::string& boxNumber, const std::string& ruc,
                         const std::string& periodo, const std::string& formulario);

}  // namespace core
