// The command interpreter and the report spool file.
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/pending_reports.h"
#include "core/registrar_spool.h"
#include "core/spool_text.h"
#include "platform/forms/platform.h"
#include "platform/files/file_table.h"
#include "printout/frm_v_previa.h"
#include "suite/report_number.h"

namespace printout {

namespace {

enum class Word { Other, Cabecera, pPos, pPosVerti, pCuadro, pNuevaHoja, Fin };

// The command words, compared exactly; told apart by length first, since
// every command of a print is looked up.
Word wordOf(const Element& e) {
    const auto* s = std::get_if<std::string>(&e);
    if (!s) return Word::Other;  // a number or a Boolean reads as no word
    const std::string_view w = *s;
    switch (w.size()) {
        case 3: return w == "Fin" ? Word::Fin : Word::Other;
        case 4: return w == "pPos" ? Word::pPos : Word::Other;
        case 7: return w == "pCuadro" ? Word::pCuadro : Word::Other;
        case 8: return w == "Cabecera" ? Word::Cabecera : Word::Other;
        case 9: return w == "pPosVerti" ? Word::pPosVerti : Word::Other;
        case 10: return w == "pNuevaHoja" ? Word::pNuevaHoja : Word::Other;
        default: return Word::Other;
    }
}

}  // namespace

void frmVPrevia::pImpritext(const Command& sComando) {
    const Word word = wordOf(elementAt(sComando, 0));
    const bool printing = sDestino == "IMPRIMIR";
    switch (word) {
        case Word::Other: return;
        case Word::Cabecera:
            if (printing) openSpool(sComando);
            return;
        case Word::pPos:
        case Word::pPosVerti: {
            // Converted in this order; a failure leaves no drawing and no line.
            const std::string& stexto = toText(elementAt(sComando, 3), text_);
            const int16_t iHoja = toInt16(elementAt(sComando, 6));
            const int16_t iTama = toInt16(elementAt(sComando, 5));
            const bool bColo = toBoolean(elementAt(sComando, 4));
            const int16_t Y = toInt16(elementAt(sComando, 2));
            const int16_t X = toInt16(elementAt(sComando, 1));
            if (word == Word::pPos)
                pPos(X, Y, stexto, bColo, iTama, iHoja);
            else
                pPosVerti(X, Y, stexto, bColo, iTama, iHoja);
            if (!printing) return;
            line_.clear();
            for (std::size_t i = 0; i <= 6; ++i) {
                if (i == 4)
                    line_ += word == Word::pPos ? (bColo ? "TRUE" : "False")
                                                       : (bColo ? "true" : "false");
                else if (i == 3)
                    core::AppendSpoolText(stexto, line_);
                else
                    appendElement(sComando[i], line_);
                line_ += '|';
            }
            writeLine();
            return;
        }
        case Word::pCuadro: {
            const int16_t iHoja = toInt16(elementAt(sComando, 5));
            const int16_t y2 = toInt16(elementAt(sComando, 4));
            const int16_t x2 = toInt16(elementAt(sComando, 3));
            const int16_t y1 = toInt16(elementAt(sComando, 2));
            const int16_t x1 = toInt16(elementAt(sComando, 1));
            pCuadro(x1, y1, x2, y2, iHoja);
            if (!printing) return;
            line_.clear();
            for (std::size_t i = 0; i <= 5; ++i) {
                appendElement(sComando[i], line_);
                line_ += '|';
            }
            writeLine();
            return;
        }
        case Word::pNuevaHoja:
            pNuevaHoja();
            if (!printing) return;
            line_.clear();
            appendElement(sComando[0], line_);
            writeLine();
            return;
        case Word::Fin:
            if (printing) closeSpool();
            return;
    }
}

void frmVPrevia::openSpool(const Command& sComando) {
    core::AppState& g = state_;
    iArchivo = g.files.FreeFile();
    registration_.reset();
    // The spool file and the printed document's file (where documents become
    // files) wait under the report's number until its row is kept.
    registration_.emplace(sCodReporte, 6, sRuc, std::vector<std::string>{g.gDirRpt, platform().documentFolder()});
    settledLosses_ = core::SettledLossesMessage(registration_->settledLosses());
    const std::string fileName = registration_->fileName();
    std::string_view jobName = fileName;
    if (jobName.ends_with(suite::ReportNumber::kExtension)) jobName.remove_suffix(suite::ReportNumber::kExtension.size());
    platform().setPrintJobName(std::string(jobName), registration_->copyWaitingName(core::kCopyExtension),
                               registration_->copyFolder(), registration_->copyFolderError());
    // A long report: its lines are written in blocks, not one by one.
    g.files.Open(registration_->reportFolder(), fileName, files::TemporaryFile::Place::Waiting, iArchivo,
                 files::FileTable::Flush::WhenFull);
    spoolOpen_ = true;
    line_ = "<!nHojas!>";
    appendElement(elementAt(sComando, 1), line_);
    line_ += "<!/nHojas!>";
    writeLine();
    g.files.PrintLine(iArchivo, "<!Color!> &H00FFFFC0&<!/Color!>");
    g.files.PrintLine(iArchivo, "<!Orientacion!> V<!/Orientacion!>");
}

void frmVPrevia::closeSpool() {
    spoolOpen_ = false;
    state_.files.Close(iArchivo);
    if (!registration_) return;
    // Without its row the files are no report of the register's: a failing
    // commit removes them.
    struct Done {
        std::optional<core::SpoolRegistration>& registration;
        ~Done() { registration.reset(); }
    } done{registration_};
    try {
        registration_->keep();
    } catch (const core::ReportNotInPlace&) {
        // The report is kept: its document waits with it, to be put in place
        // by the next run, and is never taken back.
        documentEnded_ = false;
        throw;
    } catch (const core::RegistrationUnknown&) {
        // Perhaps kept: its document waits for the next settling to decide.
        documentEnded_ = false;
        throw;
    }
}

void frmVPrevia::writeLine() { state_.files.PrintLine(iArchivo, line_); }

}  // namespace printout
