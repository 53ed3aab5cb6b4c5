/*
 * Turns the declaration form into stored rows and writes them. buildDeclaration reads the form
 * into a DeclarationToSave: the CAB columns, including payment columns taken from the payment
 * control and box 180, and one DET row per non-blank box built by pGrabaCasilla. writeDeclaration
 * stores these rows in one transaction and refuses when the stored rows no longer match the
 * fingerprint the form expects. saveDeclaration repeats the write after each refusal for as long
 * as the user agrees, then applies the form's effects once a write succeeds.
 */
#include "declaration/save_declaration.h"

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/mensaje_error.h"
#include "core/numero_control.h"
#include "declaration/box_catalogue_controls.h"
#include "declaration/box_formats.h"
#include "declaration/frm938.h"
#include "declaration/stored_rows_fingerprint.h"
#include "declaration/valida_periodo.h"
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

bool isBlankValue(const std::string& value) {
    const std::string trimmed = vb::Trim(value);
    // The tab, line feed and carriage return tests compare the untrimmed value, so through them
    // only a value of exactly one such character counts as blank.
    return trimmed.empty() || value == "\t" || value == "\n" || value == "\r" ||
           trimmed == "________";
}

// "1" Si (element 1), "0" No (element 0), "" unanswered.
std::string answerOf(const forms::ControlArray<forms::OptionButton>& options) {
    // Si is checked first, so if both elements are set the answer is 1.
    if (options[1].value()) return "1";
    if (options[0].value()) return "0";
    return "";
}

std::string wholeNumber(const std::string& text) {
    return vb::Format(std::string_view(vb::Trim(text)), fmt::Plain);
}

// The text a box outside the array writes.
std::string outsideText(Frm938& f, const BoxRow& box) {
    // The first of these that the row defines wins: its own value function, then its option array,
    // then its date control; only a plain text box reaches the switch by kind.
    if (box.value) return box.value(f);
    if (box.options) return answerOf(f.*box.options);
    if (box.date) return compactDate(box.date(f, box).text());
    const std::string& text = textControl(f, box).text();
    switch (box.kind) {
        case BoxKind::Name: return vb::Left(text, 15);
        // The first half keeps the first 15 characters, the second the next 15, blanks kept.
        case BoxKind::NameHalf:
            // Mid is 1-based: a 20-character name gives its first 15 characters to the first half
            // and characters 16 to 20 to the second.
            return box.column == PartnerColumn::NameFirstHalf ? vb::Left(text, 15)
                                                              : vb::Mid(text, 16, 15);
        default: return vb::Trim(text);
    }
}

constexpr std::string_view kInsertDetail =
    "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, idcasilla, "
    "cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

void clearAmazonia(Frm938& f) {
    // Both buttons of each array are unset, leaving those questions unanswered, and all six texts
    // are emptied.
    for (auto* buttons : {&f.OptLeyAmazonia, &f.OptUbicAmazonia, &f.OptDomFiscal, &f.OptZona}) {
        (*buttons)[0].setValue(false);
        (*buttons)[1].setValue(false);
    }
    for (forms::TextBox* t : {&f.TxtUbigeo, &f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento,
                              &f.TxtActFijAmazonia})
        t->setText("");
}

void amountToPayNotices(Frm938& f) {
    forms::Platform& p = f.platform();
    const double toPay = f.TxtValor.value(180), balance = f.TxtValor.value(146);
    // Box 180 is the amount to pay and 146 the balance. With balance 100 and 120 to pay, the
    // excess notice shows; with balance -50 and nothing to pay, neither notice shows, because that
    // case is excused here and 0 is not less than -50.
    if (toPay > balance && !(balance < 0 && toPay == 0))
        p.msgBox(std::string("El importe a pagar es mayor que el saldo definitivo a pagar.") +
                     " Se generará un pago en exceso.",
                 forms::vbOKOnly + forms::vbInformation, f.caption());
    if (toPay < balance)
        p.msgBox(std::string("El importe a pagar es menor que el saldo definitivo a pagar.") +
                     "La ZOLAN emitirá una Orden de Pago.",
                 forms::vbOKOnly + forms::vbInformation, f.caption());
}

}  // namespace

std::optional<std::vector<db::Value>> pGrabaCasilla(std::string_view boxNumber,
                                                    const std::string& value,
                                                    const std::string& ruc,
                                                    const std::string& periodo,
                                                    const std::string& formulario) {
    if (isBlankValue(value)) return std::nullopt;
    // The parsed box number chooses how the value is stored and which detail id the row carries.
    const int n = static_cast<int>(vb::Val(boxNumber));
    const std::string wasSaved = storedForm(n) == StoredForm::AsTyped
                                     ? value
                                     : vb::Format(std::string_view(value), fmt::Plain);
    const std::string idcasilla(detailId(n));
    // Columns follow kInsertDetail's order: ruc, 6, periodo, formulario, box, value, idcasilla,
    // then cNumero.
    std::vector<db::Value> row{vb::Trim(ruc),          6,        vb::Trim(periodo),
                                formulario,             boxNumber,  wasSaved,
                                idcasilla,              db::Value()};
    // cNumero is computed from the row itself, so it must be set last, after every other column
    // holds its final value.
    row.back() = core::NumeroControl(row, 6);
    return row;
}

