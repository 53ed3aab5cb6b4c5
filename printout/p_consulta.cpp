// The declaration query of every page run.
#include <string>

#include "core/declaration_key.h"
#include "declaration/box_catalogue.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "printout/print_job.h"

namespace printout {

namespace {

// Boxes kept again in fields of their own, for the pages that print them.
struct Copy {
    int box;
    std::string PrintJob::*field;
};
const Copy kCopies[] = {
    {28, &PrintJob::sTelefono},     {5, &PrintJob::sNOrdenR},
    {802, &PrintJob::sCasilla802},  {803, &PrintJob::sCasilla803},
    {804, &PrintJob::sCasilla804},  {807, &PrintJob::sCasilla807},
    {809, &PrintJob::sCasilla809},  {810, &PrintJob::sCasilla810},
    {811, &PrintJob::sCasilla811},  {815, &PrintJob::sCasilla815},
    {816, &PrintJob::sCasilla816},  {860, &PrintJob::sCasilla860},
};

// The box number of a row: its leading number, rounded as the language
// rounds; 0 for a number no box has (a row without digits, a huge one).
int boxNumber(const std::string& text) {
    const double v = vb::Val(text);
    if (!(v > -1 && v < 1000)) return 0;
    return vb::CInt(v);
}

}  // namespace

void PrintJob::pConsulta() {
    for (std::string& name : sNombreSocio_) name = " ";

    const auto key = core::DeclarationKey::of(sRuc, sPeriodo, sFormulario, core::RucText::AsHeld)
                         .sendingIf(bGl_recti, sCORREL);
    db::Params params = key.values();
    const std::string condition = key.where();
    if (bGl_recti) {
        const db::Recordset rs = query("SELECT * FROM HCAB" + condition, params);
        if (!rs.eof()) sNOrden = rs["norden"].text();
    }

    {
        db::Recordset rs = query(std::string(bGl_recti ? "SELECT * FROM HDET" : "SELECT * FROM DET") +
                                     condition + " ORDER BY Casilla",
                                 params);
        for (; !rs.eof(); rs.moveNext()) {
            // Rows numbered outside 1 to 899 have no box to fill.
            const int n = boxNumber(rs["Casilla"].text());
            if (n < 1 || n > 899) continue;
            const std::string value = rs["i_valor"].text();
            aCasilla(n) = value;
            for (const Copy& c : kCopies)
                if (c.box == n) this->*c.field = value;
            // A partner's name is stored as two boxes of 15 characters. The
            // rows come in box order: the first half before the second.
            if (const declaration::BoxRow* box = declaration::storedBox(n)) {
                if (box->column == declaration::PartnerColumn::NameFirstHalf)
                    sNombreSocio(box->partner) = value;
                if (box->column == declaration::PartnerColumn::NameSecondHalf)
                    sNombreSocio(box->partner) += value;
            }
        }
    }

    sAnexo = "";
    params.emplace_back(sPeriodo);
    const db::Recordset rs = query(
        std::string(bGl_recti ? "SELECT * FROM HACTA" : "SELECT * FROM ACTA") + condition +
            " AND substr(PER_PAG, 1, 4)=?" +
            (bGl_recti ? " ORDER BY CORREL, PER_PAG, TIPO_ASIST" : " ORDER BY PER_PAG, TIPO_ASIST"),
        params);
    if (!rs.eof() && rs["tipo_asist"].text() == "4") sAnexo = "128";
}

}  // namespace printout
