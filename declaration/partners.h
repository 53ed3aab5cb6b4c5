#pragma once
#include <string>

namespace declaration {

class Frm938Controls;

// What a form does on its partner rows beyond what both forms do.
struct PartnerRules {
    // The type and the document type set the document list's lock and
    // enabled state and the birth date's; the code colours what it enables.
    bool lockDocumentType;
    // The country list is refilled after a blank first item.
    bool blankCountryItem;
    // The type choice and the country choice mark the declaration changed.
    bool typeAndCountryMark;
    // Enter moves on from the lists; the second country list marks every key.
    bool listKeys;
};

// The five partner rows (row k = 0..4 over boxes 240+k to 270+k): the type,
// document-type and country lists, the name fields and the paging of the
// detail columns, on either form.
class Partners {
public:
    explicit Partners(Frm938Controls& form);

    const PartnerRules& rules() const { return rules_; }

    void cboTipoSocio_Click(int k);
    void CmbTipDoc_Click(int k);
    void cboPais_Click(int k);
    void List_KeyPress(int k, int& keyAscii, bool countryList);
    void TxtAccion_GotFocus(int index);
    void TxtAccion_KeyPress(int index, int& keyAscii);
    void TxtAccion_MouseDown(int index, int button);
    void HScrollSocios_Change();

private:
    // The document list's lock and enabled state for the type in box 240+k.
    void docTypeLock(int k);
    void clearCountries(int k);
    void fillCountries(int k);
    Frm938Controls& f_;
    const PartnerRules& rules_;
};

}  // namespace declaration
