/*
 * Saves the declaration form's data. `armarDeclaracion` reads the header values, the boxes of
 * `aListaCasillas` and the fixed general boxes into DET rows through `pGrabaCasilla`, which drops
 * empty values. `escribirDeclaracion` writes the CAB row, deletes the form's DET rows outside
 * 520–554 and inserts the new ones in one transaction. `grabarDeclaracion` runs both, reports a
 * failure, and after success clears the hidden Amazonia controls, warns about the amount and shows
 * the completion message. Because empty values give no row, a box that was emptied is removed by
 * the delete and not written again.
 */
#include "declaration/grabar_declaracion.h"

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/mensaje_error.h"
#include "core/numero_control.h"
#include "declaration/box_formats.h"
#include "declaration/frm938.h"
#include "declaration/valida_fechas.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// Stored as typed: codes, document and order numbers, the date of 200,
// the fixed 721, and the texts whose leading zeros or blanks matter
// (cheque number, telephone, legal basis, registry, names, countries).
bool sinFormato(std::string_view casilla) {
    static constexpr std::string_view kTalCual[] = {
        "012", "015", "028", "200", "209", "210", "211", "212", "220", "224", "225", "226",
        "240", "241", "242", "243", "244", "245", "246", "247", "248", "249", "250", "251",
        "252", "253", "254", "260", "261", "262", "263", "264", "280", "281", "282", "283",
        "510", "511", "512", "513", "514", "515", "516", "517", "518", "519", "721", "801",
        "812", "815", "816", "817", "818"};
    for (std::string_view c : kTalCual)
        if (c == casilla) return true;
    return false;
}

// Counts as empty when blank after trimming, when it is exactly one tab, newline or carriage
// return, or when it trims to eight underscores.
bool vacio(const std::string& valor) {
    const std::string sinBlancos = vb::Trim(valor);
    return sinBlancos.empty() || valor == "\t" || valor == "\n" || valor == "\r" ||
           sinBlancos == "________";
}

// "1" Si (element 1), "0" No (element 0), "" unanswered.
std::string respuesta(const forms::ControlArray<forms::OptionButton>& opciones) {
    // Element 1 is checked first, so if both were set the answer would be "1".
    if (opciones[1].value()) return "1";
    if (opciones[0].value()) return "0";
    return "";
}

std::string entero(const std::string& texto) {
    return vb::Format(std::string_view(vb::Trim(texto)), fmt::Plain);
}

// The boxes written after the box list, in their order.
struct CasillaGeneral {
    std::string_view casilla;
    std::string (*valor)(Frm938& f, int param);
    int param = 0;
    bool amazonia = false;  // emptied with the Amazonia part when its tab is hidden
};

