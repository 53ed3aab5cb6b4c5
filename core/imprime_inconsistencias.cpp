#include "core/imprime_inconsistencias.h"

#include <cstdint>

#include "core/app_state.h"
#include "platform/draw/surface.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr int kLineasPorHoja = 40;
constexpr int kAltoLinea = 270;

// The message of a failed print-out, by error number; none for 55.
std::string MensajeImpresion(const vb::RuntimeError& e) {
    switch (e.number) {
    case 380: return "No Existe Información a Imprimir.Verifique.";
    case 482: return "No existe una impresora seleccionada.Verifique.";
    case 20545: return "La Impresión ha sido Cancelada.";
    default: return "Error Técnico : (" + vb::Str(e.number) + ") " + vb::DescribeError(e);
    }
}

// The line counter is a 16-bit integer, as it was: past 32767 the
// print-out stops with an overflow.
int16_t Siguiente(int16_t k) {
    if (k == INT16_MAX) throw vb::RuntimeError(6);
    return static_cast<int16_t>(k + 1);
}

}  // namespace

void ImprimeTexto(draw::Surface& printer, int x, int y, const std::string& texto, bool negrita,
                  int tamano) {
    printer.setFontName("Courier new");
    printer.setFontBold(negrita);
    printer.setFontSize(tamano);
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(texto);
}

void DibujaRecuadro(draw::Surface& printer, int x1, int y1, int x2, int y2) {
    printer.setDrawWidth(1);
    printer.setForeColor(0);
    printer.line(x1, y1, x1, y2);
    printer.line(x2, y1, x2, y2);
    printer.line(x1, y1, x2, y1);
    printer.line(x1, y2, x2, y2);
}

void ImprimeInconsistencias() {
    AppState& s = app();
    forms::Platform& plataforma = *s.platform;
    vb::FileTable& archivos = s.archivos;
    int16_t archivo = 0;
    try {
        plataforma.setMousePointer(forms::vbHourglass);
        draw::Surface& prn = plataforma.printer();
        const vb::DateTime ahora = plataforma.clock().now();
        ImprimeTexto(prn, 400, 300, vb::Format(ahora, "dd/mm/yyyy"), true, 8);
        ImprimeTexto(prn, 4500, 300, "INCONSISTENCIAS DETECTADAS ", true, 8);
        ImprimeTexto(prn, 400, 570, vb::Format(ahora, "hh:mm:ss"), true, 8);
        ImprimeTexto(prn, 3500, 570, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2000",
                     true, 8);

        int16_t k = 0;
        archivo = archivos.FreeFile();
        archivos.Open(s.gArchivoMens, vb::FileTable::Mode::Input, archivo);
        while (!archivos.Eof(archivo)) {
            const std::string linea = archivos.LineInput(archivo);
            k = Siguiente(k);
            ImprimeTexto(prn, 400, 1000 + kAltoLinea * ((k - 1) % kLineasPorHoja),
                         vb::Str(k) + ". " + linea, false, 8);
            if (k % kLineasPorHoja == 0) prn.newPage();
        }
        const int n = k;
        ImprimeTexto(prn, 500, 1000 + kAltoLinea * (n % kLineasPorHoja),
                     " Inconsistencias Detectadas : " + vb::Str(n), false, 8);
        DibujaRecuadro(prn, 300, 720, 10000, 1270 + kAltoLinea * (n % kLineasPorHoja));
        archivos.Close(archivo);
        archivo = 0;
        prn.endDoc();
        plataforma.setMousePointer(forms::vbDefault);
        plataforma.doEvents();
    } catch (const vb::RuntimeError& e) {
        if (e.number != 55)
            plataforma.msgBox(MensajeImpresion(e), forms::vbOKOnly + forms::vbCritical,
                              "Impresión");
        if (archivo != 0 && archivos.IsOpen(archivo)) archivos.Close(archivo);
        plataforma.setMousePointer(forms::vbDefault);
    }
}

}  // namespace core
