/*
 * Turns relative steps into absolute commands sent to the page output: texts are offset from
 * xLinea, frames from xCuadro, and each is tagged with iPagina.
 */
#include "printout/page_cursor.h"

#include <utility>

#include "printout/print_job.h"

namespace printout {

void PageCursor::text(int x, int dy, std::string s, bool bold, int16_t size) {
    // Size 0 means the job's current iTamaLetra.
    const int16_t iTama = size == kBody ? job.iTamaLetra : size;
    out_.pImpritext(cmd::pPos(x, xLinea + dy, std::move(s), bold, iTama, iPagina));
}

void PageCursor::frame(int x1, int dy1, int x2, int dy2) {
    out_.pImpritext(cmd::pCuadro(x1, xCuadro + dy1, x2, xCuadro + dy2, iPagina));
}

void PageCursor::newPage() { out_.pImpritext(cmd::pNuevaHoja()); }

}  // namespace printout
