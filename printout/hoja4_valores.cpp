// The value texts of page 4 and the location description.
#include <string>

#include "core/app_state.h"
#include "core/fecha_aaaammdd.h"
#include "core/parametros.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "printout/celda_importe.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja4_filas.h"
#include "suite/utilitarios.h"

namespace printout::hoja4 {

namespace {

// The stored answers are compared whole: " 1" is not "1".
std::string textoValor(const std::string& valor, Regla regla) {
    // Each rule compares the stored text whole, so "1" gives SI but " 1" or "01" gives NO.
    // Almacenado, Importe and Ninguna fall out of the switch and return the text unchanged.
    switch (regla) {
        case Regla::SiNo: return valor == "1" ? "SI" : "NO";
        case Regla::Domicilio: return valor == "1" ? "DOMICILIADO" : "NO DOMICILIADO";
        case Regla::BlancoSiNo:
            if (valor.empty()) return " ";
            return valor == "1" ? "SI" : "NO";
        case Regla::Zona:
            if (valor.empty()) return " ";
            return valor == "0" ? "ZONA 1" : "ZONA 2";
        // FechaDesdeAAAAMMDD turns "20011231" into "31/12/2001"; a text that is no calendar date
        // ends the page run here.
        case Regla::Fecha: return core::FechaDesdeAAAAMMDD(valor);
        // The "0#" format pads a one-digit code to two digits, so "7" becomes "07"; longer codes
        // pass through whole.
        case Regla::CodigoZona: return vb::Format(valor, "0#");
        case Regla::Almacenado:
        case Regla::Importe:
        case Regla::Ninguna: break;
    }
    return valor;
}

}  // namespace

const std::string& ValorFuente(const frmVPrevia& v, const Fuente& f) {
    return f.campo ? v.*f.campo : v.aCasilla(f.casilla);
}

std::string CeldaAlmacenada(frmVPrevia& v, int n) {
    return v.estado().gUtil->AlineaDerecha(v.aCasilla(n), 16);
}

std::string CeldaValor(frmVPrevia& v, const Fila& f) {
    // Amount rows bypass textoValor and the 16-character alignment; CeldaImporte builds the cell
    // from box fuente.casilla.
    if (f.regla == Regla::Importe) return CeldaImporte(v, f.fuente.casilla);
    return v.estado().gUtil->AlineaDerecha(textoValor(ValorFuente(v, f.fuente), f.regla), 16);
}

std::string CeldaDescripcion(frmVPrevia& v) {
    const std::string& codigo = v.aCasilla(812);
    std::string descripcion;
    // A code made only of blanks skips all three lookups and yields 40 blanks.
    if (!vb::Trim(codigo).empty()) {
        // Each list is asked with the code as stored, blanks included.
        const std::string provincia = core::ParamFuncion031(codigo);
        const std::string departamento = core::ParamFuncion030(codigo);
        const std::string distrito = core::ParamFuncion001(codigo);
        descripcion = vb::Trim(departamento) + " - " + vb::Trim(vb::Left(provincia, 25)) + " - " +
                      vb::Trim(distrito);
    }
    // Left cuts the description to 40 characters before aligning, so a long department, province
    // and district text loses its end rather than widening the cell.
    return v.estado().gUtil->AlineaDerecha(vb::Left(descripcion, 40), 40);
}

}  // namespace printout::hoja4
