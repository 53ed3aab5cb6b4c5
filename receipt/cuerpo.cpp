/*
 * Builds the receipt body from one CAB row. GruposDeFila reads the payment and rectification
 * columns into Grupos. A caller walks kFilasCuerpo in order, keeps each row that Grupos::activo
 * accepts for its destination, and joins Etiqueta with ValorFila, wrapped by LineaPosicionada for
 * the positioned file. ValorFila picks its value by row number, so the table's numbers and its
 * switch must agree.
 */
#include "receipt/cuerpo.h"

#include "core/banco.h"
#include "core/spool_text.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/consultas.h"
#include "receipt/services.h"

namespace receipt {

// Rows 5, 7 and 11 share y 2500, one per payment group. Row 14 has neither caption nor value and,
// being SoloPlano, gives the plain file's empty line.
const FilaCuerpo kFilasCuerpo[15] = {
    {1, 1500, "DOCUMENTO", "", Grupo::Siempre},
    {2, 1750, "RAZON SOCIAL", "", Grupo::Siempre},
    {3, 2000, "FORMULARIO", "", Grupo::Siempre},
    {4, 2250, "PERIODO", "", Grupo::Siempre},
    {5, 2500, "FORMA DE PAGO", "EFECTIVO", Grupo::Efectivo},
    {6, 2750, "IMPORTE A PAGAR", "S/. ", Grupo::Efectivo},
    {7, 2500, "FORMA DE PAGO", "CHEQUE", Grupo::Cheque},
    {8, 2750, "BANCO", "", Grupo::Cheque},
    {9, 3000, "NUMERO CHEQUE", "", Grupo::Cheque},
    {10, 3250, "IMPORTE A PAGAR", "S/. ", Grupo::Cheque},
    {11, 2500, "FORMA DE PAGO", "EFECTIVO", Grupo::SinPago},
    {12, 2750, "IMPORTE A PAGAR", "S/. ", Grupo::SinPago},
    {13, 3500, "RECTIFICA A", "", Grupo::Rectifica},
    {14, 0, "", "", Grupo::SoloPlano},
    {15, 4000, "NC", "", Grupo::Siempre},
};

namespace {

// Trimmed text of a column, or nothing for Null.
bool Recortado(const db::Value& valor, std::string& texto) {
    // False tells Null apart from an empty value, and leaves texto as it was.
    if (valor.isNull()) return false;
    texto = vb::Trim(valor.text());
    return true;
}

std::string TextoNoNulo(const db::Value& valor) {
    // A Null bank code throws instead of giving empty text, so the bank line is left out.
    if (valor.isNull()) throw vb::RuntimeError(94);
    return valor.text();
}

// Val reads the leading number, so "06" gives 6 and text without digits gives 0.
int16_t TipoDoc(const ArgumentoRecibo& arg) { return vb::CInt(vb::Val(arg.pTipoDoc)); }

}  // namespace

bool Grupos::activo(Grupo grupo, Destino destino) const {
    switch (grupo) {
    case Grupo::Siempre: return true;
    case Grupo::Efectivo: return efectivo;
    case Grupo::Cheque: return cheque;
    case Grupo::SinPago: return sinPago;
    case Grupo::Rectifica: return rectifica;
    case Grupo::SoloPlano: return destino == Destino::Plano;
    }
    return false;
}

namespace {

// One payment or rectification test. A test that fails (a missing column, a
// value it cannot read) turns its own group on and no other: the group's
// lines are then built one by one, and those that cannot be are left out.
template <typename Test>
bool Prueba(Test&& test) {
    try {
        return test();
    } catch (const std::exception&) {
        // Any std::exception counts as a passed test, turning the group on.
        return true;
    }
}

}  // namespace

Grupos GruposDeFila(const db::Recordset& cab) {
    Grupos g;
    std::string efectivo, cheque;
    g.efectivo = Prueba([&] { return Recortado(cab["efectivo"], efectivo) && !efectivo.empty(); });
    g.cheque = Prueba([&] { return Recortado(cab["cheque"], cheque) && !cheque.empty(); });
    // Both columns are read again, since an earlier test may have thrown before filling its
    // string. A Null in either makes this false, so a blank "  " efectivo with an empty cheque
    // turns on sinPago alone.
    g.sinPago = Prueba([&] {
        return Recortado(cab["efectivo"], efectivo) && Recortado(cab["cheque"], cheque) && efectivo.empty() &&
               cheque.empty();
    });
    // Example: "0" or "0.00" is no rectification, "3" is one, and "R-1" is one as text.
    g.rectifica = Prueba([&] {
        std::string rectifica;
        if (!Recortado(cab["rectifica"], rectifica) || rectifica.empty()) return false;
        // A value that is no number still names a rectification.
        return !vb::IsNumeric(rectifica) || vb::CDbl(rectifica) != 0;
    });
    return g;
}

std::string Etiqueta(const FilaCuerpo& fila, Destino destino) {
    if (fila.grupo == Grupo::SoloPlano) return "";
    if (fila.fila == 15) return "NC ";
    // Example: "BANCO" in the positioned file gets 11 spaces, making 16, then ": ". A caption
    // already as long is not cut.
    std::size_t ancho = destino == Destino::Posicionado ? 16 : 15;
    std::string rotulo(fila.rotulo);
    std::size_t largo = vb::Len(rotulo);
    if (largo < ancho) rotulo += std::string(ancho - largo, ' ');
    return rotulo + ": " + std::string(fila.fijo);
}

std::string ImporteTexto(const db::Value& valor) {
    std::string texto = valor.text();
    // Zero is kept as "0", since the pattern alone would give empty; "1234567" becomes
    // "1,234,567".
    if (vb::Trim(texto) == "0") return "0";
    return vb::Trim(vb::Format(std::string_view(texto), "###,###,###,###"));
}

std::string PeriodoTexto(std::string_view pPeriodo) {
    // Example: "200012" gives "12/2000" and "200000" gives "2000".
    if (vb::Right(pPeriodo, 2) == "00") return vb::Left(pPeriodo, 4);
    return vb::Right(pPeriodo, 2) + "/" + vb::Left(pPeriodo, 4);
}

std::string TextoNC(std::string_view pNroConstancia) {
    return std::string(pNroConstancia) + "  Fec.Generación: " + vb::Format(programClock().now(), "dd/mm/yyyy");
}

std::string ValorFila(const FilaCuerpo& fila, const db::Recordset& cab, const ArgumentoRecibo& arg) {
    switch (fila.fila) {
    case 1: return DescTipoDoc(TipoDoc(arg)) + "  " + vb::Trim(arg.pNumDoc);
    case 2: return NombreContribuyente(TipoDoc(arg), arg.pNumDoc);
    case 3: return arg.pFormulario + "-VXD Renta Anual 2000";
    case 4: return PeriodoTexto(arg.pPeriodo);
    case 6:
    case 12: return ImporteTexto(cab["efectivo"]);
    case 8: {
        std::string codigo = vb::Trim(TextoNoNulo(cab["bcolibrad"]));
        return codigo + " - " + core::GetBanco(codigo);
    }
    case 9: return vb::Trim(cab["nrocheque"].text());
    case 10: return ImporteTexto(cab["cheque"]);
    case 13: return cab["rectifica"].text();
    case 15: return TextoNC(arg.pNroConstancia);
    default: return "";
    }
}

std::string LineaPosicionada(int16_t y, std::string_view texto) {
    // Example: y 1500 gives "pPos|300|1500|", then the spooled text and the fixed tail.
    return "pPos|300|" + std::to_string(y) + "|" + core::SpoolText(texto) + "|False|10|0|";
}

}  // namespace receipt