std::string ruc(Frm938& f, int) { return f.sRuc; }
std::string razon(Frm938& f, int) { return vb::Left(f.TxtRazon.text(), 15); }
std::string rectifica(Frm938& f, int) { return respuesta(f.OptRectifica); }
std::string telefono(Frm938& f, int) { return vb::Trim(f.TxtTelefono.text()); }
std::string agraria(Frm938& f, int) { return respuesta(f.OptAgraria); }
std::string periodo(Frm938& f, int) { return compactDate(f.MkePeriodo.text()); }
std::string tipoCont(Frm938& f, int) { return respuesta(f.OptTipoCont); }
std::string baseLegal(Frm938& f, int) { return vb::Trim(f.TxtBaseLegal.text()); }
std::string orden2847(Frm938& f, int) { return vb::Trim(f.TxtNumOrdenF2847.text()); }
std::string convEstab(Frm938& f, int) { return respuesta(f.OptConvEstab); }
std::string orden2561(Frm938& f, int) { return vb::Trim(f.TxtNumOrdenF2561.text()); }
std::string domiciliado(Frm938& f, int) { return respuesta(f.OptDomiciliado); }
std::string ubicAmazonia(Frm938& f, int) { return respuesta(f.OptUbicAmazonia); }
std::string leyAmazonia(Frm938& f, int) { return respuesta(f.OptLeyAmazonia); }
std::string domFiscal(Frm938& f, int) { return respuesta(f.OptDomFiscal); }
std::string zona(Frm938& f, int) { return respuesta(f.OptZona); }
std::string ubigeo(Frm938& f, int) { return vb::Trim(f.TxtUbigeo.text()); }
// k 0 to 3 picks `TxtOfReg`, `TxtFicha`, `TxtFolio` or `TxtAsiento`, for boxes 280 to 283.
std::string registro(Frm938& f, int k) {
    forms::TextBox* t[] = {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento};
    return vb::Trim(t[k]->text());
}
std::string actFij(Frm938& f, int) { return vb::Trim(f.TxtActFijAmazonia.text()); }
std::string formaPago(Frm938& f, int) { return f.FormaDePagoVXD1.formapago(); }
std::string numCheque(Frm938& f, int) { return f.FormaDePagoVXD1.numcheque(); }
// Box 015 only with a cheque.
std::string banco(Frm938& f, int) {
    // Any other payment form gives "", which `pGrabaCasilla` treats as empty, so no 015 row is
    // written.
    return f.FormaDePagoVXD1.formapago() == "C" ? f.FormaDePagoVXD1.banco() : std::string();
}
// A constant value, so box 721 is written on every save.
std::string version(Frm938&, int) { return "1.1"; }
std::string nombre(Frm938& f, int k) {
    forms::TextBox* t[] = {&f.TxtNombreA, &f.TxtNombreN, &f.txtApellidoRL, &f.txtNombreRL};
    return vb::Left(t[k]->text(), 15);
}
// A partner's name in two halves of 15 characters, blanks kept; k is
// TxtAccion's index, +100 for the second half.
std::string mitadNombre(Frm938& f, int k) {
    // For example, k = 110 reads `TxtAccion[10]` and takes 15 characters from position 16, that is
    // characters 16–30. k = 10 takes the first 15 characters of the same field.
    const std::string& texto = f.TxtAccion[k % 100].text();
    return k >= 100 ? vb::Mid(texto, 16, 15) : vb::Left(texto, 15);
}
// `mask` selects `MaskEdBox(mask)`: 1–5 feed boxes 255–259 and 6–10 feed boxes 270–274.
std::string fecha(Frm938& f, int mask) { return compactDate(f.MaskEdBox(mask).text()); }

// clang-format off
const CasillaGeneral kGenerales[] = {
    {"002", ruc}, {"801", razon}, {"805", rectifica}, {"005", rectifica}, {"871", rectifica},
    {"028", telefono}, {"802", agraria}, {"200", periodo}, {"803", tipoCont},
    {"210", baseLegal}, {"220", orden2847}, {"804", convEstab}, {"224", orden2561},
    {"807", domiciliado},
    {"809", ubicAmazonia, 0, true}, {"810", leyAmazonia, 0, true}, {"860", domFiscal, 0, true},
    {"811", zona, 0, true}, {"812", ubigeo, 0, true},
    {"280", registro, 0, true}, {"281", registro, 1, true}, {"282", registro, 2, true},
    {"283", registro, 3, true}, {"223", actFij, 0, true},
    {"599", formaPago}, {"012", numCheque}, {"015", banco}, {"721", version},
    {"815", nombre, 0}, {"816", nombre, 1}, {"817", nombre, 2}, {"818", nombre, 3},
    {"518", mitadNombre, 10}, {"519", mitadNombre, 110},
    {"516", mitadNombre, 11}, {"517", mitadNombre, 111},
    {"514", mitadNombre, 12}, {"515", mitadNombre, 112},
    {"512", mitadNombre, 13}, {"513", mitadNombre, 113},
    {"510", mitadNombre, 14}, {"511", mitadNombre, 114},
    {"255", fecha, 1}, {"256", fecha, 2}, {"257", fecha, 3}, {"258", fecha, 4}, {"259", fecha, 5},
    {"270", fecha, 6}, {"271", fecha, 7}, {"272", fecha, 8}, {"273", fecha, 9}, {"274", fecha, 10},
};
// clang-format on

