/*
 * Consistency validation over a ValidationReader built from the form's controls and context,
 * forwarding the date checks, first-tab checks, completeness test and inconsistency report.
 * ValidaDeclaracion writes each failing report line to Mens.txt and keeps the written lines. It
 * marks gInconsistencia and then runs the blocking checks. CmdValidar_Click builds on it with
 * payment-balance notices, new-declaration and cheque refusals, the inconsistency form, and
 * process state 2.
 */
#include "declaration/declaration_validation.h"

#include "core/failure_text.h"
#include "core/file_outcome.h"
#include "declaration/consistency_rules.h"
#include "declaration/txt_valor.h"
#include "declaration/blocking_checks.h"
#include "declaration/valida_cont_form1.h"
#include "declaration/valida_periodo.h"
#include "core/failure_text.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"

namespace declaration {

DeclarationValidation::DeclarationValidation(const ValidationControls& controls,
                                             ValidationContext& context)
    : reader_(controls, context) {}

bool DeclarationValidation::ValidaPeriodo() const {
    return declaration::ValidaPeriodo(reader_.c.MkePeriodo.text());
}

bool DeclarationValidation::ValidaPer(const forms::MaskedEdit& MkePer) const {
    return declaration::ValidaPer(MkePer.text(), reader_.ctx.platform().clock().now());
}

// Zero failing first-tab checks means the tab may be left.
bool DeclarationValidation::ValidaContForm1() { return runFirstTabChecks(reader_) == 0; }

bool DeclarationValidation::DeclaracionCompleta() {
    // Refreshed on every run because the rules, and lossRows in particular, key by it.
    reader_.ruc = reader_.declarationRuc();
    for (std::string_view id : completenessOrder())
        if (!evaluateRule(*findRule(id), reader_, false).empty()) return false;
    return true;
}

bool DeclarationValidation::ValidaDeclaracion() {
    ValidationContext& ctx = reader_.ctx;
    // Reset here and set to 1 once any line is written, so a clean run leaves 0.
    ctx.setGInconsistencia(0);
    reader_.ruc = reader_.declarationRuc();
    const std::string messagesPath = ctx.gSysPath() + "Mens.txt";
    ctx.setGArchivoMens(messagesPath);
    // The list as written is kept for its viewer and print: what others put
    // at its name afterwards is never shown or printed as this run's.
    ctx.keepInconsistencyLines(std::nullopt);
    std::vector<std::string> written;

    files::FileTable& files = ctx.files();
    int16_t fileNumber = 0;
    // The list in place whose folder the system could not keep on the disk:
    // shown all the same, and that is said.
    std::string unsynced;
    try {
        fileNumber = files.FreeFile();
        files.Open(messagesPath, files::FileTable::Mode::Output, fileNumber);
        for (const ConsistencyRule& rule : consistencyRules()) {
            if (rule.scope == RuleScope::Completeness) continue;
            for (const std::string& ruleMessage : evaluateRule(rule, reader_, true)) {
                // Each written line also becomes the current gMensajeRegla.
                ctx.setGMensajeRegla(ruleMessage);
                files.PrintLine(fileNumber, ruleMessage);
                // The kept copy passes through a Windows-1252 round trip before it is stored.
                written.push_back(vb::FromWin1252(vb::ToWin1252(ruleMessage)));
                ctx.setGInconsistencia(1);
            }
        }
        try {
            files.Close(fileNumber);
        } catch (const files::FileFateError& e) {
            // Only a fate that left the file in place is tolerated and described. Any other is
            // rethrown.
            if (!e.fate.inPlace()) throw;
            unsynced = core::FateText(core::OutcomeOf(e, messagesPath, ""));
        }
        ctx.keepInconsistencyLines(std::move(written));
    } catch (const vb::RuntimeError& e) {
        // A list left open would keep the viewer's print from opening it.
        if (fileNumber != 0 && files.IsOpen(fileNumber)) {
            try {
                files.Close(fileNumber);
            } catch (const vb::RuntimeError&) {
            }
        }
        // The file it is about named, and a file's fate said as every file's is.
        message(core::NamingItsFile(vb::DescribeError(e), e) + "\n" + std::to_string(e.number), forms::vbCritical);
        // The blocking checks are not run when the list could not be written.
        return false;
    }
    if (!unsynced.empty()) message(unsynced, forms::vbExclamation);
    // True only when no blocking check failed.
    return runBlockingChecks(reader_) == 0;
}

void DeclarationValidation::message(const std::string& text, int style) {
    forms::Platform& p = reader_.ctx.platform();
    p.setMousePointer(forms::vbDefault);
    p.msgBox(text, style, reader_.c.form.caption());
}

void DeclarationValidation::CmdValidar_Click() {
    ValidationContext& ctx = reader_.ctx;
    const ValidationControls& c = reader_.c;
    forms::Platform& p = ctx.platform();

    // Cleared so that an acceptance from an earlier run does not suppress this run's final
    // message.
    ctx.setGAceptaInconsistencias("");
    if (!ValidaDeclaracion()) return;

    double toPay = c.TxtValor.value(180), balance = c.TxtValor.value(146);
    // Worked example: pay 100 against a balance of 80 warns of an excess payment. Pay 0 against a
    // balance of -50 gives no warning.
    if (toPay > balance && !(balance < 0 && toPay == 0))
        message(std::string("El importe a pagar es mayor que el saldo definitivo a pagar.") +
                    " Se generará un pago en exceso.",
                forms::vbOKOnly + forms::vbInformation);
    toPay = c.TxtValor.value(180);
    balance = c.TxtValor.value(146);
    // Example: pay 50 against a balance of 80 announces a payment order.
    if (toPay < balance)
        message(std::string("El importe a pagar es menor que el saldo definitivo a pagar.") +
                    "La ZOLAN emitirá una Orden de Pago.",
                forms::vbOKOnly + forms::vbInformation);

    p.setMousePointer(forms::vbHourglass);

    // Only when iAccion is 0: the command is refused without a contributor in the first 11
    // characters of CmbRuc, or when sDeclNueva is "N".
    if (c.iAccion.get() == 0) {
        std::string refusal;
        if (vb::Trim(vb::Left(c.CmbRuc.text(), 11)).empty())
            refusal = "Debe seleccionar un Contribuyente.";
        else if (c.sDeclNueva.get() == "N")
            refusal = "La declaración que desea registrar ya existe, elija la opción modificar "
                    "declaración o elija otro contribuyente.";
        if (!refusal.empty()) {
            c.SSTab1.setTab(0);
            message(refusal, forms::vbOKOnly + forms::vbCritical);
            c.CmbRuc.setFocus();
            p.setMousePointer(forms::vbDefault);
            return;
        }
    }

    const PaymentReading payment = reader_.payment();
    if (payment.formapago == "C") {
        const std::string banco = vb::Trim(payment.banco);
        // A cheque payment with a blank or "XX" bank sends the user to tab 4 and stops before the
        // inconsistency form.
        if (banco.empty() || banco == "XX") {
            p.setMousePointer(forms::vbDefault);
            c.Frame1[4].setVisible(c.form.visible());
            c.SSTab1.setTab(4);
            p.msgBox("Ingrese el banco.", forms::vbOKCancel + forms::vbExclamation,
                     c.form.caption());
            return;
        }
        if (payment.numcheque == "0" || payment.numcheque.empty()) {
            p.setMousePointer(forms::vbDefault);
            c.SSTab1.setTab(4);
            p.msgBox("Debe ingresar el número de cheque.", forms::vbOKOnly + forms::vbCritical,
                     c.form.caption());
            return;
        }
    }

    // The inconsistency form opens only when a line was written. It is shown from tab 0 and the
    // complementary tab 5 is restored afterwards.
    if (ctx.gInconsistencia() == 1) {
        const bool inComplementary = c.SSTab1.tab() == 5;
        if (inComplementary) c.SSTab1.setTab(0);
        ctx.showFrmConsist();
        if (inComplementary) c.SSTab1.setTab(5);
    }

    p.setMousePointer(forms::vbDefault);
    // The "no inconsistencies" notice is skipped when gAceptaInconsistencias holds "A".
    if (ctx.gAceptaInconsistencias() != "A")
        p.msgBox("La información de la declaración no presenta inconsistencias.",
                 forms::vbOKOnly + forms::vbExclamation, c.form.caption());
    // Set only when no earlier step returned.
    ctx.setGEstadoProceso(2);
}

}  // namespace declaration
