#pragma once
#include <functional>
#include <utility>

#include "declaration/validation_controls.h"

namespace declaration {

// The one list of the controls the validation reads, taken by their form
// names from the declaration form or from anything laid out like it. The
// owner hands over the form, the boxes, the computations and the payment
// reading, which it may keep under other names.
template <class Owner>
ValidationControls validationControlsOf(Owner& c, forms::Form& form, TxtValor& boxes,
                                        BoxComputations& calc,
                                        std::function<PaymentReading()> payment) {
    return ValidationControls{
        .form = form,
        .TxtValor = boxes,
        .calculations = calc,
        .CmbRuc = c.CmbRuc,
        .TxtNumRuc = c.TxtNumRuc,
        .TxtTelefono = c.TxtTelefono,
        .TxtBaseLegal = c.TxtBaseLegal,
        .TxtNumOrdenF2847 = c.TxtNumOrdenF2847,
        .TxtNumOrdenF2561 = c.TxtNumOrdenF2561,
        .TxtUbigeo = c.TxtUbigeo,
        .TxtOfReg = c.TxtOfReg,
        .TxtFicha = c.TxtFicha,
        .TxtFolio = c.TxtFolio,
        .TxtAsiento = c.TxtAsiento,
        .TxtActFijAmazonia = c.TxtActFijAmazonia,
        .OptAgraria = c.OptAgraria,
        .OptRectifica = c.OptRectifica,
        .OptTipoCont = c.OptTipoCont,
        .OptConvEstab = c.OptConvEstab,
        .OptDomiciliado = c.OptDomiciliado,
        .OptLeyAmazonia = c.OptLeyAmazonia,
        .OptUbicAmazonia = c.OptUbicAmazonia,
        .OptDomFiscal = c.OptDomFiscal,
        .OptZona = c.OptZona,
        .MkePeriodo = c.MkePeriodo,
        .MaskEdBox = {c.MaskEdBox1, c.MaskEdBox2, c.MaskEdBox3, c.MaskEdBox4, c.MaskEdBox5,
                      c.MaskEdBox6, c.MaskEdBox7, c.MaskEdBox8, c.MaskEdBox9, c.MaskEdBox10},
        .cboTipoSocio = {c.cboTipoSocio240, c.cboTipoSocio241, c.cboTipoSocio242,
                         c.cboTipoSocio243, c.cboTipoSocio244},
        .CmbTipDoc = {c.CmbTipDoc245, c.CmbTipDoc246, c.CmbTipDoc247, c.CmbTipDoc248,
                      c.CmbTipDoc249},
        .cboPais = {c.cboPais260, c.cboPais261, c.cboPais262, c.cboPais263, c.cboPais264},
        .TxtAccion = c.TxtAccion,
        .cboTipDocRepLegal = c.cboTipDocRepLegal,
        .HScrollSocios = c.HScrollSocios,
        .SSTab1 = c.SSTab1,
        .SSTab2 = c.SSTab2,
        .SSTab4 = c.SSTab4,
        // The form names this array frame1.
        .Frame1 = c.frame1,
        .Frame19 = c.Frame19,
        .Frame21 = c.Frame21,
        .dtaPerdidaTributaria = c.dtaPerdidaTributaria,
        .grdPerdidaTributaria = c.grdPerdidaTributaria,
        .CmdCancelar = c.CmdCancelar,
        .CmdZona1 = c.CmdZona1,
        .iAccion = c.iAccion,
        .sDeclNueva = c.sDeclNueva,
        .FormaDePagoVXD1 = std::move(payment),
    };
}

}  // namespace declaration
