#include "receipt/main_recibo.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/file_outcome.h"
#include "core/pending_reports.h"
#include "core/settings.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/files/file_table.h"
#include "platform/files/paths.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/argumento.h"
#include "receipt/error_text.h"
#include "receipt/genera_constancia.h"
#include "receipt/imprime_reporte.h"
#include "receipt/other_declaration.h"
#include "receipt/plain_receipt.h"
#include "receipt/services.h"

namespace receipt {

namespace {

const char* const kTitle = kReceiptTitle;

// Reports what the receipt run could not do.
void ReportReceipt(const Receipt& c, const ReceiptArgument& arg) {
    if (!c.errorRegister.empty())
        showMessage("No se pudo registrar la constancia en el spool de reportes:\n" + c.errorRegister,
                    Icon::Critical, kTitle);
    if (!c.registerUnknown.empty()) showMessage(c.registerUnknown, Icon::Critical, kTitle);
    // Numbered, its declaration found, and yet not kept: its row lands only
    // with the positioned receipt, which could not be written (named with
    // the run's other files).
    if (!c.spoolKept && !c.fileSpool.empty() && c.errorRegister.empty() && c.registerUnknown.empty() &&
        c.headerRows > 0)
        showMessage("La constancia no quedó registrada en el spool de reportes: no se pudo escribir su archivo " +
                        files::InFolder(core::app().gRutaRpt, c.fileSpool) + ".",
                    Icon::Critical, kTitle);
    if (!c.registerUnsynced.empty())
        showMessage("La constancia quedó registrada en el spool de reportes, pero " + c.registerUnsynced,
                    Icon::Critical, kTitle);
    if (!c.registeredFailure.empty())
        showMessage("La constancia quedó registrada en el spool de reportes, pero no se terminó de poner en su "
                    "lugar:\n" + c.registeredFailure,
                    Icon::Critical, kTitle);
    // The kept report's files that are not in place; those in place with
    // their folder not kept are said with the run's other files.
    std::vector<core::FileOutcome> notInPlace;
    for (const core::FileOutcome& f : c.placing)
        if (!f.fate.inPlace()) notInPlace.push_back(f);
    if (!notInPlace.empty()) showMessage(core::NotInPlaceMessage(notInPlace), Icon::Critical, kTitle);
    // Other reports' losses are said once; this receipt is not the worse for them.
    if (!c.errorSettled.empty()) showMessage(c.errorSettled, Icon::Exclamation, kTitle);
    if (c.headerRows < 0) {
        showMessage("No se pudo consultar la declaración:\n" + c.errorQuery, Icon::Critical, kTitle);
    } else if (c.headerRows == 0) {
        showMessage("No existe la declaración del formulario " + vb::Trim(arg.pFormulario) + ", periodo " +
                    vb::Trim(arg.pPeriodo) + ", documento " + vb::Trim(arg.pTipoDoc) + " " +
                    vb::Trim(arg.pNumDoc) + ": no se escribió la constancia.",
                Icon::Exclamation, kTitle);
    }
    if (!c.omittedLines.empty()) {
        std::string message = "La constancia se escribió sin estas líneas, que no se pudieron armar:";
        std::set<std::string> said;
        for (const OmittedLine& l : c.omittedLines) {
            std::string line = "\n" + l.caption + " (constancia " + l.receipt + "): Error " +
                                std::to_string(l.number) + ": " + l.text;
            if (said.insert(line).second) message += line;
        }
        showMessage(message, Icon::Critical, kTitle);
    }
}

// Says, once, every file of the run that did not end as it should: not
// written, or in place with its folder not kept on the disk.
void SayFiles(const std::vector<core::FileOutcome>& files) {
    if (files.empty()) return;
    showMessage(core::FatesMessage("Estos archivos no quedaron como debían:", files), Icon::Critical, kTitle);
}

// `registered` is set once the receipt's row is in the register.
int Execute(bool otherCopyRunning, const std::vector<std::string>& arguments, bool& registered) {
    core::AppState& g = core::app();
    if (otherCopyRunning) {
        showMessage("La aplicación ya se encuentra en Ejecución", Icon::Information, kTitle);
        return 1;
    }
    if (arguments.size() > 1) {
        showMessage("El programa recibe un solo argumento: el texto de columnas fijas de la declaración.",
                    Icon::Critical, kTitle);
        return 1;
    }
    // Checked before anything is read or written: a refused argument leaves
    // no trace, no row and no file.
    const std::string argument = arguments.empty() ? std::string() : arguments[0];
    if (std::string error = CheckArgument(argument); !error.empty()) {
        showMessage(error, Icon::Critical, kTitle);
        return 1;
    }
    const ReceiptArgument arg = CutArgument(argument);

    LeerIniRecibo();
    // The copy goes into TMP through its pending folder, as every pending
    // folder is used: opened now, and what earlier runs died writing there
    // removed; one that cannot be used is said when the copy is made.
    TmpFolder tmp;
    try {
        tmp.handle.emplace(g.gRutaTmp);
        tmp.handle->removeDeadTemporaries();
    } catch (const files::FileError& e) {
        tmp.failure = e;
    }
    // What a run killed after registering its receipt left unwritten is
    // written first, so that this run's receipt is judged against it.
    try {
        WriteLeftPlainReceipts(tmp);
    } catch (const std::exception& e) {
        showMessage("No se pudo consultar qué constancias registradas quedaron sin sus archivos:\n" +
                        vb::DescribeError(e),
                    Icon::Critical, kTitle);
    }

    // A receipt number typed wrong names another taxpayer's receipt: the run
    // is refused before anything is registered, and that receipt stays.
    const std::string plainPath = files::InFolder(g.gRutaRpt, PlainReceiptName(arg));
    if (const std::string other = OtherDeclaration(plainPath, arg.pNumDoc); !other.empty()) {
        showMessage("La constancia " + plainPath + " ya existe y es de otra declaración (DOCUMENTO: " + other +
                        "): no se registró la constancia del documento " + vb::Trim(arg.pNumDoc) +
                        ", para no reemplazarla. Revise el número de constancia " + arg.pNroConstancia + ".\n" +
                        errorLine(vb::RuntimeError(58)),
                    Icon::Critical, kTitle);
        return 1;
    }

    const Receipt c = GeneraConstancia(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo,
                                          arg.pNroConstancia, arg.pCaracter);
    registered = c.spoolKept;
    ReportReceipt(c, arg);
    std::vector<core::FileOutcome> files = c.files;
    for (core::FileOutcome f : c.placing) {
        if (!f.fate.inPlace()) continue;
        // Told by its number, as the run's other files are.
        f.reason = "Error " + std::to_string(f.number()) + ": " + vb::ErrorText(f.number());
        files.push_back(std::move(f));
    }
    // Each file's fate is said once, after everything the run could do; the
    // trace's with them. The status says only whether the row was
    // registered: a caller that files again on a failure would register
    // the receipt twice.
    const auto ending = [&] {
        std::vector<core::FileOutcome> said = files;
        said.insert(said.end(), c.trace.begin(), c.trace.end());
        SayFiles(said);
        return registered ? 0 : 1;
    };

    // Only a receipt with its declaration has text files; a registered one
    // whose declaration could not be read again names them too. Its plain
    // lines are kept until its three files are in place: until then the
    // next run writes them from them.
    const bool whole = WriteTextFiles(c.plainName, c.plain, c.plainBytes, tmp, c.headerRows > 0 || registered, files);
    if (registered && whole) ForgetPlainReceipt(*g.gDB, c.fileSpool);
    return ending();
}

}  // namespace

void LeerIniRecibo() {
    core::AppState& g = core::app();
    const core::Notice notice = [](const std::string& message, const std::string& title) {
        showMessage(message, Icon::None, title);
    };
    const std::string iniFilePath = core::IniPath();
    const core::ConfigIni config = core::ReadConfigIni(iniFilePath);
    g.gSysPath = config.sysPath;
    core::SetSystemFolder(config, iniFilePath, notice);
    g.gBaseDatos = config.database;
    // This program only reads the INI file: SystemDB is not written.
    g.gDB = core::AbrirBase(g.gBaseDatos, g.gSysPath, false, iniFilePath, notice);
    // Each query runs once or twice before the program ends: preparing it
    // again costs less than keeping every statement in memory.
    g.gDB->keepStatements(false);
    g.gRutaRpt = g.gSysPath + "RPT/";
    g.gRutaTmp = g.gSysPath + "TMP/";
    g.gUsuario = config.sysUser;  // blanks kept: the register stores it as read
}

int MainRecibo(bool otherCopyRunning, const std::vector<std::string>& arguments) {
    core::AppState& g = core::app();
    int status;
    bool registered = false;
    try {
        status = Execute(otherCopyRunning, arguments, registered);
    } catch (const core::EndProgram& end) {
        status = registered ? 0 : end.code == 0 ? 1 : end.code;
    } catch (const std::exception& e) {
        // Whatever else goes wrong is shown, never left to end the program
        // silently; a receipt registered before it stays so.
        showMessage(std::string("Error inesperado: ") + vb::DescribeError(e), Icon::Critical, kTitle);
        status = registered ? 0 : 1;
    }
    // Nothing stays open when the program ends; a file still open belongs to
    // a step that did not finish and is not put in place.
    g.files.discardAll();
    return status;
}

}  // namespace receipt
