// The page run and the print entry point.
#include <exception>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/failure_text.h"
#include "core/pending_reports.h"
#include "core/registrar_spool.h"
#include "platform/draw/surface.h"
#include "platform/forms/platform.h"
#include "platform/files/file_fate.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "printout/frm_v_previa.h"

namespace printout {

void frmVPrevia::run(const PageProcedure& page) {
    if (page) page(*this, job());
}

void frmVPrevia::pCargar() {
    printerUsed_ = false;
    documentEnded_ = false;
    try {
        pConsulta();
        run(pages_.pHoja1);
        run(pages_.pHoja2);
        run(pages_.pHoja3);
        run(pages_.pHoja4);
        run(pages_.pHoja5);
        if (bAnexo) {
            pImpritext(cmd::pNuevaHoja());
            run(pages_.ReporteAnexos1);
            pImpritext(cmd::pNuevaHoja());
            if (pages_.ReporteAnexos) pages_.ReporteAnexos(*this, job(), sAnexo);
        }
        if (sDestino == "IMPRIMIR") {
            // A report folder that is full shows before the document is
            // ended, so that no printed copy goes without its spool file.
            if (spoolOpen_) state_.files.FlushToDisk(iArchivo);
            printer().endDoc();
            printerUsed_ = false;  // printed: nothing left to drop
            documentEnded_ = true;
        }
        pImpritext(cmd::Fin());
    } catch (const std::exception& e) {
        runFailed(e);
    }
    // Said after the print, never while its register is held.
    if (!settledLosses_.empty()) platform().msgBox(std::exchange(settledLosses_, {}), forms::vbExclamation);
}

void frmVPrevia::runFailed(const std::exception& e) {
    // Left open, the printer's document would take the next print's first
    // page on top of this run's last one.
    if (printerUsed_) {
        printerUsed_ = false;
        try {
            platform().printer().abortDoc();
        } catch (const std::exception&) {
            // The printer is gone already: nothing to cancel.
        }
    }
    // A copy whose spool file could not be kept goes too, where it can.
    if (documentEnded_) {
        documentEnded_ = false;
        platform().withdrawLastDocument();
    }
    // A run that failed leaves no part of a spool file and no row for it;
    // the row goes before the message, so that no other program waits on it.
    if (spoolOpen_) {
        spoolOpen_ = false;
        state_.files.discard(iArchivo);
    }
    registration_.reset();
    const int number = vb::ErrorNumber(e);
    const std::string description = vb::DescribeError(e);
    std::string prompt = description;
    if (number == 482) prompt = "Error de Impresora " + description;
    if (number == 484) prompt = "Error Impresora no disponible";
    prompt = core::NamingItsFile(std::move(prompt), e);
    if (const auto* waiting = dynamic_cast<const core::ReportNotInPlace*>(&e)) prompt = waiting->message();
    if (const auto* unknown = dynamic_cast<const core::RegistrationUnknown*>(&e)) prompt = unknown->message();
    platform().msgBox(prompt, forms::vbCritical);
}

void frmVPrevia::pImprimir() {
    iTamaLetra = 8;
    sDestino = "IMPRIMIR";
    pCargar();
}

}  // namespace printout
