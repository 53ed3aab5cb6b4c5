#pragma once
// A full declaration typed into a fresh declaration form as a user fills
// it: the answers clicked, then every field and box the user can reach
// typed key by key through its own filters; what the form keeps closed
// stays as the form leaves it. Variant 0 and 1 give different answers and
// different values, so that two saves differ in their header and rows.
#include <string>

#include "apps/velmora-demo/user_reach.h"
#include "declaration/frm938.h"
#include "suite/ruc.h"

namespace frm938test {

inline void typeDeclaration(declaration::Frm938& f, int variant) {
    using velmora_demo::reach;
    using velmora_demo::typeKeys;
    const auto keyIn = [](forms::Control& c, const std::string& textValue) {
        if (reach(c)) typeKeys(c, textValue);
    };
    const auto ruc = [](const std::string& ten) {
        return ten + std::to_string(suite::RucCheckDigit(ten));
    };
    const int base = variant == 0 ? 1000 : 2000;
    const std::string v = std::to_string(variant);

    // The first tab's header, as the user's first click shows its frames.
    f.SSTab1.userSelectTab(0);
    // The answers of a first declaration of a domiciled company; both
    // variants give the same, so the same boxes are open in each.
    const std::pair<forms::ControlArray<forms::OptionButton>*, int> answers[] = {
        {&f.OptRectifica, 0},   {&f.OptAgraria, 0},      {&f.OptTipoCont, 0},
        {&f.OptConvEstab, 0},   {&f.OptDomiciliado, 1},  {&f.OptUbicAmazonia, 0},
        {&f.OptLeyAmazonia, 0},
    };
    for (const auto& [optionList, index] : answers)
        if (reach((*optionList)[index])) (*optionList)[index].userClick();
    const std::pair<forms::Control*, const char*> textList[] = {
        {&f.TxtTelefono, "044123"},       {&f.TxtBaseLegal, "BASE "},
        {&f.TxtNumOrdenF2847, "0077"},    {&f.TxtNumOrdenF2561, "0099"},
        {&f.TxtOfReg, "LIMA "},           {&f.TxtFicha, "0004"},
        {&f.TxtFolio, "001"},             {&f.TxtAsiento, "7"},
        {&f.TxtActFijAmazonia, "150"},    {&f.TxtNombreA, "QUISPE MAMANI "},
        {&f.TxtNombreN, "LUIS "},         {&f.txtApellidoRL, "O'BRIEN "},
        {&f.txtNombreRL, "ANA "},
    };
    for (const auto& [control, textValue] : textList) keyIn(*control, textValue + v);

    // Boxes with rules of their own: amounts, RUCs, codes.
    const std::pair<int, std::string> ownOnes[] = {
        {201, std::to_string(base * 10)}, {230, std::to_string(base * 10)},
        {203, ruc("201000000" + v)},      {204, ruc("201000001" + v)},
        {208, ruc("201000002" + v)},      {231, ruc("201000003" + v)},
        {232, ruc("201000004" + v)},      {226, "0041234" + v},
        {260, "003" + v},
    };
    for (int16_t n : f.aListaCasillas) {
        std::string textValue = std::to_string(base + n);
        for (const auto& [boxNumber, ownOne] : ownOnes)
            if (boxNumber == n) textValue = ownOne;
        keyIn(velmora_demo::boxInView(f, n), textValue);
    }

    for (int k = 0; k < 5; ++k) {
        keyIn(f.TxtAccion[10 + k], "SOCIO NUMERO " + std::to_string(k) + " DE LA EMPRESA " + v);
        keyIn(f.MaskEdBox(1 + k), "1" + std::to_string(k) + "05197" + v);
        keyIn(f.MaskEdBox(6 + k), "0" + std::to_string(k + 1) + "01199" + v);
    }

    forms::OptionButton& form =
        variant == 0 ? f.FormaDePagoVXD1.OptCheque : f.FormaDePagoVXD1.OptEfectivo;
    if (reach(form)) form.userClick();
    if (f.FormaDePagoVXD1.CboBanco.listCount() > 0 && reach(f.FormaDePagoVXD1.CboBanco))
        f.FormaDePagoVXD1.CboBanco.userChoose(0);
    keyIn(f.FormaDePagoVXD1.TxtNumCheque, "00012" + v);
}

}  // namespace frm938test
