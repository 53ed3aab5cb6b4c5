/*
 * Builds the body lines of a payment receipt from one CAB header row and the program argument.
 * kBodyRows fixes each line's order, height and group. RowGroups decides which payment and
 * rectification groups the row turns on. Label and RowValue give a line's caption and value, and
 * PositionedLine wraps it for the positioned file.
 */
#include "receipt/body.h"

#include "core/get_banco.h"
#include "core/spool_text.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/queries.h"
#include "receipt/services.h"

namespace receipt {

// Cash, cheque and no-payment rows reuse the heights 2500 and 2750, since the row's groups choose
// which of them print. Row 14 has no height or caption and is active only for the plain file.
const BodyRow kBodyRows[15] = {
    {1, 1500, "DOCUMENTO", "", Group::Always},
    {2, 1750, "RAZON SOCIAL", "", Group::Always},
    {3, 2000, "FORMULARIO", "", Group::Always},
    {4, 2250, "PERIODO", "", Group::Always},
    {5, 2500, "FORMA DE PAGO", "EFECTIVO", Group::Cash},
    {6, 2750, "IMPORTE A PAGAR", "S/. ", Group::Cash},
    {7, 2500, "FORMA DE PAGO", "CHEQUE", Group::Cheque},
    {8, 2750, "BANCO", "", Group::Cheque},
    {9, 3000, "NUMERO CHEQUE", "", Group::Cheque},
    {10, 3250, "IMPORTE A PAGAR", "S/. ", Group::Cheque},
    {11, 2500, "FORMA DE PAGO", "EFECTIVO", Group::NoPayment},
    {12, 2750, "IMPORTE A PAGAR", "S/. ", Group::NoPayment},
    {13, 3500, "RECTIFICA A", "", Group::Correction},
    {14, 0, "", "", Group::OnlyPlain},
    {15, 4000, "NC", "", Group::Always},
};

namespace {

// Trimmed text of a column, or nothing for Null.
bool Trimmed(const db::Value& column, std::string& trimmed) {
    // On Null, trimmed keeps whatever it held before.
    if (column.isNull()) return false;
    trimmed = vb::Trim(column.text());
    return true;
}

std::string TextNotNull(const db::Value& column) {
    // Raises run-time error 94 on Null, which makes RowValue fail so that its line is left out.
    if (column.isNull()) throw vb::RuntimeError(94);
    return column.text();
}

// CheckArgument has already required pTipoDoc to be digits, so Val reads it whole.
int16_t TipoDoc(const ReceiptArgument& arg) { return vb::CInt(vb::Val(arg.pTipoDoc)); }

}  // namespace

bool Groups::isActive(Group group, Destination destination) const {
    switch (group) {
    case Group::Always: return true;
    case Group::Cash: return efectivo;
    case Group::Cheque: return cheque;
    case Group::NoPayment: return noPayment;
    case Group::Correction: return rectifica;
    case Group::OnlyPlain: return destination == Destination::Plain;
    }
    // Reached only for a Group value outside the listed enumerators.
    return false;
}

namespace {

// One payment or rectification test: true when it holds, and when it
// cannot be run (a missing column, a value it cannot read). Such a test
// turns its own group on and no other: the group's lines are then built one
// by one, and those that cannot be are left out.
template <typename Test>
bool PassesOrThrows(Test&& test) {
    // Only std::exception is caught; any other throw leaves RowGroups.
    try {
        return test();
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

Groups RowGroups(const db::Recordset& cab) {
    Groups g;
    std::string efectivo, cheque;
    g.efectivo = PassesOrThrows([&] { return Trimmed(cab["efectivo"], efectivo) && !efectivo.empty(); });
    g.cheque = PassesOrThrows([&] { return Trimmed(cab["cheque"], cheque) && !cheque.empty(); });
    // Both columns must be non-Null and blank. For example, efectivo " " with cheque Null leaves
    // efectivo, cheque and noPayment all off.
    g.noPayment = PassesOrThrows([&] {
        return Trimmed(cab["efectivo"], efectivo) && Trimmed(cab["cheque"], cheque) && efectivo.empty() &&
               cheque.empty();
    });
    // "0" or "0.00" means no rectification; any non-numeric text such as "ABC" means there is one.
    g.rectifica = PassesOrThrows([&] {
        std::string rectifica;
        if (!Trimmed(cab["rectifica"], rectifica) || rectifica.empty()) return false;
        // A value that is no number still names a rectification.
        return !vb::IsNumeric(rectifica) || vb::CDbl(rectifica) != 0;
    });
    return g;
}

std::string Label(const BodyRow& row, Destination destination) {
    if (row.group == Group::OnlyPlain) return "";
    if (row.line == 15) return "NC ";
    // For example, "IMPORTE A PAGAR" has 15 characters, so it gets one space of padding in the
    // positioned file and none in the plain one.
    std::size_t width = destination == Destination::Positioned ? 16 : 15;
    std::string caption(row.caption);
    std::size_t length = vb::Len(caption);
    if (length < width) caption += std::string(width - length, ' ');
    return caption + ": " + std::string(row.fixed);
}

std::string AmountText(const db::Value& amount) {
    std::string digits = amount.text();
    // A lone "0" is returned as is, because the mask has no 0 digit and would print it as nothing.
    if (vb::Trim(digits) == "0") return "0";
    return vb::Trim(vb::Format(std::string_view(digits), "###,###,###,###"));
}

std::string PeriodText(std::string_view pPeriodo) {
    // For example, "200000" gives "2000" and "200012" gives "12/2000".
    if (vb::Right(pPeriodo, 2) == "00") return vb::Left(pPeriodo, 4);
    return vb::Right(pPeriodo, 2) + "/" + vb::Left(pPeriodo, 4);
}

std::string TextNC(std::string_view pNroConstancia) {
    // The generation date is the program clock at the call, not a value from the data.
    return std::string(pNroConstancia) + "  Fec.Generación: " + vb::Format(programClock().now(), "dd/mm/yyyy");
}

std::string RowValue(const BodyRow& row, const db::Recordset& cab, const ReceiptArgument& arg) {
    switch (row.line) {
    // The document number is trimmed for display, but NombreContribuyente receives it untrimmed.
    case 1: return DescTipoDoc(TipoDoc(arg)) + "  " + vb::Trim(arg.pNumDoc);
    case 2: return NombreContribuyente(TipoDoc(arg), arg.pNumDoc);
    case 3: return arg.pFormulario + "-VXD Renta Anual 2000";
    case 4: return PeriodText(arg.pPeriodo);
    case 6:
    case 12: return AmountText(cab["efectivo"]);
    case 8: {
        // A Null bank code throws here, and the BANCO line is dropped.
        std::string codigo = vb::Trim(TextNotNull(cab["bcolibrad"]));
        return codigo + " - " + core::GetBanco(codigo);
    }
    case 9: return vb::Trim(cab["nrocheque"].text());
    case 10: return AmountText(cab["cheque"]);
    // The rectified value is printed raw, untrimmed.
    case 13: return cab["rectifica"].text();
    case 15: return TextNC(arg.pNroConstancia);
    // Rows 5, 7, 11 and 14 carry their whole text in the label, so their value is empty.
    default: return "";
    }
}

std::string PositionedLine(int16_t y, std::string_view textValue) {
    // The value passes through core::SpoolText before it sits between the | separators; y is
    // written in decimal.
    return "pPos|300|" + std::to_string(y) + "|" + core::SpoolText(textValue) + "|False|10|0|";
}

}  // namespace receipt
