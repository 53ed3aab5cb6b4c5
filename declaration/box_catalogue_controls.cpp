// The general boxes of the catalogue: the controls outside the box array
// that the declaration stores, one row per box or run of boxes.
#include "declaration/box_catalogue_controls.h"

#include "core/app_state.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938e.h"

namespace declaration {

namespace {

using F = Frm938Controls;
using K = BoxKind;
constexpr StoredForm AsTyped = StoredForm::AsTyped;

forms::TextBox& telephone(F& f, int) { return f.TxtTelefono; }
forms::TextBox& legalBasis(F& f, int) { return f.TxtBaseLegal; }
forms::TextBox& order2847(F& f, int) { return f.TxtNumOrdenF2847; }
forms::TextBox& order2561(F& f, int) { return f.TxtNumOrdenF2561; }
forms::TextBox& amazonAssets(F& f, int) { return f.TxtActFijAmazonia; }
forms::TextBox& location(F& f, int) { return f.TxtUbigeo; }
forms::TextBox& registry(F& f, int n) {
    forms::TextBox* t[] = {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento};
    return *t[n - 280];
}
forms::TextBox& companyName(F& f, int) { return f.TxtRazon; }
forms::TextBox& names(F& f, int n) {
    forms::TextBox* t[] = {&f.TxtNombreA, &f.TxtNombreN, &f.txtApellidoRL, &f.txtNombreRL};
    return *t[n - 815];
}
// 510/511 are partner 5 (TxtAccion(14)) ... 518/519 partner 1 (TxtAccion(10)).
forms::TextBox& partnerName(F& f, int n) { return f.TxtAccion[14 - (n - 510) / 2]; }
forms::MaskedEdit& period(F& f, int) { return f.MkePeriodo; }
forms::MaskedEdit& birthDate(F& f, int n) { return f.MaskEdBox(n - 254); }
forms::MaskedEdit& partnerSince(F& f, int n) { return f.MaskEdBox(n - 264); }

std::string taxpayer(F& f) { return f.sRuc; }
std::string paymentMethod(F& f) { return f.FormaDePagoVXD1.formapago(); }
std::string chequeNumber(F& f) { return f.FormaDePagoVXD1.numcheque(); }
// Box 015 only with a cheque.
std::string bank(F& f) {
    return f.FormaDePagoVXD1.formapago() == "C" ? f.FormaDePagoVXD1.banco() : std::string();
}
std::string version(F&) { return "1.1"; }

// Only ever used with the view.
forms::TextBox& sentOrder(F& f, int) { return static_cast<Frm938E&>(f).TxtNumOrdenE[1]; }

// clang-format off
const GeneralBox kGeneral[] = {
    {.first = 2, .last = 2, .kind = K::Ruc, .loaded = false, .value = taxpayer},
    {.first = 801, .last = 801, .kind = K::Name, .stored = AsTyped, .loaded = false,
     .text = companyName},
    {.first = 805, .last = 805, .kind = K::Answer,
     .options = &F::OptRectifica, .answer = &F::sResp805},
    {.first = 5, .last = 5, .kind = K::Answer, .loaded = false, .options = &F::OptRectifica},
    {.first = 871, .last = 871, .kind = K::Answer, .loaded = false, .options = &F::OptRectifica},
    {.first = 28, .last = 28, .kind = K::Text, .stored = AsTyped, .text = telephone},
    {.first = 802, .last = 802, .kind = K::Answer,
     .options = &F::OptAgraria, .answer = &F::sResp802},
    {.first = 200, .last = 200, .kind = K::Date, .stored = AsTyped, .date = period},
    {.first = 803, .last = 803, .kind = K::Answer,
     .options = &F::OptTipoCont, .answer = &F::sResp803},
    {.first = 210, .last = 210, .kind = K::Text, .stored = AsTyped, .text = legalBasis},
    {.first = 220, .last = 220, .kind = K::Text, .stored = AsTyped, .text = order2847},
    {.first = 804, .last = 804, .kind = K::Answer,
     .options = &F::OptConvEstab, .answer = &F::sResp804},
    {.first = 224, .last = 224, .kind = K::Text, .stored = AsTyped, .text = order2561},
    {.first = 807, .last = 807, .kind = K::Answer,
     .options = &F::OptDomiciliado, .answer = &F::sResp807},
    {.first = 809, .last = 809, .kind = K::Answer, .amazonia = true,
     .options = &F::OptUbicAmazonia, .answer = &F::sResp809},
    {.first = 810, .last = 810, .kind = K::Answer, .amazonia = true,
     .options = &F::OptLeyAmazonia, .answer = &F::sResp810},
    {.first = 860, .last = 860, .kind = K::Answer, .amazonia = true,
     .options = &F::OptDomFiscal, .answer = &F::sResp860},
    {.first = 811, .last = 811, .kind = K::Answer, .amazonia = true,
     .options = &F::OptZona, .answer = &F::sResp811},
    {.first = 812, .last = 812, .kind = K::Location, .stored = AsTyped, .amazonia = true,
     .text = location},
    {.first = 280, .last = 283, .kind = K::Text, .stored = AsTyped, .amazonia = true,
     .text = registry},
    {.first = 223, .last = 223, .kind = K::WholeNumber, .amazonia = true, .text = amazonAssets},
    {.first = 599, .last = 599, .kind = K::PaymentMethod, .value = paymentMethod},
    {.first = 12, .last = 12, .kind = K::Text, .stored = AsTyped, .loaded = false,
     .value = chequeNumber},
    {.first = 15, .last = 15, .kind = K::Code, .stored = AsTyped, .loaded = false, .value = bank},
    {.first = 721, .last = 721, .kind = K::Text, .stored = AsTyped, .loaded = false,
     .value = version},
    {.first = 815, .last = 818, .kind = K::Name, .stored = AsTyped, .text = names},
    // Partner 1 first, each name's first half before its second.
    {.first = 518, .last = 519, .kind = K::NameHalf, .stored = AsTyped, .text = partnerName},
    {.first = 516, .last = 517, .kind = K::NameHalf, .stored = AsTyped, .text = partnerName},
    {.first = 514, .last = 515, .kind = K::NameHalf, .stored = AsTyped, .text = partnerName},
    {.first = 512, .last = 513, .kind = K::NameHalf, .stored = AsTyped, .text = partnerName},
    {.first = 510, .last = 511, .kind = K::NameHalf, .stored = AsTyped, .text = partnerName},
    {.first = 255, .last = 259, .kind = K::Date, .date = birthDate},
    {.first = 270, .last = 274, .kind = K::Date, .date = partnerSince},
};

const GeneralBox kView[] = {
    {.first = 806, .last = 806, .kind = K::Text, .stored = AsTyped, .text = sentOrder},
};
// clang-format on

}  // namespace

std::span<const GeneralBox> generalBoxes() { return kGeneral; }

std::span<const GeneralBox> viewBoxes() { return kView; }

const GeneralBox* findGeneralBox(std::span<const GeneralBox> rows, int n) {
    for (const GeneralBox& row : rows)
        if (n >= row.first && n <= row.last) return &row;
    return nullptr;
}

StoredForm storedForm(int n) {
    if (const GeneralBox* row = findGeneralBox(kGeneral, n)) return row->stored;
    const BoxKind kind = boxKind(n);
    return kind == BoxKind::Text || kind == BoxKind::Code ? StoredForm::AsTyped
                                                          : StoredForm::WholeNumber;
}

}  // namespace declaration
