// The four drawing primitives of the print-out.
#include "core/app_state.h"
#include "platform/draw/surface.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "printout/frm_v_previa.h"
#include "printout/pos16.h"

namespace printout {

namespace {

// The only face of the print-out, spelled as the pages set it.
const std::string kFont = "Courier new";

}  // namespace

draw::Surface& frmVPrevia::surface(int16_t iHoja) {
    if (sDestino == "Picprevia") return picPrevia[iHoja].surface();
    return printer();
}

draw::Surface& frmVPrevia::printer() {
    draw::Surface& s = platform().printer();
    printerUsed_ = true;
    return s;
}

void frmVPrevia::pPos(int16_t X, int16_t Y, const std::string& stexto, bool bColo, int16_t iTama,
                      int16_t iHoja) {
    // Every step that fails (a missing page, no printer, a font) is skipped
    // and the next one runs; a text draw never ends the run. A page or
    // printer that cannot be had would fail every step alike.
    draw::Surface* s = nullptr;
    try {
        s = &surface(iHoja);
    } catch (const vb::RuntimeError&) {
        return;
    }
    auto step = [s](auto&& action) {
        try {
            action(*s);
        } catch (const vb::RuntimeError&) {
        }
    };
    if (sDestino == "Picprevia") {
        step([&](draw::Surface& s) { s.setFontSize(iTama); });
        step([&](draw::Surface& s) { s.setFontName(kFont); });
        step([&](draw::Surface& s) { s.setFontBold(bColo); });
        step([&](draw::Surface& s) { s.setFontSize(iTama); });
    } else {
        step([&](draw::Surface& s) { s.setFontName(kFont); });
        step([&](draw::Surface& s) { s.setFontBold(bColo); });
        step([&](draw::Surface& s) { s.setFontSize(iTama); });
    }
    step([&](draw::Surface& s) { s.setCurrentX(X); });
    step([&](draw::Surface& s) { s.setCurrentY(Y); });
    step([&](draw::Surface& s) { s.print(stexto); });
}

void frmVPrevia::pPosVerti(int16_t X, int16_t Y, const std::string& stexto, bool bColo,
                           int16_t iTama, int16_t iHoja) {
    draw::Surface& s = surface(iHoja);
    if (sDestino == "Picprevia") {
        s.setFontSize(iTama);
        s.setFontName(kFont);
        s.setFontBold(bColo);
        s.setFontSize(iTama);
    } else {
        // The printer keeps the face the previous primitive set.
        s.setFontBold(bColo);
        s.setFontSize(iTama);
    }
    const std::size_t n = vb::Len(stexto);
    for (std::size_t i = 1; i <= n; ++i) {
        s.setCurrentX(X);
        s.setCurrentY(Pos16(Y) + Pos16(Pos16(static_cast<long long>(i) - 1) * 190LL));
        s.print(vb::CharAt(stexto, i));
    }
}

void frmVPrevia::pCuadro(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t iHoja) {
    draw::Surface& s = surface(iHoja);
    s.setFontName(kFont);
    s.setDrawWidth(1);
    s.line(x1, y1, x1, y2);
    s.line(x2, y1, x2, y2);
    s.line(x1, y1, x2, y1);
    s.line(x1, y2, x2, y2);
}

void frmVPrevia::pNuevaHoja() {
    if (sDestino == "IMPRIMIR") printer().newPage();
}

}  // namespace printout
