/*
 * Builds DeclarationKey values and turns a key into SQL. where() writes the condition with
 * markers, values() gives the bound values in the same order, and columns() gives the key as
 * name/value pairs for a row. Each derived key copies the key and sets one optional part, so
 * where() and values() stay in step.
 */
#include "core/declaration_key.h"

#include <utility>

#include "core/app_state.h"
#include "platform/vb/strings.h"

namespace core {

DeclarationKey DeclarationKey::of(std::string_view ruc, std::string periodo,
                                  std::string formulario, RucText text) {
    // Only the RUC may be trimmed; period and form are taken as given. A new key has neither a
    // CORREL nor a bound document type.
    return {text == RucText::Trimmed ? vb::Trim(ruc) : std::string(ruc), std::move(periodo),
            std::move(formulario), std::nullopt, std::nullopt};
}

DeclarationKey DeclarationKey::current(const AppState& state, std::string_view ruc,
                                       RucText text) {
    return of(ruc, state.gPeriodo, state.gFormulario, text);
}

DeclarationKey DeclarationKey::sending(std::string c) const {
    DeclarationKey k = *this;
    k.correl = std::move(c);
    return k;
}

DeclarationKey DeclarationKey::sendingIf(bool sent, const std::string& c) const {
    return sent ? sending(c) : *this;
}

DeclarationKey DeclarationKey::withDocumentType(db::Value type) const {
    DeclarationKey k = *this;
    k.documentType = std::move(type);
    return k;
}

std::string DeclarationKey::where(std::string_view alias) const {
    const std::string a(alias);
    // A bound type becomes a marker, which matches the value that values() pushes right after the
    // RUC. Without one, 6 is written into the text.
    const std::string type = documentType ? "?" : std::to_string(kDocumentType);
    std::string sql = " WHERE " + a + "DOC_ID_D=? AND " + a + "TIP_DOC_D=" + type + " AND " + a +
                      "PERIODO=? AND " + a + "FORMULARIO=?";
    if (correl) sql += " AND " + a + "CORREL=?";
    return sql;
}

db::Params DeclarationKey::values() const {
    db::Params params{ruc};
    if (documentType) params.push_back(*documentType);
    params.emplace_back(periodo);
    params.emplace_back(formulario);
    if (correl) params.emplace_back(*correl);
    return params;
}

Columns DeclarationKey::columns() const {
    Columns c{{"doc_id_d", ruc},
               {"Tip_doc_d", documentType ? *documentType : db::Value(kDocumentType)},
               {"periodo", periodo},
               {"Formulario", formulario}};
    if (correl) c.emplace_back("CORREL", *correl);
    return c;
}

}  // namespace core