constexpr std::string_view kInsertDet =
    "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, idcasilla, "
    "cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// Every box row but those the assistants store.
constexpr std::string_view kOtherBoxes = " AND (VAL(CASILLA) < 520 OR VAL(CASILLA) > 554)";

// Unsets both options of the four Amazonia questions and empties six fields. It runs only after a
// successful save, when tab 2 of SSTab2 was hidden.
void limpiarAmazonia(Frm938& f) {
    for (auto* opciones : {&f.OptLeyAmazonia, &f.OptUbicAmazonia, &f.OptDomFiscal, &f.OptZona}) {
        (*opciones)[0].setValue(false);
        (*opciones)[1].setValue(false);
    }
    for (forms::TextBox* t : {&f.TxtUbigeo, &f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento,
                              &f.TxtActFijAmazonia})
        t->setText("");
}

// Compares box 180 (to pay) with box 146 (balance). With a balance of 100, paying 150 warns of an
// excess and paying 40 warns of a payment order. A balance of -50 with 0 to pay gives no message,
// because the first test is excluded and 0 < -50 is false.
void avisosImporte(Frm938& f) {
    forms::Platform& p = f.platform();
    const double pagar = f.TxtValor.value(180), saldo = f.TxtValor.value(146);
    if (pagar > saldo && !(saldo < 0 && pagar == 0))
        p.msgBox(std::string("El importe a pagar es mayor que el saldo definitivo a pagar.") +
                     " Se generará un pago en exceso.",
                 forms::vbOKOnly + forms::vbInformation, f.caption());
    if (pagar < saldo)
        p.msgBox(std::string("El importe a pagar es menor que el saldo definitivo a pagar.") +
                     "La ZOLAN emitirá una Orden de Pago.",
                 forms::vbOKOnly + forms::vbInformation, f.caption());
}

}  // namespace

// Returns no row for an empty value. Otherwise the row's values follow `kInsertDet`'s column
// order, with `Tip_doc_d` 6 and `idcasilla` "05" for box 180, "01" for any other. Boxes outside
// the `sinFormato` list are passed through `fmt::Plain`.
std::optional<std::vector<db::Value>> pGrabaCasilla(std::string_view casilla,
                                                    const std::string& valor,
                                                    const std::string& ruc,
                                                    const std::string& periodo,
                                                    const std::string& formulario) {
    if (vacio(valor)) return std::nullopt;
    const std::string guardado =
        sinFormato(casilla) ? valor : vb::Format(std::string_view(valor), fmt::Plain);
    const std::string idcasilla = vb::Val(casilla) == 180 ? "05" : "01";
    std::vector<db::Value> fila{vb::Trim(ruc),          6,        vb::Trim(periodo),
                                formulario,             casilla,  guardado,
                                idcasilla,              db::Value()};
    // `cNumero` is computed by `core::NumeroControl` from the row itself, while its last value is
    // still empty.
    fila.back() = core::NumeroControl(fila, 6);
    return fila;
}

