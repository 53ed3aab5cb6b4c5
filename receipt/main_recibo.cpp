#include "receipt/main_recibo.h"

#include <exception>
#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/configuracion.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/vb/strings.h"
#include "receipt/argumento.h"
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
                        vb::Trim(arg.pNumDoc) + ": la constancia no tiene datos.",
                    Icon::Exclamation, kTitulo);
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

    const Constancia c = GeneraConstancia(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo,
                                          arg.pNroConstancia, arg.pCaracter);
    bool falla = InformaConstancia(c, arg);

    const std::string reporte = c.base + ".PRN";
    const Conversion conversion = ImprimeReporte(reporte, "ARCHIVO");
    if (!conversion.resultado) return 1;
    if (!conversion.completa) falla = true;

    // The copy takes exactly the text file that the conversion wrote.
    const std::string origen = ArchivoTexto(reporte);
    const std::string destino = g.gRutaTmp + c.base + ".TXT";
    try {
        CopiaATmp(origen, destino);
    } catch (const std::exception& e) {
        showMessage("No se pudo copiar " + origen + " en " + destino + ":\n" + e.what(), Icon::Critical, kTitulo);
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

void CopiaATmp(const std::string& origen, const std::string& destino) {
    namespace fs = std::filesystem;
    // Written beside the destination first, then renamed over it: an older
    // copy is replaced whole, and a link standing in its place is not followed.
    const fs::path temporal = destino + ".part";
    fs::copy_file(origen, temporal, fs::copy_options::overwrite_existing);
    std::error_code ec;
    fs::rename(temporal, destino, ec);
    if (ec) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        throw fs::filesystem_error("rename", temporal, destino, ec);
    }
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
        showMessage(std::string("Error inesperado: ") + e.what(), Icon::Critical, kTitulo);
        estado = 1;
    }
    // Nothing stays open when the program ends.
    g.archivos.CloseAll();
    return estado;
}

}  // namespace receipt
