#pragma once
// The blocks of page 5, in the order pHoja5 runs them, each going on from
// where the one before left the cursor.

namespace printout {

class PageCursor;

void partnersIdentification(PageCursor& c);   // title, first partners' table
void partnersResidence(PageCursor& c);        // second partners' table, legend title
void partnerTypesLegend(PageCursor& c);       // list 978, one row each
void priorYearLosses(PageCursor& c);          // F938PTCEA
void nonDomiciledExpenses(PageCursor& c);     // F938NODOMIC, pages 5 to 9

}  // namespace printout
