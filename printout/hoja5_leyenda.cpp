// Page 5's legend of partner types: every row of list 978.
#include <string>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja5_estado.h"

namespace printout {

void partnerTypesLegend(Page5State& s) {
    core::AppState& g = s.v.estado();
    // Ordered by key, so that two runs print the same page.
    g.gSQL = "SELECT substr(ARGUMENTO, 1, 2) AS codigo, substr(FUNCION, 1, 36) AS descrip"
             " FROM PARAM WHERE NUMERO=? ORDER BY ARGUMENTO";
    db::Recordset rs = g.gDB->query(g.gSQL, {"978"});
    // No row limit and no page break: each row goes 270 further down.
    for (; !rs.eof(); rs.moveNext()) {
        s.text(500, 0, rs["codigo"].text() + "  " + rs["descrip"].text());
        s.step(270);
    }
}

}  // namespace printout
