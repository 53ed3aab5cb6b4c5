// The declaration query of every page run.
#include <string>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "printout/frm_v_previa.h"

namespace printout {

namespace {

// Boxes kept again in fields of their own, for the pages that print them.
struct Copia {
    int casilla;
    std::string frmVPrevia::*campo;
};
const Copia kCopias[] = {
    {28, &frmVPrevia::sTelefono},     {5, &frmVPrevia::sNOrdenR},
    {802, &frmVPrevia::sCasilla802},  {803, &frmVPrevia::sCasilla803},
    {804, &frmVPrevia::sCasilla804},  {807, &frmVPrevia::sCasilla807},
    {809, &frmVPrevia::sCasilla809},  {810, &frmVPrevia::sCasilla810},
    {811, &frmVPrevia::sCasilla811},  {815, &frmVPrevia::sCasilla815},
    {816, &frmVPrevia::sCasilla816},  {860, &frmVPrevia::sCasilla860},
};

// A partner's name is stored as two boxes of 15 characters.
struct Socio {
    int primera;
    int segunda;
    int nombre;   // element of sNombreSocio
};
const Socio kSocios[] = {
    {518, 519, 1}, {516, 517, 2}, {514, 515, 3}, {512, 513, 4}, {510, 511, 5},
};

// The box number of a row: its leading number, rounded as the language
// rounds; 0 for a number no box has (a row without digits, a huge one).
int numeroCasilla(const std::string& casilla) {
    const double v = vb::Val(casilla);
    if (!(v > -1 && v < 1000)) return 0;
    return vb::CInt(v);
}

}  // namespace

void frmVPrevia::pConsulta() {
    core::AppState& g = state_;
    for (std::string& nombre : sNombreSocio_) nombre = " ";

    const auto key = core::DeclarationKey::of(sRuc, sPeriodo, sFormulario, core::RucText::AsHeld)
                         .sendingIf(bGl_recti, sCORREL);
    db::Params clave = key.values();
    const std::string condicion = key.where();
    if (bGl_recti) {
        g.gSQL = "SELECT * FROM HCAB" + condicion;
        const db::Recordset rs = g.gDB->query(g.gSQL, clave);
        if (!rs.eof()) sNOrden = rs["norden"].text();
    }

    g.gSQL = std::string(bGl_recti ? "SELECT * FROM HDET" : "SELECT * FROM DET") + condicion +
             " ORDER BY Casilla";
    {
        db::Recordset rs = g.gDB->query(g.gSQL, clave);
        for (; !rs.eof(); rs.moveNext()) {
            // Rows numbered outside 1 to 899 have no box to fill.
            const int n = numeroCasilla(rs["Casilla"].text());
            if (n < 1 || n > 899) continue;
            const std::string valor = rs["i_valor"].text();
            aCasilla(n) = valor;
            for (const Copia& c : kCopias)
                if (c.casilla == n) this->*c.campo = valor;
            // The rows come in box order: the first half before the second.
            for (const Socio& s : kSocios) {
                if (s.primera == n) sNombreSocio(s.nombre) = valor;
                if (s.segunda == n) sNombreSocio(s.nombre) += valor;
            }
        }
    }

    sAnexo = "";
    clave.emplace_back(sPeriodo);
    g.gSQL = std::string(bGl_recti ? "SELECT * FROM HACTA" : "SELECT * FROM ACTA") + condicion +
             " AND substr(PER_PAG, 1, 4)=?" +
             (bGl_recti ? " ORDER BY CORREL, PER_PAG, TIPO_ASIST" : " ORDER BY PER_PAG, TIPO_ASIST");
    const db::Recordset rs = g.gDB->query(g.gSQL, clave);
    if (!rs.eof() && rs["tipo_asist"].text() == "4") sAnexo = "128";
}

}  // namespace printout
