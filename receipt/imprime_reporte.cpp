#include "receipt/imprime_reporte.h"

#include "core/app_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "receipt/existe_archivo.h"
#include "receipt/imprime_linea.h"
#include "receipt/services.h"

namespace receipt {

std::string ArchivoTexto(std::string_view nombre) {
    std::string_view base = nombre.substr(0, nombre.find('.'));
    return core::app().gRutaRpt + std::string(base) + ".txt";
}

namespace {

// A line's first tag: from its first "<!" through the first "!>" after it
// (the "!" may be shared, so "<!>" is a whole tag). A line with "<!" and no
// closing "!>" is a tag line all the same, with no tag that means anything.
std::string PrimeraEtiqueta(const std::string& linea, std::size_t inicio) {
    std::size_t cierre = linea.find("!>", inicio + 1);
    if (cierre == std::string::npos) return "";
    return linea.substr(inicio, cierre + 2 - inicio);
}

// Closing after a reported failure: a second error would say nothing new.
void CerrarCallado(int16_t numero) {
    try {
        core::app().archivos.Close(numero);
    } catch (const vb::RuntimeError&) {
    }
}

}  // namespace

Conversion ImprimeReporte(std::string_view nombre, std::string_view destino) {
    (void)destino;  // a file is the only destination this program has
    core::AppState& g = core::app();
    Conversion r;
    g.gDestino = "ARCHIVO";
    const std::string texto = ArchivoTexto(nombre);
    const std::string reporte = g.gRutaRpt + std::string(nombre);
    int16_t entrada = 0;

    // One step under the conversion's error handling: "file not found" skips
    // the step, "file already open" closes file number 1 and ends, any other
    // error is shown and ends the conversion.
    auto paso = [&](auto&& accion) -> bool {
        try {
            accion();
            return true;
        } catch (const vb::RuntimeError& e) {
            if (e.number == 53) return true;
            if (e.number == 55) {
                // The text file itself is never put in place by this.
                if (g.gArchivoSalida != 1 && entrada != 1) CerrarCallado(1);
            } else {
                showMessage("Error Técnico : (" + vb::Str(e.number) + ") " + vb::DescribeError(e), Icon::Critical, "Impresión");
            }
            r.completa = false;
            return false;
        }
    };
    // The text file is put in place last, once the report is read whole.
    auto cerrar = [&] {
        if (entrada) g.archivos.Close(entrada);
        entrada = 0;
        g.archivos.Close(g.gArchivoSalida);
    };

    int16_t salida = 0;
    bool sigue = paso([&] {
        g.gArchivoSalida = g.archivos.FreeFile();
        g.archivos.Open(texto, vb::FileTable::Mode::Output, g.gArchivoSalida);
        salida = g.gArchivoSalida;
    });
    if (sigue && !ExisteArchivo(reporte)) {
        showMessage("Archivo Físico del Reporte no Existe", Icon::Critical, "Error al Imprimir");
        // An earlier text file of that name stays as it was.
        g.archivos.discard(salida);
        r.resultado = false;
        return r;
    }
    sigue = sigue && paso([&] {
        int16_t numero = g.archivos.FreeFile();
        // Others may write in the report folder: a link planted there is
        // refused, never read in place of the report.
        g.archivos.Open(reporte, vb::FileTable::Mode::Input, numero, vb::FileTable::Flush::EachLine,
                        vb::FileTable::Links::Refuse);
        entrada = numero;
    });
    while (sigue) {
        bool fin = true;
        std::string linea;
        sigue = paso([&] { fin = g.archivos.Eof(entrada); });
        if (!sigue || fin) break;
        sigue = paso([&] { linea = g.archivos.LineInput(entrada); });
        if (!sigue) break;
        std::size_t etiqueta = linea.find("<!");
        if (etiqueta != std::string::npos) {
            // Tag lines are not written; only the page break means anything here.
            if (PrimeraEtiqueta(linea, etiqueta) == "<!np!>") g.gNuevaPagina = true;
        } else {
            sigue = paso([&] { ImprimeLinea(linea); });
        }
    }
    if (sigue) paso(cerrar);
    // After a failure the text file is not put in place: an earlier one of
    // that name stays as it was, and the report file is released.
    if (salida) g.archivos.discard(salida);
    if (entrada) CerrarCallado(entrada);
    return r;
}

}  // namespace receipt