// Box 180's amount goes to `cheque` with the bank and cheque number when paying by cheque.
// Otherwise it goes to `efectivo` if present. For example, a cheque of 1500 fills three fields and
// leaves `efectivo` " ", while cash with box 180 empty leaves all four as " ".
DeclaracionAGrabar armarDeclaracion(Frm938& f) {
    core::AppState& s = f.state();
    DeclaracionAGrabar d;
    // One key for every row of the save.
    d.ruc = f.sRuc;
    d.periodo = s.gPeriodo;
    d.formulario = s.gFormulario;

    const suite::FormaDePagoVXD& pago = f.FormaDePagoVXD1;
    const std::string importe = vb::Trim(f.TxtValor.text(180));
    const std::string enteroImporte = importe.empty() ? "" : entero(importe);
    std::string bcolibrad = " ", nrocheque = " ", cheque = " ", efectivo = " ";
    if (pago.formapago() == "C") {
        bcolibrad = pago.banco();
        nrocheque = pago.numcheque();
        cheque = enteroImporte;
    } else if (!vb::Trim(enteroImporte).empty()) {
        efectivo = enteroImporte;
    }
    // The completeness check sets `estado` to 0 when complete and 9 when not, and later picks the
    // closing message.
    d.completa = f.DeclaracionCompleta();
    d.cabecera = {
        {"fec_pro", vb::Format(f.platform().clock().now(), "dd/mm/yyyy")},
        {"bcolibrad", bcolibrad},
        {"nrocheque", nrocheque},
        {"cheque", cheque},
        {"efectivo", efectivo},
        {"estado", d.completa ? 0 : 9},
        {"rectifica", respuesta(f.OptRectifica)},
    };

    const auto agregar = [&d](std::string_view casilla, const std::string& valor) {
        if (auto fila = pGrabaCasilla(casilla, valor, d.ruc, d.periodo, d.formulario))
            d.casillas.push_back(std::move(*fila));
    };
    // The listed boxes come first, each trimmed, and then the general boxes in table order.
    for (int16_t n : f.aListaCasillas) agregar(std::to_string(n), vb::Trim(f.TxtValor.text(n)));
    // With tab 2 of SSTab2 hidden, the Amazonia-flagged boxes are skipped, so their DET rows are
    // deleted and not written again.
    d.limpiarAmazonia = !f.SSTab2.tabVisible(2);
    for (const CasillaGeneral& g : kGenerales) {
        // The Amazonia part is cleared before these boxes are read.
        if (g.amazonia && d.limpiarAmazonia) continue;
        agregar(g.casilla, g.valor(f, g.param));
    }
    return d;
}

void escribirDeclaracion(db::Database& db, const DeclaracionAGrabar& d) {
    // Every statement runs inside the transaction. An exception before `commit()` leaves the
    // commit unreached and goes on to `grabarDeclaracion`'s handler.
    db::Transaction tx(db);
    const auto key = core::DeclarationKey::of(d.ruc, d.periodo, d.formulario);
    core::EscribirFila(db, "CAB", key.columns(), d.cabecera, {core::ControlFila::Calcular, 5});
    // The assistants' boxes 520–554 are not in the delete, so their rows survive every save of the
    // form.
    db.execute("DELETE FROM DET" + key.where() + std::string(kOtherBoxes), key.values());
    // The delete left no row of these boxes: each one is added.
    for (const std::vector<db::Value>& fila : d.casillas) db.execute(kInsertDet, fila);
    tx.commit();
}

bool grabarDeclaracion(Frm938& f) {
    core::AppState& s = f.state();
    forms::Platform& p = f.platform();
    DeclaracionAGrabar d;
    try {
        // The rows are built before the hourglass is shown, so an error while reading the form is
        // reported the same way as a write error.
        d = armarDeclaracion(f);
        p.setMousePointer(forms::vbHourglass);
        s.gSQL = std::string(kInsertDet);
        escribirDeclaracion(*s.gDB, d);
    } catch (const vb::RuntimeError& e) {
        p.setMousePointer(forms::vbDefault);
        p.msgBox("La declaración no fue grabada.\n" + vb::DescribeError(e) + "\n" +
                     std::to_string(e.number),
                 forms::vbOKOnly + forms::vbCritical, f.caption());
        return false;
    }
    // Reached only when the write did not throw; a failure changes none of the form's flags.
    f.declaracionGrabada = true;
    if (d.limpiarAmazonia) limpiarAmazonia(f);
    p.setMousePointer(forms::vbDefault);
    avisosImporte(f);
    f.AlgunCambio = false;
    // `gEstadoProceso` is 1 (complete) or 3 (incomplete) only while the closing message is shown;
    // after it, it is always 1.
    s.gEstadoProceso = d.completa ? 1 : 3;
    if (d.completa)
        p.msgBox(core::MensajeError(151), forms::vbOKOnly + forms::vbInformation, f.caption());
    else
        p.msgBox(core::MensajeError(152), forms::vbOKOnly + forms::vbExclamation, f.caption());
    s.gEstadoProceso = 1;
    return true;
}

}  // namespace declaration
