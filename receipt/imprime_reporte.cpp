#include "receipt/imprime_reporte.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/failure_text.h"
#include "platform/vb/convert.h"
#include "platform/files/file_table.h"
#include "platform/files/paths.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "receipt/error_text.h"
#include "receipt/existe_archivo.h"
#include "receipt/imprime_linea.h"
#include "receipt/services.h"

namespace receipt {

namespace {

// The text file's name in the report folder.
std::string TextFileName(std::string_view reportName) {
    return std::string(reportName.substr(0, reportName.find('.'))) + ".txt";
}

}  // namespace

std::string TextFile(std::string_view reportName) { return files::InFolder(core::app().gRutaRpt, TextFileName(reportName)); }

namespace {

// A line's first tag: from its first "<!" through the first "!>" after it
// (the "!" may be shared, so "<!>" is a whole tag). A line with "<!" and no
// closing "!>" is a tag line all the same, with no tag that means anything.
std::string FirstLabel(const std::string& line, std::size_t start) {
    std::size_t closeAt = line.find("!>", start + 1);
    if (closeAt == std::string::npos) return "";
    return line.substr(start, closeAt + 2 - start);
}

// Closing after a reported failure: a second error would say nothing new.
void CloseQuietly(int16_t fileNumber) {
    try {
        core::app().files.Close(fileNumber);
    } catch (const vb::RuntimeError&) {
    }
}

}  // namespace

namespace {

// One conversion: from the report's name, or from the bytes its run kept.
Conversion Convert(std::string_view reportName, const std::string* reportBytes) {
    core::AppState& g = core::app();
    Conversion r;
    g.gDestino = "ARCHIVO";
    const std::string report = files::InFolder(g.gRutaRpt, reportName);
    int16_t input = 0;

    // One step under the conversion's error handling: "file not found" skips
    // the step where it is the report that went missing (`skipsMissing`),
    // "file already open" closes file number 1 and ends, any other error is
    // shown and ends the conversion. A step of the text file (`ofText`) says
    // the text file's fate in the one wording of the run's files.
    auto step = [&](auto&& action, bool skipsMissing = false, bool ofText = false) -> bool {
        try {
            action();
            return true;
        } catch (const vb::RuntimeError& e) {
            if (e.number == 53 && skipsMissing) return true;
            if (e.number == 55) {
                // The text file itself is never put in place by this.
                if (g.gArchivoSalida != 1 && input != 1) CloseQuietly(1);
                const auto* file = dynamic_cast<const files::FileError*>(&e);
                r.unsaid = (file && !file->path.empty() ? file->path + ": " : "") + errorLine(e);
            } else {
                // The file or folder that failed is named after the error.
                showMessage(ofText ? core::TechnicalError(e) + "\n" + core::FateText(NotWritten(e, TextFile(reportName)))
                                   : core::NamingItsFile(core::TechnicalError(e), e),
                            Icon::Critical, "Impresión");
            }
            return false;
        }
    };
    // The text file is put in place last, once the report is read whole; one
    // in place whose folder was not kept on the disk is the caller's to say.
    auto closeReport = [&] {
        if (input) g.files.Close(input);
        input = 0;
        try {
            g.files.Close(g.gArchivoSalida, r.textBytes);
            r.text = files::FileFate::placed();
        } catch (const files::FileFateError& e) {
            if (!e.fate.inPlace()) throw;
            r.text = e.fate;
            r.files.push_back(NotWritten(e, TextFile(reportName)));
        }
    };

    int16_t output = 0;
    bool goesOn = step([&] {
        g.gArchivoSalida = g.files.FreeFile();
        // Put in place only whole, so its lines are held until it is closed;
        // written through the report folder's pending folder, where a dead
        // run's temporary is found and removed.
        const files::PendingFolderHandle folder(g.gRutaRpt);
        g.files.Open(folder, TextFileName(reportName), files::TemporaryFile::Place::InFolder, g.gArchivoSalida,
                     files::FileTable::Flush::WhenFull);
        output = g.gArchivoSalida;
    }, false, true);
    if (goesOn && !reportBytes && !ExisteArchivo(report)) {
        showMessage("Archivo Físico del Reporte no Existe", Icon::Critical, "Error al Imprimir");
        // An earlier text file of that name stays as it was.
        g.files.discard(output);
        r.reportMissing = true;
        return r;
    }
    goesOn = goesOn && step(
                           [&] {
                               int16_t fileNumber = g.files.FreeFile();
                               if (reportBytes) {
                                   g.files.OpenWritten(report, *reportBytes, fileNumber);
                               } else {
                                   // Others may write in the report folder: a link
                                   // planted there is refused, never read in place
                                   // of the report.
                                   g.files.Open(report, files::FileTable::Mode::Input, fileNumber);
                               }
                               input = fileNumber;
                           },
                           true);
    while (goesOn) {
        bool atEnd = true;
        std::string line;
        goesOn = step([&] { atEnd = g.files.Eof(input); });
        if (!goesOn || atEnd) break;
        goesOn = step([&] { line = g.files.LineInput(input); });
        if (!goesOn) break;
        std::size_t label = line.find("<!");
        if (label != std::string::npos) {
            // Tag lines are not written; only the page break means anything here.
            if (FirstLabel(line, label) == "<!np!>") g.gNuevaPagina = true;
        } else {
            // Character 15 alone on a line marks a page break in the text
            // file: inside a copied line it is data, written as a blank.
            std::replace(line.begin(), line.end(), kPageBreakMark, ' ');
            goesOn = step([&] { ImprimeLinea(line); }, false, true);
        }
    }
    if (goesOn) step(closeReport, false, true);
    // After a failure the text file is not put in place: an earlier one of
    // that name stays as it was, and the report file is released.
    if (output) g.files.discard(output);
    if (input) CloseQuietly(input);
    return r;
}

}  // namespace

Conversion ImprimeReporte(std::string_view reportName) { return Convert(reportName, nullptr); }

Conversion ImprimeReporte(std::string_view reportName, const std::string& reportBytes) {
    return Convert(reportName, &reportBytes);
}

}  // namespace receipt
