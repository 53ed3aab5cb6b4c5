#include "core/imprime_inconsistencias.h"

#include <cstdint>
#include <utility>

#include "core/app_state.h"
#include "core/failure_text.h"
#include "core/inconsistency_list.h"
#include "platform/draw/surface.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr int kLinesPerPage = 40;
constexpr int kLineHeight = 270;

// The message of a failed print-out, by error number; none for 55.
std::string PrintMessage(const vb::RuntimeError& e) {
    switch (e.number) {
    case 380: return "No Existe Información a Imprimir.Verifique.";
    case 482: return "No existe una impresora seleccionada.Verifique.";
    case 20545: return "La Impresión ha sido Cancelada.";
    default: return TechnicalError(e);
    }
}

// The line counter is a 16-bit integer, as it was: past 32767 the
// print-out stops with an overflow.
int16_t Next(int16_t k) {
    if (k == INT16_MAX) throw vb::RuntimeError(6);
    return static_cast<int16_t>(k + 1);
}

}  // namespace

void ImprimeTexto(draw::Surface& printer, int x, int y, const std::string& textValue, bool bold,
                  int size) {
    printer.setFontName("Courier new");
    printer.setFontBold(bold);
    printer.setFontSize(size);
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(textValue);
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
    forms::Platform& platform = *s.platform;
    draw::Surface* prn = nullptr;
    try {
        platform.setMousePointer(forms::vbHourglass);
        prn = &platform.printer();
        const vb::DateTime currentTime = platform.clock().now();
        ImprimeTexto(*prn, 400, 300, vb::Format(currentTime, "dd/mm/yyyy"), true, 8);
        ImprimeTexto(*prn, 4500, 300, "INCONSISTENCIAS DETECTADAS ", true, 8);
        ImprimeTexto(*prn, 400, 570, vb::Format(currentTime, "hh:mm:ss"), true, 8);
        ImprimeTexto(*prn, 3500, 570, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2000",
                     true, 8);

        int16_t k = 0;
        for (const std::string& line : InconsistencyLines(s)) {
            k = Next(k);
            ImprimeTexto(*prn, 400, 1000 + kLineHeight * ((k - 1) % kLinesPerPage),
                         vb::Str(k) + ". " + line, false, 8);
            if (k % kLinesPerPage == 0) prn->newPage();
        }
        const int n = k;
        ImprimeTexto(*prn, 500, 1000 + kLineHeight * (n % kLinesPerPage),
                     " Inconsistencias Detectadas : " + vb::Str(n), false, 8);
        DibujaRecuadro(*prn, 300, 720, 10000, 1270 + kLineHeight * (n % kLinesPerPage));
        // Ended, whether it lands or not: nothing of it is left to drop.
        std::exchange(prn, nullptr)->endDoc();
        platform.setMousePointer(forms::vbDefault);
        platform.doEvents();
    } catch (const vb::RuntimeError& e) {
        // A document left open would take the next print's pages under this
        // list's header: it is dropped, with its file.
        if (prn) {
            try {
                prn->abortDoc();
            } catch (const vb::RuntimeError&) {
                // The printer is gone already: nothing to cancel.
            }
        }
        if (e.number != 55)
            platform.msgBox(NamingItsFile(PrintMessage(e), e), forms::vbOKOnly + forms::vbCritical, "Impresión");
        platform.setMousePointer(forms::vbDefault);
    }
}

}  // namespace core
