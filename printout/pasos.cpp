/*
 * Runs a page's fixed layout table. Each Paso is either a frame or a text whose content textoDe
 * builds from a literal, a window field, a box or the bank name, and after every step both running
 * positions advance by that step's own amounts.
 */
#include "printout/pasos.h"

#include "core/app_state.h"
#include "printout/celda_importe.h"
#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

std::string textoDe(frmVPrevia& v, const Paso& p) {
    suite::cUtilitarios& util = *v.estado().gUtil;
    switch (p.contenido) {
        // Literal leaves the switch and falls through to the return of p.texto below.
        case Paso::Contenido::Literal: break;
        case Paso::Contenido::Campo:
            if (p.alinear == 0) return v.*p.campo;
            return util.AlineaDerecha(v.*p.campo, p.alinear);
        case Paso::Contenido::Importe: return CeldaImporte(v, p.casilla);
        case Paso::Contenido::Casilla: return util.AlineaDerecha(v.aCasilla(p.casilla), p.alinear);
        case Paso::Contenido::Banco: return util.AlineaDerecha(v.GetBanco(v.sCodBanco), 16);
    }
    return p.texto;
}

}  // namespace

void Pasos(frmVPrevia& v, std::span<const Paso> pasos, Pos16& xLinea, Pos16& xCuadro,
           int16_t iHoja) {
    for (const Paso& p : pasos) {
        if (p.marco) {
            const Pos16 y1 = xCuadro + p.dy;
            // The bottom is the shifted top plus alto, so a frame keeps its height wherever the
            // frame top stands.
            v.pImpritext(cmd::pCuadro(p.x, y1, p.x2, y1 + p.alto, iHoja));
        } else {
            const int16_t tamano = p.tamano == kCuerpo ? v.iTamaLetra : p.tamano;
            v.pImpritext(
                cmd::pPos(p.x, xLinea + p.dy, textoDe(v, p), p.negrita, tamano, iHoja));
        }
        // Texts and frames advance alike, so each later step's dy is measured from the moved
        // positions.
        xLinea += p.avanceLinea;
        xCuadro += p.avanceCuadro;
    }
}

}  // namespace printout
