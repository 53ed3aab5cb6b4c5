// The preview's layout, scrolling and toolbar.
#include <string>

#include "printout/frm_v_previa.h"
#include "platform/vb/convert.h"

namespace printout {

void frmVPrevia::Form_Resize() {
    const int W = width();
    const int H = height();
    // The height taken by the toolbar and the horizontal bar, plus a 400-twip margin; the
    // scrollbar and background heights are H minus this.
    const int bars = tlbPrevia.height() + hsbPrevia.height() + 400;
    // A toolbar docked at the bottom follows the window's edge.
    tlbPrevia.move(0, H - tlbPrevia.height(), W);
    vsbPic.setLeft(W - (vsbPic.width() + 100));
    vsbPic.setHeight(H - bars);
    picFondo.setWidth(W - (vsbPic.width() + 200));
    picFondo.setHeight(H - bars);
    hsbPrevia.setWidth(W - (vsbPic.width() + 100));
    hsbPrevia.setTop(H - bars);
    // Runs last so the scroll limits use the new sizes.
    pCuadre();
}

void frmVPrevia::Form_Paint() {
    // Button 1 takes half the toolbar's width less two button heights.
    tlbPrevia.setButtonWidth(1, tlbPrevia.width() / 2 - 2 * tlbPrevia.buttonHeight());
    txtPag.setLeft(tlbPrevia.buttonLeft(5) + 1000);
}

void frmVPrevia::pCuadre() {
    // picPrevia counts from 0 while iHojaActual counts from 1.
    forms::PictureBox& P = picPrevia[iHojaActual - 1];
    // The page can be scrolled 1000 twips past its bottom edge.
    vsbPic.setMax(P.height() - (vsbPic.height() - 1000));
    // A background wider than 11000 twips allows no horizontal scroll; otherwise the bar allows
    // 2000 twips.
    hsbPrevia.setMax(picFondo.width() > 11000 ? 0 : 2000);
    // Centres the page: a 12000-wide background and an 11000-wide page give D = 500, and a
    // narrower background gives D ≤ 0, so the page sits at 0.
    const double D = (picFondo.width() - P.width()) / 2.0;
    P.setLeft(D > 0 ? vb::CLng(D) : 0);
}

// The page moves up by the bar's value, so a value of 500 puts its top at -500.
void frmVPrevia::vsbPic_Change() { picPrevia[iHojaActual - 1].setTop(-vsbPic.value()); }

void frmVPrevia::hsbPrevia_Change() { picPrevia[iHojaActual - 1].setLeft(-hsbPrevia.value()); }

void frmVPrevia::tlbPrevia_ButtonClick(int index) {
    switch (index) {
        case 2:
            // At the first page nothing moves, but the counter text is rewritten either way.
            if (iHojaActual > 1) {
                --iHojaActual;
                pMostrar(iHojaActual);
                pCuadre();
            }
            txtPag.setText(std::to_string(iHojaActual) + "/" + std::to_string(iTotalHojas));
            break;
        case 3:
            if (iHojaActual < iTotalHojas) {
                ++iHojaActual;
                pMostrar(iHojaActual);
                pCuadre();
            }
            txtPag.setText(std::to_string(iHojaActual) + "/" + std::to_string(iTotalHojas));
            break;
        // Button 4 prints and button 5 closes; any other index, 1 included, does nothing.
        case 4: pImprimir(); break;
        case 5: unload(); break;
        default: break;
    }
}

}  // namespace printout
