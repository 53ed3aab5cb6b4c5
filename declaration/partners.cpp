// The partner rows on both forms: the three lists of each row, the names
// and the paging of the detail columns.
#include "declaration/partners.h"

#include <array>

#include "core/app_state.h"
#include "core/combos_param.h"
#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938_design_builder.h"
#include "declaration/valida_fechas.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace declaration {

namespace {

constexpr PartnerRules kFrm938Rules{.lockDocumentType = true,
                                    .blankCountryItem = true,
                                    .typeAndCountryMark = true,
                                    .listKeys = true};
// The view changes no lock or enabled state of the document list, lists
// the countries without a blank item and marks only from the document
// type and the names.
constexpr PartnerRules kFrm938ERules{.lockDocumentType = false,
                                     .blankCountryItem = false,
                                     .typeAndCountryMark = false,
                                     .listKeys = false};

// Paging of the detail columns: left (twips) of fraSoc01..05 per scroll
// value 1..4, hidden where there is none.
constexpr int kHidden = -1;
constexpr std::array<std::array<int, 5>, 4> kPaging{{
    {0, 3120, 4740, kHidden, kHidden},
    {kHidden, 0, 1635, kHidden, kHidden},
    {kHidden, kHidden, 0, 3870, 4870},
    {kHidden, kHidden, kHidden, 0, 1000},
}};

bool nameKeyKept(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') ||
           k == forms::vbKeyBack || k == forms::vbKeySpace;
}

// A field the code enables turns white, one it disables grey.
void habilitar(forms::Control& c, bool on, bool colour) {
    c.setEnabled(on);
    if (colour) c.setBackColor(on ? design938::kWhite : design938::kGrey);
}

}  // namespace

Partners::Partners(Frm938Controls& form)
    : f_(form), rules_(form.variant() == FormVariant::Frm938 ? kFrm938Rules : kFrm938ERules) {}

void Partners::cboTipoSocio_Click(int k) {
    forms::ComboBox& tipoDoc = f_.CmbTipDoc(k);
    f_.TxtValor.setText(240 + k, vb::Left(f_.cboTipoSocio(k).text(), 2));
    const std::string tipo = f_.TxtValor.text(240 + k);
    // Selecting a document type runs its choice before the lock is set.
    const auto seleccionar = [&tipoDoc](auto acepta) {
        for (int i = 0; i < tipoDoc.listCount(); ++i)
            if (acepta(vb::Left(tipoDoc.list(i), 2))) {
                tipoDoc.setListIndex(i);
                return;
            }
    };
    if (tipo == "02") {
        seleccionar([](const std::string& c) { return c == "06"; });
        bloqueoTipoDoc(k);
        vaciarPaises(k);
    } else if (tipo == "04") {
        seleccionar([](const std::string& c) { return vb::Trim(c).empty(); });
        bloqueoTipoDoc(k);
        llenarPaises(k);
    } else {
        bloqueoTipoDoc(k);
        if (tipo == "03") llenarPaises(k);
        else vaciarPaises(k);
    }
    if (rules_.typeAndCountryMark) f_.setChanged();
}

void Partners::bloqueoTipoDoc(int k) {
    if (!rules_.lockDocumentType) return;
    forms::ComboBox& tipoDoc = f_.CmbTipDoc(k);
    const std::string tipo = f_.TxtValor.text(240 + k);
    tipoDoc.setLocked(tipo == "02" || tipo == "04");
    habilitar(tipoDoc, tipo != "04", true);
}

// The box is emptied with the list: a country no longer shown must not be
// stored or printed.
void Partners::vaciarPaises(int k) {
    forms::ComboBox& pais = f_.cboPais(k);
    pais.clear();
    habilitar(pais, false, rules_.lockDocumentType);
    f_.txtPais[k].setText("");
    f_.TxtValor.setText(260 + k, "");
}

// The refill keeps box 260+k: the set-up selects the stored country by it.
void Partners::llenarPaises(int k) {
    forms::ComboBox& pais = f_.cboPais(k);
    habilitar(pais, true, rules_.lockDocumentType);
    core::LlenaComboParam(pais, "976", "*", 40, 1, rules_.blankCountryItem);
}

