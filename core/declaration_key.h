#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/write_row.h"
#include "platform/db/database.h"

namespace core {

struct AppState;

// How a statement takes the RUC it is handed: most without leading and
// trailing blanks; some exactly as their caller holds it, so that a list
// row's RUC with the column's padding matches only rows stored so.
enum class RucText { Trimmed, AsHeld };

// The key of one declaration in every table that holds one: RUC, document
// type (6, the RUC's, unless one is bound), period and form; in the history
// tables also the sending's CORREL.
struct DeclarationKey {
    static constexpr int kDocumentType = 6;

    std::string ruc;
    std::string periodo;
    std::string formulario;
    std::optional<std::string> correl;
    // A document type handed in at run time (the receipt's argument), bound
    // rather than written in; none means the RUC's 6.
    std::optional<db::Value> documentType;

    static DeclarationKey of(std::string_view ruc, std::string periodo, std::string formulario,
                             RucText text = RucText::Trimmed);
    // The key of `ruc` in the program's period and form (gPeriodo, gFormulario).
    static DeclarationKey current(const AppState& state, std::string_view ruc,
                                  RucText text = RucText::Trimmed);

    // The same declaration as one sending of the history tables.
    DeclarationKey sending(std::string correl) const;
    // The sending when `sent`, else the key as it is.
    DeclarationKey sendingIf(bool sent, const std::string& correl) const;
    // The same key under the document type `type`, bound as a value.
    DeclarationKey withDocumentType(db::Value type) const;

    // " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?"
    // ("TIP_DOC_D=?" under a bound document type), then " AND CORREL=?" for
    // a sending; `alias` ("A.") qualifies each column.
    std::string where(std::string_view alias = {}) const;
    // The values bound to where()'s markers, in order.
    db::Params values() const;
    // The key as the columns of a row written under it.
    Columns columns() const;
};

}  // namespace core
