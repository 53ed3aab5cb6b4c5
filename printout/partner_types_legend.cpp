// Page 5's legend of partner types: every row of list 978.
#include <string>

#include "platform/db/database.h"
#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"

namespace printout {

void partnerTypesLegend(PageCursor& c) {
    // Ordered by key, so that two runs print the same page.
    db::Recordset rs =
        c.job.query("SELECT substr(ARGUMENTO, 1, 2) AS codigo, substr(FUNCION, 1, 36) AS descrip"
                    " FROM PARAM WHERE NUMERO=? ORDER BY ARGUMENTO",
                    {"978"});
    // No row limit and no page break: each row goes 270 further down.
    for (; !rs.eof(); rs.moveNext()) {
        c.text(500, 0, rs["codigo"].text() + "  " + rs["descrip"].text());
        c.down(270);
    }
}

}  // namespace printout
