// The page run and the print entry point.
#include <exception>
#include <string>

#include "core/app_state.h"
#include "platform/draw/surface.h"
#include "platform/forms/platform.h"
#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"
#include "printout/frm_v_previa.h"

namespace printout {

void frmVPrevia::correr(const std::function<void(frmVPrevia&)>& pagina) {
    if (pagina) pagina(*this);
}

void frmVPrevia::pCargar() {
    usoImpresora_ = false;
    try {
        pConsulta();
        correr(paginas_.pHoja1);
        correr(paginas_.pHoja2);
        correr(paginas_.pHoja3);
        correr(paginas_.pHoja4);
        correr(paginas_.pHoja5);
        if (bAnexo) {
            pImpritext(cmd::pNuevaHoja());
            correr(paginas_.ReporteAnexos1);
            pImpritext(cmd::pNuevaHoja());
            if (paginas_.ReporteAnexos) paginas_.ReporteAnexos(*this, sAnexo);
        }
        if (sDestino == "IMPRIMIR") {
            impresora().endDoc();
            usoImpresora_ = false;  // printed: nothing left to drop
        }
        pImpritext(cmd::Fin());
    } catch (const vb::RuntimeError& e) {
        falloDeCarga(e.number, vb::DescribeError(e));
    } catch (const std::exception& e) {
        falloDeCarga(vb::ErrorNumber(e), vb::DescribeError(e));
    }
}

void frmVPrevia::falloDeCarga(int numero, const std::string& descripcion) {
    // Left open, the printer's document would take the next print's first
    // page on top of this run's last one.
    if (usoImpresora_) {
        usoImpresora_ = false;
        try {
            platform().printer().abortDoc();
        } catch (const std::exception&) {
            // The printer is gone already: nothing to cancel.
        }
    }
    // The lines written so far stay in the file.
    if (spoolAbierto_) {
        spoolAbierto_ = false;
        try {
            state_.archivos.Close(iArchivo);
        } catch (const vb::RuntimeError&) {
            // The first failure is the one the user is told.
        }
    }
    std::string texto = descripcion;
    if (numero == 482) texto = "Error de Impresora " + descripcion;
    if (numero == 484) texto = "Error Impresora no disponible";
    platform().msgBox(texto, forms::vbCritical);
}

void frmVPrevia::pImprimir() {
    iTamaLetra = 8;
    sDestino = "IMPRIMIR";
    pCargar();
}

}  // namespace printout