void Partners::CmbTipDoc_Click(int k) {
    const std::string item = f_.CmbTipDoc(k).text();
    f_.TxtValor.setText(245 + k, vb::Left(item, 2));
    forms::TextBox& numero = f_.TxtValor(250 + k);
    // The length never cuts a number already typed.
    numero.setMaxLength(static_cast<int>(vb::Val(vb::Mid(item, 68, 2))));
    const std::string tipoDoc = vb::Trim(f_.TxtValor.text(245 + k));
    if (tipoDoc.empty()) {
        habilitar(numero, false, rules_.lockDocumentType);
        f_.TxtValor.setText(250 + k, "");
    } else {
        habilitar(numero, true, rules_.lockDocumentType);
    }
    if (rules_.lockDocumentType) {
        bloqueoTipoDoc(k);
        forms::MaskedEdit& nacimiento = f_.MaskEdBox(k + 1);
        if (tipoDoc == "01") {
            habilitar(nacimiento, true, true);
        } else {
            nacimiento.setText(kEmptyDateText);
            habilitar(nacimiento, false, true);
        }
    }
    f_.setChanged();
}

void Partners::cboPais_Click(int k) {
    const std::string item = f_.cboPais(k).text();
    f_.TxtValor.setText(260 + k, vb::Left(item, 4));
    f_.txtPais[k].setText(vb::Trim(vb::Mid(item, 5)));
    // The second list marks from its keys instead.
    if (rules_.typeAndCountryMark && k != 1) f_.setChanged();
}

void Partners::Lista_KeyPress(int k, int& keyAscii, bool countryList) {
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
    if (countryList && k == 1) f_.setChanged();
}

void Partners::TxtAccion_GotFocus(int index) { f_.TxtAccion[index].setMaxLength(30); }

void Partners::TxtAccion_KeyPress(int, int& keyAscii) {
    if (keyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
    keyAscii = f_.state().gUtil->FiltraTeclaTexto(keyAscii);
    if (!nameKeyKept(keyAscii)) keyAscii = 0;
    f_.setChanged();
}

void Partners::TxtAccion_MouseDown(int, int button) {
    if (button == forms::vbRightButton) f_.platform().clipboardSetText("");
}

void Partners::HScrollSocios_Change() {
    const int value = f_.HScrollSocios.value();
    if (value < 1 || value > 4) return;
    forms::Frame* frames[] = {&f_.fraSoc01, &f_.fraSoc02, &f_.fraSoc03, &f_.fraSoc04,
                              &f_.fraSoc05};
    const auto& lefts = kPaging[static_cast<std::size_t>(value - 1)];
    for (std::size_t i = 0; i < 5; ++i) {
        if (lefts[i] == kHidden) {
            frames[i]->setVisible(false);
        } else {
            frames[i]->setLeft(lefts[i]);
            frames[i]->setVisible(true);
        }
    }
}

void Frm938Controls::wirePartners() {
    const PartnerRules& r = socios.rules();
    for (int k = 0; k < 5; ++k) {
        cboTipoSocio(k).Click = [this, k] { socios.cboTipoSocio_Click(k); };
        CmbTipDoc(k).Click = [this, k] { socios.CmbTipDoc_Click(k); };
        cboPais(k).Click = [this, k] { socios.cboPais_Click(k); };
        if (!r.listKeys) continue;
        cboTipoSocio(k).KeyPress = [this, k](int& key) { socios.Lista_KeyPress(k, key, false); };
        CmbTipDoc(k).KeyPress = [this, k](int& key) { socios.Lista_KeyPress(k, key, false); };
        cboPais(k).KeyPress = [this, k](int& key) { socios.Lista_KeyPress(k, key, true); };
    }
    TxtAccion.GotFocus = [this](int i) { socios.TxtAccion_GotFocus(i); };
    TxtAccion.KeyPress = [this](int i, int& key) { socios.TxtAccion_KeyPress(i, key); };
    TxtAccion.MouseDown = [this](int i, int button, int, double, double) {
        socios.TxtAccion_MouseDown(i, button);
    };
    HScrollSocios.Change = [this] { socios.HScrollSocios_Change(); };
}

}  // namespace declaration
