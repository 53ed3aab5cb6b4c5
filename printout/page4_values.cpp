// The value texts of page 4 and the location description.
#include <string>

#include "core/fecha_aaaammdd.h"
#include "core/param_funcion.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "printout/amount_cell.h"
#include "printout/page4_rows.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout::page4 {

namespace {

// The stored answers are compared whole: " 1" is not "1".
std::string printedText(const std::string& value, Rule rule) {
    // Maps a stored answer to its printed text. For example, BlankYesNo gives " " for "", "SI" for
    // "1" and "NO" for "0" or "2", while Zone gives "ZONA 1" for "0" and "ZONA 2" for any other
    // non-empty text.
    switch (rule) {
        case Rule::YesNo: return value == "1" ? "SI" : "NO";
        case Rule::Domicile: return value == "1" ? "DOMICILIADO" : "NO DOMICILIADO";
        case Rule::BlankYesNo:
            if (value.empty()) return " ";
            return value == "1" ? "SI" : "NO";
        case Rule::Zone:
            if (value.empty()) return " ";
            return value == "0" ? "ZONA 1" : "ZONA 2";
        case Rule::Date: return core::FechaDesdeAAAAMMDD(value);
        // With the "0#" pattern a stored "7" prints as "07".
        case Rule::ZoneCode: return vb::Format(value, "0#");
        case Rule::Stored:
        // valueCell hands Amount rows to amountCell before calling this, so Amount never arrives
        // here. These rules print the stored text unchanged.
        case Rule::Amount:
        case Rule::None: break;
    }
    return value;
}

}  // namespace

// Returns a reference into the job itself, so it stays valid only while the job lives and that
// field or box is not reassigned.
const std::string& sourceText(const PrintJob& job, const Source& s) {
    return s.field ? job.*s.field : job.aCasilla(s.box);
}

std::string storedCell(PrintJob& job, int n) {
    return job.util().AlineaDerecha(job.aCasilla(n), 16);
}

std::string valueCell(PrintJob& job, const Row& r) {
    if (r.rule == Rule::Amount) return amountCell(job, r.source.box);
    return job.util().AlineaDerecha(printedText(sourceText(job, r.source), r.rule), 16);
}

std::string descriptionCell(PrintJob& job) {
    const std::string& code = job.aCasilla(812);
    std::string description;
    if (!vb::Trim(code).empty()) {
        // Each list is asked with the code as stored, blanks included.
        const std::string province = core::ParamFuncion031(code);
        const std::string department = core::ParamFuncion030(code);
        const std::string district = core::ParamFuncion001(code);
        // The province is cut to 25 characters before it is trimmed. The printed order is
        // department, province, district, which is not the order the lists are asked in.
        description = vb::Trim(department) + " - " + vb::Trim(vb::Left(province, 25)) + " - " +
                      vb::Trim(district);
    }
    // Cut to 40 first, so a longer description loses its end instead of widening the cell.
    return job.util().AlineaDerecha(vb::Left(description, 40), 40);
}

}  // namespace printout::page4
