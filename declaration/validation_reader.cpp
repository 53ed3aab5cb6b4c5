/*
 * Reading helpers for the declaration checks: box texts and values through TxtValor, option
 * answers, tab visibility, the five partner rows and RUC tests. ValidaPar and ValidaParAlterno
 * apply paired-box rules and record failures in the context's gInconsistencia and gMensajeRegla.
 */
#include "declaration/validation_reader.h"

#include "declaration/txt_valor.h"
#include "platform/vb/strings.h"

namespace declaration {

std::string ValidationReader::declarationRuc() const {
    // A stored declaration (iAccion nonzero) reads TxtNumRuc; a new one reads the combo, whose
    // first 11 characters are taken.
    const std::string& source = c.iAccion.get() != 0 ? c.TxtNumRuc.text() : c.CmbRuc.text();
    return vb::Trim(vb::Left(source, 11));
}

const std::string& ValidationReader::text(int box) const { return c.TxtValor.text(box); }

bool ValidationReader::empty(int box) const { return text(box).empty(); }

// empty means zero length, while blank also counts whitespace only, so "  " is blank but not
// empty.
bool ValidationReader::blank(int box) const { return isBlank(text(box)); }

bool ValidationReader::isBlank(std::string_view s) { return vb::Trim(s).empty(); }

double ValidationReader::value(int box) const { return c.TxtValor.value(box); }

bool ValidationReader::allEmpty(std::initializer_list<int> boxes) const {
    for (int n : boxes)
        if (!empty(n)) return false;
    return true;
}

bool ValidationReader::allBlank(std::initializer_list<int> boxes) const {
    for (int n : boxes)
        if (!blank(n)) return false;
    return true;
}

bool ValidationReader::selected(forms::ControlArray<forms::OptionButton>& a, int index) {
    return a[index].value();
}

bool ValidationReader::answered(forms::ControlArray<forms::OptionButton>& a) {
    return a[0].value() || a[1].value();
}

bool ValidationReader::amazoniaTabShown() const { return c.SSTab2.tabVisible(2); }

bool ValidationReader::lossesTabShown() const { return c.SSTab4.tabVisible(2); }

std::string ValidationReader::code(const forms::ComboBox& combo, std::size_t length) {
    return vb::Trim(vb::Left(combo.text(), length));
}

PaymentReading ValidationReader::payment() const {
    // Returns an empty reading when no payment function was supplied.
    return c.FormaDePagoVXD1 ? c.FormaDePagoVXD1() : PaymentReading{};
}

// row runs 0 to 4. The row counts as started when any of its fields holds something.
bool ValidationReader::partnerRowStarted(int row) const {
    const forms::MaskedEdit& birth = c.MaskEdBox[row];
    const forms::MaskedEdit& from = c.MaskEdBox[row + 5];
    return !code(c.cboTipoSocio[row], 2).empty() || !isBlank(c.TxtAccion[10 + row].text()) ||
           !code(c.CmbTipDoc[row], 2).empty() || present(250 + row) ||
           !code(c.cboPais[row], 4).empty() || present(265 + row) ||
           birth.text() != kEmptyDateText || from.text() != kEmptyDateText;
}

// A disabled document type, box 250+row, country or first date counts as filled. Type, name, box
// 265+row and the second date are always required.
bool ValidationReader::partnerRowComplete(int row) const {
    const forms::ComboBox& docType = c.CmbTipDoc[row];
    const forms::ComboBox& country = c.cboPais[row];
    const forms::MaskedEdit& birth = c.MaskEdBox[row];
    const forms::MaskedEdit& from = c.MaskEdBox[row + 5];
    return !code(c.cboTipoSocio[row], 2).empty() && !isBlank(c.TxtAccion[10 + row].text()) &&
           (!code(docType, 2).empty() || !docType.enabled()) &&
           (present(250 + row) || !c.TxtValor(250 + row).enabled()) &&
           (!code(country, 4).empty() || !country.enabled()) && present(265 + row) &&
           (birth.text() != kEmptyDateText || !birth.enabled()) &&
           from.text() != kEmptyDateText;
}

bool ValidationReader::validRuc(const std::string& boxText) {
    // Both checks are always made; document type "06" is passed to ValidaNumDoc.
    const bool document = ctx.ValidaNumDoc("06", boxText);
    const bool digit = ctx.ValidaRuc(vb::Trim(boxText));
    return document && digit;
}

bool ValidationReader::ownRuc(const std::string& boxText) const {
    const std::string ownOne = vb::Trim(boxText);
    // A blank box text never matches the RUC.
    return !ownOne.empty() && ownOne == vb::Trim(ruc);
}

bool ValidationReader::repeatedRuc(std::string_view a, std::string_view b) {
    const std::string one = vb::Trim(a);
    return !one.empty() && one == vb::Trim(b);
}

bool ValidationReader::wrongDni(std::string_view dni) { return vb::Len(dni) != 8; }

bool ValidationReader::ValidaPar(int x, int y, bool message) {
    // Passes when both boxes are empty or both are filled; otherwise it flags an inconsistency.
    if (empty(x) == empty(y)) return true;
    ctx.setGInconsistencia(1);
    if (message)
        ctx.setGMensajeRegla("Ingrese valor en las casillas " + std::to_string(x) + " y " +
                             std::to_string(y));
    return false;
}

bool ValidationReader::ValidaParAlterno(int x, int y, bool message, int z) {
    // With x empty the rule passes. With x filled, exactly one of y and z must be filled: both
    // filled gives "Solo debe...", and neither asks for x and (z o y).
    if (empty(x)) return true;
    const bool hasY = !empty(y), hasZ = !empty(z);
    if (hasY != hasZ) return true;
    ctx.setGInconsistencia(1);
    if (message) {
        const std::string pairText = std::to_string(z) + " o " + std::to_string(y) + ")";
        ctx.setGMensajeRegla(hasY ? "Solo debe Ingresar valor en una de las dos casillas (" + pairText
                                  : "Ingrese valor en las casillas " + std::to_string(x) +
                                        " y (" + pairText);
    }
    return false;
}

}  // namespace declaration
