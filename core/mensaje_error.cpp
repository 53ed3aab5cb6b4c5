/*
 * Looks up the text of a numbered message in table ERROR through the shared database connection,
 * reading only the first matching row's DescError.
 */
#include "core/mensaje_error.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/db/database.h"
#include "platform/vb/format.h"

namespace core {

std::string MensajeError(int16_t code) {
    // The four-digit code is bound as a parameter.
    db::Recordset rs = app().gDB->query("SELECT * FROM ERROR WHERE CodError = ?",
                                        {vb::Format(static_cast<double>(code), "0000")});
    // An unknown code gives "" rather than an error.
    if (rs.eof()) return "";
    return FieldText(rs["DescError"]);
}

}  // namespace core