DeclarationToSave buildDeclaration(Frm938& f) {
    core::AppState& s = f.state();
    DeclarationToSave d;
    // One key for every row of the save.
    d.ruc = f.sRuc;
    d.periodo = s.gPeriodo;
    d.formulario = s.gFormulario;

    const suite::FormaDePagoVXD& payment = f.FormaDePagoVXD1;
    const std::string importe = vb::Trim(f.TxtValor.text(180));
    const std::string wholeAmount = importe.empty() ? "" : wholeNumber(importe);
    std::string bcolibrad = " ", nrocheque = " ", cheque = " ", efectivo = " ";
    // With a cheque the amount goes in cheque and efectivo stays a single blank; otherwise a
    // non-empty amount goes in efectivo and the cheque columns stay blank.
    if (payment.formapago() == "C") {
        bcolibrad = payment.banco();
        nrocheque = payment.numcheque();
        cheque = wholeAmount;
    } else if (!vb::Trim(wholeAmount).empty()) {
        efectivo = wholeAmount;
    }
    // This result also sets estado (0 when complete, 9 otherwise) and chooses the closing message
    // and process state in saveDeclaration.
    d.complete = f.DeclaracionCompleta();
    d.header = {
        {"fec_pro", vb::Format(f.platform().clock().now(), "dd/mm/yyyy")},
        {"bcolibrad", bcolibrad},
        {"nrocheque", nrocheque},
        {"cheque", cheque},
        {"efectivo", efectivo},
        {"estado", d.complete ? 0 : 9},
        {"rectifica", answerOf(f.OptRectifica)},
    };

    const auto add = [&d](std::string_view box, const std::string& value) {
        if (auto row = pGrabaCasilla(box, value, d.ruc, d.periodo, d.formulario))
            d.boxes.push_back(std::move(*row));
    };
    // Array boxes come first, in aListaCasillas order, then the other boxes in boxRows order; the
    // loop below skips array rows so no box is written twice.
    for (int16_t n : f.aListaCasillas) add(boxCode(n), vb::Trim(f.TxtValor.text(n)));
    // A hidden Amazonia tab drops those boxes from the rows; the form's own Amazonia fields are
    // cleared only after a successful write.
    d.dropAmazonia = !f.SSTab2.tabVisible(2);
    for (const BoxRow& box : boxRows()) {
        // The Amazonia part is cleared before these boxes are read.
        if (box.inArray() || box.viewOnly || (box.amazonia && d.dropAmazonia)) continue;
        add(boxCode(box.number), outsideText(f, box));
    }
    return d;
}

WriteOutcome writeDeclaration(db::Database& db, const DeclarationToSave& d,
                              const std::optional<std::string>& expectedFingerprint) {
    db::Transaction tx(db);
    const auto key = core::DeclarationKey::of(d.ruc, d.periodo, d.formulario);
    // Read under the write lock: nobody can change the rows between this
    // look and the writes below.
    if (expectedFingerprint) {
        std::string fingerprintNow = storedRowsFingerprint(db, key);
        // Returns before commit, handing the caller the fingerprint seen so the next attempt can
        // compare against it.
        if (fingerprintNow != *expectedFingerprint) return {false, std::move(fingerprintNow)};
    }
    core::WriteRow(db, "CAB", key.columns(), d.header, {core::RowControl::Calcular, 5});
    // Box rows missing from d.boxes, such as ones blanked on the form, disappear here instead of
    // keeping their old values.
    db.execute("DELETE FROM DET" + key.where() + std::string(kOtherBoxes), key.values());
    // The delete left no row of these boxes: each one is added.
    for (const std::vector<db::Value>& row : d.boxes) db.execute(kInsertDetail, row);
    // Taken after the writes and before commit, so it is the fingerprint of this user's own rows,
    // which saveDeclaration passes to storedRowsWritten.
    WriteOutcome written{true, expectedFingerprint ? storedRowsFingerprint(db, key) : std::string()};
    tx.commit();
    return written;
}

bool saveDeclaration(Frm938& f) {
    core::AppState& s = f.state();
    forms::Platform& p = f.platform();
    DeclarationToSave d;
    try {
        // The build is inside the try, so a runtime error while reading the form is reported the
        // same way as a failed write.
        d = buildDeclaration(f);
        p.setMousePointer(forms::vbHourglass);
        s.gSQL = std::string(kInsertDetail);
        std::string expected = f.expectedFingerprint();
        for (;;) {
            const WriteOutcome outcome = writeDeclaration(*s.gDB, d, expected);
            if (outcome.written) {
                f.storedRowsWritten(outcome.storedFingerprint);
                break;
            }
            // Someone stored this declaration since this form read it: the
            // user decides, without the write lock held meanwhile; a later
            // change again asks again.
            p.setMousePointer(forms::vbDefault);
            // The default button is the second one, No, so pressing Enter keeps the other user's
            // rows.
            if (p.msgBox(kChangedByOther, forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2,
                         f.caption()) != forms::vbYes)
                return false;
            p.setMousePointer(forms::vbHourglass);
            expected = outcome.storedFingerprint;
        }
    } catch (const vb::RuntimeError& e) {
        p.setMousePointer(forms::vbDefault);
        p.msgBox("La declaración no fue grabada.\n" + vb::DescribeError(e) + "\n" +
                     std::to_string(e.number),
                 forms::vbOKOnly + forms::vbCritical, f.caption());
        return false;
    }
    f.savedDeclaration = true;
    // Cleared only after the rows are stored, so a failed or declined save keeps what the user
    // typed.
    if (d.dropAmazonia) clearAmazonia(f);
    p.setMousePointer(forms::vbDefault);
    amountToPayNotices(f);
    f.AlgunCambio = false;
    // The state is 1 or 3 only while the closing message is up; it is set back to 1 afterwards in
    // both cases.
    s.gEstadoProceso = d.complete ? 1 : 3;
    if (d.complete)
        p.msgBox(core::MensajeError(151), forms::vbOKOnly + forms::vbInformation, f.caption());
    else
        p.msgBox(core::MensajeError(152), forms::vbOKOnly + forms::vbExclamation, f.caption());
    s.gEstadoProceso = 1;
    return true;
}

}  // namespace declaration
