// The partner rows on both forms: the three lists of each row, the names
// and the paging of the detail columns.
#include "declaration/partners.h"

#include <array>

#include "core/app_state.h"
#include "core/param_combos.h"
#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938_design_builder.h"
#include "declaration/valida_periodo.h"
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
void enable(forms::Control& c, bool on, bool colour) {
    c.setEnabled(on);
    if (colour) c.setBackColor(on ? design938::kWhite : design938::kGrey);
}

}  // namespace

Partners::Partners(Frm938Controls& form)
    : f_(form), rules_(form.variant() == FormVariant::Frm938 ? kFrm938Rules : kFrm938ERules) {}

void Partners::cboTipoSocio_Click(int k) {
    forms::ComboBox& docType = f_.CmbTipDoc(k);
    f_.TxtValor.setText(240 + k, vb::Left(f_.cboTipoSocio(k).text(), 2));
    const std::string typeCode = f_.TxtValor.text(240 + k);
    // Selecting a document type runs its choice before the lock is set.
    const auto select = [&docType](auto accepts) {
        for (int i = 0; i < docType.listCount(); ++i)
            if (accepts(vb::Left(docType.list(i), 2))) {
                docType.setListIndex(i);
                return;
            }
    };
    if (typeCode == "02") {
        select([](const std::string& c) { return c == "06"; });
        docTypeLock(k);
        clearCountries(k);
    } else if (typeCode == "04") {
        select([](const std::string& c) { return vb::Trim(c).empty(); });
        docTypeLock(k);
        fillCountries(k);
    } else {
        docTypeLock(k);
        if (typeCode == "03") fillCountries(k);
        else clearCountries(k);
    }
    if (rules_.typeAndCountryMark) f_.setChanged();
}

void Partners::docTypeLock(int k) {
    if (!rules_.lockDocumentType) return;
    forms::ComboBox& docType = f_.CmbTipDoc(k);
    const std::string typeCode = f_.TxtValor.text(240 + k);
    docType.setLocked(typeCode == "02" || typeCode == "04");
    enable(docType, typeCode != "04", true);
}

// The box is emptied with the list: a country no longer shown must not be
// stored or printed.
void Partners::clearCountries(int k) {
    forms::ComboBox& country = f_.cboPais(k);
    country.clear();
    enable(country, false, rules_.lockDocumentType);
    f_.txtPais[k].setText("");
    f_.TxtValor.setText(260 + k, "");
}

// The refill keeps box 260+k and shows the country it holds, as the load
// does: the list never shows blank over a country that is stored.
void Partners::fillCountries(int k) {
    forms::ComboBox& country = f_.cboPais(k);
    enable(country, true, rules_.lockDocumentType);
    core::LlenaComboParam(country, "976", "*", 40, 1, rules_.blankCountryItem);
    f_.selectStoredCountry(k);
}

void Partners::CmbTipDoc_Click(int k) {
    const std::string item = f_.CmbTipDoc(k).text();
    f_.TxtValor.setText(245 + k, vb::Left(item, 2));
    forms::TextBox& docNumber = f_.TxtValor(250 + k);
    // The length never cuts a number already typed.
    docNumber.setMaxLength(static_cast<int>(vb::Val(vb::Mid(item, 68, 2))));
    const std::string docType = vb::Trim(f_.TxtValor.text(245 + k));
    if (docType.empty()) {
        enable(docNumber, false, rules_.lockDocumentType);
        f_.TxtValor.setText(250 + k, "");
    } else {
        enable(docNumber, true, rules_.lockDocumentType);
    }
    if (rules_.lockDocumentType) {
        docTypeLock(k);
        forms::MaskedEdit& birth = f_.MaskEdBox(k + 1);
        if (docType == "01") {
            enable(birth, true, true);
        } else {
            birth.setText(kEmptyDateText);
            enable(birth, false, true);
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

void Partners::List_KeyPress(int k, int& keyAscii, bool countryList) {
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
    const PartnerRules& r = partners.rules();
    for (int k = 0; k < 5; ++k) {
        cboTipoSocio(k).Click = [this, k] { partners.cboTipoSocio_Click(k); };
        CmbTipDoc(k).Click = [this, k] { partners.CmbTipDoc_Click(k); };
        cboPais(k).Click = [this, k] { partners.cboPais_Click(k); };
        if (!r.listKeys) continue;
        cboTipoSocio(k).KeyPress = [this, k](int& key) { partners.List_KeyPress(k, key, false); };
        CmbTipDoc(k).KeyPress = [this, k](int& key) { partners.List_KeyPress(k, key, false); };
        cboPais(k).KeyPress = [this, k](int& key) { partners.List_KeyPress(k, key, true); };
    }
    TxtAccion.GotFocus = [this](int i) { partners.TxtAccion_GotFocus(i); };
    TxtAccion.KeyPress = [this](int i, int& key) { partners.TxtAccion_KeyPress(i, key); };
    TxtAccion.MouseDown = [this](int i, int button, int, double, double) {
        partners.TxtAccion_MouseDown(i, button);
    };
    HScrollSocios.Change = [this] { partners.HScrollSocios_Change(); };
}

}  // namespace declaration
