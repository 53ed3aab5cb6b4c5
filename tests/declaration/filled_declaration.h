#pragma once
// A full declaration typed into a declaration form: every box of the box
// list, the general data, the partners, the payment. Variant 0 and 1 give
// different values in every field (and a different header), the same
// fields each time, so that two saves never share a box row.
#include <string>

#include "declaration/frm938.h"
#include "suite/ruc.h"

namespace frm938test {

inline std::string rucOfBox(const std::string& ten) {
    return ten + std::to_string(suite::RucCheckDigit(ten));
}

inline void fillDeclaration(declaration::Frm938& f, int variant) {
    const int base = variant == 0 ? 1000 : 2000;
    const std::string v = std::to_string(variant);
    for (int16_t n : f.aListaCasillas) f.TxtValor.setText(n, std::to_string(base + n));
    // Fields with rules of their own.
    f.TxtValor.setText(201, std::to_string(base * 10));
    f.TxtValor.setText(230, std::to_string(base * 10));
    f.TxtValor.setText(203, rucOfBox("201000000" + v));
    f.TxtValor.setText(204, rucOfBox("201000001" + v));
    f.TxtValor.setText(208, rucOfBox("201000002" + v));
    f.TxtValor.setText(231, rucOfBox("201000003" + v));
    f.TxtValor.setText(232, rucOfBox("201000004" + v));
    f.TxtValor.setText(226, "0041234" + v);
    f.TxtValor.setText(260, "003" + v);
    f.SSTab2.setTabVisible(2, true);
    const int yesIndex = variant == 0 ? 1 : 0;
    for (auto* a : {&f.OptRectifica, &f.OptAgraria, &f.OptTipoCont, &f.OptConvEstab,
                    &f.OptDomiciliado, &f.OptUbicAmazonia, &f.OptLeyAmazonia, &f.OptDomFiscal,
                    &f.OptZona})
        (*a)[yesIndex].setValue(true);
    f.TxtTelefono.setText("044123" + v);
    f.TxtBaseLegal.setText("BASE " + v);
    f.TxtNumOrdenF2847.setText("0077" + v);
    f.TxtNumOrdenF2561.setText("0099" + v);
    f.TxtUbigeo.setText("15010" + v);
    f.TxtOfReg.setText("LIMA " + v);
    f.TxtFicha.setText("0004" + v);
    f.TxtFolio.setText("001" + v);
    f.TxtAsiento.setText("7" + v);
    f.TxtActFijAmazonia.setText("150" + v);
    f.TxtNombreA.setText("QUISPE MAMANI " + v);
    f.TxtNombreN.setText("LUIS " + v);
    f.txtApellidoRL.setText("O'BRIEN " + v);
    f.txtNombreRL.setText("ANA " + v);
    for (int k = 0; k < 5; ++k) {
        f.TxtAccion[10 + k].setText("SOCIO NUMERO " + std::to_string(k) + " DE LA EMPRESA " + v);
        f.MaskEdBox(1 + k).setText("1" + std::to_string(k) + "/05/197" + v);
        f.MaskEdBox(6 + k).setText("0" + std::to_string(k + 1) + "/01/199" + v);
    }
    f.FormaDePagoVXD1.setFormapago(variant == 0 ? "C" : "E");
    f.FormaDePagoVXD1.setBanco("0" + v);
    f.FormaDePagoVXD1.setNumcheque("00012" + v);
}

}  // namespace frm938test
