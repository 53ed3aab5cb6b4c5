#include "receipt/main_recibo.h"

#include <exception>
#include <set>
#include <string>

#include "core/app_state.h"
#include "core/configuracion.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/argumento.h"
#include "receipt/error_text.h"
#include "receipt/genera_constancia.h"
#include "receipt/imprime_reporte.h"
#include "receipt/services.h"

namespace receipt {

namespace {

const char* const kTitulo = "Presentación Telemática";

// Reports what the receipt run could not do; true when something failed.
bool InformaConstancia(const Constancia& c, const ArgumentoRecibo& arg) {
    bool falla = false;
    if (!c.errorRegistro.empty()) {
        showMessage("No se pudo registrar la constancia en el spool de reportes:\n" + c.errorRegistro,
                    Icon::Critical, kTitulo);
        falla = true;
    }
    if (c.filasCab < 0) {
        showMessage("No se pudo consultar la declaración:\n" + c.errorConsulta, Icon::Critical, kTitulo);
        falla = true;
    } else if (c.filasCab == 0) {
        showMessage("No existe la declaración del formulario " + vb::Trim(arg.pFormulario) + ", periodo " +
                    vb::Trim(arg.pPeriodo) + ", documento " + vb::Trim(arg.pTipoDoc) + " " +
                    vb::Trim(arg.pNumDoc) + ": no se escribió la constancia.",
                Icon::Exclamation, kTitulo);
        falla = true;
    }
    if (!c.failedFiles.empty()) {
        std::string texto = "No se pudieron escribir estos archivos; un archivo anterior del mismo nombre quedó "
                            "como estaba:";
        for (const FailedFile& f : c.failedFiles)
            texto += "\n" + f.path + ": Error " + std::to_string(f.number) + ": " + f.text;
        showMessage(texto, Icon::Critical, kTitulo);
        falla = true;
    }
    if (!c.omittedLines.empty()) {
        std::string texto = "La constancia se escribió sin estas líneas, que no se pudieron armar:";
        std::set<std::string> dichas;
        for (const OmittedLine& l : c.omittedLines) {
            std::string linea = "\n" + l.caption + " (constancia " + l.receipt + "): Error " +
                                std::to_string(l.number) + ": " + l.text;
            if (dichas.insert(linea).second) texto += linea;
        }
        showMessage(texto, Icon::Critical, kTitulo);
        falla = true;
    }
    return falla;
}

int Ejecuta(bool otraCopiaEnEjecucion, const std::vector<std::string>& argumentos) {
    core::AppState& g = core::app();
    if (otraCopiaEnEjecucion) {
        showMessage("La aplicación ya se encuentra en Ejecución", Icon::Information, kTitulo);
        return 1;
    }
    if (argumentos.size() > 1) {
        showMessage("El programa recibe un solo argumento: el texto de columnas fijas de la declaración.",
                    Icon::Critical, kTitulo);
        return 1;
    }
    const ArgumentoRecibo arg = CortarArgumento(argumentos.empty() ? std::string() : argumentos[0]);
    if (std::string error = RevisarArgumento(arg); !error.empty()) {
        showMessage(error, Icon::Critical, kTitulo);
        return 1;
    }

    LeerIniRecibo();
    // Files that earlier runs died writing are of no use to anyone.
    vb::RemoveDeadTemporaries(g.gRutaRpt);
    vb::RemoveDeadTemporaries(g.gRutaTmp);

    const Constancia c = GeneraConstancia(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo,
                                          arg.pNroConstancia, arg.pCaracter);
    bool falla = InformaConstancia(c, arg);

    // Without its plain receipt there is nothing to convert: the text files
    // of an earlier run stay as they were.
    if (!c.plainWritten) return 1;

    const std::string reporte = c.base + ".PRN";
    const Conversion conversion = ImprimeReporte(reporte, "ARCHIVO");
    if (!conversion.resultado || !conversion.completa) return 1;

    // The copy takes exactly the text file that the conversion wrote.
    const std::string origen = ArchivoTexto(reporte);
    const std::string destino = g.gRutaTmp + c.base + ".TXT";
    try {
        // The text file lies in the report folder, which others may write:
        // a link planted in its place is refused, never copied.
        g.archivos.FileCopy(origen, destino, vb::FileTable::Links::Refuse);
    } catch (const vb::RuntimeError& e) {
        showMessage("No se pudo copiar " + origen + " en " + destino + ":\n" + errorLine(e), Icon::Critical, kTitulo);
        falla = true;
    }
    return falla ? 1 : 0;
}

}  // namespace

void LeerIniRecibo() {
    core::AppState& g = core::app();
    const core::Aviso aviso = [](const std::string& texto, const std::string& titulo) {
        showMessage(texto, Icon::None, titulo);
    };
    const std::string rutaIni = core::RutaIni();
    const core::ConfigIni config = core::LeerConfigIni(rutaIni);
    g.gSysPath = config.sysPath;
    core::FijarCarpetaSistema(g.gSysPath, rutaIni, aviso);
    g.gBaseDatos = config.baseDatos;
    // This program only reads the INI file: SystemDB is not written.
    g.gDB = core::AbrirBase(g.gBaseDatos, g.gSysPath, false, rutaIni, aviso);
    g.gRutaRpt = g.gSysPath + "RPT/";
    g.gRutaTmp = g.gSysPath + "TMP/";
    g.gUsuario = config.sysUser;  // blanks kept: the register stores it as read
}

int MainRecibo(bool otraCopiaEnEjecucion, const std::vector<std::string>& argumentos) {
    core::AppState& g = core::app();
    int estado;
    try {
        estado = Ejecuta(otraCopiaEnEjecucion, argumentos);
    } catch (const core::EndProgram& fin) {
        estado = fin.code == 0 ? 1 : fin.code;
    } catch (const std::exception& e) {
        // Whatever else goes wrong is shown, never left to end the program silently.
        showMessage(std::string("Error inesperado: ") + vb::DescribeError(e), Icon::Critical, kTitulo);
        estado = 1;
    }
    // Nothing stays open when the program ends; a file still open belongs to
    // a step that did not finish and is not put in place.
    g.archivos.discardAll();
    return estado;
}

}  // namespace receipt
